#include "dsp/signal_path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include <emmintrin.h>

#include "dsp/denormal_guard.h"
#include "dsp/drive_table.h"

namespace
{

constexpr double kHighPassQ = 0.707;
constexpr double kShelfQ = 0.407;
// 0 dB on "High Gain" is a 6 dB cut of the high shelf.
constexpr double kHighShelfOffsetDb = 6.0;

void ConfigurePreDelay(FractionalDelayLine& line, std::int32_t milliseconds)
{
  line.SetDelay(static_cast<float>(milliseconds));
  line.SetFeedback(0.0f);
  line.SetMix(1.0f);
  line.SetBypass(false);
}

// The frames one pass of the stages covers.
constexpr int kChunk = 128;

// To 32-bit float and back, lane by lane: where the path hands a float from one stage to the
// next.
__m128d Narrow(__m128d x)
{
  return _mm_cvtps_pd(_mm_cvtpd_ps(x));
}

// A left and a right biquad side by side in the two lanes, each lane computing what
// BiquadFilter::Process computes, with the coefficients and states of the two filters.
struct BiquadPair
{
  __m128d a0, a1, a2, b1, b2, z1, z2;

  BiquadPair(const BiquadFilter& left, const BiquadFilter& right)
      : a0(_mm_setr_pd(left.a0, right.a0)), a1(_mm_setr_pd(left.a1, right.a1)),
        a2(_mm_setr_pd(left.a2, right.a2)), b1(_mm_setr_pd(left.b1, right.b1)),
        b2(_mm_setr_pd(left.b2, right.b2)), z1(_mm_setr_pd(left.z1, right.z1)),
        z2(_mm_setr_pd(left.z2, right.z2))
  {
  }

  void StoreState(BiquadFilter& left, BiquadFilter& right) const
  {
    left.z1 = z1[0];
    right.z1 = z1[1];
    left.z2 = z2[0];
    right.z2 = z2[1];
  }

  // in holds float samples; so does the result.
  __m128d Process(__m128d in)
  {
    const __m128d y = a0 * in + z1;
    z1 = a1 * in + z2 - b1 * y;
    z2 = a2 * in - b2 * y;
    return Narrow(y);
  }
};

// The two pre-delays stepped as one, each lane computing what FractionalDelayLine::Process
// computes. They are configured, reset and run together, so their positions, delays and
// settings never differ, only their samples; and the block start has switched bypass off.
class PreDelayPair
{
public:
  PreDelayPair(FractionalDelayLine& left, FractionalDelayLine& right)
      : left(left), right(right), samplesL(left.buffer.get()), samplesR(right.buffer.get()),
        read(left.readIndex), write(left.writeIndex), size(left.bufferSize),
        delayed(left.delaySamples != 0), keep(_mm_set1_ps(1.0f - left.fraction)),
        take(_mm_set1_ps(left.fraction)), feedback(_mm_set1_ps(left.feedback)),
        mix(_mm_set1_ps(left.mix)), dryShare(_mm_set1_pd(1.0 - static_cast<double>(left.mix)))
  {
  }

  // x: float samples in lanes 0 and 1. The result: float samples, widened.
  __m128d Process(__m128 x)
  {
    __m128 y = x;
    if (delayed)
    {
      const int before = read == 0 ? size - 1 : read - 1;
      const __m128 current =
          _mm_unpacklo_ps(_mm_load_ss(samplesL + read), _mm_load_ss(samplesR + read));
      const __m128 previous =
          _mm_unpacklo_ps(_mm_load_ss(samplesL + before), _mm_load_ss(samplesR + before));
      y = keep * current + take * previous;
    }
    const __m128 stored = y * feedback + x;
    _mm_store_ss(samplesL + write, stored);
    _mm_store_ss(samplesR + write, _mm_shuffle_ps(stored, stored, 1));
    if (++write == size)
      write = 0;
    if (++read == size)
      read = 0;
    const __m128 wet = mix * y;
    return Narrow(dryShare * _mm_cvtps_pd(x) + _mm_cvtps_pd(wet));
  }

  void StorePositions() const
  {
    left.readIndex = right.readIndex = read;
    left.writeIndex = right.writeIndex = write;
  }

private:
  FractionalDelayLine& left;
  FractionalDelayLine& right;
  float* samplesL;
  float* samplesR;
  std::int32_t read, write, size;
  bool delayed;
  __m128 keep, take, feedback, mix;
  __m128d dryShare;
};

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
    Design(design);

  const std::int32_t preDelayMs = ParameterCache::Load(cache.preDelayMs);
  ConfigurePreDelay(preDelayLeft, preDelayMs);
  ConfigurePreDelay(preDelayRight, preDelayMs);

  for (int start = 0; start < frames; start += kChunk)
  {
    ProcessChunk(inputs[0] + start, inputs[1] + start, outputs[0] + start, outputs[1] + start,
                 std::min(kChunk, frames - start));
  }
}

void SignalPath::Design(const DesignInputs& design)
{
  // The reverb-core update (sixteen pow) and six biquad designs.
  reverb.SetSampleRate(static_cast<float>(design.sampleRate));
  reverb.SetDecayDc(static_cast<float>(2.0 * design.decaySeconds));
  reverb.SetDecayNyquist(static_cast<float>(0.5 * design.decaySeconds));
  reverb.UpdateCoefficients();
  const double highPass = design.highPassHz / design.sampleRate;
  highPassLeft.Configure(BiquadType::Highpass, highPass, kHighPassQ, 0.0);
  highPassRight.Configure(BiquadType::Highpass, highPass, kHighPassQ, 0.0);
  const double highShelf = design.highShelfHz / design.sampleRate;
  const double highShelfGainDb = design.highShelfGainDb - kHighShelfOffsetDb;
  highShelfLeft.Configure(BiquadType::HighShelf, highShelf, kShelfQ, highShelfGainDb);
  highShelfRight.Configure(BiquadType::HighShelf, highShelf, kShelfQ, highShelfGainDb);
  const double lowShelf = design.lowShelfHz / design.sampleRate;
  lowShelfLeft.Configure(BiquadType::LowShelf, lowShelf, kShelfQ, design.lowShelfGainDb);
  lowShelfRight.Configure(BiquadType::LowShelf, lowShelf, kShelfQ, design.lowShelfGainDb);
  lastDesign = design;
  designed = true;
}

// The frames run stage by stage over the chunk: the path from a frame's input to its output is
// long, and in one loop too few frames would be under way at once to hide it. A stage whose
// recursion would leave the processor waiting shares its loop with one that has work to fill the
// wait. Every frame still computes exactly what it would alone, and reads the per-frame
// parameters when it reaches them.
void SignalPath::ProcessChunk(const double* inL, const double* inR, double* outL, double* outR,
                              int frames)
{
  // Drive goes in before the saturator and comes off again after the high-pass, so small
  // signals reach the tail at the same level whatever the drive.
  __m128d drive[kChunk];
  __m128 fed[kChunk];
  for (int n = 0; n < frames; ++n)
  {
    drive[n] = _mm_set1_pd(ParameterCache::Load(cache.driveGain));
    const __m128 s = SaturatePair(_mm_setr_pd(inL[n], inR[n]), drive[n]);
    // The same sample feeds both banks of its channel.
    fed[n] = _mm_movelh_ps(s, s);
  }

  // The high-pass and the drive removal run in the reverb cores' loop.
  __m128d wide[kChunk];
  BiquadPair highPass(highPassLeft, highPassRight);
  for (int done = 0; done < frames;)
  {
    const int run = std::min(frames - done, reverb.FramesBeforeWrap());
    __m128d* tail = wide + done;
    const __m128d* driveGain = drive + done;
    reverb.ProcessStretch(fed + done, run,
                          [&](int n, __m128 r)
                          { tail[n] = highPass.Process(_mm_cvtps_pd(r)) / driveGain[n]; });
    done += run;
  }
  highPass.StoreState(highPassLeft, highPassRight);
  if (frames > 0)
  {
    tailLeft = wide[frames - 1][0];
    tailRight = wide[frames - 1][1];
  }

  PreDelayPair preDelay(preDelayLeft, preDelayRight);
  for (int n = 0; n < frames; ++n)
    wide[n] = preDelay.Process(_mm_cvtpd_ps(wide[n]));
  preDelay.StorePositions();

  // The mix runs in the shelves' loop.
  BiquadPair highShelf(highShelfLeft, highShelfRight);
  BiquadPair lowShelf(lowShelfLeft, lowShelfRight);
  __m128d dry{}, wet{};
  for (int n = 0; n < frames; ++n)
  {
    const __m128d x = _mm_setr_pd(inL[n], inR[n]);
    dry = _mm_set1_pd(ParameterCache::Load(cache.dryGain)) * x;
    wet = lowShelf.Process(highShelf.Process(wide[n])) *
          _mm_set1_pd(ParameterCache::Load(cache.wetGain));
    if (ParameterCache::Load(cache.processingActive) == 0)
    {
      outL[n] = x[0];
      outR[n] = x[1];
      continue;
    }
    const __m128d s = _mm_set1_pd(ParameterCache::Load(cache.separation));
    const __m128d otherWet = _mm_shuffle_pd(wet, wet, 1);
    const __m128d out = ((1.0 - s) * otherWet + (wet + dry)) / (2.0 - s);
    outL[n] = out[0];
    outR[n] = out[1];
  }
  highShelf.StoreState(highShelfLeft, highShelfRight);
  lowShelf.StoreState(lowShelfLeft, lowShelfRight);
  if (frames > 0)
  {
    dryLeft = dry[0];
    dryRight = dry[1];
    wetLeft = wet[0];
    wetRight = wet[1];
  }
}

void SignalPath::OnProcessorReset()
{
  reverb.Reset();
  preDelayLeft.Reset();
  preDelayRight.Reset();
}
