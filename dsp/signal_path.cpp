#include "dsp/signal_path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "dsp/denormal_guard.h"
#include "dsp/drive_table.h"

namespace
{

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

} // namespace

bool SignalPath::DesignInputs::SameBits(const DesignInputs& other) const
{
  using Bits = std::array<std::uint64_t, sizeof(DesignInputs) / sizeof(std::uint64_t)>;
  return std::bit_cast<Bits>(*this) == std::bit_cast<Bits>(other);
}

void SignalPath::ProcessAudioBlock(double** inputs, double** outputs, int frames, double sampleRate)
{
  ScopedFlushDenormals flushDenormals;

  // Every coefficient follows from these values alone; when none has changed since the last
  // block, the designs already in place are the ones a recomputation would give, bit for bit.
  const DesignInputs design{
      sampleRate,
      ParameterCache::Load(cache.decaySeconds),
      ParameterCache::Load(cache.highPassHz),
      ParameterCache::Load(cache.highShelfHz),
      ParameterCache::Load(cache.highShelfGainDb),
      ParameterCache::Load(cache.lowShelfHz),
      ParameterCache::Load(cache.lowShelfGainDb),
  };
  if (!designed || !design.SameBits(lastDesign))
  {
    // Two reverb-core updates (sixteen pow each) and six biquad designs.
    const float rate = static_cast<float>(sampleRate);
    ConfigureReverb(reverbLeft, rate, design.decaySeconds);
    ConfigureReverb(reverbRight, rate, design.decaySeconds);
    const double highPass = design.highPassHz / sampleRate;
    highPassLeft.Configure(BiquadType::Highpass, highPass, kHighPassQ, 0.0);
    highPassRight.Configure(BiquadType::Highpass, highPass, kHighPassQ, 0.0);
    const double highShelf = design.highShelfHz / sampleRate;
    const double highShelfGainDb = design.highShelfGainDb - kHighShelfOffsetDb;
    highShelfLeft.Configure(BiquadType::HighShelf, highShelf, kShelfQ, highShelfGainDb);
    highShelfRight.Configure(BiquadType::HighShelf, highShelf, kShelfQ, highShelfGainDb);
    const double lowShelf = design.lowShelfHz / sampleRate;
    lowShelfLeft.Configure(BiquadType::LowShelf, lowShelf, kShelfQ, design.lowShelfGainDb);
    lowShelfRight.Configure(BiquadType::LowShelf, lowShelf, kShelfQ, design.lowShelfGainDb);
    lastDesign = design;
    designed = true;
  }

  const std::int32_t preDelayMs = ParameterCache::Load(cache.preDelayMs);
  ConfigurePreDelay(preDelayLeft, preDelayMs);
  ConfigurePreDelay(preDelayRight, preDelayMs);

  // The frames run in short stretches, one stage after the other over the whole stretch, so
  // that the two channels' independent recursions can overlap. Every frame still computes
  // exactly what it would alone, and reads the per-frame parameters when it reaches them.
  constexpr int kStretch = FeedbackDelayNetwork::kMaxBlock;
  for (int start = 0; start < frames; start += kStretch)
  {
    const int count = std::min(kStretch, frames - start);
    const double* inL = inputs[0] + start;
    const double* inR = inputs[1] + start;

    // Drive goes in before the saturator and comes off again after the high-pass, so small
    // signals reach the tail at the same level whatever the drive.
    double drive[kStretch];
    float stageL[kStretch], stageR[kStretch];
    for (int i = 0; i < count; ++i)
    {
      drive[i] = ParameterCache::Load(cache.driveGain);
      stageL[i] = Saturate(inL[i], drive[i]);
      stageR[i] = Saturate(inR[i], drive[i]);
    }
    float reverbL[kStretch], reverbR[kStretch];
    reverbLeft.ProcessBlock(stageL, stageL, reverbL, count);
    reverbRight.ProcessBlock(stageR, stageR, reverbR, count);

    // Local copies keep the filter states in registers across the stretch.
    BiquadFilter hpL = highPassLeft, hpR = highPassRight;
    for (int i = 0; i < count; ++i)
    {
      tailLeft = static_cast<double>(hpL.Process(reverbL[i])) / drive[i];
      tailRight = static_cast<double>(hpR.Process(reverbR[i])) / drive[i];
      stageL[i] = preDelayLeft.Process(static_cast<float>(tailLeft));
      stageR[i] = preDelayRight.Process(static_cast<float>(tailRight));
    }
    highPassLeft = hpL;
    highPassRight = hpR;

    BiquadFilter hsL = highShelfLeft, hsR = highShelfRight, lsL = lowShelfLeft, lsR = lowShelfRight;
    for (int i = 0; i < count; ++i)
    {
      stageL[i] = lsL.Process(hsL.Process(stageL[i]));
      stageR[i] = lsR.Process(hsR.Process(stageR[i]));
    }
    highShelfLeft = hsL;
    highShelfRight = hsR;
    lowShelfLeft = lsL;
    lowShelfRight = lsR;

    for (int i = 0; i < count; ++i)
    {
      const double xL = inL[i];
      const double xR = inR[i];
      const double dryGain = ParameterCache::Load(cache.dryGain);
      dryLeft = dryGain * xL;
      dryRight = dryGain * xR;
      const double wetGain = ParameterCache::Load(cache.wetGain);
      wetLeft = static_cast<double>(stageL[i]) * wetGain;
      wetRight = static_cast<double>(stageR[i]) * wetGain;

      double* outL = outputs[0] + start + i;
      double* outR = outputs[1] + start + i;
      if (ParameterCache::Load(cache.processingActive) == 0)
      {
        *outL = xL;
        *outR = xR;
        continue;
      }
      const double s = ParameterCache::Load(cache.separation);
      *outL = ((1.0 - s) * wetRight + (wetLeft + dryLeft)) / (2.0 - s);
      *outR = ((1.0 - s) * wetLeft + (wetRight + dryRight)) / (2.0 - s);
    }
  }
}

void SignalPath::OnProcessorReset()
{
  reverbLeft.Reset();
  reverbRight.Reset();
  preDelayLeft.Reset();
  preDelayRight.Reset();
}
