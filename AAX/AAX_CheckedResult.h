#pragma once

#include "AAX/AAX.h"
#include "AAX/AAX_Exception.h"

// Holds an AAX result that must be AAX_SUCCESS: taking in any other code raises
// AAX::Exception::ResultError carrying that code instead.
class AAX_CheckedResult
{
public:
  AAX_CheckedResult() = default;
  AAX_CheckedResult(AAX_Result result) { Check(result); } // NOLINT: converting on purpose

  AAX_CheckedResult& operator=(AAX_Result result)
  {
    Check(result);
    return *this;
  }

  operator AAX_Result() const { return mResult; } // NOLINT

private:
  void Check(AAX_Result result)
  {
    if (result != AAX_SUCCESS)
      throw AAX::Exception::ResultError(result);
    mResult = result;
  }

  AAX_Result mResult = AAX_SUCCESS;
};
