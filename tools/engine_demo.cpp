// Renders a generated test signal (a click, then a noise burst) through the signal path, once
// at the default settings and once with a long decay, and writes both renders one after the
// other into a stereo WAV file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <sndfile.h>

#include "dsp/signal_path.h"
#include "tests/support/test_noise.h"

namespace
{

constexpr int kSampleRate = 44100;
constexpr int kBlock = 512;
// Each render covers 7 s: 7 × 44100 = 308700 samples.
constexpr double kSectionSeconds = 7.0;

std::vector<double> MakeTestSignal()
{
  std::vector<double> signal(static_cast<std::size_t>(kSectionSeconds * kSampleRate), 0.0);
  // The click falls at sample 4410, 0.1 s in.
  signal[kSampleRate / 10] = 0.9;
  TestNoise noise(1234);
  // The noise burst starts at sample 88200 (2 s) and lasts 11025 samples (0.25 s).
  const std::size_t burstStart = kSampleRate * 2;
  for (std::size_t i = 0; i < kSampleRate / 4; ++i)
    signal[burstStart + i] = 0.5 * noise.Next();
  return signal;
}

// Renders the mono test signal into both channels and appends the interleaved result.
void Render(SignalPath& path, const std::vector<double>& signal, std::vector<float>& interleaved)
{
  // Resets the path's state before the first block.
  path.OnProcessorReset();
  std::vector<double> left(kBlock), right(kBlock);
  for (std::size_t start = 0; start < signal.size(); start += kBlock)
  {
    // The last block is shorter: 308700 = 602 × 512 + 476.
    const int frames = static_cast<int>(std::min<std::size_t>(kBlock, signal.size() - start));
    for (int i = 0; i < frames; ++i)
      left[i] = right[i] = signal[start + i];
    double* io[2] = {left.data(), right.data()};
    // The same arrays serve as input and output, so the block is processed in place and read back
    // from `left` and `right`.
    path.ProcessAudioBlock(io, io, frames, kSampleRate);
    for (int i = 0; i < frames; ++i)
    {
      interleaved.push_back(static_cast<float>(left[i]));
      interleaved.push_back(static_cast<float>(right[i]));
    }
  }
}

void PrintLevels(const char* what, const std::vector<float>& samples)
{
  double peak = 0.0, sum = 0.0;
  for (float s : samples)
  {
    peak = std::max(peak, std::fabs(static_cast<double>(s)));
    sum += static_cast<double>(s) * s;
  }
  // An empty vector gives 0 rather than dividing by zero.
  const double rms = samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
  std::printf("%-10s peak %.4f  rms %.4f\n", what, peak, rms);
}

} // namespace

int main(int argc, char** argv)
{
  const char* path = argc > 1 ? argv[1] : "jask-demo.wav";
  const std::vector<double> signal = MakeTestSignal();

  std::vector<float> output;
  SignalPath defaults;
  Render(defaults, signal, output);

  SignalPath longDecay;
  // These settings are stored before the render, so they apply from the first block.
  longDecay.cache.Store(kDecayTime, 6.0);
  longDecay.cache.Store(kPreDelay, 40.0);
  longDecay.cache.Store(kDryGain, -6.0);
  Render(longDecay, signal, output);

  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path, SFM_WRITE, &info);
  if (!file)
  {
    std::fprintf(stderr, "jask-engine-demo: cannot write %s: %s\n", path, sf_strerror(nullptr));
    return 2;
  }
  // Two interleaved floats per frame: both renders give 2 × 308700 = 617400 frames, 14 s.
  const sf_count_t frames = static_cast<sf_count_t>(output.size() / 2);
  const bool complete = sf_writef_float(file, output.data(), frames) == frames;
  sf_close(file);
  if (!complete)
  {
    std::fprintf(stderr, "jask-engine-demo: writing %s failed\n", path);
    // A partly written file is deleted.
    std::remove(path);
    return 2;
  }

  // The input is built twice and copied into both channels, so it matches the output's length for
  // the level comparison.
  std::vector<float> input;
  for (int pass = 0; pass < 2; ++pass)
    for (double s : signal)
    {
      input.push_back(static_cast<float>(s));
      input.push_back(static_cast<float>(s));
    }
  PrintLevels("input", input);
  PrintLevels("output", output);
  std::printf("wrote %s (%.1f s, defaults then a 6 s decay)\n", path, frames / double(kSampleRate));
  return 0;
}
