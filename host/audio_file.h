#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace jaskhost
{

// The sample rates the host runs the effect at.
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 384000;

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
// container's usual one. HostError, listing the extensions, for a name it does not know.
int OutputFormatFor(const std::string& target, int inputFormat, int channels, int sampleRate);

// Whether the format stores samples beyond full scale, or clips them.
bool HoldsBeyondFullScale(int format);

// Writes into `file` (a temporary file of OutputFiles); messages name `shownPath`. Formats
// that cannot hold samples beyond full scale get them clipped to full scale.
class AudioWriter
{
public:
  AudioWriter(const std::string& file, const std::string& shownPath, int format, int channels,
              int sampleRate);
  ~AudioWriter();
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;

  void Write(const float* interleaved, long long frames);
  // What clipping did so far: the samples it changed, and the largest magnitude among them.
  long long ClippedSamples() const { return mClippedSamples; }
  float ClippedPeak() const { return mClippedPeak; }
  // Flushes and closes; HostError when the data did not reach the file.
  void Close();

private:
  std::string mShownPath;
  SNDFILE* mFile = nullptr;
  int mChannels = 0;
  bool mClip = false;
  float mHighest = 1.0f;
  std::vector<float> mClipped;
  long long mClippedSamples = 0;
  float mClippedPeak = 0.0f;
};

} // namespace jaskhost
