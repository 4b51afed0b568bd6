#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include <xmmintrin.h>

#include "dsp/feedback_delay_network.h"

// The reverb cores of both channels in one structure, four lines to a register. Line i of bank A
// and of bank B of the left and of the right network all have the same length and always the
// same index, so one 16-byte slot holds all four samples. Each lane computes what
// FeedbackDelayNetwork::Process computes for its line, with the same operations in the same
// order, so both channels come out bit for bit as two separate networks would give them. The two
// channels always share one design.
//
// The working lanes are (left A, right A, left B, right B). Each bank damps the other bank's
// line, so the slots hold bank B's samples in the low half and bank A's in the high half: a slot
// loads as exactly what the lanes damp, and the two halves of the new samples are stored crosswise.
struct StereoFeedbackDelayNetwork
{
  static constexpr auto& kLineLengths = FeedbackDelayNetwork::kLineLengths;

  float sampleRate = 44100.0f;
  float decayDc = 0.0f;
  float decayNyquist = 0.0f;
  float dampGain[8] = {};
  float dampPole[8] = {};
  // dampPole and dampGain in all four lanes.
  __m128 poleLanes[8] = {};
  __m128 gainLanes[8] = {};
  // The eight lines back to back, kLineLengths[i] slots of four floats each, (left B, right B,
  // left A, right A); 16-byte aligned, as every allocation.
  std::unique_ptr<float[]> samples;
  float* lines[8];
  std::int32_t index[8] = {};
  // The damped line outputs, in the working lanes: bank A's lane holds what bank A mixes and
  // writes, the damped output of bank B's line.
  __m128 state[8] = {};

  StereoFeedbackDelayNetwork()
  {
    int total = 0;
    for (int length : kLineLengths)
      total += length;
    samples.reset(new float[4 * total]());
    float* line = samples.get();
    for (int i = 0; i < 8; ++i)
    {
      lines[i] = line;
      line += 4 * kLineLengths[i];
    }
  }

  StereoFeedbackDelayNetwork(const StereoFeedbackDelayNetwork&) = delete;
  StereoFeedbackDelayNetwork& operator=(const StereoFeedbackDelayNetwork&) = delete;

  void SetSampleRate(float hz) { sampleRate = hz; }
  void SetDecayDc(float seconds) { decayDc = seconds; }
  void SetDecayNyquist(float seconds) { decayNyquist = seconds; }

  // Per block where the design changed: sixteen pow calls.
  void UpdateCoefficients()
  {
    FeedbackDelayNetwork::DesignDamping(sampleRate, decayDc, decayNyquist, dampPole, dampGain);
    for (int i = 0; i < 8; ++i)
    {
      poleLanes[i] = _mm_set1_ps(dampPole[i]);
      gainLanes[i] = _mm_set1_ps(dampGain[i]);
    }
  }

  // The frames that can run before the first line wraps.
  int FramesBeforeWrap() const
  {
    int frames = kLineLengths[0] - index[0];
    for (int i = 1; i < 8; ++i)
      frames = std::min(frames, kLineLengths[i] - index[i]);
    return frames;
  }

  // Runs frames (at most FramesBeforeWrap) frames. input holds each frame's inputA and inputB
  // of both networks in the working lanes. Each frame's results go to take(n, results) as soon
  // as they are there, the left network's in lane 0 and the right one's in lane 1, so that the
  // next stage can run in the same loop and hide its own recursion.
  template <typename Take> void ProcessStretch(const __m128* input, int frames, Take&& take)
  {
    float* at[8];
    __m128 y[8];
    for (int i = 0; i < 8; ++i)
    {
      at[i] = lines[i] + 4 * index[i];
      y[i] = state[i];
    }
    for (int n = 0; n < frames; ++n)
    {
      // Every line is read before any is written.
      __m128 sum = _mm_setzero_ps();
      for (int i = 0; i < 8; ++i)
      {
        y[i] = poleLanes[i] * y[i] + gainLanes[i] * _mm_load_ps(at[i] + 4 * n);
        sum = sum + y[i];
      }
      const __m128 mean = sum * _mm_set1_ps(0.125f);
      for (int i = 0; i < 8; ++i)
      {
        const __m128 written = (mean - y[i]) + input[n];
        _mm_storeh_pi(reinterpret_cast<__m64*>(at[i] + 4 * n), written);
        _mm_storel_pi(reinterpret_cast<__m64*>(at[i] + 4 * n + 2), written);
      }
      // Bank A's mean plus bank B's, per channel.
      take(n, mean + _mm_movehl_ps(mean, mean));
    }
    for (int i = 0; i < 8; ++i)
    {
      state[i] = y[i];
      index[i] += frames;
      if (index[i] == kLineLengths[i])
        index[i] = 0;
    }
  }

  void Reset()
  {
    for (int i = 0; i < 8; ++i)
    {
      std::fill_n(lines[i], 4 * kLineLengths[i], 0.0f);
      index[i] = 0;
      state[i] = _mm_setzero_ps();
    }
  }
};
