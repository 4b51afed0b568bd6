#pragma once

#include <cmath>
#include <cstdint>

#include "dsp/ring_buffer.h"

// Two cross-coupled banks of eight damped delay lines. Each bank is fed the other's damped
// outputs through (1/8)J - I, so the common part is not fed back.
struct FeedbackDelayNetwork
{
  // Primes, so no two lines share a period; fixed sample counts at every rate.
  static constexpr std::int32_t kLineLengths[8] = {439, 997, 1601, 2251, 2897, 3583, 4271, 4999};

  float sampleRate;
  float decayDc = 0.0f;
  float decayNyquist = 0.0f;
  float dampGain[8] = {};
  float dampPole[8] = {};
  RingBuffer linesA[8];
  RingBuffer linesB[8];
  float stateA[8];
  float stateB[8];

  FeedbackDelayNetwork()
  {
    sampleRate = 44100.0f;
    for (int i = 0; i < 8; ++i)
    {
      linesA[i].Allocate(kLineLengths[i]);
      linesB[i].Allocate(kLineLengths[i]);
      stateA[i] = 0.0f;
      stateB[i] = 0.0f;
    }
  }

  FeedbackDelayNetwork(const FeedbackDelayNetwork&) = delete;
  FeedbackDelayNetwork& operator=(const FeedbackDelayNetwork&) = delete;

  void SetSampleRate(float hz) { sampleRate = hz; }
  void SetDecayDc(float seconds) { decayDc = seconds; }
  void SetDecayNyquist(float seconds) { decayNyquist = seconds; }

  // Per block: sixteen pow calls.
  void UpdateCoefficients()
  {
    DesignDamping(sampleRate, decayDc, decayNyquist, dampPole, dampGain);
  }

  // Each line gets a one-pole lowpass whose gain is the 60 dB decay per pass at DC (gDc) and at
  // half the rate (gNy).
  static void DesignDamping(float sampleRate, float decayDc, float decayNyquist, float (&pole)[8],
                            float (&gain)[8])
  {
    const float passesDc = sampleRate * decayDc;
    const float passesNyquist = sampleRate * decayNyquist;
    for (int i = 0; i < 8; ++i)
    {
      const double e = -3.0 * kLineLengths[i];
      const float gDc = static_cast<float>(std::pow(10.0, e / static_cast<double>(passesDc)));
      const float gNy = static_cast<float>(std::pow(10.0, e / static_cast<double>(passesNyquist)));
      // At very low rates both gains underflow to zero; 0/0 would poison the line with NaN,
      // and a line that passes nothing dies within one pass anyway.
      if (gNy + gDc == 0.0f)
      {
        pole[i] = 0.0f;
        gain[i] = 0.0f;
        continue;
      }
      pole[i] = (gDc - gNy) / (gNy + gDc);
      gain[i] = static_cast<float>((1.0 - static_cast<double>(pole[i])) * static_cast<double>(gDc));
    }
  }

  double Process(float inputA, float inputB)
  {
    float sumA = 0.0f;
    float sumB = 0.0f;
    // Every line is read before any is written.
    for (int i = 0; i < 8; ++i)
    {
      stateA[i] = dampPole[i] * stateA[i] + dampGain[i] * linesB[i].Read();
      stateB[i] = dampPole[i] * stateB[i] + dampGain[i] * linesA[i].Read();
      sumA = sumA + stateA[i];
      sumB = sumB + stateB[i];
    }
    const float meanA = sumA * 0.125f;
    const float meanB = sumB * 0.125f;
    for (int i = 0; i < 8; ++i)
    {
      linesA[i].Write((meanA - stateA[i]) + inputA);
      linesB[i].Write((meanB - stateB[i]) + inputB);
    }
    return static_cast<double>(meanA + meanB);
  }

  void Reset()
  {
    for (int i = 0; i < 8; ++i)
    {
      linesA[i].Clear();
      linesB[i].Clear();
      stateA[i] = 0.0f;
      stateB[i] = 0.0f;
    }
  }
};
