/*
 * Checks BiquadFilter designs against reference coefficients, against their own frequency response
 * and against stability bounds, and checks how Configure, SetKind and Process handle state. The
 * helpers read the public fields directly: a0, a1 and a2 form the numerator, and b1 and b2 form a
 * denominator whose leading term is 1. Frequencies are fractions of the sample rate, so 0.5 is
 * Nyquist. Every test builds its filters from scratch, except the one that runs noise through a
 * filter before reconfiguring it.
 */
#include "dsp/biquad_filter.h"

#include "support/test_noise.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <string>

namespace
{

constexpr double kPi = 3.141592653589793;

// Evaluates |H| on the unit circle with zi = e^(-j2πf) standing for z^-1, using Horner form for
// both polynomials. At f = 0, zi is 1, so this is (a0+a1+a2)/(1+b1+b2). At f = 0.5, zi is -1,
// giving (a0-a1+a2)/(1-b1+b2).
double Magnitude(const BiquadFilter& f, double normalisedFrequency)
{
  const std::complex<double> zi = std::polar(1.0, -2.0 * kPi * normalisedFrequency);
  const std::complex<double> num = f.a0 + zi * (f.a1 + zi * f.a2);
  const std::complex<double> den = 1.0 + zi * (f.b1 + zi * f.b2);
  return std::abs(num / den);
}

// Finds the poles as the roots of z² + b1·z + b2 and returns the larger modulus; a value below 1
// means the recursion decays.
double LargestPoleRadius(const BiquadFilter& f)
{
  // The discriminant is made complex before the square root, so a negative value yields a
  // conjugate pole pair instead of NaN.
  const std::complex<double> root = std::sqrt(std::complex<double>(f.b1 * f.b1 - 4.0 * f.b2, 0.0));
  return std::max(std::abs((-f.b1 + root) / 2.0), std::abs((-f.b1 - root) / 2.0));
}

// Ten significant digits, so the expected strings ignore rounding differences beyond that digit.
std::string TenDigits(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Same order as the expected strings below: numerator first, then denominator.
std::array<double, 5> Coefficients(const BiquadFilter& f)
{
  return {f.a0, f.a1, f.a2, f.b1, f.b2};
}

} // namespace

TEST(BiquadFilter, WorkedDesignsToTenDigits)
{
  struct Row
  {
    BiquadType kind;
    double frequency, q, gainDb;
    const char* expected[5];
  };
  // The -6 dB shelf rows are the +6 dB rows with numerator and denominator swapped, then divided
  // through by the new leading term; for example -1.853107986 / 1.072186404 = -1.7283, which is
  // the cut's a1.
  const Row rows[] = {
      {BiquadType::Highpass,
       0.01,
       0.707,
       0,
       {"0.9565370838", "-1.913074168", "0.9565370838", "-1.911184796", "0.9149635392"}},
      {BiquadType::LowShelf,
       0.01,
       0.407,
       6,
       {"1.072186404", "-1.851284708", "0.786408776", "-1.853107986", "0.8567719013"}},
      {BiquadType::LowShelf,
       0.01,
       0.407,
       -6,
       {"0.9326736438", "-1.728344978", "0.7990885711", "-1.726644454", "0.7334627386"}},
      {BiquadType::HighShelf,
       0.2,
       0.407,
       6,
       {"1.836685124", "-0.8858477299", "-0.3135091713", "-0.2850218462", "-0.07764993077"}},
      {BiquadType::HighShelf,
       0.2,
       0.407,
       -6,
       {"0.5444591382", "-0.1551827487", "-0.04227721439", "-0.4823078916", "-0.1706929332"}},
      {BiquadType::Peak,
       0.1,
       1.0,
       6,
       {"1.226062232", "-1.250516431", "0.3196610832", "-1.250516431", "0.5457233155"}},
  };
  for (const Row& row : rows)
  {
    const BiquadFilter f(row.kind, row.frequency, row.q, row.gainDb);
    const auto c = Coefficients(f);
    for (int i = 0; i < 5; ++i)
    {
      EXPECT_EQ(TenDigits(c[i]), row.expected[i]) << "kind " << static_cast<int>(row.kind)
                                                  << " gain " << row.gainDb << " coefficient " << i;
    }
  }
}

// Linear gain of 6 dB, about 1.995.
TEST(BiquadFilter, MagnitudeAtDcCornerAndNyquist)
{
  const double v6 = std::pow(10.0, 6.0 / 20.0);
  struct Row
  {
    BiquadType kind;
    double frequency, q, gainDb;
    double atDc, atCorner, atNyquist, cornerTolerance;
  };
  // Low and high pass give q itself at the corner, bandpass gives 1 and notch gives 0 at the
  // centre, and peak gives its full gain there. The shelf corner values are quoted to four digits,
  // hence the 1e-3 tolerance.
  const Row rows[] = {
      {BiquadType::Lowpass, 0.1, 0.707, 0, 1, 0.707, 0, 1e-9},
      {BiquadType::Lowpass, 0.02, 3.0, 0, 1, 3.0, 0, 1e-9},
      {BiquadType::Highpass, 0.1, 0.707, 0, 0, 0.707, 1, 1e-9},
      {BiquadType::Highpass, 0.3, 2.0, 0, 0, 2.0, 1, 1e-9},
      {BiquadType::Bandpass, 0.15, 1.5, 0, 0, 1, 0, 1e-9},
      {BiquadType::Notch, 0.15, 1.5, 0, 1, 0, 1, 1e-9},
      {BiquadType::Peak, 0.1, 1.0, 6, 1, v6, 1, 1e-9},
      {BiquadType::Peak, 0.25, 0.5, -6, 1, 1 / v6, 1, 1e-9},
      {BiquadType::LowShelf, 0.05, 0.407, 6, v6, 2.036, 1, 1e-3},
      {BiquadType::LowShelf, 0.05, 0.707, 6, v6, 2.116, 1, 1e-3},
      {BiquadType::LowShelf, 0.05, 0.407, -6, 1 / v6, 1 / 2.036, 1, 1e-3},
      {BiquadType::HighShelf, 0.2, 0.407, 6, 1, 2.036, v6, 1e-3},
      {BiquadType::HighShelf, 0.2, 0.707, 6, 1, 2.116, v6, 1e-3},
      // A cut is its boost with numerator and denominator swapped: the reciprocal everywhere.
      {BiquadType::HighShelf, 0.2, 0.407, -6, 1, 1 / 2.036, 1 / v6, 1e-3},
  };
  for (const Row& row : rows)
  {
    const BiquadFilter f(row.kind, row.frequency, row.q, row.gainDb);
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(row.kind) << " q " << row.q
                                    << " gain " << row.gainDb);
    // DC and Nyquist are held to 1e-9 in every row; only the corner check uses the row's
    // tolerance.
    EXPECT_NEAR(Magnitude(f, 0.0), row.atDc, 1e-9);
    EXPECT_NEAR(Magnitude(f, row.frequency), row.atCorner, row.cornerTolerance);
    EXPECT_NEAR(Magnitude(f, 0.5), row.atNyquist, 1e-9);
  }
}

// These relations must hold bit for bit over a spread of frequencies, from near DC to near
// Nyquist, and over a spread of Q values, because EXPECT_EQ compares exactly.
TEST(BiquadFilter, ExactRelationsHoldInEveryDesign)
{
  for (double frequency : {0.001, 0.04, 0.2, 0.45})
  {
    for (double q : {0.3, 0.707, 5.0})
    {
      SCOPED_TRACE(testing::Message() << "frequency " << frequency << " q " << q);
      const BiquadFilter lp(BiquadType::Lowpass, frequency, q, 0);
      // Lowpass numerator a0·(1 + 2z^-1 + z^-2); a0 + a0 is exactly 2·a0 in binary floating point.
      EXPECT_EQ(lp.a1, lp.a0 + lp.a0);
      EXPECT_EQ(lp.a2, lp.a0);
      const BiquadFilter hp(BiquadType::Highpass, frequency, q, 0);
      EXPECT_EQ(hp.a2, hp.a0);
      EXPECT_EQ(hp.a1, -2.0 * hp.a0);
      const BiquadFilter bp(BiquadType::Bandpass, frequency, q, 0);
      EXPECT_EQ(bp.a1, 0.0);
      // Bandpass numerator a0·(1 - z^-2): zeros at DC and at Nyquist.
      EXPECT_EQ(bp.a2, -bp.a0);
      const BiquadFilter notch(BiquadType::Notch, frequency, q, 0);
      EXPECT_EQ(notch.a2, notch.a0);
      // Notch zeros sit on the unit circle at the same angle as the poles, so their linear terms
      // match.
      EXPECT_EQ(notch.b1, notch.a1);
      for (double gainDb : {-12.0, 3.0})
      {
        const BiquadFilter peak(BiquadType::Peak, frequency, q, gainDb);
        EXPECT_EQ(peak.b1, peak.a1);
      }
    }
  }
}

// An out-of-range kind stores the new frequency but leaves all five coefficients as they were,
// whether it arrives through Configure or through SetKind.
TEST(BiquadFilter, UnknownKindLeavesCoefficients)
{
  BiquadFilter f(BiquadType::Highpass, 0.05, 0.707, 0);
  const auto before = Coefficients(f);
  f.Configure(static_cast<BiquadType>(7), 0.2, 2.0, 6.0);
  EXPECT_EQ(Coefficients(f), before);
  EXPECT_EQ(f.frequency, 0.2);
  f.SetKind(static_cast<BiquadType>(-1));
  EXPECT_EQ(Coefficients(f), before);

  // Constructing with an unknown kind gives the identity filter, y = x.
  const BiquadFilter fresh(static_cast<BiquadType>(7), 0.2, 2.0, 6.0);
  EXPECT_EQ(Coefficients(fresh), (std::array<double, 5>{1, 0, 0, 0, 0}));
}

// A gain of -0.0 must take the same path as +0.0, so numerator equals denominator and the response
// is flat at every frequency.
TEST(BiquadFilter, NegativeZeroGainIsTheFlatBoostForm)
{
  for (BiquadType kind : {BiquadType::Peak, BiquadType::LowShelf, BiquadType::HighShelf})
  {
    const BiquadFilter plus(kind, 0.1, 0.407, 0.0);
    const BiquadFilter minus(kind, 0.1, 0.407, -0.0);
    EXPECT_EQ(Coefficients(minus), Coefficients(plus));
    EXPECT_EQ(minus.a1, minus.b1);
    EXPECT_EQ(minus.a2, minus.b2);
    for (double w : {0.0, 0.05, 0.1, 0.3, 0.5})
    {
      EXPECT_NEAR(Magnitude(minus, w), 1.0, 1e-12);
    }
  }
}

// The default filter is the identity and keeps zero state, even for a float subnormal and for a
// large value.
TEST(BiquadFilter, DefaultPassesInputThrough)
{
  BiquadFilter f;
  for (float x : {1.0f, -0.25f, 3.0e-39f, 1.0e30f})
  {
    EXPECT_EQ(f.Process(x), x);
  }
  EXPECT_EQ(f.z1, 0.0);
  EXPECT_EQ(f.z2, 0.0);
}

// Configure replaces the coefficients but keeps z1 and z2; the 64 noise samples make the state
// nonzero first.
TEST(BiquadFilter, ConfigureKeepsRunningState)
{
  BiquadFilter f(BiquadType::Lowpass, 0.05, 0.707, 0);
  TestNoise noise;
  for (int i = 0; i < 64; ++i)
  {
    f.Process(noise.Next());
  }
  const double z1 = f.z1;
  const double z2 = f.z2;
  ASSERT_NE(z1, 0.0);

  f.Configure(BiquadType::HighShelf, 0.3, 0.407, -6);
  EXPECT_EQ(f.z1, z1);
  EXPECT_EQ(f.z2, z2);
  const float x = 0.5f;
  // Output is a0·x + z1, computed in double and rounded to float once, as in a transposed direct
  // form.
  EXPECT_EQ(f.Process(x), static_cast<float>(f.a0 * 0.5 + z1));
}

// Frequencies at or beyond Nyquist, zero, negative and NaN are stored unchanged, yet the design
// must still put the poles inside the unit circle and keep 100000 noise samples bounded.
TEST(BiquadFilter, DesignStaysStableOutsideTheUsableBand)
{
  // The plug-in's 20 kHz high shelf at host rates below 40 kHz, and frequencies that are not
  // positive.
  struct Row
  {
    BiquadType kind;
    double frequency, gainDb;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      {BiquadType::HighShelf, 20000.0 / 32000.0, -6},
      {BiquadType::HighShelf, 20000.0 / 22050.0, -6},
      {BiquadType::HighShelf, 20000.0 / 8000.0, -30},
      {BiquadType::HighShelf, 20000.0 / 40000.0, 18},
      {BiquadType::Highpass, 0.5, 0},
      {BiquadType::LowShelf, 0.0, 24},
      {BiquadType::LowShelf, -0.1, -24},
      {BiquadType::Lowpass, nan, 0},
  };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(testing::Message()
                 << "kind " << static_cast<int>(row.kind) << " frequency " << row.frequency);
    BiquadFilter f;
    f.Configure(row.kind, row.frequency, 0.407, row.gainDb);
    // NaN never compares equal, so it is checked with isnan.
    EXPECT_TRUE(std::isnan(row.frequency) ? std::isnan(f.frequency) : f.frequency == row.frequency);
    EXPECT_LT(LargestPoleRadius(f), 1.0);

    TestNoise noise;
    float peak = 0.0f;
    for (int i = 0; i < 100000; ++i)
    {
      peak = std::max(peak, std::fabs(f.Process(noise.Next())));
    }
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LT(peak, 100.0f);
  }
}

// Converts each Hz value to a normalised frequency as hz / rate; at 8000 Hz the 20 kHz shelf is
// 2.5, well past Nyquist.
TEST(BiquadFilter, PluginFiltersStableAtEveryHostRate)
{
  for (double rate : {8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 40000.0, 44100.0, 48000.0,
                      88200.0, 96000.0, 176400.0, 192000.0, 384000.0})
  {
    SCOPED_TRACE(testing::Message() << "rate " << rate);
    for (double hz : {20.0, 100.0})
    {
      EXPECT_LT(LargestPoleRadius(BiquadFilter(BiquadType::Highpass, hz / rate, 0.707, 0)), 1.0);
    }
    for (double gainDb : {-30.0, 0.0, 24.0})
    {
      for (double hz : {20.0, 2000.0})
      {
        EXPECT_LT(LargestPoleRadius(BiquadFilter(BiquadType::LowShelf, hz / rate, 0.407, gainDb)),
                  1.0);
      }
      for (double hz : {200.0, 20000.0})
      {
        EXPECT_LT(LargestPoleRadius(BiquadFilter(BiquadType::HighShelf, hz / rate, 0.407, gainDb)),
                  1.0);
      }
    }
  }
}
