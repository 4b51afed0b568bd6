/*
 * Checks that ParameterCache::Store turns each parameter into its field. A fresh cache must equal
 * one filled with the defaults through Store. Each index must change only its own field. Unknown
 * indices and unusable values must change nothing. Snapshot turns the twelve fields into one array
 * in index order, so a whole cache is compared at once and a row names its field by index.
 */
#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "dsp/parameter_cache.h"

namespace
{

// Every field as a double, in index order, so a row can name the one that must change.
std::array<double, kParamCount> Snapshot(const ParameterCache& c)
{
  return {c.dryGain.load(),
          c.wetGain.load(),
          c.separation.load(),
          c.decaySeconds.load(),
          double(c.preDelayMs.load()),
          c.driveGain.load(),
          c.highPassHz.load(),
          c.lowShelfHz.load(),
          c.highShelfHz.load(),
          c.lowShelfGainDb.load(),
          c.highShelfGainDb.load(),
          double(c.processingActive.load())};
}

TEST(ParameterCache, StartsWithTheConversionsOfTheDefaults)
{
  const ParameterCache fresh;
  ParameterCache converted;
  // The defaults in index order: 100 % separation, a 1 s decay, a 20 Hz high-pass and low shelf, a
  // 20 kHz high shelf, and processing on.
  const double defaults[kParamCount] = {0, 0, 100, 1, 0, 0, 20, 20, 20000, 0, 0, 1};
  for (int i = 0; i < kParamCount; ++i)
    converted.Store(i, defaults[i]);
  EXPECT_EQ(Snapshot(fresh), Snapshot(converted));
}

struct ConversionRow
{
  int index;
  double value;
  double expected;
};

TEST(ParameterCache, ConvertsEachParameterIntoItsOwnField)
{
  // Gains in dB become 10^(dB/20), separation in percent becomes a fraction, and pre-delay is
  // truncated toward zero (10.9 gives 10, 249.99 gives 249); the rest pass through unchanged.
  const ConversionRow rows[] = {
      {kDryGain, -192.0, std::pow(10.0, -192.0 / 20.0)},
      {kDryGain, -6.0, std::pow(10.0, -6.0 / 20.0)},
      {kWetGain, -24.9, std::pow(10.0, -24.9 / 20.0)},
      {kStereoSeparation, 50.0, 0.5},
      {kDecayTime, 3.0, 3.0},
      {kPreDelay, 10.0, 10.0},
      {kPreDelay, 10.9, 10.0},
      {kPreDelay, 249.99, 249.0},
      {kDrive, 24.0, std::pow(10.0, 24.0 / 20.0)},
      {kHPF, 55.0, 55.0},
      {kLowFrequency, 515.0, 515.0},
      {kHighFrequency, 17440.0, 17440.0},
      {kLowGain, -12.5, -12.5},
      {kHighGain, 3.0, 3.0},
      {kBypass, 0.0, 0.0},
      {kBypass, 1.0, 1.0},
  };
  for (const ConversionRow& row : rows)
  {
    SCOPED_TRACE(testing::Message() << "index " << row.index << " value " << row.value);
    ParameterCache cache;
    // The bypass field starts at 1, so it is first set to the opposite of the expected value;
    // without this the 0.0 row would start from 1 and the 1.0 row would already match the default
    // before Store ran.
    if (row.index == kBypass)
      cache.Store(kBypass, 1.0 - row.expected);
    auto expected = Snapshot(cache);
    expected[row.index] = row.expected;
    cache.Store(row.index, row.value);
    EXPECT_EQ(Snapshot(cache), expected);
  }
}

TEST(ParameterCache, TheLowestDryGainIsTinyButNotSilence)
{
  ParameterCache cache;
  cache.Store(kDryGain, -192.0);
  // At the floor of its range the dry gain is about 2.5e-10: small, but above zero.
  EXPECT_NEAR(ParameterCache::Load(cache.dryGain), 2.5118864e-10, 1e-17); // 10^-9.6
}

TEST(ParameterCache, IgnoresUnknownIndicesAndUnusableValues)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Index 12 is one past the twelfth field, bypass takes only 0 and 1, and NaN and 1e300 cannot
  // become the whole number of milliseconds the pre-delay holds.
  const struct
  {
    int index;
    double value;
  } rows[] = {{12, 5.0},      {-1, 5.0},        {kBypass, 2.0},     {kBypass, -1.0},
              {kBypass, nan}, {kPreDelay, nan}, {kPreDelay, 1e300}, {kBypass, 1e300}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << "index " << row.index << " value " << row.value);
    ParameterCache cache;
    // Both start away from their defaults (bypass 0, pre-delay 17), so a rejected Store that fell
    // back to a default would show up as a change.
    cache.Store(kBypass, 0.0);
    cache.Store(kPreDelay, 17.0);
    const auto before = Snapshot(cache);
    cache.Store(row.index, row.value);
    EXPECT_EQ(Snapshot(cache), before);
  }
}

} // namespace
