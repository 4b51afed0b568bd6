/*
 * Checks the engine's block routine against properties stated in samples and coefficients. Noise
 * makes seeded stereo input. Render cuts it into blocks for a path built by MakePath, which stores
 * the settings and then resets the path. ExpectBitEqual compares channels frame by frame. The
 * tests also read the engine's coefficients and per-frame members to see how it configured and
 * mixed.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "dsp/signal_path.h"
#include "support/test_noise.h"

namespace
{

struct Stereo
{
  std::vector<double> left, right;
  explicit Stereo(std::size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
  std::size_t size() const { return left.size(); }
};

// Left and right draw alternately from one TestNoise stream, so the channels differ but repeat for
// the same seed.
Stereo Noise(std::size_t frames, unsigned seed, double amplitude = 0.5)
{
  TestNoise noise(seed);
  Stereo s(frames);
  for (std::size_t i = 0; i < frames; ++i)
  {
    s.left[i] = amplitude * noise.Next();
    s.right[i] = amplitude * noise.Next();
  }
  return s;
}

// Renders the whole input in blocks of blockSize and returns the output.
Stereo Render(SignalPath& path, const Stereo& input, int blockSize, double sampleRate)
{
  Stereo in = input;
  Stereo out(input.size());
  // The last block takes what is left; 3000 frames in blocks of 512 end with one block of 440.
  for (std::size_t start = 0; start < input.size(); start += blockSize)
  {
    const int frames = static_cast<int>(std::min<std::size_t>(blockSize, input.size() - start));
    double* inputs[2] = {in.left.data() + start, in.right.data() + start};
    double* outputs[2] = {out.left.data() + start, out.right.data() + start};
    path.ProcessAudioBlock(inputs, outputs, frames, sampleRate);
  }
  return out;
}

std::unique_ptr<SignalPath> MakePath(std::initializer_list<std::pair<int, double>> settings = {})
{
  auto path = std::make_unique<SignalPath>();
  for (const auto& [index, value] : settings)
    path->cache.Store(index, value);
  path->OnProcessorReset();
  return path;
}

void ExpectBitEqual(const std::vector<double>& a, const std::vector<double>& b,
                    std::size_t from = 0)
{
  // ASSERT_EQ on doubles treats 0.0 and -0.0 as equal and fails on any NaN.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = from; i < a.size(); ++i)
    ASSERT_EQ(a[i], b[i]) << "frame " << i;
}

TEST(SignalPath, BlockSizeDoesNotChangeTheResult)
{
  const Stereo input = Noise(3000, 1);
  // Every path gets the same settings, so only the block size differs; 4096 covers the whole input
  // in one block.
  auto reference = MakePath({{kDecayTime, 2.5}, {kPreDelay, 7}, {kDrive, 6}});
  const Stereo expected = Render(*reference, input, 512, 48000.0);
  for (int blockSize : {1, 7, 64, 4096})
  {
    SCOPED_TRACE(blockSize);
    auto path = MakePath({{kDecayTime, 2.5}, {kPreDelay, 7}, {kDrive, 6}});
    const Stereo out = Render(*path, input, blockSize, 48000.0);
    ExpectBitEqual(out.left, expected.left);
    ExpectBitEqual(out.right, expected.right);
  }
}

TEST(SignalPath, EmptyAndNegativeBlocksReconfigureWithoutTouchingSamples)
{
  for (int frames : {0, -5})
  {
    SCOPED_TRACE(frames);
    auto path = MakePath();
    path->cache.Store(kDecayTime, 3.0);
    path->cache.Store(kHighFrequency, 5000.0);
    path->cache.Store(kHighGain, 2.0);
    path->cache.Store(kPreDelay, 10.0);
    double sentinel = 123.0;
    double* io[2] = {&sentinel, &sentinel};
    // Input and output both point at one sentinel, so writing any sample would change it.
    path->ProcessAudioBlock(io, io, frames, 96000.0);
    EXPECT_EQ(sentinel, 123.0);
    EXPECT_EQ(path->reverb.sampleRate, 96000.0f);
    // A 3 s decay gives 6 s at DC and 1.5 s at Nyquist.
    EXPECT_EQ(path->reverb.decayDc, 6.0f);
    EXPECT_EQ(path->reverb.decayNyquist, 1.5f);
    // 10 ms gives 441 samples, 10 × 44.1, even at 96 kHz.
    EXPECT_EQ(path->preDelayLeft.delaySamples, 441);
    // The 2 dB setting less the 6 dB offset, at 5000/96000 of the rate.
    const BiquadFilter expected(BiquadType::HighShelf, 5000.0 / 96000.0, 0.407, 2.0 - 6.0);
    for (const BiquadFilter* f : {&path->highShelfLeft, &path->highShelfRight})
    {
      EXPECT_EQ(f->a0, expected.a0);
      EXPECT_EQ(f->b2, expected.b2);
      EXPECT_EQ(f->gainDb, -4.0);
    }
  }
}

TEST(SignalPath, DefaultsConfigureTheFiltersAsTheParametersSay)
{
  auto path = MakePath();
  // One silent frame is enough to run the block-start configuration.
  Render(*path, Stereo(1), 1, 44100.0);
  EXPECT_EQ(path->reverb.decayDc, 2.0f);
  EXPECT_EQ(path->reverb.decayNyquist, 0.5f);
  EXPECT_EQ(path->highPassLeft.kind, BiquadType::Highpass);
  EXPECT_EQ(path->highPassLeft.q, 0.707);
  EXPECT_EQ(path->highPassLeft.frequency, 20.0 / 44100.0);
  // 0 dB on "High Gain" is a 6 dB cut; 0 dB on "Low Gain" leaves the low shelf flat.
  EXPECT_EQ(path->highShelfRight.gainDb, -6.0);
  EXPECT_EQ(path->highShelfRight.q, 0.407);
  EXPECT_EQ(path->lowShelfLeft.gainDb, 0.0);
  const BiquadFilter& low = path->lowShelfLeft;
  EXPECT_EQ(low.a1, low.b1);
  EXPECT_EQ(low.a2, low.b2);
}

TEST(SignalPath, BypassPassesTheInputButKeepsTheReverbRunning)
{
  const Stereo burst = Noise(4410, 2);
  auto bypassed = MakePath({{kBypass, 0}});
  const Stereo out = Render(*bypassed, burst, 512, 44100.0);
  // With processing off the output is the input bit for bit, whatever the dry gain and separation.
  ExpectBitEqual(out.left, burst.left);
  ExpectBitEqual(out.right, burst.right);

  // Switching back on brings in the tail built up meanwhile.
  bypassed->cache.Store(kBypass, 1);
  // 4410 silent frames, 0.1 s at 44.1 kHz; any energy in them comes from the tail built while
  // bypassed, measured on the left only.
  const Stereo tail = Render(*bypassed, Stereo(4410), 512, 44100.0);
  double energy = 0.0;
  for (double s : tail.left)
    energy += s * s;
  EXPECT_GT(energy, 1.0);
}

TEST(SignalPath, SeparationMixesTheOtherChannelsWet)
{
  for (double percent : {0.0, 37.0, 100.0})
  {
    SCOPED_TRACE(percent);
    auto path = MakePath({{kStereoSeparation, percent}, {kDryGain, -3}});
    const Stereo input = Noise(700, 3);
    Stereo in = input;
    // One frame per call, so the engine's wetLeft, wetRight, dryLeft and dryRight still hold that
    // frame's values when the output is checked.
    double out[2];
    for (std::size_t i = 0; i < input.size(); ++i)
    {
      double* inputs[2] = {&in.left[i], &in.right[i]};
      double* outputs[2] = {&out[0], &out[1]};
      path->ProcessAudioBlock(inputs, outputs, 1, 44100.0);
      const double s = percent / 100.0;
      ASSERT_EQ(out[0], ((1.0 - s) * path->wetRight + (path->wetLeft + path->dryLeft)) / (2.0 - s));
      ASSERT_EQ(out[1],
                ((1.0 - s) * path->wetLeft + (path->wetRight + path->dryRight)) / (2.0 - s));
      // -3 dB dry gain is 10^(-3/20), about 0.708, times the input.
      ASSERT_EQ(path->dryLeft, std::pow(10.0, -3.0 / 20.0) * input.left[i]);
    }
  }
}

TEST(SignalPath, MonoInputKeepsTheRightPathSilentAndZeroSeparationHalvesTheOutput)
{
  Stereo input = Noise(5000, 4);
  std::fill(input.right.begin(), input.right.end(), 0.0);
  auto full = MakePath({{kStereoSeparation, 100}});
  auto none = MakePath({{kStereoSeparation, 0}});
  const Stereo outFull = Render(*full, input, 256, 44100.0);
  const Stereo outNone = Render(*none, input, 256, 44100.0);
  for (std::size_t i = 0; i < input.size(); ++i)
  {
    ASSERT_EQ(outFull.right[i], 0.0);
    // With the right wet and dry at exactly 0, s = 0 gives (wetL + dryL) / 2, exactly half of the
    // s = 1 result, since halving a double is exact.
    ASSERT_EQ(outNone.left[i], outFull.left[i] * 0.5);
  }
  EXPECT_EQ(full->wetRight, 0.0);
  EXPECT_EQ(full->tailRight, 0.0);
}

TEST(SignalPath, PreDelayCountsMillisecondsAt44100WhateverTheRate)
{
  for (double rate : {44100.0, 96000.0})
  {
    SCOPED_TRACE(rate);
    Stereo impulse(30000);
    impulse.left[0] = impulse.right[0] = 0.5;
    auto direct = MakePath();
    auto delayed = MakePath({{kPreDelay, 250}});
    const Stereo a = Render(*direct, impulse, 512, rate);
    const Stereo b = Render(*delayed, impulse, 512, rate);
    // 250 ms is 11025 frames at 44100 Hz, and the same shift is expected at 96 kHz. Frame 0 is
    // skipped because it holds the dry impulse, which the pre-delay does not move.
    for (std::size_t n = 1; n + 11025 < impulse.size(); ++n)
      ASSERT_EQ(b.left[n + 11025], a.left[n]) << "frame " << n;
    // Until the delayed tail arrives the output must be exact zeros.
    for (std::size_t n = 1; n < 11025; ++n)
      ASSERT_EQ(b.left[n], 0.0) << "frame " << n;
  }
}

TEST(SignalPath, NonFiniteInputReachesTheOutputOnlyThroughTheDryPath)
{
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf})
  {
    SCOPED_TRACE(bad);
    Stereo input(3000);
    input.left[100] = bad;
    // With 40 % separation each side's output carries 60 % of the other side's wet signal, so a
    // non-finite value that entered the left reverb would show on the right.
    auto path = MakePath({{kStereoSeparation, 40}});
    const Stereo out = Render(*path, input, 512, 44100.0);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
      ASSERT_EQ(out.right[i], 0.0) << i;
      if (i != 100)
      {
        ASSERT_EQ(out.left[i], 0.0) << i;
      }
    }
    // NaN never compares equal, so it is checked by class; infinities pass through the 0 dB dry
    // gain and the division by 1.6 unchanged.
    if (std::isnan(bad))
      EXPECT_TRUE(std::isnan(out.left[100]));
    else
      EXPECT_EQ(out.left[100], bad);
  }
}

TEST(SignalPath, ResetSilencesTheTails)
{
  const Stereo burst = Noise(8000, 5);
  const Stereo silence(20000);
  auto kept = MakePath({{kDecayTime, 4}});
  auto reset = MakePath({{kDecayTime, 4}});
  Render(*kept, burst, 512, 44100.0);
  Render(*reset, burst, 512, 44100.0);
  // Only the second path is reset, after the burst, so the two differ only by that reset.
  reset->OnProcessorReset();
  const Stereo keptTail = Render(*kept, silence, 512, 44100.0);
  const Stereo resetTail = Render(*reset, silence, 512, 44100.0);
  // Only what the filters' surviving state releases comes out after a reset.
  double keptPeak = 0.0, resetPeak = 0.0;
  for (std::size_t i = 10000; i < silence.size(); ++i)
  {
    keptPeak = std::max(keptPeak, std::fabs(keptTail.left[i]));
    resetPeak = std::max(resetPeak, std::fabs(resetTail.left[i]));
  }
  // Without the reset the tail still peaks above 1e-2 after 10000 frames of silence; with it, it
  // stays below 1e-9.
  EXPECT_GT(keptPeak, 1e-2);
  EXPECT_LT(resetPeak, 1e-9);
}

TEST(SignalPath, StaysFiniteAndBoundedAtLowHostRates)
{
  for (double rate : {8000.0, 22050.0, 32000.0, 40000.0})
  {
    SCOPED_TRACE(rate);
    // 24 dB on high gain designs an 18 dB shelf boost, and at 8 kHz the 20 kHz default shelf lies
    // far above Nyquist.
    auto path = MakePath({{kHighGain, 24}});
    // Two seconds of noise at each rate.
    const Stereo out = Render(*path, Noise(static_cast<std::size_t>(rate) * 2, 6), 512, rate);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
      ASSERT_TRUE(std::isfinite(out.left[i])) << i;
      // A NaN or an infinity also fails these < checks, so the right channel is held finite too.
      ASSERT_LT(std::fabs(out.left[i]), 100.0) << i;
      ASSERT_LT(std::fabs(out.right[i]), 100.0) << i;
    }
  }
}

TEST(SignalPath, TailNeverGoesSubnormalAndEndsInExactSilence)
{
  constexpr double kRate = 44100.0;
  auto path = MakePath({{kDecayTime, 6}});
  // The engine must hand back the caller's MXCSR, which holds the SSE flush-to-zero and
  // denormals-are-zero bits, as it found it.
  const unsigned callerMode = _mm_getcsr();
  Render(*path, Noise(22050, 7, 1.0), 512, kRate);
  EXPECT_EQ(_mm_getcsr(), callerMode);

  Stereo block(512);
  double* io[2] = {block.left.data(), block.right.data()};
  // 200 s of silence: 200 × 44100 / 512 = 17226.5, truncated to 17226 blocks.
  const int blocks = static_cast<int>(200.0 * kRate / 512);
  for (int b = 0; b < blocks; ++b)
  {
    std::fill(block.left.begin(), block.left.end(), 0.0);
    std::fill(block.right.begin(), block.right.end(), 0.0);
    // In place: the zeroed block is both input and output, refilled with zeros before each call.
    path->ProcessAudioBlock(io, io, 512, kRate);
    for (int i = 0; i < 512; ++i)
    {
      ASSERT_NE(std::fpclassify(block.left[i]), FP_SUBNORMAL) << "block " << b;
      ASSERT_NE(std::fpclassify(block.right[i]), FP_SUBNORMAL) << "block " << b;
      // The left sample is also checked after narrowing to float, whose subnormal range starts far
      // higher than a double's.
      ASSERT_NE(std::fpclassify(static_cast<float>(block.left[i])), FP_SUBNORMAL) << "block " << b;
    }
  }
  // After 200 s the last block must be exact zeros, not just small values.
  for (int i = 0; i < 512; ++i)
  {
    EXPECT_EQ(block.left[i], 0.0);
    EXPECT_EQ(block.right[i], 0.0);
  }
}

} // namespace
