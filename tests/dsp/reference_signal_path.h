/*
 * Serves as the bit-exact oracle for the engine's block routine. At each block start it reads the
 * decay, pre-delay and filter settings once and configures both channels from them. Each frame
 * then saturates and reverberates the input, high-passes the tail and divides it by the drive, and
 * pre-delays and shelves it. It scales the result by the wet gain and mixes it with the dry signal
 * according to the separation. Reset clears only the reverbs and pre-delay lines, so the six
 * biquads keep their state across it.
 */
#pragma once

#include <cstdint>

#include "dsp/biquad_filter.h"
#include "dsp/denormal_guard.h"
#include "dsp/drive_table.h"
#include "dsp/feedback_delay_network.h"
#include "dsp/fractional_delay_line.h"
#include "dsp/parameter_cache.h"

// The signal path written the slow, obvious way: every block start configures every building
// block, and every frame calls each block's own Process in the order of the path, reading the
// per-frame parameters as it reaches them. The engine's block routine must give the same
// samples bit for bit, however it lays out or schedules the work.
struct ReferenceSignalPath
{
  FeedbackDelayNetwork reverbLeft;
  FeedbackDelayNetwork reverbRight;
  FractionalDelayLine preDelayLeft{44100, 0.0f, 0.0f, 0.5f};
  FractionalDelayLine preDelayRight{44100, 0.0f, 0.0f, 0.5f};
  ParameterCache cache;
  BiquadFilter highPassLeft;
  BiquadFilter highPassRight;
  BiquadFilter highShelfLeft;
  BiquadFilter highShelfRight;
  BiquadFilter lowShelfLeft;
  BiquadFilter lowShelfRight;

  void ProcessAudioBlock(double** inputs, double** outputs, int frames, double sampleRate)
  {
    // Lives until the block returns, so the configuration and every frame below run under it.
    ScopedFlushDenormals flushDenormals;

    const double decaySeconds = ParameterCache::Load(cache.decaySeconds);
    for (FeedbackDelayNetwork* reverb : {&reverbLeft, &reverbRight})
    {
      reverb->SetSampleRate(static_cast<float>(sampleRate));
      // Both damping targets scale the one decay setting: a 3 s decay gives 6 s at DC and 1.5 s at
      // Nyquist.
      reverb->SetDecayDc(static_cast<float>(2.0 * decaySeconds));
      reverb->SetDecayNyquist(static_cast<float>(0.5 * decaySeconds));
      reverb->UpdateCoefficients();
    }
    // The cache keeps whole milliseconds; with no feedback and full mix each line returns only the
    // delayed tail, and all four settings are applied again every block.
    const float preDelayMs = static_cast<float>(ParameterCache::Load(cache.preDelayMs));
    for (FractionalDelayLine* line : {&preDelayLeft, &preDelayRight})
    {
      line->SetDelay(preDelayMs);
      line->SetFeedback(0.0f);
      line->SetMix(1.0f);
      line->SetBypass(false);
    }
    // Filter frequencies are passed as fractions of the sample rate, e.g. 20 Hz at 44100 Hz
    // becomes 20/44100.
    const double highPass = ParameterCache::Load(cache.highPassHz) / sampleRate;
    highPassLeft.Configure(BiquadType::Highpass, highPass, 0.707, 0.0);
    highPassRight.Configure(BiquadType::Highpass, highPass, 0.707, 0.0);
    const double highShelf = ParameterCache::Load(cache.highShelfHz) / sampleRate;
    // The high shelf sits 6 dB below the setting, so a 2 dB setting designs a -4 dB shelf; the low
    // shelf takes its gain as set.
    const double highShelfGainDb = ParameterCache::Load(cache.highShelfGainDb) - 6.0;
    highShelfLeft.Configure(BiquadType::HighShelf, highShelf, 0.407, highShelfGainDb);
    highShelfRight.Configure(BiquadType::HighShelf, highShelf, 0.407, highShelfGainDb);
    const double lowShelf = ParameterCache::Load(cache.lowShelfHz) / sampleRate;
    const double lowShelfGainDb = ParameterCache::Load(cache.lowShelfGainDb);
    lowShelfLeft.Configure(BiquadType::LowShelf, lowShelf, 0.407, lowShelfGainDb);
    lowShelfRight.Configure(BiquadType::LowShelf, lowShelf, 0.407, lowShelfGainDb);

    for (int i = 0; i < frames; ++i)
    {
      const double xL = inputs[0][i];
      const double xR = inputs[1][i];
      // Drive is loaded once per frame and shared by both channels' tails.
      const double drive = ParameterCache::Load(cache.driveGain);
      const double tailLeft = Tail(reverbLeft, highPassLeft, xL, drive);
      const double tailRight = Tail(reverbRight, highPassRight, xR, drive);
      const double dryGain = ParameterCache::Load(cache.dryGain);
      const double dryLeft = dryGain * xL;
      const double dryRight = dryGain * xR;
      const double wetGain = ParameterCache::Load(cache.wetGain);
      const double wetLeft = Wet(preDelayLeft, highShelfLeft, lowShelfLeft, tailLeft, wetGain);
      const double wetRight = Wet(preDelayRight, highShelfRight, lowShelfRight, tailRight, wetGain);
      // Bypass is tested only after both wet paths have run, so the reverbs, pre-delay lines and
      // filters keep advancing while the input passes straight through.
      if (ParameterCache::Load(cache.processingActive) == 0)
      {
        outputs[0][i] = xL;
        outputs[1][i] = xR;
        continue;
      }
      // With s from 0 to 1: at s = 1 each side is its own wet plus dry; at s = 0 each side also
      // adds the other side's wet and the sum is halved, e.g. left = (wetR + wetL + dryL) / 2.
      const double s = ParameterCache::Load(cache.separation);
      outputs[0][i] = ((1.0 - s) * wetRight + (wetLeft + dryLeft)) / (2.0 - s);
      outputs[1][i] = ((1.0 - s) * wetLeft + (wetRight + dryRight)) / (2.0 - s);
    }
  }

  // The biquads are not reset, so whatever state they hold still drains out afterward.
  void OnProcessorReset()
  {
    reverbLeft.Reset();
    reverbRight.Reset();
    preDelayLeft.Reset();
    preDelayRight.Reset();
  }

private:
  // Both reverb inputs get the same saturated float sample, and the high-passed result is divided
  // by the linear drive gain.
  static double Tail(FeedbackDelayNetwork& reverb, BiquadFilter& highPass, double x, double drive)
  {
    const float s = Saturate(x, drive);
    const float r = static_cast<float>(reverb.Process(s, s));
    return static_cast<double>(highPass.Process(r)) / drive;
  }

  // The float pre-delay output goes through the high shelf before the low shelf, and the shelved
  // sample is scaled by the wet gain in double.
  static double Wet(FractionalDelayLine& preDelay, BiquadFilter& highShelf, BiquadFilter& lowShelf,
                    double tail, double wetGain)
  {
    const float p = preDelay.Process(static_cast<float>(tail));
    return static_cast<double>(lowShelf.Process(highShelf.Process(p))) * wetGain;
  }
};
