#pragma once

#include <cstdint>

// Deterministic white noise in [-1, 1), the same sequence on every run for a given seed.
// The one noise source of the tests, the benchmarks and the engine demo.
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
