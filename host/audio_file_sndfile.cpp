#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>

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

// libsndfile's own words, without its "System error :" prefix, its full stop, or a
// "No Error." that says nothing.
std::string Reason(const char* text, const char* otherwise)
{
  std::string reason = text != nullptr ? text : "";
  const std::string prefix = "System error : ";
  if (reason.rfind(prefix, 0) == 0)
    reason.erase(0, prefix.size());
  while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n'))
    reason.pop_back();
  if (reason.empty() || reason == "No Error")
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

} // namespace

AudioReader::AudioReader(const std::string& path) : mPath(path)
{
  RefuseMissingOrFolder(path);
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr)
    throw HostError("cannot read " + path + ": " +
                    Reason(sf_strerror(nullptr), "not an audio file libsndfile reads"));
  mFile = std::make_unique<File>();
  mFile->file = file;
  mChannels = info.channels;
  mSampleRate = info.samplerate;
  mFrames = info.frames;
  mFormat = info.format;
}

AudioReader::~AudioReader() = default;

long long AudioReader::Read(float* interleaved, long long frames)
{
  const sf_count_t read = sf_readf_float(mFile->file, interleaved, frames);
  if (read < frames && sf_error(mFile->file) != SF_ERR_NO_ERROR)
    throw HostError("cannot read " + mPath + ": " +
                    Reason(sf_strerror(mFile->file), "the file ends early"));
  return read;
}

namespace
{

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
  const std::size_t slash = target.find_last_of('/');
  const std::size_t dot = target.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  std::string extension = hasExtension ? target.substr(dot + 1) : "";
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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

AudioWriter::AudioWriter(const std::string& file, const std::string& shownPath, AudioFormat format,
                         int channels, int sampleRate)
    : mShownPath(shownPath), mFile(std::make_unique<File>()), mChannels(channels),
      mClip(!HoldsBeyondFullScale(format))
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
                    Reason(sf_strerror(nullptr), "libsndfile cannot write this format"));
  // The peak chunk carries the time of writing; without it the same render gives the same bytes.
  sf_command(mFile->file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioWriter::~AudioWriter() = default;

void AudioWriter::WriteFrames(const float* samples, long long frames)
{
  errno = 0;
  if (sf_writef_float(mFile->file, samples, frames) != frames)
    throw HostError(
        "cannot write " + mShownPath + ": " +
        Reason(sf_strerror(mFile->file), ErrnoReason("the data did not reach the file").c_str()));
}

void AudioWriter::Close()
{
  errno = 0;
  const int result = sf_close(mFile->file);
  mFile->file = nullptr;
  if (result != 0)
    throw HostError(
        "cannot finish " + mShownPath + ": " +
        Reason(sf_error_number(result), ErrnoReason("the data did not reach the file").c_str()));
}

} // namespace jaskhost
