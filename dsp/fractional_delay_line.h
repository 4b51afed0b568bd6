#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

// Delay of up to 2000 ms with linear interpolation, feedback and a dry/wet mix.
// Milliseconds turn into samples at the rate given at construction, never another.
struct FractionalDelayLine
{
  double sampleRateHz = 0.0;
  float delayMs = 0.0f;
  float feedback = 0.0f;
  float mix = 0.0f;
  bool bypass = false;
  std::int32_t readIndex = 0;
  std::int32_t writeIndex = 0;
  std::int32_t delaySamples = 0;
  std::int32_t bufferSize = 0;
  float fraction = 0.0f;
  std::unique_ptr<float[]> buffer;

  FractionalDelayLine(std::int32_t sampleRate, float delayMs, float feedback, float mix)
      : sampleRateHz(sampleRate), delayMs(delayMs), feedback(feedback), mix(mix)
  {
    double slots = std::ceil((sampleRateHz * 0.001) * 2000.0);
    // A rate that is not positive still gets one slot, so Process never indexes an empty array.
    if (!(slots >= 1.0))
    {
      slots = 1.0;
    }
    else if (slots > INT32_MAX)
    {
      slots = INT32_MAX;
    }
    bufferSize = static_cast<std::int32_t>(slots);
    buffer.reset(new float[bufferSize]());
    UpdateDelay();
  }

  FractionalDelayLine(const FractionalDelayLine&) = delete;
  FractionalDelayLine& operator=(const FractionalDelayLine&) = delete;

  void SetDelay(float newDelayMs)
  {
    delayMs = newDelayMs;
    UpdateDelay();
  }

  void SetFeedback(float newFeedback) { feedback = newFeedback; }
  void SetMix(float newMix) { mix = newMix; }
  void SetBypass(bool newBypass) { bypass = newBypass; }

  float Process(float x)
  {
    if (bypass)
    {
      return x;
    }
    float y = x;
    if (delaySamples != 0)
    {
      const float cur = buffer[readIndex];
      const float prev = buffer[readIndex == 0 ? bufferSize - 1 : readIndex - 1];
      y = (1.0f - fraction) * cur + fraction * prev;
    }
    buffer[writeIndex] = y * feedback + x;
    if (++writeIndex == bufferSize)
    {
      writeIndex = 0;
    }
    if (++readIndex == bufferSize)
    {
      readIndex = 0;
    }
    // The wet product stays in float; the dry side and the sum are carried in double.
    const float wet = mix * y;
    return static_cast<float>((1.0 - static_cast<double>(mix)) * static_cast<double>(x) +
                              static_cast<double>(wet));
  }

  void Reset()
  {
    // The old buffer goes only once the new one exists, so a failed allocation leaves the line
    // intact.
    buffer.reset(new float[bufferSize]());
    writeIndex = 0;
    UpdateDelay();
  }

private:
  void UpdateDelay()
  {
    double samples = (sampleRateHz * 0.001) * static_cast<double>(delayMs);
    // Negative, NaN or over-long delays are pinned to 0..bufferSize so both indices stay in the
    // buffer.
    if (!(samples >= 0.0))
    {
      samples = 0.0;
    }
    else if (samples > bufferSize)
    {
      samples = bufferSize;
    }
    const float d = static_cast<float>(samples);
    delaySamples = static_cast<std::int32_t>(std::floor(d));
    fraction = d - static_cast<float>(delaySamples);
    readIndex = writeIndex - delaySamples;
    if (readIndex < 0)
    {
      readIndex += bufferSize;
    }
  }
};
