/*
 * Formats printf-style trace messages and hands them to the host; nothing is formatted without
 * host services.
 */
#include "AAX/AAX_Trace.h"

#include <cstdarg>
#include <cstdio>

#include "AAX/AAX_CHostServices.h"

void AAX_Trace(std::int32_t priority, const char* format, ...)
{
  if (!AAX_CHostServices::Present())
    return;
  char message[512];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 511 characters plus the terminator.
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  AAX_CHostServices::Trace(priority, message);
}
