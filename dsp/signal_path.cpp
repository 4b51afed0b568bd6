#include "dsp/signal_path.h"

#include "dsp/denormal_guard.h"
#include "dsp/drive_table.h"

namespace {

constexpr double kHighPassQ = 0.707;
constexpr double kShelfQ = 0.407;
// 0 dB on "High Gain" is a 6 dB cut of the high shelf.
constexpr double kHighShelfOffsetDb = 6.0;

void ConfigureReverb(FeedbackDelayNetwork& reverb, float sampleRate, double decaySeconds)
{
  reverb.SetSampleRate(sampleRate);
  reverb.SetDecayDc(static_cast<float>(2.0 * decaySeconds));
  reverb.SetDecayNyquist(static_cast<float>(0.5 * decaySeconds));
  reverb.UpdateCoefficients();
}

void ConfigurePreDelay(FractionalDelayLine& line, std::int32_t milliseconds)
{
  line.SetDelay(static_cast<float>(milliseconds));
  line.SetFeedback(0.0f);
  line.SetMix(1.0f);
  line.SetBypass(false);
}

}  // namespace

void SignalPath::ProcessAudioBlock(double** inputs, double** outputs, int frames, double sampleRate)
{
  ScopedFlushDenormals flushDenormals;

  // Per block: two reverb-core updates (sixteen pow each) and six biquad designs.
  const double decaySeconds = ParameterCache::Load(cache.decaySeconds);
  ConfigureReverb(reverbLeft, static_cast<float>(sampleRate), decaySeconds);
  ConfigureReverb(reverbRight, static_cast<float>(sampleRate), decaySeconds);

  const std::int32_t preDelayMs = ParameterCache::Load(cache.preDelayMs);
  ConfigurePreDelay(preDelayLeft, preDelayMs);
  ConfigurePreDelay(preDelayRight, preDelayMs);

  const double highPass = ParameterCache::Load(cache.highPassHz) / sampleRate;
  const double highShelf = ParameterCache::Load(cache.highShelfHz) / sampleRate;
  const double lowShelf = ParameterCache::Load(cache.lowShelfHz) / sampleRate;
  const double highShelfGainDb = ParameterCache::Load(cache.highShelfGainDb) - kHighShelfOffsetDb;
  const double lowShelfGainDb = ParameterCache::Load(cache.lowShelfGainDb);
  highPassLeft.Configure(BiquadType::Highpass, highPass, kHighPassQ, 0.0);
  highPassRight.Configure(BiquadType::Highpass, highPass, kHighPassQ, 0.0);
  highShelfLeft.Configure(BiquadType::HighShelf, highShelf, kShelfQ, highShelfGainDb);
  highShelfRight.Configure(BiquadType::HighShelf, highShelf, kShelfQ, highShelfGainDb);
  lowShelfLeft.Configure(BiquadType::LowShelf, lowShelf, kShelfQ, lowShelfGainDb);
  lowShelfRight.Configure(BiquadType::LowShelf, lowShelf, kShelfQ, lowShelfGainDb);

  for (int i = 0; i < frames; ++i)
  {
    const double xL = inputs[0][i];
    const double xR = inputs[1][i];

    // Drive goes in before the saturator and comes off again after the high-pass, so small
    // signals reach the tail at the same level whatever the drive.
    const double driveGain = ParameterCache::Load(cache.driveGain);
    const float sL = Saturate(xL, driveGain);
    const float rL = static_cast<float>(reverbLeft.Process(sL, sL));
    tailLeft = static_cast<double>(highPassLeft.Process(rL)) / driveGain;
    const float sR = Saturate(xR, driveGain);
    const float rR = static_cast<float>(reverbRight.Process(sR, sR));
    tailRight = static_cast<double>(highPassRight.Process(rR)) / driveGain;

    const double dryGain = ParameterCache::Load(cache.dryGain);
    dryLeft = dryGain * xL;
    dryRight = dryGain * xR;

    const double wetGain = ParameterCache::Load(cache.wetGain);
    const float pL = preDelayLeft.Process(static_cast<float>(tailLeft));
    wetLeft = static_cast<double>(lowShelfLeft.Process(highShelfLeft.Process(pL))) * wetGain;
    const float pR = preDelayRight.Process(static_cast<float>(tailRight));
    wetRight = static_cast<double>(lowShelfRight.Process(highShelfRight.Process(pR))) * wetGain;

    if (ParameterCache::Load(cache.processingActive) == 0)
    {
      outputs[0][i] = xL;
      outputs[1][i] = xR;
      continue;
    }
    const double s = ParameterCache::Load(cache.separation);
    outputs[0][i] = ((1.0 - s) * wetRight + (wetLeft + dryLeft)) / (2.0 - s);
    outputs[1][i] = ((1.0 - s) * wetLeft + (wetRight + dryRight)) / (2.0 - s);
  }
}

void SignalPath::OnProcessorReset()
{
  reverbLeft.Reset();
  reverbRight.Reset();
  preDelayLeft.Reset();
  preDelayRight.Reset();
}
