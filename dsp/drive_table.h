#pragma once

#include <cmath>
#include <cstdint>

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
