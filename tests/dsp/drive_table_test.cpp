/*
 * Tests two 200-entry curves, one for positive and one for negative inputs, and the Saturate
 * lookup built on them. The input is multiplied by the drive gain, then by the table scale, to
 * give an index. The result is interpolated linearly between entries, held at the last entry past
 * the end, and given the input's sign. Indices beyond the 32-bit range and non-finite inputs give
 * a signed zero. The step helpers compare differences between neighbouring magnitudes to pin down
 * the shape of each curve. SaturatePair, the two-lane SSE form, must reproduce Saturate bit for
 * bit.
 */
#include "dsp/drive_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "dsp/denormal_guard.h"
#include "support/test_noise.h"

namespace
{

constexpr int kSize = 200;
// Index i is reached at input i / kScale when the drive is 1.
constexpr double kScale = 142.14300537109375; // 142.143f widened
// ±24 dB as linear factors, 10^(±24/20).
constexpr double kPlus24Db = 15.848932;
constexpr double kMinus24Db = 0.063095734;

// fabs is needed because the positive table stores negated values.
double Magnitude(const DriveTable& table, int i)
{
  return std::fabs(table.values[i]);
}
// Valid for i up to kSize - 2.
double Step(const DriveTable& table, int i)
{
  return Magnitude(table, i + 1) - Magnitude(table, i);
}

// Index of the smallest, or the largest, step from first to last inclusive.
int ExtremeStep(const DriveTable& table, int first, int last, bool largest)
{
  // The comparisons are strict, so on a tie the earlier index is kept.
  int best = first;
  for (int i = first + 1; i <= last; ++i)
  {
    const bool better =
        largest ? Step(table, i) > Step(table, best) : Step(table, i) < Step(table, best);
    if (better)
      best = i;
  }
  return best;
}

// Compares steps first through last, each against the one before it.
void ExpectStepsFall(const DriveTable& table, int first, int last, bool strictly)
{
  for (int i = first; i < last; ++i)
  {
    if (strictly)
    {
      EXPECT_LT(Step(table, i + 1), Step(table, i)) << "step " << i;
    }
    else
    {
      EXPECT_LE(Step(table, i + 1), Step(table, i)) << "step " << i;
    }
  }
}

void ExpectStepsRise(const DriveTable& table, int first, int last)
{
  for (int i = first; i < last; ++i)
    EXPECT_GE(Step(table, i + 1), Step(table, i)) << "step " << i;
}

// Both tables share the scale and size and start at 0, so zero input maps to zero output.
TEST(DriveTable, LayoutAndScale)
{
  for (const DriveTable* table : {&kDriveTablePositive, &kDriveTableNegative})
  {
    EXPECT_EQ(static_cast<double>(table->scale), kScale);
    EXPECT_EQ(table->size, kSize);
    EXPECT_EQ(table->values[0], 0.0f);
  }
}

struct TellingRow
{
  int index;
  float positive;
  float negative;
};

// Exact stored floats at chosen indices; the negative curve is constant from index 133 onward.
constexpr TellingRow kTellingRows[] = {
    {0, 0.0f, 0.0f},
    {1, -0.010624594f, 0.0105573675f},
    {5, -0.04535958f, 0.044230085f},
    {10, -0.08059501f, 0.07722386f},
    {20, -0.15132982f, 0.13954912f},
    {22, -0.16694506f, 0.15251386f},
    {23, -0.17497152f, 0.15906058f},
    {24, -0.18110496f, 0.16564256f},
    {25, -0.18562038f, 0.17225282f},
    {30, -0.20384139f, 0.2054337f},
    {40, -0.23389295f, 0.2683169f},
    {50, -0.26062503f, 0.31704032f},
    {60, -0.28518945f, 0.3435216f},
    {70, -0.3078566f, 0.352208f},
    {80, -0.3286876f, 0.35404295f},
    {100, -0.36462578f, 0.3544012f},
    {120, -0.3921423f, 0.35440934f},
    {133, -0.40533444f, 0.35440952f},
    {160, -0.42315522f, 0.35440952f},
    {199, -0.4359269f, 0.35440952f},
};

TEST(DriveTable, TellingRowsAreExact)
{
  for (const TellingRow& row : kTellingRows)
  {
    EXPECT_EQ(kDriveTablePositive.values[row.index], row.positive) << "index " << row.index;
    EXPECT_EQ(kDriveTableNegative.values[row.index], row.negative) << "index " << row.index;
  }
}

// Every positive entry past the first is negative, while its magnitude rises strictly.
TEST(DriveTable, PositiveStoresNegatedStrictlyRisingMagnitudes)
{
  for (int i = 1; i < kSize; ++i)
  {
    EXPECT_LT(kDriveTablePositive.values[i], 0.0f) << "index " << i;
    EXPECT_GT(Magnitude(kDriveTablePositive, i), Magnitude(kDriveTablePositive, i - 1))
        << "index " << i;
  }
}

// The negative curve rises strictly through index 123, never falls after that, and is flat from
// 133; its whole upper half gains less than 1e-5.
TEST(DriveTable, NegativeRisesStrictlyThenStaysFlat)
{
  for (int i = 1; i <= 123; ++i)
  {
    EXPECT_GT(kDriveTableNegative.values[i], kDriveTableNegative.values[i - 1]) << "index " << i;
  }
  for (int i = 124; i < kSize; ++i)
  {
    EXPECT_GE(kDriveTableNegative.values[i], kDriveTableNegative.values[i - 1]) << "index " << i;
  }
  for (int i = 133; i < kSize; ++i)
    EXPECT_EQ(kDriveTableNegative.values[i], 0.35440952f) << "index " << i;
  EXPECT_LT(Magnitude(kDriveTableNegative, 199) - Magnitude(kDriveTableNegative, 100), 0.00001);
}

// A step times kScale is the slope in input units; for example 0.0106 × 142.14 ≈ 1.51.
TEST(DriveTable, SlopesAtZero)
{
  EXPECT_NEAR(Step(kDriveTablePositive, 0) * kScale, 1.51, 0.005);
  EXPECT_NEAR(Step(kDriveTableNegative, 0) * kScale, 1.50, 0.005);
}

// Steps fall to a dip near index 10, rise again to a peak at 22, and then fall strictly to the
// end.
TEST(DriveTable, PositiveStepProfileAndKnee)
{
  const DriveTable& table = kDriveTablePositive;
  EXPECT_NEAR(Step(table, 0), 0.0106, 0.00005);
  const int dip = ExtremeStep(table, 0, 21, false);
  EXPECT_NEAR(dip, 10, 2);
  EXPECT_NEAR(Step(table, dip), 0.0067, 0.0001);
  ExpectStepsFall(table, 0, dip, false);
  ExpectStepsRise(table, dip, 22);

  // The knee: past the first entries the step peaks at 22 to 23, then
  // collapses over three steps, the sharpest change anywhere in the curve.
  EXPECT_EQ(ExtremeStep(table, dip, 198, true), 22);
  EXPECT_NEAR(Step(table, 22), 0.00803, 0.000005);
  EXPECT_NEAR(Step(table, 23), 0.00613, 0.000005);
  EXPECT_NEAR(Step(table, 24), 0.00452, 0.000005);
  EXPECT_NEAR(Step(table, 25), 0.00405, 0.000005);
  // Finds the most negative second difference, meaning the step that shrinks fastest.
  int sharpestFall = 0;
  for (int i = 1; i < 198; ++i)
  {
    if (Step(table, i + 1) - Step(table, i) <
        Step(table, sharpestFall + 1) - Step(table, sharpestFall))
    {
      sharpestFall = i;
    }
  }
  EXPECT_EQ(sharpestFall, 22);

  ExpectStepsFall(table, 22, 198, true);
  EXPECT_NEAR(Step(table, 198), 0.00022, 0.00001);
}

// The negative curve dips near 12, bumps near 27, then falls without a strict order, because its
// flat tail has zero steps.
TEST(DriveTable, NegativeStepProfile)
{
  const DriveTable& table = kDriveTableNegative;
  const int dip = ExtremeStep(table, 0, 20, false);
  EXPECT_NEAR(dip, 12, 2);
  EXPECT_NEAR(Step(table, dip), 0.00614, 0.00005);
  ExpectStepsFall(table, 0, dip, false);
  const int bump = ExtremeStep(table, dip, 60, true);
  EXPECT_NEAR(bump, 27, 2);
  EXPECT_NEAR(Step(table, bump), 0.00665, 0.00005);
  ExpectStepsRise(table, dip, bump);
  ExpectStepsFall(table, bump, 198, false);
}

// Whether the result's sign bit must be set; a NaN input leaves it open.
enum class Sign
{
  kClear,
  kSet,
  kEither
};

struct SaturateCase
{
  const char* name;
  double x;
  double driveGain;
  float expected;
  Sign sign;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Index = |x|·gain·kScale. For 1.51e7 that is about 2.1464e9, which is below 2^31 (about
// 2.1475e9), so the last entry applies. For 1.511e7 it is about 2.1478e9, past 2^31, so the result
// is zero. With drive, 1e6 × 15.85 × 142.14 ≈ 2.25e9 also passes 2^31. Zero results keep the
// input's sign, and NaN leaves the sign open.
const SaturateCase kSaturateCases[] = {
    {"zero", 0.0, 1.0, 0.0f, Sign::kClear},
    {"negative zero", -0.0, 1.0, -0.0f, Sign::kSet},
    {"negative zero at full drive", -0.0, kPlus24Db, -0.0f, Sign::kSet},
    {"two", 2.0, 1.0, 0.4359269f, Sign::kClear},
    {"minus one, in the flat part", -1.0, 1.0, -0.35440952f, Sign::kSet},
    {"just past the last entry", 199.0 / kScale * 1.000001, 1.0, 0.4359269f, Sign::kClear},
    {"index just inside 32 bits", 1.51e7, 1.0, 0.4359269f, Sign::kClear},
    {"index past 32 bits", 1.511e7, 1.0, 0.0f, Sign::kClear},
    {"negative index past 32 bits", -1.511e7, 1.0, -0.0f, Sign::kSet},
    {"drive pushes the index past 32 bits", 1e6, kPlus24Db, 0.0f, Sign::kClear},
    {"huge", 1e300, 1.0, 0.0f, Sign::kClear},
    {"huge negative", -1e300, 1.0, -0.0f, Sign::kSet},
    {"huge times drive overflows", 1e308, kPlus24Db, 0.0f, Sign::kClear},
    {"infinity", kInf, 1.0, 0.0f, Sign::kClear},
    {"negative infinity", -kInf, kMinus24Db, -0.0f, Sign::kSet},
    {"NaN", kNaN, 1.0, 0.0f, Sign::kEither},
    {"negative NaN", -kNaN, kPlus24Db, 0.0f, Sign::kEither},
};

TEST(Saturate, EdgeCases)
{
  for (const SaturateCase& c : kSaturateCases)
  {
    const float y = Saturate(c.x, c.driveGain);
    EXPECT_EQ(y, c.expected) << c.name;
    if (c.sign != Sign::kEither)
    {
      // The sign needs its own check because -0.0f == 0.0f.
      EXPECT_EQ(std::signbit(y), c.sign == Sign::kSet) << c.name;
    }
  }
}

// At x = i / kScale the lookup lands exactly on entry i and returns its stored value.
TEST(Saturate, MeetsEveryEntryAtItsIndex)
{
  for (int i = 0; i < kSize; ++i)
  {
    const double x = i / kScale;
    EXPECT_EQ(Saturate(x, 1.0), static_cast<float>(Magnitude(kDriveTablePositive, i)))
        << "index " << i;
    EXPECT_EQ(Saturate(-x, 1.0), -static_cast<float>(Magnitude(kDriveTableNegative, i)))
        << "index " << i;
  }
}

// Half- and quarter-way points must follow the straight line between neighbouring entries. Points
// 1e-6 of a step to either side of an entry must meet that entry, so the curve has no jumps.
TEST(Saturate, InterpolatesLinearlyAndContinuously)
{
  for (const DriveTable* table : {&kDriveTablePositive, &kDriveTableNegative})
  {
    const double sign = table == &kDriveTableNegative ? -1.0 : 1.0;
    for (int i = 0; i + 1 < kSize; ++i)
    {
      const double low = Magnitude(*table, i);
      const double high = Magnitude(*table, i + 1);
      const double mid = std::fabs(Saturate(sign * (i + 0.5) / kScale, 1.0));
      EXPECT_NEAR(mid, 0.5 * (low + high), 1e-7) << "index " << i;
      const double quarter = std::fabs(Saturate(sign * (i + 0.25) / kScale, 1.0));
      EXPECT_NEAR(quarter, 0.75 * low + 0.25 * high, 1e-7) << "index " << i;
      if (i > 0)
      {
        const double below = std::fabs(Saturate(sign * (i - 1e-6) / kScale, 1.0));
        const double above = std::fabs(Saturate(sign * (i + 1e-6) / kScale, 1.0));
        EXPECT_NEAR(below, low, 1e-7) << "index " << i;
        EXPECT_NEAR(above, low, 1e-7) << "index " << i;
      }
    }
  }
}

// Bitwise equality shows that x is multiplied by the gain before anything else.
TEST(Saturate, DriveScalesBeforeTheLookup)
{
  for (double gain : {kMinus24Db, 0.5, 1.0, 3.0, kPlus24Db})
  {
    for (double x : {0.0001, 0.003, 0.02, 0.0883, 0.3, 0.9})
    {
      EXPECT_EQ(Saturate(x, gain), Saturate(x * gain, 1.0)) << x << " at " << gain;
      EXPECT_EQ(Saturate(-x, gain), Saturate(-x * gain, 1.0)) << -x << " at " << gain;
    }
  }
}

TEST(Saturate, FullDriveReachesTheLastEntryFromAbout0Point0883)
{
  // The clamp starts at 199 / (scale * gain) = 0.088334; 0.0883 itself lands
  // 92 % of the way through the last step.
  for (double x : {0.08834, 0.1, 0.25, 0.5, 1.0, 100.0})
  {
    EXPECT_EQ(Saturate(x, kPlus24Db), 0.4359269f) << x;
    EXPECT_EQ(Saturate(-x, kPlus24Db), -0.35440952f) << -x;
  }
  // 0.0883 is just under the clamp threshold, so the result still lies inside the last step.
  const double nearTop = Saturate(0.0883, kPlus24Db);
  EXPECT_GT(nearTop, Magnitude(kDriveTablePositive, 198));
  EXPECT_LT(nearTop, Magnitude(kDriveTablePositive, 199));
}

// At -24 dB an input of ±1 maps to index 0.0631 × 142.14 ≈ 8.97, between entries 8 and 9.
TEST(Saturate, LowestDriveStaysBelowIndexNine)
{
  for (const DriveTable* table : {&kDriveTablePositive, &kDriveTableNegative})
  {
    const double sign = table == &kDriveTableNegative ? -1.0 : 1.0;
    const double y = std::fabs(Saturate(sign, kMinus24Db));
    EXPECT_GT(y, Magnitude(*table, 8));
    EXPECT_LT(y, Magnitude(*table, 9));
  }
}

// The curves differ: they saturate at 0.4359 and -0.3544, and at every interior point the
// magnitudes differ.
TEST(Saturate, PolaritiesDiffer)
{
  EXPECT_EQ(Saturate(1e3, 1.0), 0.4359269f);
  EXPECT_EQ(Saturate(-1e3, 1.0), -0.35440952f);
  for (int i = 1; i < kSize; ++i)
  {
    const double x = (i + 0.3) / kScale;
    EXPECT_GT(Saturate(x, 1.0), 0.0f) << "index " << i;
    EXPECT_LT(Saturate(-x, 1.0), 0.0f) << "index " << i;
    EXPECT_NE(Saturate(x, 1.0), -Saturate(-x, 1.0)) << "index " << i;
  }
}

// The two-lane form must give Saturate's bits in each lane, whatever sits in the other lane:
// the sign test, NaN and infinities, magnitudes past the index range, the last step and the
// edges of the steps.
TEST(SaturatePair, GivesSaturatesBitsInBothLanes)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 2147483648 / kScale is the input at index 2^31, and the next double below it sits just inside;
  // entries near every index, plus 2000 noise values, cover the interpolation.
  std::vector<double> inputs = {0.0,
                                -0.0,
                                nan,
                                -nan,
                                inf,
                                -inf,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                2147483648.0 / kScale,
                                std::nextafter(2147483648.0 / kScale, 0.0),
                                -2147483648.0 / kScale,
                                1.4,
                                -1.4,
                                1e30};
  for (int i = 0; i <= kSize; ++i)
  {
    for (double offset : {-1e-12, 0.0, 1e-12, 0.5})
    {
      inputs.push_back((i + offset) / kScale);
      inputs.push_back(-(i + offset) / kScale);
    }
  }
  TestNoise noise(5);
  for (int n = 0; n < 2000; ++n)
    inputs.push_back(2.0 * noise.Next());

  // Also as the block routine runs it, with subnormals flushed.
  for (bool flushed : {false, true})
  {
    // The guard is engaged only in the flushed pass and lives until the end of that pass.
    std::optional<ScopedFlushDenormals> flush;
    if (flushed)
      flush.emplace();
    for (double gain : {1.0, kPlus24Db, kMinus24Db, 0.5})
    {
      for (std::size_t n = 0; n < inputs.size(); ++n)
      {
        const double left = inputs[n];
        // Stride 7 with offset 3 pairs each input with a different one in the other lane.
        const double right = inputs[(n * 7 + 3) % inputs.size()];
        float lanes[4];
        // Unaligned store of the four float lanes; only the low two carry results.
        _mm_storeu_ps(lanes, SaturatePair(_mm_setr_pd(left, right), _mm_set1_pd(gain)));
        // Bits are compared, so a wrong zero sign or a changed NaN still fails.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes[0]),
                  std::bit_cast<std::uint32_t>(Saturate(left, gain)))
            << left << " at " << gain;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes[1]),
                  std::bit_cast<std::uint32_t>(Saturate(right, gain)))
            << right << " at " << gain;
      }
    }
  }
}

} // namespace
