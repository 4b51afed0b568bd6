/*
 * Checks RenderInstance on a ProbePlugin, which turns float buffers into the double blocks the
 * probe processes. The tests cover stereo and mono routing, growing the buffers (which resets the
 * processor), master bypass, and parsing of channel configurations. Each Fixture initialises its
 * own probe against a 44.1 kHz controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_plugin.h"
#include "support/test_controller.h"

namespace
{

struct Fixture
{
  std::vector<std::string> log;
  // Declared first: the probe gives its references back when it is destroyed.
  test_host::TestController controller{44100.0f};
  ProbePlugin probe{&log};

  Fixture()
  {
    probe.Initialize(controller.Unknown());
    // Clears the log of the reset that initialisation causes, so that only rendering calls remain.
    log.clear();
  }

  void SetMasterBypass(bool on)
  {
    probe.UpdateParameterNormalizedValue(cDefaultMasterBypassID, on ? 1.0 : 0.0,
                                         AAX_eUpdateSource_Parameter);
  }
};

std::vector<float> Ramp(int frames, float start)
{
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[static_cast<std::size_t>(i)] = start + 0.001f * static_cast<float>(i);
  return samples;
}

} // namespace

TEST(RenderPath, StereoRunsBothChannelsThroughTheBlockRoutine)
{
  Fixture f;
  const int frames = 64;
  std::vector<float> left = Ramp(frames, 0.1f);
  std::vector<float> right = Ramp(frames, -0.3f);
  std::vector<float> outLeft(frames), outRight(frames);
  const float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  f.probe.RenderInstance(inputs, outputs, 2, 2, frames);
  EXPECT_EQ(f.log, std::vector<std::string>{"process 64"});
  for (int i = 0; i < frames; ++i)
  {
    // The expected values are computed in double and then narrowed to float.
    EXPECT_EQ(outLeft[i], static_cast<float>(2.0 * left[i] + right[i]));
    EXPECT_EQ(outRight[i], static_cast<float>(double(right[i]) - 1.0));
  }
}

TEST(RenderPath, MonoHasASilentSecondInputAndDropsTheSecondOutput)
{
  Fixture f;
  const int frames = 32;
  // A stereo block first, so that the second input buffer holds samples.
  std::vector<float> left = Ramp(frames, 0.5f);
  std::vector<float> right = Ramp(frames, 0.25f);
  std::vector<float> outLeft(frames), outRight(frames);
  const float* stereoIn[] = {left.data(), right.data()};
  float* stereoOut[] = {outLeft.data(), outRight.data()};
  f.probe.RenderInstance(stereoIn, stereoOut, 2, 2, frames);

  std::vector<float> monoOut(frames + 1, 99.0f);
  const float* monoIn[] = {left.data()};
  float* monoOutputs[] = {monoOut.data()};
  f.probe.RenderInstance(monoIn, monoOutputs, 1, 1, frames);
  // The second input is all zeros, not the samples of the earlier stereo block.
  EXPECT_EQ(f.probe.seenSecondInput, std::vector<double>(frames, 0.0));
  for (int i = 0; i < frames; ++i)
    EXPECT_EQ(monoOut[i], static_cast<float>(2.0 * left[i]));
  // Only the requested frames are written, so the sentinel past the end stays 99.
  EXPECT_EQ(monoOut[frames], 99.0f);
}

TEST(RenderPath, ALongerBlockEnlargesTheBuffersAndResetsFirst)
{
  Fixture f;
  const struct
  {
    int frames;
    std::vector<std::string> calls;
  } rows[] = {
      {512, {"process 512"}}, {513, {"reset", "process 513"}},   {513, {"process 513"}},
      {100, {"process 100"}}, {4096, {"reset", "process 4096"}}, {0, {"process 0"}},
  };
  for (const auto& row : rows)
  {
    std::vector<float> in(static_cast<std::size_t>(row.frames) + 1, 0.25f);
    std::vector<float> out(static_cast<std::size_t>(row.frames) + 1, 0.0f);
    const float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {out.data(), out.data()};
    f.log.clear();
    f.probe.RenderInstance(inputs, outputs, 2, 2, row.frames);
    EXPECT_EQ(f.log, row.calls) << row.frames;
    EXPECT_GE(f.probe.GetBlockSize(), row.frames);
  }
}

TEST(RenderPath, MasterBypassCopiesInputToOutputAndLeavesTheProcessorAlone)
{
  Fixture f;
  f.SetMasterBypass(true);
  EXPECT_TRUE(f.probe.IsMasterBypassed());
  for (const int channels : {1, 2})
  {
    const int frames = 2000;
    std::vector<float> left = Ramp(frames, 0.1f);
    std::vector<float> right = Ramp(frames, -0.7f);
    std::vector<float> outLeft(frames, 5.0f), outRight(frames, 5.0f);
    const float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    // Bypass copies each input to its output. With one channel, the second output keeps its 5.0
    // fill.
    f.probe.RenderInstance(inputs, outputs, channels, channels, frames);
    EXPECT_EQ(outLeft, left);
    if (channels == 2)
      EXPECT_EQ(outRight, right);
    else
      EXPECT_EQ(outRight, std::vector<float>(frames, 5.0f));
  }
  // No block routine and no reset, not even for a block longer than the buffers.
  EXPECT_TRUE(f.log.empty());

  f.SetMasterBypass(false);
  std::vector<float> in(2000, 0.0f), out(2000, 0.0f);
  const float* inputs[] = {in.data(), in.data()};
  float* outputs[] = {out.data(), out.data()};
  f.probe.RenderInstance(inputs, outputs, 2, 2, 2000);
  // The 2000-frame blocks passed during bypass never enlarged the buffers, so the first processed
  // block resets first.
  EXPECT_EQ(f.log, (std::vector<std::string>{"reset", "process 2000"}));
}

TEST(RenderPath, ChannelConfigurationsAreParsed)
{
  using iplug::IOConfig;
  using iplug::IPlugProcessor;
  EXPECT_EQ(IPlugProcessor::ParseChannelIO("1-1 2-2"), (std::vector<IOConfig>{{1, 1}, {2, 2}}));
  EXPECT_EQ(IPlugProcessor::ParseChannelIO("  0-2   1-1x 2-2 "),
            (std::vector<IOConfig>{{0, 2}, {2, 2}}));
  EXPECT_TRUE(IPlugProcessor::ParseChannelIO("").empty());
  ProbePlugin probe;
  EXPECT_TRUE(probe.LegalIO(1, 1));
  EXPECT_TRUE(probe.LegalIO(2, 2));
  EXPECT_FALSE(probe.LegalIO(1, 2));
  EXPECT_EQ(probe.MaxNChannels(true), 2);
  EXPECT_EQ(probe.MaxNChannels(false), 2);
  // Without any rendering, the block size is 512.
  EXPECT_EQ(probe.GetBlockSize(), 512);
}
