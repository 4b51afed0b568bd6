#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/ACFResults.h"

// The host's diagnostic services as the Library reaches them: set at ACFStartup from the host
// object, cleared at ACFShutdown. Without them every report goes nowhere.
class AAX_CHostServices
{
public:
  static void Set(IACFUnknown* host);
  static bool Present();
  static AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                        std::int32_t flags);
  static AAX_Result Trace(std::int32_t priority, const char* message);
};
