/*
 * Allocate has to come before any Read, Write or Clear; with one Read then one Write per sample,
 * each line delays by exactly its length.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

// Fixed-length circular line: what Write stores, Read returns `size` steps later.
struct RingBuffer
{
  std::unique_ptr<float[]> buffer;
  std::int32_t index = 0;
  std::int32_t size = 0;

  RingBuffer() = default;
  RingBuffer(const RingBuffer&) = delete;
  RingBuffer& operator=(const RingBuffer&) = delete;

  void Allocate(std::int32_t length)
  {
    // Zero-filled, so a fresh line reads silence for its first size samples.
    buffer.reset(new float[length]());
    size = length;
  }

  void Clear()
  {
    std::fill_n(buffer.get(), size, 0.0f);
    index = 0;
  }

  float Read() const { return buffer[index]; }

  void Write(float sample)
  {
    buffer[index] = sample;
    if (++index == size)
    {
      index = 0;
    }
  }
};
