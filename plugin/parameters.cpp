/*
 * Sets up each parameter in ParamIndex order with its name, default, minimum, maximum, step, unit
 * and curve, in the framework's argument order.
 */
#include "plugin/parameters.h"

#include "dsp/param_index.h"

using iplug::IParam;

void DefineParameters(iplug::IEditorDelegate& plugin)
{
  // A power curve of 0.2 puts most of the travel near the top of the range, 2.0 near the bottom.
  const IParam::ShapePowCurve nearTop(0.2);
  const IParam::ShapePowCurve nearBottom(2.0);
  const IParam::ShapeLinear linear;

  // With nearTop, half travel lands near -25 dB: 0.5 to the power 0.2 is about 0.87, and -192 +
  // 0.87 × 192 ≈ -25.
  plugin.ParamAt(kDryGain)->ConfigureAsDouble("Dry Gain", 0.0, -192.0, 0.0, 0.1, "dB", 0, "",
                                              nearTop);
  plugin.ParamAt(kWetGain)->ConfigureAsDouble("Wet Gain", 0.0, -192.0, 0.0, 0.1, "dB", 0, "",
                                              nearTop);
  plugin.ParamAt(kStereoSeparation)
      ->ConfigureAsDouble("Stereo Seperation", 100.0, 0.0, 100.0, 1.0, "%", 0, "", linear);
  plugin.ParamAt(kDecayTime)
      ->ConfigureAsDouble("Decay Time", 1.0, 0.1, 6.0, 0.1, "sec", 0, "", linear);
  // With nearBottom, half travel gives 0.5 squared, 0.25, of the 250 ms range: 62.5 ms.
  plugin.ParamAt(kPreDelay)->ConfigureAsDouble("Pre-Delay", 0.0, 0.0, 250.0, 1.0, "ms", 0, "",
                                               nearBottom);
  plugin.ParamAt(kDrive)->ConfigureAsDouble("Drive", 0.0, -24.0, 24.0, 0.1, "dB", 0, "", linear);
  plugin.ParamAt(kHPF)->ConfigureAsDouble("HPF", 20.0, 20.0, 100.0, 1.0, "Hz", 0, "", nearBottom);
  plugin.ParamAt(kLowFrequency)
      ->ConfigureAsDouble("Low Frequency", 20.0, 20.0, 2000.0, 1.0, "Hz", 0, "", nearBottom);
  // The high band defaults to the top of its range, 20000 Hz, while the low band and the HPF
  // default to their 20 Hz floor.
  plugin.ParamAt(kHighFrequency)
      ->ConfigureAsDouble("High Frequency", 20000.0, 200.0, 20000.0, 1.0, "Hz", 0, "", nearTop);
  plugin.ParamAt(kLowGain)->ConfigureAsDouble("Low Gain", 0.0, -24.0, 24.0, 0.1, "dB", 0, "",
                                              linear);
  plugin.ParamAt(kHighGain)->ConfigureAsDouble("High Gain", 0.0, -24.0, 24.0, 0.1, "dB", 0, "",
                                               linear);
  // An on switch: 1 processes, 0 passes the input through.
  plugin.ParamAt(kBypass)->ConfigureAsInt("Bypass", 1, 0, 1, "", 0, "");
}
