/*
 * Checks StereoFeedbackDelayNetwork bit for bit against two FeedbackDelayNetworks, one per
 * channel, fed frame by frame with the same samples. It also checks that FramesBeforeWrap limits
 * each stretch to the nearest wrap of any line. ProcessStretch takes one __m128 of four lanes per
 * frame. It passes each frame's four-lane result to a callback, with the frame's index within the
 * stretch.
 */
#include "dsp/stereo_feedback_delay_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>

#include "support/test_noise.h"

namespace
{

struct Design
{
  float sampleRate;
  float decayDc;
  float decayNyquist;
};

// Generic over both network types, so each gets the same sequence of design calls.
void Configure(auto& network, const Design& design)
{
  network.SetSampleRate(design.sampleRate);
  network.SetDecayDc(design.decayDc);
  network.SetDecayNyquist(design.decayNyquist);
  network.UpdateCoefficients();
}

// Both channels against two networks of their own, fed sample by sample, over stretches of
// every length, across the wraps of every line and a reset.
TEST(StereoFeedbackDelayNetwork, MatchesTwoNetworksBitForBit)
{
  // 1 kHz makes both damping gains underflow.
  for (const Design& design : {Design{44100.0f, 2.0f, 0.5f}, Design{192000.0f, 12.0f, 3.0f},
                               Design{8000.0f, 0.2f, 0.05f}, Design{1000.0f, 0.2f, 0.05f}})
  {
    SCOPED_TRACE(design.sampleRate);
    StereoFeedbackDelayNetwork stereo;
    FeedbackDelayNetwork left, right;
    Configure(stereo, design);
    Configure(left, design);
    Configure(right, design);
    // The eight lines' damping coefficients must match to the bit before any sample is compared.
    for (int i = 0; i < 8; ++i)
    {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stereo.dampPole[i]),
                std::bit_cast<std::uint32_t>(left.dampPole[i]));
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stereo.dampGain[i]),
                std::bit_cast<std::uint32_t>(left.dampGain[i]));
    }

    TestNoise noise(3);
    std::mt19937 random(4);
    alignas(16) float input[4 * 439];
    alignas(16) float output[4 * 439];
    bool reset = false;
    for (int done = 0; done < 30000;)
    {
      if (!reset && done >= 20000)
      {
        stereo.Reset();
        left.Reset();
        right.Reset();
        reset = true;
      }
      // Random lengths from 1 up to the next wrap, so stretches end exactly on wraps as well as
      // short of them.
      const int frames = std::uniform_int_distribution<int>(1, stereo.FramesBeforeWrap())(random);
      // Lanes: left A, right A, left B, right B; the last stretch before the reset is silent.
      for (int n = 0; n < 4 * frames; ++n)
        input[n] = done < 19000 || done >= 20000 ? noise.Next() : 0.0f;
      // Silence or noise is chosen per stretch from the frames done at its start, so the silent
      // stretch begins at the first stretch starting at or after 19000.
      stereo.ProcessStretch(reinterpret_cast<const __m128*>(input), frames,
                            [&](int n, __m128 results) { _mm_store_ps(output + 4 * n, results); });
      for (int n = 0; n < frames; ++n)
      {
        const float* in = input + 4 * n;
        // Left A and left B feed the left network, and right A and right B the right one; only
        // lanes 0 and 1 of each result are checked.
        const float wantL = static_cast<float>(left.Process(in[0], in[2]));
        const float wantR = static_cast<float>(right.Process(in[1], in[3]));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(output[4 * n]), std::bit_cast<std::uint32_t>(wantL))
            << "left, frame " << done + n;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(output[4 * n + 1]),
                  std::bit_cast<std::uint32_t>(wantR))
            << "right, frame " << done + n;
      }
      done += frames;
    }
    // After the reset and about 30000 frames, each stereo line index still matches the reference's
    // first set of lines.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(stereo.index[i], left.linesA[i].index);
  }
}

TEST(StereoFeedbackDelayNetwork, StretchesEndAtTheNextWrap)
{
  StereoFeedbackDelayNetwork stereo;
  EXPECT_EQ(stereo.FramesBeforeWrap(), 439);
  alignas(16) float silence[4 * 439] = {};
  int done = 0;
  while (done < 997)
  {
    const int frames = stereo.FramesBeforeWrap();
    // Each stretch reads frames × 4 floats, at most the whole silence array.
    stereo.ProcessStretch(reinterpret_cast<const __m128*>(silence), frames, [](int, __m128) {});
    done += frames;
  }
  // 439 twice, then up to the wrap of the second line at 997.
  EXPECT_EQ(done, 997);
  EXPECT_EQ(stereo.index[0], 997 % 439);
  EXPECT_EQ(stereo.index[1], 0);
  EXPECT_EQ(stereo.FramesBeforeWrap(), 439 - 997 % 439);
}

} // namespace
