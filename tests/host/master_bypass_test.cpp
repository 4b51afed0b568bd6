/*
 * Checks, for mono and stereo instances of the loaded effect, that the host-side master bypass
 * passes noise through unchanged and that processing returns once it is cleared. It also checks
 * that the parameter list holds the twelve effect parameters followed by the master bypass entry.
 */
#include <gtest/gtest.h>

#include "loaded_effect.h"

namespace
{

class MasterBypass : public ::testing::TestWithParam<int>
{
};

TEST_P(MasterBypass, PassesTheInputThroughUntouchedAndProcessingResumesAfter)
{
  const int channels = GetParam();
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(channels);
  const auto input = NoiseSignal(channels, 4096, 77u);

  const auto processed = RenderInBlocks(*instance, input, {512});
  EXPECT_NE(processed, input);

  instance->SetMasterBypass(true);
  EXPECT_EQ(instance->Normalized(instance->MasterBypassID()), 1.0);
  // The mixed sizes 512, 100 and 1 show the bypass holds at every block length, single frames
  // included.
  EXPECT_EQ(RenderInBlocks(*instance, input, {512, 100, 1}), input);

  instance->SetMasterBypass(false);
  EXPECT_NE(RenderInBlocks(*instance, input, {512}), input);
}

INSTANTIATE_TEST_SUITE_P(MonoAndStereo, MasterBypass, ::testing::Values(1, 2));

TEST(MasterBypass, IsAHostParameterBesideTheTwelve)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  const auto parameters = instance->Parameters();
  // Twelve named parameters plus the master bypass entry at index 12.
  ASSERT_EQ(parameters.size(), 13u);
  const char* names[] = {
      "Dry Gain", "Wet Gain",      "Stereo Seperation", "Decay Time", "Pre-Delay", "Drive",
      "HPF",      "Low Frequency", "High Frequency",    "Low Gain",   "High Gain", "Bypass"};
  for (int i = 0; i < 12; ++i)
  {
    // Ids run from "1" to "12" in list order.
    EXPECT_EQ(parameters[static_cast<std::size_t>(i)].id, std::to_string(i + 1));
    EXPECT_EQ(parameters[static_cast<std::size_t>(i)].name, names[i]);
    EXPECT_FALSE(parameters[static_cast<std::size_t>(i)].masterBypass);
  }
  EXPECT_EQ(parameters[12].name, "Master Bypass");
  EXPECT_TRUE(parameters[12].masterBypass);
  EXPECT_EQ(parameters[12].id, instance->MasterBypassID());
}

} // namespace
