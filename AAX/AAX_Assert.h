#pragma once

#include <cstdint>

// Passes a failed check on to the host's services when there are any; otherwise nothing
// happens. Either way the caller goes on.
void ForwardAssertion(const char* file, std::int32_t line, const char* text, std::int32_t value);

// The flag value the host reads as "log this".
constexpr std::int32_t AAX_eAssertFlags_Log = 1;

#define AAX_ASSERT(condition)                                                                      \
  do                                                                                               \
  {                                                                                                \
    if (!(condition))                                                                              \
      ForwardAssertion(__FILE__, __LINE__, #condition, AAX_eAssertFlags_Log);                      \
  } while (false)
