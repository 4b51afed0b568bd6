#pragma once

#include "AAX/ACFResults.h"
#include "AAX/IACFComponentFactory.h"

// Asks the host's component factory for one description object; null when the host has no
// factory or refuses. The caller owns the one reference returned.
template <typename Interface>
Interface* AAX_CreateHostComponent(IACFUnknown* host, const acfCLSID& clsid, const acfIID& iid)
{
  if (host == nullptr)
    return nullptr;
  void* factoryOut = nullptr;
  if (host->QueryInterface(IID_IACFComponentFactory, &factoryOut) != ACF_OK ||
      factoryOut == nullptr)
    return nullptr;
  auto* factory = static_cast<IACFComponentFactory*>(factoryOut);
  void* out = nullptr;
  const ACFRESULT result = factory->CreateComponent(clsid, nullptr, iid, &out);
  factory->Release();
  return result == ACF_OK ? static_cast<Interface*>(out) : nullptr;
}
