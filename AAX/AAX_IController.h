#pragma once

#include "AAX/AAX.h"
#include "AAX/ACFUnknown.h"

// The host's services for one effect instance, reached from the unknown given to Initialize.
class AAX_IController : public IACFUnknown
{
public:
  virtual AAX_Result GetSampleRate(AAX_CSampleRate* oSampleRate) const = 0;

protected:
  ~AAX_IController() = default;
};

constexpr acfIID IID_IAAXControllerV1{
    0x5A3C1E01, 0x7A21, 0x4C6E, {0x9B, 0x10, 0x41, 0x41, 0x58, 0x43, 0x54, 0x31}};
