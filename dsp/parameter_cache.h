#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/param_index.h"

// The twelve parameter values in the units the signal path uses. Written on whichever thread
// reports a change, read by the block routine on the audio thread: every field is stored and
// loaded whole, without a lock and without any ordering between fields.
struct ParameterCache
{
  std::atomic<double> dryGain{1.0};
  std::atomic<double> wetGain{1.0};
  std::atomic<double> separation{1.0};
  std::atomic<double> decaySeconds{1.0};
  std::atomic<std::int32_t> preDelayMs{0};
  std::atomic<double> driveGain{1.0};
  std::atomic<double> highPassHz{20.0};
  std::atomic<double> lowShelfHz{20.0};
  std::atomic<double> highShelfHz{20000.0};
  std::atomic<double> lowShelfGainDb{0.0};
  std::atomic<double> highShelfGainDb{0.0};
  std::atomic<std::int32_t> processingActive{1};

  // Converts a parameter's real value (in its own unit) into its field. An index outside the
  // parameter list changes nothing, and so does a "Bypass" value that is neither 0 nor 1.
  void Store(int index, double value);

  template <typename T> static T Load(const std::atomic<T>& field)
  {
    return field.load(std::memory_order_relaxed);
  }
};
