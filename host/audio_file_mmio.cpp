#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "host/audio_file.h"
#include "host/file_system.h"
#include "host/host_error.h"
#include "host/windows_text.h"

// WAV files through Windows' multimedia file functions: libsndfile has no Windows build here.
// The RIFF chunk functions find the format and the samples; the samples are turned into floats
// as libsndfile turns them, so that both hosts hand the effect the same values.
namespace jaskhost
{

namespace
{

// The sample formats the Windows host reads; it writes 32-bit float only.
constexpr AudioFormat kPcm16 = 16;
constexpr AudioFormat kPcm24 = 24;
constexpr AudioFormat kFloat32 = 32;

constexpr WORD kTagPcm = 0x0001;
constexpr WORD kTagFloat = 0x0003;
constexpr WORD kTagExtensible = 0xFFFE;

constexpr const char* kWhatIsRead = "the Windows host reads WAV files of 16-bit, 24-bit or 32-bit "
                                    "float samples";

std::uint16_t Le16(const unsigned char* p)
{
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Le32(const unsigned char* p)
{
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

int BytesPerSample(AudioFormat format)
{
  return format == kPcm16 ? 2 : format == kPcm24 ? 3 : 4;
}

// The format a fmt chunk describes, or 0 for one the host does not read.
AudioFormat FormatOf(const unsigned char* fmt, LONG size, int* channels, int* sampleRate)
{
  if (size < 16)
    return 0;
  WORD tag = Le16(fmt);
  *channels = Le16(fmt + 2);
  *sampleRate = static_cast<int>(Le32(fmt + 4));
  const WORD bits = Le16(fmt + 14);
  if (tag == kTagExtensible)
  {
    // The sub-format GUID's first word is the plain tag; the rest is the base GUID of
    // KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT alike.
    static constexpr unsigned char kBase[12] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                0x80, 0x00, 0x00, 0xAA, 0x00, 0x38};
    if (size < 40 || std::memcmp(fmt + 26, kBase, sizeof kBase) != 0)
      return 0;
    tag = Le16(fmt + 24);
  }
  if (tag == kTagPcm && bits == 16)
    return kPcm16;
  if (tag == kTagPcm && bits == 24)
    return kPcm24;
  if (tag == kTagFloat && bits == 32)
    return kFloat32;
  return 0;
}

void Convert(AudioFormat format, const unsigned char* bytes, std::size_t samples, float* out)
{
  // Powers of two, as libsndfile scales: every value comes out exact.
  switch (format)
  {
    case kPcm16:
      for (std::size_t i = 0; i < samples; ++i, bytes += 2)
        out[i] = static_cast<float>(static_cast<std::int16_t>(Le16(bytes))) * (1.0f / 32768.0f);
      break;
    case kPcm24:
      for (std::size_t i = 0; i < samples; ++i, bytes += 3)
      {
        const std::int32_t value =
            static_cast<std::int32_t>((static_cast<std::uint32_t>(bytes[0]) << 8) |
                                      (static_cast<std::uint32_t>(bytes[1]) << 16) |
                                      (static_cast<std::uint32_t>(bytes[2]) << 24));
        out[i] = static_cast<float>(value) * (1.0f / 2147483648.0f);
      }
      break;
    default: std::memcpy(out, bytes, samples * sizeof(float)); break;
  }
}

std::string LowerExtension(const std::string& target, bool* has)
{
  const std::size_t slash = target.find_last_of("/\\");
  const std::size_t dot = target.find_last_of('.');
  *has = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  std::string extension = *has ? target.substr(dot + 1) : "";
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The multimedia file functions open a file by name in the system's code page, which holds few
// characters; opened here by its wide name, the file is handed over by its handle, and closed
// with the HMMIO.
HMMIO OpenWide(const std::string& path, bool writing)
{
  const HANDLE handle =
      CreateFileW(Utf16(path).c_str(), writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                  writing ? FILE_SHARE_DELETE : FILE_SHARE_READ, nullptr,
                  writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return nullptr;
  MMIOINFO info{};
  info.fccIOProc = FOURCC_DOS;
  // Kernel handles keep to 32 bits on 64-bit Windows, so that they fit fields such as this.
  info.adwInfo[0] = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle));
  const HMMIO file =
      mmioOpenW(nullptr, &info, (writing ? MMIO_READWRITE : MMIO_READ) | MMIO_ALLOCBUF);
  if (file == nullptr)
    CloseHandle(handle);
  return file;
}

} // namespace

const AudioFormat kFloatSamples = kFloat32;

struct AudioReader::File
{
  HMMIO file = nullptr;
  MMCKINFO data{};
  int bytesPerFrame = 0;
  long long framesLeft = 0;
  std::vector<unsigned char> bytes;
  ~File() { mmioClose(file, 0); }
};

AudioReader::AudioReader(const std::string& path) : mPath(path)
{
  RefuseMissingOrFolder(path);
  const HMMIO file = OpenWide(path, false);
  if (file == nullptr)
    throw HostError("cannot read " + path + ": the file cannot be opened");
  mFile = std::make_unique<File>();
  mFile->file = file;

  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
    throw HostError("cannot read " + path + ": not a WAV file; " + kWhatIsRead);
  // A program that wrote the file into a pipe could not go back to fill in the sizes, and left
  // the largest there are: the chunks end where the file does.
  const LONG here = mmioSeek(file, 0, SEEK_CUR);
  const LONG end = mmioSeek(file, 0, SEEK_END);
  if (here < 0 || end < 0 || mmioSeek(file, here, SEEK_SET) != here)
    throw HostError("cannot read " + path + ": the file cannot be read");
  riff.cksize = std::min<DWORD>(riff.cksize, static_cast<DWORD>(end) - riff.dwDataOffset);
  MMCKINFO fmt{};
  fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (mmioDescend(file, &fmt, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
    throw HostError("cannot read " + path + ": the WAV file has no format chunk");
  unsigned char format[40] = {};
  const LONG formatSize = static_cast<LONG>(std::min<DWORD>(fmt.cksize, sizeof format));
  if (mmioRead(file, reinterpret_cast<HPSTR>(format), formatSize) != formatSize)
    throw HostError("cannot read " + path + ": the WAV file ends in its format chunk");
  mFormat = FormatOf(format, formatSize, &mChannels, &mSampleRate);
  if (mFormat == 0 || mChannels < 1)
    throw HostError("cannot read " + path + ": a kind of WAV file this host does not read; " +
                    kWhatIsRead);
  mmioAscend(file, &fmt, 0);
  mFile->data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(file, &mFile->data, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
    throw HostError("cannot read " + path + ": the WAV file has no data chunk");
  mFile->bytesPerFrame = BytesPerSample(mFormat) * mChannels;
  const DWORD held =
      std::min<DWORD>(mFile->data.cksize, static_cast<DWORD>(end) - mFile->data.dwDataOffset);
  mFrames = held / static_cast<DWORD>(mFile->bytesPerFrame);
  mFile->framesLeft = mFrames;
}

AudioReader::~AudioReader() = default;

long long AudioReader::Read(float* interleaved, long long frames)
{
  File& f = *mFile;
  const long long wanted = std::min(frames, f.framesLeft);
  const std::size_t byteCount = static_cast<std::size_t>(wanted) * f.bytesPerFrame;
  f.bytes.resize(byteCount);
  const LONG got = byteCount == 0 ? 0
                                  : mmioRead(f.file, reinterpret_cast<HPSTR>(f.bytes.data()),
                                             static_cast<LONG>(byteCount));
  if (got < 0 || static_cast<std::size_t>(got) != byteCount)
    throw HostError("cannot read " + mPath + ": the file ends early");
  Convert(mFormat, f.bytes.data(), static_cast<std::size_t>(wanted) * mChannels, interleaved);
  f.framesLeft -= wanted;
  return wanted;
}

AudioFormat OutputFormatFor(const std::string& target, AudioFormat, int, int)
{
  bool hasExtension = false;
  const std::string extension = LowerExtension(target, &hasExtension);
  if (extension == "wav" || extension == "wave")
    return kFloat32; // WAV holds float: the reverb's added level never clips
  if (!hasExtension)
    throw HostError(target + " has no file type extension; end the name in .wav");
  throw HostError(target + ": the Windows host writes WAV files only, not \"." + extension +
                  "\"; end the name in .wav");
}

bool HoldsBeyondFullScale(AudioFormat format)
{
  return format == kFloat32;
}

bool HoldsNonFinite(AudioFormat format)
{
  return format == kFloat32;
}

std::string FormatText(AudioFormat format)
{
  return format == kPcm16   ? "a WAV file of 16-bit integer samples"
         : format == kPcm24 ? "a WAV file of 24-bit integer samples"
                            : "a WAV file of 32-bit float samples";
}

struct AudioWriter::File
{
  HMMIO file = nullptr;
  MMCKINFO riff{};
  MMCKINFO data{};
  LONG factOffset = 0; // where the fact chunk's frame count lies
  long long frames = 0;
  ~File()
  {
    if (file != nullptr)
      mmioClose(file, 0);
  }
};

AudioWriter::AudioWriter(const std::string& file, const std::string& shownPath, AudioFormat format,
                         int channels, int sampleRate, std::optional<long long> mostFrames)
    : mShownPath(shownPath), mFile(std::make_unique<File>()), mFormatText(FormatText(format)),
      mLimitReason("2 GiB, as far as the multimedia file functions' signed 32-bit offsets reach"),
      mLargerFormats("the Windows host writes WAV files only; render less at a time, or use the "
                     "Linux host, whose .w64, .rf64 and .caf files hold any length"),
      mChannels(channels), mClip(!HoldsBeyondFullScale(format))
{
  File& f = *mFile;
  f.file = OpenWide(file, true);
  if (f.file == nullptr)
    throw HostError("cannot write " + shownPath + ": the file cannot be made");
  f.riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  MMCKINFO fmt{};
  fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
  MMCKINFO fact{};
  fact.ckid = mmioFOURCC('f', 'a', 'c', 't');
  f.data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  // Float samples are no PCM: the format is WAVEFORMATEX's 18 bytes, with the size of nothing
  // more, and a fact chunk counts the frames.
  const DWORD blockAlign = static_cast<DWORD>(channels) * 4;
  unsigned char wave[18] = {};
  auto put = [&wave](int at, DWORD value, int bytes)
  {
    for (int i = 0; i < bytes; ++i)
      wave[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(0, kTagFloat, 2);
  put(2, static_cast<DWORD>(channels), 2);
  put(4, static_cast<DWORD>(sampleRate), 4);
  put(8, static_cast<DWORD>(sampleRate) * blockAlign, 4);
  put(12, blockAlign, 2);
  put(14, 32, 2);
  const DWORD noFrames = 0;
  const bool written =
      mmioCreateChunk(f.file, &f.riff, MMIO_CREATERIFF) == MMSYSERR_NOERROR &&
      mmioCreateChunk(f.file, &fmt, 0) == MMSYSERR_NOERROR &&
      mmioWrite(f.file, reinterpret_cast<const char*>(wave), sizeof wave) == sizeof wave &&
      mmioAscend(f.file, &fmt, 0) == MMSYSERR_NOERROR &&
      mmioCreateChunk(f.file, &fact, 0) == MMSYSERR_NOERROR &&
      (f.factOffset = mmioSeek(f.file, 0, SEEK_CUR)) >= 0 &&
      mmioWrite(f.file, reinterpret_cast<const char*>(&noFrames), 4) == 4 &&
      mmioAscend(f.file, &fact, 0) == MMSYSERR_NOERROR &&
      mmioCreateChunk(f.file, &f.data, 0) == MMSYSERR_NOERROR;
  const LONG start = written ? mmioSeek(f.file, 0, SEEK_CUR) : -1;
  if (start < 0)
    throw HostError("cannot write " + shownPath + ": the data did not reach the file");
  // Past 2 GiB the functions' offsets turn negative, and every size after them is wrong.
  mMostFrames = (0x7FFFFFFFLL - start) / blockAlign;
  if (mostFrames && *mostFrames < *mMostFrames)
    mMostFrames = mostFrames;
}

AudioWriter::~AudioWriter() = default;

void AudioWriter::WriteFrames(const float* samples, long long frames)
{
  const LONG bytes = static_cast<LONG>(frames * mChannels * static_cast<long long>(sizeof(float)));
  if (bytes > 0 && mmioWrite(mFile->file, reinterpret_cast<const char*>(samples), bytes) != bytes)
    throw HostError("cannot write " + mShownPath + ": the data did not reach the file");
  mFile->frames += frames;
}

void AudioWriter::CloseFile()
{
  File& f = *mFile;
  // The chunk sizes are filled in on the way out; the fact chunk gets the frame count.
  // The RIFF chunk ends where the data's does: a seek to the file's end can go by the size the
  // file had when it was opened, none, and give the RIFF chunk a size of -8.
  const DWORD frames = static_cast<DWORD>(f.frames);
  LONG end = -1;
  const bool finished = mmioAscend(f.file, &f.data, 0) == MMSYSERR_NOERROR &&
                        (end = mmioSeek(f.file, 0, SEEK_CUR)) >= 0 &&
                        mmioSeek(f.file, f.factOffset, SEEK_SET) == f.factOffset &&
                        mmioWrite(f.file, reinterpret_cast<const char*>(&frames), 4) == 4 &&
                        mmioSeek(f.file, end, SEEK_SET) == end &&
                        mmioAscend(f.file, &f.riff, 0) == MMSYSERR_NOERROR;
  const MMRESULT closed = mmioClose(f.file, 0);
  f.file = nullptr;
  if (!finished || closed != MMSYSERR_NOERROR)
    throw HostError("cannot finish " + mShownPath + ": the data did not reach the file");
}

} // namespace jaskhost
