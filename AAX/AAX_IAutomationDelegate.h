#pragma once

#include "AAX/AAX.h"
#include "AAX/ACFUnknown.h"

// The host's side of parameter automation, reached from the unknown given to Initialize.
class AAX_IAutomationDelegate : public IACFUnknown
{
public:
  // A gesture begins or ends on the parameter.
  virtual AAX_Result PostTouchRequest(AAX_CParamID iParameterID) = 0;
  virtual AAX_Result PostReleaseRequest(AAX_CParamID iParameterID) = 0;
  // Asks the host to set the parameter; the host answers with UpdateParameterNormalizedValue.
  virtual AAX_Result PostSetValueRequest(AAX_CParamID iParameterID, double iNormalizedValue) = 0;
  // Tells the host the value the parameter now has; nothing comes back.
  virtual AAX_Result PostCurrentValue(AAX_CParamID iParameterID, double iNormalizedValue) = 0;

protected:
  ~AAX_IAutomationDelegate() = default;
};

constexpr acfIID IID_IAAXAutomationDelegateV1{
    0x5A3C1E02, 0x7A21, 0x4C6E, {0x9B, 0x10, 0x41, 0x41, 0x58, 0x41, 0x44, 0x31}};
