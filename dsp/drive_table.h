#pragma once

#include <cmath>
#include <cstdint>

#include <emmintrin.h>

// A tabulated transfer curve: entry i is the output magnitude for the driven
// magnitude i / scale.
struct DriveTable
{
  float scale;
  std::int32_t size;
  float values[200];
};

// Shapes samples whose sign bit is clear; entries are stored negated, only
// their magnitudes count.
extern const DriveTable kDriveTablePositive;
// Shapes samples whose sign bit is set, -0.0 included.
extern const DriveTable kDriveTableNegative;

// Asymmetric saturation of one sample; the result carries the sign of the
// driven sample. Runs once per channel and frame.
inline float Saturate(double x, double driveGain)
{
  const DriveTable& table = std::signbit(x) ? kDriveTableNegative : kDriveTablePositive;
  const double v = driveGain * x;
  const double m = std::fabs(v) * static_cast<double>(table.scale);
  double t;
  // NaN, infinities and magnitudes past the 32-bit index take entry 0, and are
  // caught here so that no such value ever reaches the integer conversion.
  if (!(m < 2147483648.0))
  {
    t = table.values[0];
  }
  else
  {
    const std::int32_t i = static_cast<std::int32_t>(m);
    if (i >= table.size - 1)
    {
      t = table.values[table.size - 1];
    }
    else
    {
      const double f = m - i;
      t = static_cast<double>(table.values[i]) * (1.0 - f) +
          static_cast<double>(table.values[i + 1]) * f;
    }
  }
  return static_cast<float>(std::copysign(t, v));
}

// Both tables widened to double, as steps: steps[j][0] holds entries j and j + 1 of
// kDriveTablePositive, steps[j][1] those of kDriveTableNegative, so one load brings both ends of
// the step a magnitude falls in. The last step holds the last entry at both ends. The two tables
// share one scale and one size.
struct DriveSteps
{
  double scale;
  std::int32_t lastIndex;
  alignas(16) double steps[200][2][2];
};
extern const DriveSteps kDriveSteps;

// Saturate of two samples at once (lanes 0 and 1 of the result), bit for bit, without a branch.
// The sign bit picks each lane's table. Magnitudes that Saturate sends to entry 0 (NaN,
// infinities, past the 32-bit index) are taken as magnitude 0, whose step interpolates to entry
// 0 as well; magnitudes from the last entry on are taken as the last index, whose step holds
// that entry at both ends.
inline __m128 SaturatePair(__m128d x, __m128d driveGain)
{
  const __m128d signBit = _mm_set1_pd(-0.0);
  const __m128d v = driveGain * x;
  const __m128d m = _mm_andnot_pd(signBit, v) * _mm_set1_pd(kDriveSteps.scale);
  const __m128d inRange = _mm_and_pd(m, _mm_cmplt_pd(m, _mm_set1_pd(2147483648.0)));
  const __m128d clamped =
      _mm_min_pd(inRange, _mm_set1_pd(static_cast<double>(kDriveSteps.lastIndex)));
  const __m128i i = _mm_cvttpd_epi32(clamped);
  const __m128d f = clamped - _mm_cvtepi32_pd(i);

  // Where each lane's step starts, in doubles: four per step, the negative table's two second.
  const __m128i negative =
      _mm_shuffle_epi32(_mm_srli_epi32(_mm_castpd_si128(x), 31), _MM_SHUFFLE(3, 1, 3, 1));
  const __m128i at = _mm_or_si128(_mm_slli_epi32(i, 2), _mm_slli_epi32(negative, 1));
  const std::uint64_t both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(at));
  const double* stepL = &kDriveSteps.steps[0][0][0] + (both & 0xffffffffu);
  const double* stepR = &kDriveSteps.steps[0][0][0] + (both >> 32);
  const __m128d lo = _mm_load_pd(stepL);
  const __m128d hi = _mm_load_pd(stepR);
  const __m128d t = _mm_unpacklo_pd(lo, hi) * (_mm_set1_pd(1.0) - f) + _mm_unpackhi_pd(lo, hi) * f;
  return _mm_cvtpd_ps(_mm_or_pd(_mm_andnot_pd(signBit, t), _mm_and_pd(signBit, v)));
}
