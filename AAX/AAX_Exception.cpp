/*
 * Builds the ResultError message once, at construction: the result's name, or a fallback, followed
 * by its number, cut to fit the 64-byte buffer.
 */
#include "AAX/AAX_Exception.h"

#include <cstdio>

#include "AAX/AAX_ResultNames.h"

namespace AAX::Exception
{

ResultError::ResultError(AAX_Result result) noexcept : mResult(result)
{
  const char* name = AAX_ResultName(result);
  // snprintf always terminates the text and truncates it rather than overflowing mText.
  std::snprintf(mText, sizeof mText, "%s (%d)", name != nullptr ? name : "unnamed AAX result",
                static_cast<int>(result));
}

} // namespace AAX::Exception
