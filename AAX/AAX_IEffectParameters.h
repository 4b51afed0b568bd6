#pragma once

#include "AAX/AAX_IACFEffectParameters.h"
#include "AAX/ACFUnknown.h"

// An effect's parameter object: the newest interface revision with its reference count. Every
// revision's id and IACFUnknown's lead to the same interface pointer.
class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4, public CACFUnknown
{
public:
  ACFRESULT QueryInterface(const acfIID& iid, void** interfaceOut) override;
  acfUInt32 AddRef() override { return InternalAddRef(); }
  acfUInt32 Release() override { return InternalRelease(); }
};
