/*
 * Answers the host's interface queries for an effect's parameter object.
 */
#include "AAX/AAX_IEffectParameters.h"

ACFRESULT AAX_IEffectParameters::QueryInterface(const acfIID& iid, void** interfaceOut)
{
  if (!interfaceOut)
    return ACF_E_INVALIDARG;
  *interfaceOut = nullptr;
  if (iid == IID_IACFUnknown || iid == IID_IAAXEffectParametersV1 ||
      iid == IID_IAAXEffectParametersV2 || iid == IID_IAAXEffectParametersV3 ||
      iid == IID_IAAXEffectParametersV4)
  {
    *interfaceOut = static_cast<AAX_IACFEffectParameters_V4*>(this);
    // A successful answer adds one reference, which the caller owns and must release.
    InternalAddRef();
    return ACF_OK;
  }
  return ACF_E_NOINTERFACE;
}
