#pragma once

#include <cstdint>

// A text handed across the host interface.
class AAX_IString
{
public:
  virtual ~AAX_IString() = default;
  virtual std::uint32_t Length() const = 0;
  virtual std::uint32_t MaxLength() const = 0;
  virtual const char* Get() const = 0;
  virtual void Set(const char* text) = 0;
};
