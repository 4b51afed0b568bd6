/*
 * Gives AAX_ASSERT an out-of-line target, so files that include the macro never need the
 * host-services header.
 */
#include "AAX/AAX_Assert.h"

#include "AAX/AAX_CHostServices.h"

void ForwardAssertion(const char* file, std::int32_t line, const char* text, std::int32_t value)
{
  AAX_CHostServices::HandleAssertFailure(file, line, text, value);
}
