#include "host/audio_file.h"

#include <algorithm>
#include <cctype>

#include "host/host_error.h"

namespace jaskhost
{

AudioReader::AudioReader(const std::string& path) : mPath(path)
{
  mFile = sf_open(path.c_str(), SFM_READ, &mInfo);
  if (mFile == nullptr)
    throw HostError("cannot read " + path + ": " + sf_strerror(nullptr));
}

AudioReader::~AudioReader()
{
  sf_close(mFile);
}

long long AudioReader::Read(float* interleaved, long long frames)
{
  const sf_count_t read = sf_readf_float(mFile, interleaved, frames);
  if (read < frames && sf_error(mFile) != SF_ERR_NO_ERROR)
    throw HostError("cannot read " + mPath + ": " + sf_strerror(mFile));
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

} // namespace

int OutputFormatFor(const std::string& target, int inputFormat, int channels, int sampleRate)
{
  const std::size_t slash = target.find_last_of('/');
  const std::size_t dot = target.find_last_of('.');
  std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                              ? ""
                              : target.substr(dot + 1);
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
  throw HostError(target + ": unknown file type \"." + extension +
                  "\" (use .wav, .aiff, .flac, .ogg, .caf, .au, .w64 or .rf64)");
}

AudioWriter::AudioWriter(const std::string& path, int format, int channels, int sampleRate)
    : mPath(path)
{
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  mFile = sf_open(path.c_str(), SFM_WRITE, &info);
  if (mFile == nullptr)
    throw HostError("cannot write " + path + ": " + sf_strerror(nullptr));
  // The peak chunk carries the time of writing; without it the same render gives the same bytes.
  sf_command(mFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioWriter::~AudioWriter()
{
  if (mFile != nullptr)
    sf_close(mFile);
}

void AudioWriter::Write(const float* interleaved, long long frames)
{
  if (sf_writef_float(mFile, interleaved, frames) != frames)
    throw HostError("cannot write " + mPath + ": " + sf_strerror(mFile));
}

void AudioWriter::Close()
{
  const int result = sf_close(mFile);
  mFile = nullptr;
  if (result != 0)
    throw HostError("cannot finish " + mPath + ": " + sf_error_number(result));
}

} // namespace jaskhost
