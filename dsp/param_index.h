#pragma once

// Parameter indices, in the order of the host identifiers "1" to "12" and of the saved state.
enum ParamIndex : int
{
  kDryGain = 0,
  kWetGain,
  kStereoSeparation,
  kDecayTime,
  kPreDelay,
  kDrive,
  kHPF,
  kLowFrequency,
  kHighFrequency,
  kLowGain,
  kHighGain,
  kBypass,
  kParamCount
};
