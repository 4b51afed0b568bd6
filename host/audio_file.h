#pragma once

#include <sndfile.h>

#include <string>

namespace jaskhost
{

// An audio file open for reading, any format libsndfile reads.
class AudioReader
{
public:
  explicit AudioReader(const std::string& path); // HostError when unreadable
  ~AudioReader();
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;

  int Channels() const { return mInfo.channels; }
  int SampleRate() const { return mInfo.samplerate; }
  long long Frames() const { return mInfo.frames; }
  int Format() const { return mInfo.format; }
  // Interleaved frames; fewer than asked only at the end.
  long long Read(float* interleaved, long long frames);

private:
  std::string mPath;
  SF_INFO mInfo{};
  SNDFILE* mFile = nullptr;
};

// The libsndfile format for a target file: the container from its extension, 32-bit float
// samples where the container holds them, else the input's sample format, else the
// container's usual one. HostError for an extension it does not know.
int OutputFormatFor(const std::string& target, int inputFormat, int channels, int sampleRate);

class AudioWriter
{
public:
  AudioWriter(const std::string& path, int format, int channels, int sampleRate);
  ~AudioWriter();
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;

  void Write(const float* interleaved, long long frames);
  // Flushes and closes; HostError when the data did not reach the file.
  void Close();

private:
  std::string mPath;
  SNDFILE* mFile = nullptr;
};

} // namespace jaskhost
