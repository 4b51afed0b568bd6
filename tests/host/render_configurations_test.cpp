/*
 * Renders noise through the loaded effect in mono and stereo at five sample rates. It checks that
 * the output does not depend on how the signal is cut into blocks, and that growing the blocks
 * mid-stream keeps every sample finite. It also checks that mono output equals the left channel of
 * stereo when the right input is silent. Comparisons are exact, so any state that depends on block
 * size shows as a mismatch.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "loaded_effect.h"

namespace
{

struct Configuration
{
  int channels;
  double sampleRate;

  friend void PrintTo(const Configuration& c, std::ostream* os)
  {
    *os << c.channels << " channels at " << c.sampleRate << " Hz";
  }
};

class RenderConfigurations : public ::testing::TestWithParam<Configuration>
{
};

std::vector<int> RandomBlockSizes(std::uint32_t seed, int count)
{
  // Sizes from 1 to 4096 come from a seeded mt19937, so a configuration gets the same list on
  // every run.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> size(1, 4096);
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i)
    sizes.push_back(size(random));
  return sizes;
}

// A first block of the largest size grows the framework's buffers, so no later block resets
// the reverb and the block sizes cannot show in the output.
std::vector<std::vector<float>> RenderAfterGrowing(jaskhost::PluginInstance& instance,
                                                   const std::vector<std::vector<float>>& input,
                                                   const std::vector<int>& blockSizes)
{
  // 4096 equals the largest size RandomBlockSizes can return.
  const std::vector<std::vector<float>> silence(input.size(), std::vector<float>(4096, 0.0f));
  RenderInBlocks(instance, silence, {4096});
  return RenderInBlocks(instance, input, blockSizes);
}

TEST_P(RenderConfigurations, RandomBlockSizesGiveTheSameOutputAsWholeBlocks)
{
  const Configuration config = GetParam();
  LoadedEffect loaded;
  // A quarter second, for example 11025 frames at 44100 Hz or 48000 frames at 192000 Hz.
  const int frames = static_cast<int>(config.sampleRate / 4);
  const auto input =
      NoiseSignal(config.channels, frames, 17u + static_cast<std::uint32_t>(config.sampleRate));

  auto random = loaded.NewInstance(config.channels, config.sampleRate);
  auto whole = loaded.NewInstance(config.channels, config.sampleRate);
  // For example, stereo at 48000 Hz gives 48000 * 3 + 2 = 144002, so each configuration draws its
  // own sizes.
  const auto seed = static_cast<std::uint32_t>(config.sampleRate) * 3u +
                    static_cast<std::uint32_t>(config.channels);
  // Sixty-four sizes average about 2048 frames, roughly 131000 in all, which covers even the 48000
  // frames at 192000 Hz.
  const auto randomOutput = RenderAfterGrowing(*random, input, RandomBlockSizes(seed, 64));
  const auto wholeOutput = RenderAfterGrowing(*whole, input, {4096});

  double energy = 0.0;
  for (int ch = 0; ch < config.channels; ++ch)
    for (int i = 0; i < frames; ++i)
    {
      const float sample = randomOutput[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)];
      ASSERT_TRUE(std::isfinite(sample));
      energy += static_cast<double>(sample) * sample;
    }
  // Nonzero energy rules out the two renders agreeing only because both are silent.
  EXPECT_GT(energy, 0.0);
  // Bit-exact equality of every sample in every channel.
  EXPECT_EQ(randomOutput, wholeOutput);
}

TEST_P(RenderConfigurations, GrowingBlocksMidStreamKeepsRunning)
{
  const Configuration config = GetParam();
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(config.channels, config.sampleRate);
  const int frames = 3 * 4096;
  const auto input = NoiseSignal(config.channels, frames, 99u);
  // Starts below the framework's first block size and grows past it several times.
  const auto output = RenderInBlocks(*instance, input, {64, 700, 1, 2048, 4096, 333});
  for (const auto& channel : output)
    for (const float sample : channel)
      ASSERT_TRUE(std::isfinite(sample));
}

std::string ConfigurationName(const ::testing::TestParamInfo<Configuration>& info)
{
  // For example "Stereo96000" or "Mono44100".
  return (info.param.channels == 1 ? "Mono" : "Stereo") +
         std::to_string(static_cast<int>(info.param.sampleRate));
}

INSTANTIATE_TEST_SUITE_P(BothConfigurationsAllRates, RenderConfigurations,
                         ::testing::Values(Configuration{1, 44100}, Configuration{1, 48000},
                                           Configuration{1, 88200}, Configuration{1, 96000},
                                           Configuration{1, 192000}, Configuration{2, 44100},
                                           Configuration{2, 48000}, Configuration{2, 88200},
                                           Configuration{2, 96000}, Configuration{2, 192000}),
                         ConfigurationName);

TEST(RenderConfigurations, MonoFollowsTheLeftChannelOfStereo)
{
  LoadedEffect loaded;
  auto mono = loaded.NewInstance(1);
  auto stereo = loaded.NewInstance(2);
  const auto monoInput = NoiseSignal(1, 8192, 5u);
  // The left input is a copy of the mono input; the right input is silent.
  std::vector<std::vector<float>> stereoInput = {monoInput[0],
                                                 std::vector<float>(monoInput[0].size(), 0.0f)};
  // With the second input silent, a stereo instance's left output is the mono one's output.
  EXPECT_EQ(RenderInBlocks(*mono, monoInput, {512})[0],
            RenderInBlocks(*stereo, stereoInput, {512})[0]);
}

} // namespace
