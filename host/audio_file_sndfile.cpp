#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/audio_file.h"
#include "host/file_system.h"
#include "host/host_error.h"

namespace jaskhost
{

const AudioFormat kFloatSamples = SF_FORMAT_FLOAT;

struct AudioReader::File
{
  SNDFILE* file = nullptr;
  ~File() { sf_close(file); }
};

struct AudioWriter::File
{
  SNDFILE* file = nullptr;
  ~File()
  {
    if (file != nullptr)
      sf_close(file);
  }
};

namespace
{

// libsndfile's words for a failed system call, without its "System error :" prefix or its full
// stop; `otherwise` for every other failure, whose sentences are libsndfile's own.
std::string SystemReason(int code, const char* text, const std::string& otherwise)
{
  std::string reason = code == SF_ERR_SYSTEM && text != nullptr ? text : "";
  const std::string prefix = "System error : ";
  if (reason.rfind(prefix, 0) == 0)
    reason.erase(0, prefix.size());
  while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n'))
    reason.pop_back();
  if (reason.empty())
    return otherwise;
  if (std::isupper(static_cast<unsigned char>(reason[0])) &&
      (reason.size() < 2 || !std::isupper(static_cast<unsigned char>(reason[1]))))
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

std::string ErrnoReason(const char* otherwise)
{
  return errno != 0 ? std::strerror(errno) : otherwise;
}

struct Container
{
  const char* extension;
  int major;
  int fallback; // sample format when neither float nor the input's fits
};

constexpr Container kContainers[] = {
    {"wav", SF_FORMAT_WAV, SF_FORMAT_PCM_24},   {"wave", SF_FORMAT_WAV, SF_FORMAT_PCM_24},
    {"aif", SF_FORMAT_AIFF, SF_FORMAT_PCM_24},  {"aiff", SF_FORMAT_AIFF, SF_FORMAT_PCM_24},
    {"aifc", SF_FORMAT_AIFF, SF_FORMAT_PCM_24}, {"flac", SF_FORMAT_FLAC, SF_FORMAT_PCM_24},
    {"ogg", SF_FORMAT_OGG, SF_FORMAT_VORBIS},   {"oga", SF_FORMAT_OGG, SF_FORMAT_VORBIS},
    {"caf", SF_FORMAT_CAF, SF_FORMAT_PCM_24},   {"au", SF_FORMAT_AU, SF_FORMAT_PCM_24},
    {"snd", SF_FORMAT_AU, SF_FORMAT_PCM_24},    {"w64", SF_FORMAT_W64, SF_FORMAT_PCM_24},
    {"rf64", SF_FORMAT_RF64, SF_FORMAT_PCM_24},
};

std::string LowerExtension(const std::string& path, bool* has)
{
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  *has = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  std::string extension = *has ? path.substr(dot + 1) : "";
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// A container's name, as its users call it, with the article it takes.
struct ContainerName
{
  int major;
  const char* article;
  const char* name;
};

constexpr ContainerName kContainerNames[] = {
    {SF_FORMAT_WAV, "a", "WAV"},  {SF_FORMAT_AIFF, "an", "AIFF"}, {SF_FORMAT_FLAC, "a", "FLAC"},
    {SF_FORMAT_OGG, "an", "Ogg"}, {SF_FORMAT_CAF, "a", "CAF"},    {SF_FORMAT_AU, "an", "AU"},
    {SF_FORMAT_W64, "a", "W64"},  {SF_FORMAT_RF64, "an", "RF64"},
};

const ContainerName* NameOf(int major)
{
  for (const ContainerName& name : kContainerNames)
    if (name.major == major)
      return &name;
  return nullptr;
}

// "a WAV file"
std::string FileOf(const ContainerName* name)
{
  return name != nullptr ? std::string(name->article) + " " + name->name + " file" : "a file";
}

// The container the file's first bytes name, for a file libsndfile does not open; 0 for none.
int ContainerOfBytes(const std::string& path)
{
  std::ifstream in(file_system::NativePath(path), std::ios::binary);
  char bytes[12] = {};
  in.read(bytes, sizeof bytes);
  const std::string start(bytes, static_cast<std::size_t>(in.gcount()));
  auto at = [&start](std::size_t offset, const char* mark)
  { return start.compare(offset, std::strlen(mark), mark) == 0; };
  if ((at(0, "RIFF") || at(0, "RIFX")) && at(8, "WAVE"))
    return SF_FORMAT_WAV;
  if (at(0, "RF64") || at(0, "BW64"))
    return SF_FORMAT_RF64;
  if (at(0, "riff"))
    return SF_FORMAT_W64;
  if (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC")))
    return SF_FORMAT_AIFF;
  if (at(0, "fLaC"))
    return SF_FORMAT_FLAC;
  if (at(0, "OggS"))
    return SF_FORMAT_OGG;
  if (at(0, "caff"))
    return SF_FORMAT_CAF;
  if (at(0, ".snd"))
    return SF_FORMAT_AU;
  return 0;
}

int ContainerOfName(const std::string& path)
{
  bool hasExtension = false;
  const std::string extension = LowerExtension(path, &hasExtension);
  for (const Container& container : kContainers)
    if (extension == container.extension)
      return container.major;
  return 0;
}

// What libsndfile's refusal to open a file means, in the host's words: the file's first bytes,
// or else its name, say what it was meant to be.
std::string OpenFailure(const std::string& path, int code)
{
  if (code == SF_ERR_SYSTEM)
    return SystemReason(code, sf_strerror(nullptr), "it cannot be opened");
  // Only a regular file is looked at again: a pipe's bytes are gone.
  const file_system::FileStatus status = file_system::StatusOf(path);
  const bool regular = status.kind == file_system::Kind::Regular;
  if (regular && status.size == 0)
    return "the file is empty";
  const ContainerName* byBytes = regular ? NameOf(ContainerOfBytes(path)) : nullptr;
  if (byBytes == nullptr)
  {
    const ContainerName* byName = NameOf(ContainerOfName(path));
    if (byName == nullptr)
      return "not an audio file of a kind the host reads";
    return "not " + FileOf(byName) + ", or its header is damaged";
  }
  const std::string kind = FileOf(byBytes);
  if (code == SF_ERR_UNSUPPORTED_ENCODING)
    return kind + " whose header is damaged or cut short, or whose samples are in an encoding "
                  "the host does not read";
  if (byBytes->major == SF_FORMAT_FLAC || byBytes->major == SF_FORMAT_OGG)
    return kind + " that is damaged: its stream is broken or cut short near its start";
  return kind + " that is damaged: its header is broken or cut short";
}

} // namespace

AudioReader::AudioReader(const std::string& path) : mPath(path)
{
  RefuseMissingOrFolder(path);
  SF_INFO info{};
  errno = 0;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr)
    throw HostError("cannot read " + path + ": " + OpenFailure(path, sf_error(nullptr)));
  mFile = std::make_unique<File>();
  mFile->file = file;
  mChannels = info.channels;
  mSampleRate = info.samplerate;
  // From a pipe, libsndfile gives what the header says, unchecked; a stream whose end it
  // cannot find has SF_COUNT_MAX frames.
  mFrames = info.seekable != 0 && info.frames != SF_COUNT_MAX ? info.frames : kUnknownLength;
  mFormat = info.format;
}

AudioReader::~AudioReader() = default;

long long AudioReader::Read(float* interleaved, long long frames)
{
  errno = 0;
  const sf_count_t read = sf_readf_float(mFile->file, interleaved, frames);
  const int code = sf_error(mFile->file);
  if (read < frames && code != SF_ERR_NO_ERROR)
  {
    const std::string kind = FileOf(NameOf(mFormat & SF_FORMAT_TYPEMASK));
    const bool stream = (mFormat & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC ||
                        (mFormat & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
    // As far as libsndfile handed good frames over; it may refuse a whole piece for damage in it.
    const long long at = mFramesRead + read;
    throw HostError("cannot read " + mPath + ": " +
                    SystemReason(code, sf_strerror(mFile->file),
                                 kind + " that is damaged" +
                                     (at > 0 ? " after frame " + std::to_string(at) : "") +
                                     (stream ? ": its stream is broken or cut short"
                                             : ": its samples are broken or cut short")));
  }
  mFramesRead += read;
  return read;
}

namespace
{

bool Valid(int format, int channels, int sampleRate)
{
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  return sf_format_check(&info) != 0;
}

std::string KnownExtensions()
{
  std::string list;
  for (std::size_t i = 0; i < std::size(kContainers); ++i)
    list += std::string(i == 0                            ? ""
                        : i + 1 == std::size(kContainers) ? " or "
                                                          : ", ") +
            "." + kContainers[i].extension;
  return list;
}

} // namespace

AudioFormat OutputFormatFor(const std::string& target, AudioFormat inputFormat, int channels,
                            int sampleRate)
{
  bool hasExtension = false;
  const std::string extension = LowerExtension(target, &hasExtension);
  for (const Container& container : kContainers)
  {
    if (extension != container.extension)
      continue;
    for (const int sampleFormat :
         {int{SF_FORMAT_FLOAT}, inputFormat & SF_FORMAT_SUBMASK, container.fallback})
      if (Valid(container.major | sampleFormat, channels, sampleRate))
        return container.major | sampleFormat;
    throw HostError(target + ": the container cannot hold " + std::to_string(channels) +
                    " channels at " + std::to_string(sampleRate) + " Hz");
  }
  if (!hasExtension)
    throw HostError(target + " has no file type extension; end the name in " + KnownExtensions());
  throw HostError(target + ": unknown file type \"." + extension + "\"; use " + KnownExtensions());
}

bool HoldsBeyondFullScale(AudioFormat format)
{
  switch (format & SF_FORMAT_SUBMASK)
  {
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS: return true;
    default: return false;
  }
}

bool HoldsNonFinite(AudioFormat format)
{
  const int samples = format & SF_FORMAT_SUBMASK;
  return samples == SF_FORMAT_FLOAT || samples == SF_FORMAT_DOUBLE;
}

std::string FormatText(AudioFormat format)
{
  const std::string file = FileOf(NameOf(format & SF_FORMAT_TYPEMASK));
  switch (format & SF_FORMAT_SUBMASK)
  {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return file + " of 8-bit integer samples";
    case SF_FORMAT_PCM_16: return file + " of 16-bit integer samples";
    case SF_FORMAT_PCM_24: return file + " of 24-bit integer samples";
    case SF_FORMAT_PCM_32: return file + " of 32-bit integer samples";
    case SF_FORMAT_FLOAT: return file + " of 32-bit float samples";
    case SF_FORMAT_DOUBLE: return file + " of 64-bit float samples";
    case SF_FORMAT_VORBIS: return "an Ogg Vorbis file";
    case SF_FORMAT_OPUS: return "an Ogg Opus file";
    default: return file;
  }
}

namespace
{

int BytesPerSample(AudioFormat format)
{
  switch (format & SF_FORMAT_SUBMASK)
  {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    default: return 8;
  }
}

// Where the samples start in a WAV or AIFF file whose header libsndfile has written, found by
// walking its chunks to the one that holds them; 0 when there is none.
long long SampleStart(const std::string& file, bool aiff)
{
  std::ifstream in(file_system::NativePath(file), std::ios::binary);
  unsigned char bytes[4096] = {};
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  const auto length = static_cast<std::size_t>(in.gcount());
  for (std::size_t at = 12; at + 8 <= length;)
  {
    const unsigned char* size = bytes + at + 4;
    const std::uint32_t chunk =
        aiff ? (std::uint32_t{size[0]} << 24) | (std::uint32_t{size[1]} << 16) |
                   (std::uint32_t{size[2]} << 8) | size[3]
             : (std::uint32_t{size[3]} << 24) | (std::uint32_t{size[2]} << 16) |
                   (std::uint32_t{size[1]} << 8) | size[0];
    if (std::memcmp(bytes + at, aiff ? "SSND" : "data", 4) == 0)
      return static_cast<long long>(at) + 8 + (aiff ? 8 : 0); // AIFF: an offset and a block size
    at += 8 + std::size_t{chunk} + (chunk & 1);
  }
  return 0;
}

} // namespace

// An empty FLAC file counts 0 frames, which FLAC takes for "not known"; libsndfile cannot read
// an empty Ogg Opus file back.
AudioWriter::AudioWriter(const std::string& file, const std::string& shownPath, AudioFormat format,
                         int channels, int sampleRate, std::optional<long long> mostFrames)
    : mShownPath(shownPath), mFile(std::make_unique<File>()), mFormatText(FormatText(format)),
      mLargerFormats("write .w64, .rf64 or .caf, which hold any length"),
      mHoldsNoFrames((format & SF_FORMAT_TYPEMASK) != SF_FORMAT_FLAC &&
                     (format & SF_FORMAT_SUBMASK) != SF_FORMAT_OPUS),
      mChannels(channels), mClip(!HoldsBeyondFullScale(format))
{
  // 32-bit integers take full scale as 2^31, one beyond their largest value.
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_32)
    mHighest = std::nextafter(1.0f, 0.0f);
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  errno = 0;
  mFile->file = sf_open(file.c_str(), SFM_WRITE, &info);
  if (mFile->file == nullptr)
    throw HostError("cannot write " + shownPath + ": " +
                    SystemReason(sf_error(nullptr), sf_strerror(nullptr),
                                 "libsndfile cannot write this format"));
  // The peak chunk carries the time of writing; without it the same render gives the same bytes.
  sf_command(mFile->file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);

  // The sizes in a WAV header are 32-bit numbers, and AIFF's signed ones, as the format defines
  // them; each counts the whole file but its first 8 bytes. A FLAC header counts the frames
  // in 36 bits. The other containers' sizes have 64 bits, or AU's a mark for "to the end".
  const int major = format & SF_FORMAT_TYPEMASK;
  if (major == SF_FORMAT_WAV || major == SF_FORMAT_AIFF)
  {
    const bool aiff = major == SF_FORMAT_AIFF;
    if (aiff)
    {
      // AIFF's header, written at the open with room for the peak chunk, is shorter without
      // it; a render shorter than that room would leave the old header's end in the file,
      // where it reads back as samples. Written again now, the header ends where the samples
      // start, and the file is cut there.
      sf_command(mFile->file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    }
    const long long start = SampleStart(file, aiff);
    std::error_code error;
    if (aiff && start > 0)
      std::filesystem::resize_file(file_system::NativePath(file),
                                   static_cast<std::uintmax_t>(start), error);
    if (start == 0 || error)
      throw HostError("cannot write " + shownPath + ": libsndfile's header is not as expected");
    const long long sizes = aiff ? 0x7FFFFFFFLL : 0xFFFFFFFFLL;
    const long long frameBytes = static_cast<long long>(BytesPerSample(format)) * channels;
    // Room for the pad byte that evens out a chunk of odd length.
    mMostFrames = (sizes + 8 - start - (frameBytes % 2)) / frameBytes;
    mLimitReason = aiff ? "2 GiB, as far as its sizes count: AIFF makes them signed 32-bit numbers"
                        : "4 GiB, as far as its 32-bit sizes count";
  }
  else if (major == SF_FORMAT_FLAC)
  {
    mMostFrames = (1LL << 36) - 1;
    mLimitReason = "as far as its 36-bit frame count goes";
  }
  if (mostFrames && (!mMostFrames || *mostFrames < *mMostFrames))
    mMostFrames = mostFrames;
}

AudioWriter::~AudioWriter() = default;

void AudioWriter::WriteFrames(const float* samples, long long frames)
{
  errno = 0;
  if (sf_writef_float(mFile->file, samples, frames) != frames)
    throw HostError("cannot write " + mShownPath + ": " +
                    SystemReason(sf_error(mFile->file), sf_strerror(mFile->file),
                                 ErrnoReason("the data did not reach the file")));
}

void AudioWriter::CloseFile()
{
  errno = 0;
  const int result = sf_close(mFile->file);
  mFile->file = nullptr;
  if (result != 0)
    throw HostError("cannot finish " + mShownPath + ": " +
                    SystemReason(result, sf_error_number(result),
                                 ErrnoReason("the data did not reach the file")));
}

} // namespace jaskhost
