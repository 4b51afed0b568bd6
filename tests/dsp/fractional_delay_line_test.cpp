/*
 * Tests FractionalDelayLine, built as (sample rate, delay in ms, feedback, mix) with a buffer two
 * seconds long. The delay splits into whole samples and a fraction, and readIndex trails
 * writeIndex by the whole part, wrapping round the buffer. Process reads a linearly interpolated
 * sample and stores the input plus feedback times the output. It then blends the input with the
 * wet signal by mix. The tests also cover bypass, SetDelay, Reset and delays outside the buffer.
 */
#include "dsp/fractional_delay_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/test_noise.h"

namespace
{

// Copies the whole buffer so it can be compared before and after a call.
std::vector<float> Contents(const FractionalDelayLine& line)
{
  return std::vector<float>(line.buffer.get(), line.buffer.get() + line.bufferSize);
}

bool AllZero(const FractionalDelayLine& line)
{
  return std::all_of(line.buffer.get(), line.buffer.get() + line.bufferSize,
                     [](float s) { return s == 0.0f; });
}

// Runs an impulse of 1 through the line and returns every output.
std::vector<float> ImpulseResponse(FractionalDelayLine& line, int length)
{
  std::vector<float> out(length);
  for (int n = 0; n < length; ++n)
  {
    out[n] = line.Process(n == 0 ? 1.0f : 0.0f);
  }
  return out;
}

} // namespace

// Two seconds of samples: 2 × 44100 = 88200.
TEST(FractionalDelayLine, ConstructionSizesTwoSecondsAtItsOwnRate)
{
  const FractionalDelayLine line(44100, 0.0f, 0.0f, 0.5f);
  EXPECT_EQ(line.bufferSize, 88200);
  EXPECT_EQ(line.readIndex, 0);
  EXPECT_EQ(line.writeIndex, 0);
  EXPECT_FALSE(line.bypass);
  EXPECT_TRUE(AllZero(line));
  EXPECT_EQ(FractionalDelayLine(48000, 0.0f, 0.0f, 0.5f).bufferSize, 96000);
}

TEST(FractionalDelayLine, WorkedDelays)
{
  struct Row
  {
    float ms;
    std::int32_t delaySamples;
    float fraction;
  };
  // 1 ms at 44100 Hz is 44.1 samples, split into 44 and a float fraction just under 0.1. 10 ms is
  // exactly 441 samples, and readIndex starts that many slots behind slot 0, wrapped to the
  // buffer's end.
  const Row rows[] = {
      {0.0f, 0, 0.0f},
      {1.0f, 44, 0.09999847412109375f},
      {2.0f, 88, 0.1999969482421875f},
      {10.0f, 441, 0.0f},
      {250.0f, 11025, 0.0f},
      {2000.0f, 88200, 0.0f},
  };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.ms << " ms");
    const FractionalDelayLine line(44100, row.ms, 0.0f, 1.0f);
    EXPECT_EQ(line.delaySamples, row.delaySamples);
    EXPECT_EQ(line.fraction, row.fraction);
    EXPECT_EQ(line.readIndex, row.delaySamples == 0 ? 0 : line.bufferSize - row.delaySamples);
  }
}

TEST(FractionalDelayLine, OneMillisecondImpulseIsSplitAcrossTwoSamples)
{
  FractionalDelayLine line(44100, 1.0f, 0.0f, 1.0f);
  const std::vector<float> out = ImpulseResponse(line, 200);
  for (int n = 0; n < 200; ++n)
  {
    // Linear interpolation splits the impulse into 1 - fraction at sample 44 and fraction at
    // sample 45.
    const float expected = n == 44 ? 0.90000152587890625f : n == 45 ? 0.09999847412109375f : 0.0f;
    EXPECT_EQ(out[n], expected) << "sample " << n;
  }
}

TEST(FractionalDelayLine, FeedbackRepeatsEveryDelay)
{
  FractionalDelayLine line(44100, 10.0f, 0.5f, 1.0f);
  const std::vector<float> out = ImpulseResponse(line, 1400);
  for (int n = 0; n < 1400; ++n)
  {
    // The fraction is zero at 10 ms, so each repeat is exact and halves with feedback 0.5.
    const float expected = n == 441 ? 1.0f : n == 882 ? 0.5f : n == 1323 ? 0.25f : 0.0f;
    EXPECT_EQ(out[n], expected) << "sample " << n;
  }
}

TEST(FractionalDelayLine, ZeroDelayPassesTheSameCall)
{
  FractionalDelayLine line(44100, 0.0f, 0.25f, 1.0f);
  EXPECT_EQ(line.Process(0.75f), 0.75f);
  EXPECT_EQ(line.buffer[0], 0.75f * 0.25f + 0.75f);
  line.SetMix(0.5f);
  EXPECT_EQ(line.Process(-0.3f), -0.3f);
}

TEST(FractionalDelayLine, MixBlendsInDoubleAndRoundsOnce)
{
  FractionalDelayLine line(44100, 0.0f, 0.0f, 0.3f);
  TestNoise noise;
  for (int i = 0; i < 1000; ++i)
  {
    const float x = noise.Next();
    const float wet = 0.3f * x;
    // Wet is formed in float, as 0.3f·x; the dry/wet blend is done in double and rounded once.
    EXPECT_EQ(line.Process(x), static_cast<float>((1.0 - double{0.3f}) * x + double{wet}));
  }
}

TEST(FractionalDelayLine, BypassIsBitExactAndFreezesTheLine)
{
  FractionalDelayLine line(44100, 2.0f, 0.5f, 0.3f);
  TestNoise noise;
  for (int i = 0; i < 300; ++i)
  {
    line.Process(noise.Next());
  }
  const std::vector<float> before = Contents(line);
  const std::int32_t readIndex = line.readIndex;
  const std::int32_t writeIndex = line.writeIndex;

  line.SetBypass(true);
  // Bypass must return each input bit for bit, including -0.0, a subnormal, infinity and NaN, and
  // must leave the indices and buffer as they were.
  const float inputs[] = {0.5f,
                          -0.0f,
                          1.0e-42f,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          -123.456f};
  for (float x : inputs)
  {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(line.Process(x)), std::bit_cast<std::uint32_t>(x));
  }
  EXPECT_EQ(line.readIndex, readIndex);
  EXPECT_EQ(line.writeIndex, writeIndex);
  EXPECT_EQ(Contents(line), before);
}

TEST(FractionalDelayLine, InterpolationPartnerWrapsToTheLastSlot)
{
  FractionalDelayLine line(44100, 1.0f, 0.0f, 1.0f);
  for (int i = 0; i < 44; ++i)
  {
    line.Process(0.0f);
  }
  // After 44 calls writeIndex is 44, so readIndex has wrapped to 0.
  ASSERT_EQ(line.readIndex, 0);
  const float f = line.fraction;
  line.buffer[0] = 1.0f;
  line.buffer[line.bufferSize - 1] = 8.0f;
  // The interpolation partner is the slot before readIndex, which here wraps to the last slot.
  EXPECT_EQ(line.Process(0.0f), (1.0f - f) * 1.0f + f * 8.0f);

  ASSERT_EQ(line.readIndex, 1);
  line.buffer[1] = 2.0f;
  line.buffer[0] = 4.0f;
  EXPECT_EQ(line.Process(0.0f), (1.0f - f) * 2.0f + f * 4.0f);
}

// Setting the same delay leaves readIndex where it is. A new delay puts it delaySamples behind
// writeIndex, here 500 - 441 = 59, and the buffer is not touched.
TEST(FractionalDelayLine, SetDelayMovesOnlyTheReadPosition)
{
  FractionalDelayLine line(44100, 2.0f, 0.0f, 1.0f);
  TestNoise noise;
  for (int i = 0; i < 500; ++i)
  {
    line.Process(noise.Next());
  }
  const std::vector<float> before = Contents(line);
  const std::int32_t readIndex = line.readIndex;
  line.SetDelay(2.0f);
  EXPECT_EQ(line.readIndex, readIndex);

  line.SetDelay(10.0f);
  EXPECT_EQ(line.writeIndex, 500);
  EXPECT_EQ(line.readIndex, 500 - 441);
  EXPECT_EQ(Contents(line), before);
}

TEST(FractionalDelayLine, ResetClearsAndRestartsAtSlotZero)
{
  FractionalDelayLine line(44100, 1.0f, 0.5f, 1.0f);
  TestNoise noise;
  for (int i = 0; i < 1000; ++i)
  {
    line.Process(noise.Next());
  }
  // Reset zeros the buffer and restarts writing at slot 0, keeping the delay and feedback, so the
  // line then matches a fresh one.
  line.Reset();
  EXPECT_TRUE(AllZero(line));
  EXPECT_EQ(line.writeIndex, 0);
  EXPECT_EQ(line.readIndex, line.bufferSize - 44);
  EXPECT_EQ(line.bufferSize, 88200);
  EXPECT_EQ(line.feedback, 0.5f);
  EXPECT_EQ(line.delayMs, 1.0f);

  FractionalDelayLine fresh(44100, 1.0f, 0.5f, 1.0f);
  EXPECT_EQ(ImpulseResponse(line, 200), ImpulseResponse(fresh, 200));
}

TEST(FractionalDelayLine, TwoSecondsDelaysByTheWholeBuffer)
{
  // The delay equals the whole buffer, so readIndex lands on writeIndex. Each slot is read before
  // it is overwritten, and input i comes out at call i + n; zero delay, with the same index
  // equality, instead passes the current input.
  FractionalDelayLine line(44100, 2000.0f, 0.0f, 1.0f);
  EXPECT_EQ(line.delaySamples, line.bufferSize);
  EXPECT_EQ(line.readIndex, line.writeIndex);

  const int n = line.bufferSize;
  std::vector<float> in(n + 100);
  for (std::size_t i = 0; i < in.size(); ++i)
  {
    in[i] = static_cast<float>(i + 1);
  }
  for (int i = 0; i < n; ++i)
  {
    ASSERT_EQ(line.Process(in[i]), 0.0f) << "call " << i;
  }
  for (int i = n; i < n + 100; ++i)
  {
    EXPECT_EQ(line.Process(in[i]), in[i - n]) << "call " << i;
  }
}

TEST(FractionalDelayLine, DelaysOutsideTheRangeArePinnedToTheBuffer)
{
  struct Row
  {
    float ms;
    std::int32_t delaySamples;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Negative, -inf and NaN delays pin to 0 samples, and delays over 2 s or infinite pin to 88200.
  // Both ends leave readIndex on writeIndex with zero fraction.
  const Row rows[] = {
      {-5.0f, 0},       {-inf, 0},    {std::numeric_limits<float>::quiet_NaN(), 0},
      {3000.0f, 88200}, {inf, 88200},
  };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.ms << " ms");
    FractionalDelayLine line(44100, 0.0f, 0.5f, 1.0f);
    for (int i = 0; i < 10; ++i)
    {
      line.Process(1.0f);
    }
    line.SetDelay(row.ms);
    EXPECT_EQ(line.delaySamples, row.delaySamples);
    EXPECT_EQ(line.fraction, 0.0f);
    EXPECT_EQ(line.readIndex, line.writeIndex);
    for (int i = 0; i < 10; ++i)
    {
      EXPECT_TRUE(std::isfinite(line.Process(1.0f)));
    }
  }
}
