/*
 * Checks rendered audio. A fresh hosted instance must match a standalone signal path sample for
 * sample, and every sample rate, block size and channel count must give finite output. Both bypass
 * controls must copy the input. The remaining tests check that mono output equals the left side of
 * stereo, and cover the reset that comes when a block is larger than the buffers already prepared.
 * The host renders 32-bit floats while the engine works in 64-bit, so the reference path converts
 * in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/signal_path.h"
#include "support/hosted_jask.h"

using test_host::HostedJask;
using test_host::TestSignal;

namespace
{

bool AllFinite(const std::vector<float>& samples)
{
  for (const float sample : samples)
    if (!std::isfinite(sample))
      return false;
  return true;
}

// The engine alone, at its defaults, fed the host's samples in 64-bit float.
void RenderWithEngine(SignalPath& engine, const std::vector<float>& left,
                      const std::vector<float>& right, double sampleRate,
                      std::vector<float>& outLeft, std::vector<float>& outRight)
{
  // Widening float to double is exact, so the engine sees the host's samples unchanged.
  std::vector<double> inL(left.begin(), left.end()), inR(right.begin(), right.end());
  std::vector<double> outL(left.size()), outR(left.size());
  double* inputs[] = {inL.data(), inR.data()};
  double* outputs[] = {outL.data(), outR.data()};
  engine.ProcessAudioBlock(inputs, outputs, static_cast<int>(left.size()), sampleRate);
  // Narrowing back to float rounds each sample, and the host path must round the same way for the
  // vectors to compare equal.
  outLeft.assign(outL.begin(), outL.end());
  outRight.assign(outR.begin(), outR.end());
}

} // namespace

TEST(Render, AFreshInstanceRunsTheEngineAtItsDefaults)
{
  for (const float rate : {44100.0f, 48000.0f, 96000.0f})
  {
    HostedJask host(rate);
    ASSERT_EQ(host.plugin->GetSampleRate(), rate);
    SignalPath engine;
    // Reset before the first block, to match the instance the host has just prepared.
    engine.OnProcessorReset();
    // Three blocks in a row show that the state carried between blocks also matches, not only the
    // first block.
    for (unsigned block = 0; block < 3; ++block)
    {
      const std::vector<float> left = TestSignal(300, 2 * block + 1);
      const std::vector<float> right = TestSignal(300, 2 * block + 2);
      std::vector<float> hostLeft, hostRight, engineLeft, engineRight;
      host.Render(left, right, hostLeft, hostRight);
      RenderWithEngine(engine, left, right, rate, engineLeft, engineRight);
      ASSERT_EQ(hostLeft, engineLeft) << rate;
      ASSERT_EQ(hostRight, engineRight) << rate;
    }
  }
}

TEST(Render, EveryRateBlockSizeAndConfigurationGivesFiniteOutput)
{
  for (const float rate : {44100.0f, 48000.0f, 96000.0f})
    for (const bool stereo : {false, true})
    {
      HostedJask host(rate);
      // Long decay, half pre-delay and full drive push the signal path hardest before the block
      // sizes run.
      host.Automate(kDecayTime, 1.0);
      host.Automate(kPreDelay, 0.5);
      host.Automate(kDrive, 1.0);
      // The sizes span a single frame, both sides of 512 and larger blocks, ending with a small
      // block right after the 4096 one.
      for (const int frames : {1, 7, 64, 511, 512, 513, 1000, 4096, 2})
      {
        const std::vector<float> left = TestSignal(frames, static_cast<unsigned>(frames));
        // An empty right input makes this a mono render.
        const std::vector<float> right =
            stereo ? TestSignal(frames, 7u * static_cast<unsigned>(frames)) : std::vector<float>{};
        std::vector<float> outLeft, outRight;
        host.Render(left, right, outLeft, outRight);
        EXPECT_TRUE(AllFinite(outLeft)) << rate << " " << frames;
        EXPECT_TRUE(AllFinite(outRight)) << rate << " " << frames;
      }
    }
}

TEST(Render, MasterBypassIsABitExactCopy)
{
  HostedJask host;
  // The framework's master bypass copies the input without converting it, so the output is
  // bit-identical.
  host.SetMasterBypass(true);
  const std::vector<float> left = TestSignal(700, 3);
  const std::vector<float> right = TestSignal(700, 4);
  std::vector<float> outLeft, outRight;
  host.Render(left, right, outLeft, outRight);
  EXPECT_EQ(outLeft, left);
  EXPECT_EQ(outRight, right);
  // Mono input is copied the same way.
  host.Render(left, {}, outLeft, outRight);
  EXPECT_EQ(outLeft, left);
}

TEST(Render, MonoIsTheLeftOfStereoWithASilentRight)
{
  HostedJask mono;
  HostedJask stereo;
  for (HostedJask* host : {&mono, &stereo})
    host->Automate(kStereoSeparation, 0.0);
  const std::vector<float> silence(256, 0.0f);
  for (unsigned block = 0; block < 4; ++block)
  {
    const std::vector<float> input = TestSignal(256, block + 10);
    std::vector<float> monoOut, unused, stereoLeft, stereoRight;
    mono.Render(input, {}, monoOut, unused);
    stereo.Render(input, silence, stereoLeft, stereoRight);
    // The instances keep their state across all four blocks, so a mismatch in any block fails the
    // test.
    ASSERT_EQ(monoOut, stereoLeft);
  }
}

TEST(Render, ABlockBeyondTheBufferSizeResetsTheReverbFirst)
{
  // Three instances build the same tail; then a 600-frame block of silence.
  HostedJask grown;    // its buffers grow for that block: reset first
  HostedJask reset;    // reset by hand beforehand, for comparison
  HostedJask prepared; // already grown at the start, so no reset comes
  const std::vector<float> longSilence(600, 0.0f);
  std::vector<float> outLeft, outRight;
  // A first 600-frame block grows this instance's buffers before the other two see a block that
  // size.
  prepared.Render(longSilence, longSilence, outLeft, outRight);

  const std::vector<float> impulse = TestSignal(512, 5);
  for (HostedJask* host : {&grown, &reset, &prepared})
    host->Render(impulse, impulse, outLeft, outRight);
  // OnProcessorReset clears this instance's reverb state by hand, which the grown instance must do
  // on its own when its buffers grow.
  reset.plugin->OnProcessorReset();

  std::vector<float> grownOut, resetOut, preparedOut, unused;
  grown.Render(longSilence, longSilence, grownOut, unused);
  reset.Render(longSilence, longSilence, resetOut, unused);
  prepared.Render(longSilence, longSilence, preparedOut, unused);
  EXPECT_EQ(grownOut, resetOut);
  // Only the prepared instance still carries the tail, so its output must differ.
  EXPECT_NE(grownOut, preparedOut);
  // The block size the plug-in reports follows the largest block it was given.
  EXPECT_EQ(grown.plugin->GetBlockSize(), 600);
}

TEST(Render, BypassZeroPassesTheInputThrough)
{
  HostedJask host;
  // A Bypass value of 0 means the effect is not processing, so the input must come out unchanged.
  host.Automate(kBypass, 0.0);
  const std::vector<float> left = TestSignal(128, 8);
  const std::vector<float> right = TestSignal(128, 9);
  std::vector<float> outLeft, outRight;
  host.Render(left, right, outLeft, outRight);
  EXPECT_EQ(outLeft, left);
  EXPECT_EQ(outRight, right);
}
