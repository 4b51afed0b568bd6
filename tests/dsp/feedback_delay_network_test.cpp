/*
 * Tests FeedbackDelayNetwork: two banks of eight ring buffers, linesA and linesB, with per-line
 * state. Each line has a one-pole damping stage, dampPole and dampGain, derived from a decay time
 * at DC and at Nyquist. The setters only store values; UpdateCoefficients must run before
 * processing for the coefficients to follow them. Process takes one sample per input and returns a
 * double. Reset silences the lines but keeps the coefficients. The tests check coefficient values,
 * underflow handling, echo timing, exact silence, decay, and state kept across a rate change.
 */
#include "dsp/feedback_delay_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/test_noise.h"

namespace
{

// A "Decay Time" of 1 s: twice that at DC, half at Nyquist.
void ConfigureOneSecond(FeedbackDelayNetwork& fdn, float sampleRate)
{
  fdn.SetSampleRate(sampleRate);
  fdn.SetDecayDc(2.0f);
  fdn.SetDecayNyquist(0.5f);
  fdn.UpdateCoefficients();
}

// Flattens every buffer of both banks, each followed by its read index as a float, so two moments
// can be compared.
std::vector<float> Snapshot(const FeedbackDelayNetwork& fdn)
{
  std::vector<float> all;
  for (const RingBuffer* bank : {fdn.linesA, fdn.linesB})
  {
    for (int i = 0; i < 8; ++i)
    {
      all.insert(all.end(), bank[i].buffer.get(), bank[i].buffer.get() + bank[i].size);
      all.push_back(static_cast<float>(bank[i].index));
    }
  }
  return all;
}

} // namespace

TEST(FeedbackDelayNetwork, ConstructionAllocatesEveryLineSilent)
{
  const FeedbackDelayNetwork fdn;
  EXPECT_EQ(fdn.sampleRate, 44100.0f);
  for (int i = 0; i < 8; ++i)
  {
    EXPECT_EQ(fdn.linesA[i].size, FeedbackDelayNetwork::kLineLengths[i]);
    EXPECT_EQ(fdn.linesB[i].size, FeedbackDelayNetwork::kLineLengths[i]);
    EXPECT_EQ(fdn.stateA[i], 0.0f);
    EXPECT_EQ(fdn.stateB[i], 0.0f);
  }
}

TEST(FeedbackDelayNetwork, DampingForOneSecondDecay)
{
  FeedbackDelayNetwork fdn;
  ConfigureOneSecond(fdn, 44100.0f);
  EXPECT_NEAR(fdn.dampPole[0], 0.0515275, 1e-6);
  EXPECT_NEAR(fdn.dampGain[0], 0.916416, 1e-6);
  EXPECT_NEAR(fdn.dampPole[7], 0.527934, 1e-6);
  EXPECT_NEAR(fdn.dampGain[7], 0.319131, 1e-6);
  EXPECT_NEAR(fdn.dampGain[0] / (1.0 - fdn.dampPole[0]), 0.966202, 1e-6);
  EXPECT_NEAR(fdn.dampGain[0] / (1.0 + fdn.dampPole[0]), 0.871510, 1e-6);
  for (int i = 1; i < 8; ++i)
  {
    // Longer lines lose more per pass and damp harder.
    EXPECT_GT(fdn.dampPole[i], fdn.dampPole[i - 1]);
    EXPECT_LT(fdn.dampGain[i] / (1.0 - fdn.dampPole[i]),
              fdn.dampGain[i - 1] / (1.0 - fdn.dampPole[i - 1]));
  }
}

// With equal decay times the pole is exactly 0, and the gain is 10^(-3·len/rate), computed in
// double and rounded once.
TEST(FeedbackDelayNetwork, EqualDecayTimesGiveAPlainGain)
{
  for (float rate : {44100.0f, 96000.0f})
  {
    FeedbackDelayNetwork fdn;
    fdn.SetSampleRate(rate);
    fdn.SetDecayDc(1.0f);
    fdn.SetDecayNyquist(1.0f);
    fdn.UpdateCoefficients();
    for (int i = 0; i < 8; ++i)
    {
      const double len = FeedbackDelayNetwork::kLineLengths[i];
      EXPECT_EQ(fdn.dampPole[i], 0.0f);
      EXPECT_EQ(fdn.dampGain[i], static_cast<float>(std::pow(10.0, -3.0 * len / double{rate})));
    }
    if (rate == 44100.0f)
    {
      EXPECT_NEAR(fdn.dampGain[0], 0.933547, 1e-6);
    }
  }
}

TEST(FeedbackDelayNetwork, GainsThatUnderflowSilenceTheLineInsteadOfMakingNaN)
{
  // 1,000 Hz at the shortest decay: the three longest lines lose both gains to underflow,
  // the middle ones only the Nyquist gain.
  FeedbackDelayNetwork fdn;
  fdn.SetSampleRate(1000.0f);
  fdn.SetDecayDc(0.2f);
  fdn.SetDecayNyquist(0.05f);
  fdn.UpdateCoefficients();
  for (int i = 5; i < 8; ++i)
  {
    EXPECT_EQ(fdn.dampPole[i], 0.0f) << i;
    EXPECT_EQ(fdn.dampGain[i], 0.0f) << i;
  }
  for (int i = 0; i < 8; ++i)
  {
    EXPECT_TRUE(std::isfinite(fdn.dampPole[i])) << i;
    EXPECT_TRUE(std::isfinite(fdn.dampGain[i])) << i;
  }
  // Impulses every 100 samples; ASSERT stops at the first non-finite output.
  fdn.Reset();
  for (int n = 0; n < 20000; ++n)
  {
    ASSERT_TRUE(std::isfinite(fdn.Process(n % 100 == 0 ? 1.0f : 0.0f, 0.0f))) << n;
  }
}

// The divisor shows that the echo from both inputs at 1 is twice the echo from input A alone.
TEST(FeedbackDelayNetwork, FirstEchoArrivesThroughTheShortestLine)
{
  struct Row
  {
    float inputB;
    float divisor;
  };
  for (const Row row : {Row{1.0f, 4.0f}, Row{0.0f, 8.0f}})
  {
    SCOPED_TRACE(testing::Message() << "inputB " << row.inputB);
    FeedbackDelayNetwork fdn;
    ConfigureOneSecond(fdn, 44100.0f);
    TestNoise noise;
    for (int n = 0; n < 5000; ++n)
    {
      fdn.Process(noise.Next(), noise.Next());
    }
    // Reset must silence everything and keep the coefficients: no UpdateCoefficients after it.
    fdn.Reset();
    // The output is exactly zero until sample 439, then exactly dampGain[0] over the divisor, so
    // the shortest line is 439 samples long here.
    EXPECT_EQ(fdn.Process(1.0f, row.inputB), 0.0);
    for (int n = 1; n < 439; ++n)
    {
      ASSERT_EQ(fdn.Process(0.0f, 0.0f), 0.0) << "sample " << n;
    }
    EXPECT_EQ(fdn.Process(0.0f, 0.0f), double{fdn.dampGain[0] / row.divisor});
  }
}

// Exact zeros show that no residue of the earlier noise survives Reset.
TEST(FeedbackDelayNetwork, SilenceAfterResetStaysExactlyZero)
{
  FeedbackDelayNetwork fdn;
  ConfigureOneSecond(fdn, 48000.0f);
  TestNoise noise;
  for (int n = 0; n < 10000; ++n)
  {
    fdn.Process(noise.Next(), noise.Next());
  }
  fdn.Reset();
  for (int n = 0; n < 20000; ++n)
  {
    ASSERT_EQ(fdn.Process(0.0f, 0.0f), 0.0) << "sample " << n;
  }
}

TEST(FeedbackDelayNetwork, TailDecaysAndStaysFinite)
{
  FeedbackDelayNetwork fdn;
  ConfigureOneSecond(fdn, 44100.0f);
  TestNoise noise;
  for (int n = 0; n < 4410; ++n)
  {
    fdn.Process(noise.Next(), noise.Next());
  }
  auto energy = [&fdn](int samples)
  {
    double sum = 0.0;
    for (int n = 0; n < samples; ++n)
    {
      const double y = fdn.Process(0.0f, 0.0f);
      EXPECT_TRUE(std::isfinite(y));
      sum += y * y;
    }
    return sum;
  };
  // Energy in the first 0.1 s after the input stops; the middle call only advances the tail so
  // that the last window ends at 2 s.
  const double first = energy(4410);
  energy(44100 * 2 - 4410);
  // Two seconds on, the DC decay alone has taken at least 60 dB off the energy.
  EXPECT_GT(first, 0.0);
  EXPECT_LT(energy(4410), first * 1e-6);
}

// A new rate changes the coefficients but leaves every buffer and read index untouched, neither
// cleared nor reallocated.
TEST(FeedbackDelayNetwork, NewSampleRateChangesOnlyTheCoefficients)
{
  FeedbackDelayNetwork fdn;
  ConfigureOneSecond(fdn, 44100.0f);
  TestNoise noise;
  for (int n = 0; n < 3000; ++n)
  {
    fdn.Process(noise.Next(), noise.Next());
  }
  const std::vector<float> lines = Snapshot(fdn);
  const float pole0 = fdn.dampPole[0];

  ConfigureOneSecond(fdn, 96000.0f);
  EXPECT_NE(fdn.dampPole[0], pole0);
  EXPECT_EQ(Snapshot(fdn), lines);
}
