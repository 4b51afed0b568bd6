#pragma once

// Audio files as the host reads and writes them. The platform supplies the files themselves:
// libsndfile's containers over POSIX (audio_file_sndfile.cpp), WAV files through Windows'
// multimedia file functions (audio_file_mmio.cpp); the clipping of what goes beyond full scale
// is shared (audio_file.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jaskhost
{

// The sample rates the host runs the effect at.
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 384000;

// A file format as the platform's audio files name it; only they look inside.
using AudioFormat = int;
// 32-bit float samples: what a file gets when nothing else asks for a format.
extern const AudioFormat kFloatSamples;

// An audio file open for reading.
class AudioReader
{
public:
  // What Frames() gives when the length is not known.
  static constexpr long long kUnknownLength = -1;

  explicit AudioReader(const std::string& path); // HostError when unreadable or damaged
  ~AudioReader();
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;

  int Channels() const { return mChannels; }
  int SampleRate() const { return mSampleRate; }
  // The frames the file holds, or kUnknownLength: a pipe hands over a header whose length
  // nothing can check, and a stream whose end cannot be found has none.
  long long Frames() const { return mFrames; }
  AudioFormat Format() const { return mFormat; }
  // Interleaved frames; fewer than asked only at the end. HostError, saying what is damaged,
  // when the file cannot be read on.
  long long Read(float* interleaved, long long frames);

private:
  struct File;
  // HostError, before the platform's functions look at it, when the path names nothing or a
  // folder.
  static void RefuseMissingOrFolder(const std::string& path);

  std::string mPath;
  std::unique_ptr<File> mFile;
  int mChannels = 0;
  int mSampleRate = 0;
  long long mFrames = 0;
  long long mFramesRead = 0;
  AudioFormat mFormat = 0;
};

// The format for a target file: the container from its extension, 32-bit float samples where
// the container holds them, else the input's sample format, else the container's usual one.
// HostError, listing the extensions, for a name it does not know.
AudioFormat OutputFormatFor(const std::string& target, AudioFormat inputFormat, int channels,
                            int sampleRate);

// Whether the format stores samples beyond full scale, or clips them.
bool HoldsBeyondFullScale(AudioFormat format);
// Whether the format stores samples that are not finite numbers (NaN, infinity): float
// samples do, integers and the lossy codecs cannot.
bool HoldsNonFinite(AudioFormat format);
// The format in words, for messages: "a FLAC file of 24-bit integer samples".
std::string FormatText(AudioFormat format);

// Writes into `file` (a temporary file of OutputFiles); messages name `shownPath`. Formats
// that cannot hold samples beyond full scale get them clipped to full scale.
class AudioWriter
{
public:
  // `mostFrames`, when given, is a limit below the format's own, where a test can reach it.
  AudioWriter(const std::string& file, const std::string& shownPath, AudioFormat format,
              int channels, int sampleRate, std::optional<long long> mostFrames = std::nullopt);
  ~AudioWriter();
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;

  // HostError, naming what holds more, when the file cannot hold a render of exactly `frames`
  // frames: more than its sizes count, or none where the format has no way to say so.
  void RequireRoomFor(long long frames) const;
  // The most frames the file holds; none when that lies beyond any render.
  std::optional<long long> MostFrames() const { return mMostFrames; }
  // The same HostError when a render of unknown length gets to the format's limit: nothing
  // beyond it is written, so no size in the file wraps.
  void Write(const float* interleaved, long long frames);
  // What clipping did so far: the samples it changed, and the largest magnitude among them.
  long long ClippedSamples() const { return mClippedSamples; }
  float ClippedPeak() const { return mClippedPeak; }
  // Flushes and closes; HostError when the data did not reach the file, or none was written
  // where the format cannot say so.
  void Close();

private:
  struct File;
  // The platform's half of Write: the samples as they go into the file.
  void WriteFrames(const float* interleaved, long long frames);
  // The platform's half of Close.
  void CloseFile();
  std::string LimitText() const;

  std::string mShownPath;
  std::unique_ptr<File> mFile;
  std::string mFormatText;
  // Set by the platform's half: the most frames the file holds before one of its sizes would
  // wrap (none when that lies beyond any render), why, what holds more, and whether a file of
  // no frames reads back as one.
  std::optional<long long> mMostFrames;
  std::string mLimitReason;
  std::string mLargerFormats;
  bool mHoldsNoFrames = true;
  long long mFramesWritten = 0;
  int mChannels = 0;
  bool mClip = false;
  float mHighest = 1.0f;
  std::vector<float> mClipped;
  long long mClippedSamples = 0;
  float mClippedPeak = 0.0f;
};

} // namespace jaskhost
