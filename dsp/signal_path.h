#pragma once

#include "dsp/biquad_filter.h"
#include "dsp/fractional_delay_line.h"
#include "dsp/parameter_cache.h"
#include "dsp/stereo_feedback_delay_network.h"

// The engine of one plug-in instance: drive, reverb core, high-pass, drive removal, pre-delay,
// high and low shelf and wet gain per channel, then the dry/wet/separation mix. The plug-in
// class holds one and delegates its block and reset operations to it.
struct SignalPath
{
  // Both channels' reverb cores, side by side in the lanes of one structure.
  StereoFeedbackDelayNetwork reverb;
  // The pre-delays count milliseconds at 44,100 samples per second whatever the host runs at.
  FractionalDelayLine preDelayLeft{44100, 0.0f, 0.0f, 0.5f};
  FractionalDelayLine preDelayRight{44100, 0.0f, 0.0f, 0.5f};
  ParameterCache cache;
  // The intermediate values of the last frame processed.
  double tailLeft = 0.0;
  double tailRight = 0.0;
  double dryLeft = 0.0;
  double dryRight = 0.0;
  double wetLeft = 0.0;
  double wetRight = 0.0;
  BiquadFilter highPassLeft;
  BiquadFilter highPassRight;
  BiquadFilter highShelfLeft;
  BiquadFilter highShelfRight;
  BiquadFilter lowShelfLeft;
  BiquadFilter lowShelfRight;

  // Redesigns the reverb cores and the filters only when the host rate or a value they are
  // designed from changed since the last block, sets the pre-delays from the cache, then runs
  // the frames. Both channels of inputs and outputs must hold frames samples; outputs may alias
  // inputs.
  void ProcessAudioBlock(double** inputs, double** outputs, int frames, double sampleRate);

  // Silences the reverb cores and the pre-delays; the filters keep their state.
  void OnProcessorReset();

private:
  // What the block start designs the reverb cores and the biquads from. Compared bit for bit:
  // values that compare equal can still design differently (-0 and +0 s of decay).
  struct DesignInputs
  {
    double sampleRate;
    double decaySeconds;
    double highPassHz;
    double highShelfHz;
    double highShelfGainDb;
    double lowShelfHz;
    double lowShelfGainDb;
    bool SameBits(const DesignInputs& other) const;
  };
  DesignInputs lastDesign{};
  bool designed = false;

  void Design(const DesignInputs& design);
  void ProcessChunk(const double* inL, const double* inR, double* outL, double* outR, int frames);
};
