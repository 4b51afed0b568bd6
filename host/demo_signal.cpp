#include "host/demo_signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace jaskhost
{

std::vector<float> DemoSignal()
{
  constexpr double kSeconds = 4.0;
  const auto frames = static_cast<std::size_t>(kSeconds * kDemoSampleRate);
  std::vector<float> samples(frames * kDemoChannels, 0.0f);
  auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * kDemoSampleRate); };

  // Clicks, alternating left and right so the stereo separation shows.
  const double clickTimes[] = {0.0, 0.25, 0.5, 0.75};
  for (std::size_t i = 0; i < std::size(clickTimes); ++i)
    samples[at(clickTimes[i]) * kDemoChannels + (i % 2)] = 0.9f;

  // An A minor chord with a short fade in and out, from 1.0 s to 2.0 s.
  const double chord[] = {220.0, 261.63, 329.63};
  for (std::size_t n = at(1.0); n < at(2.0); ++n)
  {
    const double t = static_cast<double>(n - at(1.0)) / kDemoSampleRate;
    const double envelope = std::min({1.0, t / 0.02, (1.0 - t) / 0.05});
    double value = 0.0;
    for (const double frequency : chord)
      value += std::sin(2.0 * std::numbers::pi * frequency * t);
    const auto sample = static_cast<float>(0.25 * envelope * value);
    samples[n * kDemoChannels] = sample;
    samples[n * kDemoChannels + 1] = sample;
  }

  // A burst of white noise from 2.6 s to 2.8 s, from a fixed-seed generator.
  std::uint32_t state = 0x4A61736Bu;
  for (std::size_t n = at(2.6); n < at(2.8); ++n)
    for (int ch = 0; ch < kDemoChannels; ++ch)
    {
      state = state * 1664525u + 1013904223u;
      samples[n * kDemoChannels + static_cast<std::size_t>(ch)] =
          0.4f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
  return samples;
}

} // namespace jaskhost
