/*
 * Turns each parameter's reported value into the unit its cache field holds and publishes it with
 * one relaxed atomic store: decibel parameters become linear gains, separation becomes a fraction,
 * and the two integer fields take a truncated value or stay as they were.
 */
#include "dsp/parameter_cache.h"

#include <cmath>

namespace
{

double DecibelsToGain(double db)
{
  return std::pow(10.0, db / 20.0);
}

// Truncation toward zero, refused where the result would not fit (NaN included), since the
// conversion itself would be undefined there.
bool Truncate(double value, std::int32_t& result)
{
  // The bounds are exclusive, so -2147483648.9 truncates to INT32_MIN and 2147483647.9 truncates
  // to INT32_MAX.
  if (!(value > -2147483649.0 && value < 2147483648.0))
    return false;
  result = static_cast<std::int32_t>(value);
  return true;
}

template <typename T> void Put(std::atomic<T>& field, T value)
{
  field.store(value, std::memory_order_relaxed);
}

} // namespace

void ParameterCache::Store(int index, double value)
{
  std::int32_t whole = 0;
  switch (index)
  {
    case kDryGain: Put(dryGain, DecibelsToGain(value)); break;
    case kWetGain: Put(wetGain, DecibelsToGain(value)); break;
    case kStereoSeparation: Put(separation, value / 100.0); break;
    case kDecayTime: Put(decaySeconds, value); break;
    case kPreDelay:
      if (Truncate(value, whole))
        Put(preDelayMs, whole);
      break;
    case kDrive: Put(driveGain, DecibelsToGain(value)); break;
    case kHPF: Put(highPassHz, value); break;
    case kLowFrequency: Put(lowShelfHz, value); break;
    case kHighFrequency: Put(highShelfHz, value); break;
    case kLowGain: Put(lowShelfGainDb, value); break;
    case kHighGain: Put(highShelfGainDb, value); break;
    case kBypass:
      // Fractions truncate first, so 0.5 stores 0 and 1.7 stores 1.
      if (Truncate(value, whole) && (whole == 0 || whole == 1))
        Put(processingActive, whole);
      break;
    default: break;
  }
}
