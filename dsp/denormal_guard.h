#pragma once

#include <xmmintrin.h>

// Sets flush-to-zero and denormals-are-zero for its own lifetime and gives the caller's mode
// back on every way out. A decaying tail would otherwise spend seconds in the subnormal range,
// where arithmetic is many times slower; normal values are unaffected.
class ScopedFlushDenormals
{
public:
  ScopedFlushDenormals() : saved(_mm_getcsr())
  {
    _mm_setcsr(saved | kFlushToZero | kDenormalsAreZero);
  }
  ~ScopedFlushDenormals() { _mm_setcsr(saved); }

  ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
  ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
  static constexpr unsigned kFlushToZero = 0x8000;
  static constexpr unsigned kDenormalsAreZero = 0x0040;
  unsigned saved;
};
