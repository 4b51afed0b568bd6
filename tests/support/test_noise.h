#pragma once

#include <cstdint>

// Deterministic white noise in [-1, 1), the same sequence on every run for a given seed: the
// noise of the tests, the benchmarks and the engine demo. The host's demo signal writes the
// same generator out for its noise burst, as the host shares no code with the tests.
struct TestNoise
{
  std::uint32_t state = 12345;

  TestNoise() = default;
  explicit TestNoise(std::uint32_t seed) : state(seed) {}

  float Next()
  {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};
