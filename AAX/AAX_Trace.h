#pragma once

#include <cstdint>

enum AAX_ETracePriority : std::int32_t
{
  AAX_eTracePriority_Critical = 0,
  AAX_eTracePriority_High = 1,
  AAX_eTracePriority_Normal = 2,
  AAX_eTracePriority_Low = 3,
};

// printf-style message to the host's trace; nothing without host services.
void AAX_Trace(std::int32_t priority, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
