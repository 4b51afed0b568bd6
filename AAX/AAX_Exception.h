#pragma once

#include <exception>

#include "AAX/AAX.h"

namespace AAX::Exception
{

// A failing AAX result carried as an exception; what() names the code and gives its number.
class ResultError : public std::exception
{
public:
  explicit ResultError(AAX_Result result) noexcept;
  AAX_Result Result() const noexcept { return mResult; }
  const char* what() const noexcept override { return mText; }

private:
  AAX_Result mResult;
  // A fixed buffer keeps the exception copyable without allocating.
  char mText[64];
};

} // namespace AAX::Exception
