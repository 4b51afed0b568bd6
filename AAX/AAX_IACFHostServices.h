#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/ACFResults.h"

inline constexpr acfIID IID_IAAXHostServicesV1{
    0x4A61C016, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 1, 6}};

// What the host offers the library for diagnostics; found through the host object that
// ACFStartup receives.
class AAX_IACFHostServices : public IACFUnknown
{
public:
  virtual AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                         std::int32_t flags) = 0;
  virtual AAX_Result Trace(std::int32_t priority, const char* message) = 0;

protected:
  ~AAX_IACFHostServices() = default;
};
