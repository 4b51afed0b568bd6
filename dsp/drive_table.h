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

// Saturate of two samples at once (lanes 0 and 1 of the result), bit for bit, without a branch:
// the sign bit picks each lane's table, magnitudes that Saturate sends to entry 0 (NaN,
// infinities, past the 32-bit index) are read as magnitude 0, whose entry is 0 too, and
// magnitudes from the last entry on interpolate fully towards it.
inline __m128 SaturatePair(__m128d x, double driveGain)
{
  const DriveTable* const tables[2] = {&kDriveTablePositive, &kDriveTableNegative};
  const int signs = _mm_movemask_pd(x);
  const DriveTable& tableL = *tables[signs & 1];
  const DriveTable& tableR = *tables[signs >> 1];
  const __m128d signBit = _mm_set1_pd(-0.0);

  const __m128d v = _mm_set1_pd(driveGain) * x;
  const __m128d scale =
      _mm_setr_pd(static_cast<double>(tableL.scale), static_cast<double>(tableR.scale));
  const __m128d m = _mm_andnot_pd(signBit, v) * scale;
  const __m128d inRange = _mm_and_pd(m, _mm_cmplt_pd(m, _mm_set1_pd(2147483648.0)));
  const __m128i i = _mm_cvttpd_epi32(inRange);
  const __m128i lastStep = _mm_setr_epi32(tableL.size - 2, tableR.size - 2, 0, 0);
  const __m128i pastLast = _mm_cmpgt_epi32(i, lastStep);
  const __m128i j = _mm_or_si128(_mm_and_si128(pastLast, lastStep), _mm_andnot_si128(pastLast, i));
  // The fraction as Saturate takes it, or 1 from the last entry on.
  const __m128d pastLastWide = _mm_castsi128_pd(_mm_unpacklo_epi32(pastLast, pastLast));
  const __m128d f = _mm_or_pd(_mm_and_pd(pastLastWide, _mm_set1_pd(1.0)),
                              _mm_andnot_pd(pastLastWide, inRange - _mm_cvtepi32_pd(i)));

  const int jL = _mm_cvtsi128_si32(j);
  const int jR = _mm_cvtsi128_si32(_mm_srli_si128(j, 4));
  const __m128d below =
      _mm_setr_pd(static_cast<double>(tableL.values[jL]), static_cast<double>(tableR.values[jR]));
  const __m128d above = _mm_setr_pd(static_cast<double>(tableL.values[jL + 1]),
                                    static_cast<double>(tableR.values[jR + 1]));
  const __m128d t = below * (_mm_set1_pd(1.0) - f) + above * f;
  return _mm_cvtpd_ps(_mm_or_pd(_mm_andnot_pd(signBit, t), _mm_and_pd(signBit, v)));
}
