/*
 * Implements the library's loader entry points. Registration goes to AAXRegisterPlugin, and
 * startup and shutdown install and clear the host's diagnostic services. Unloading is allowed only
 * when no ACF object is alive. Component and class-factory requests are refused, with their out
 * pointers nulled.
 */
#include "AAX/AAX_Exports.h"

#include "AAX/AAX_CHostServices.h"
#include "AAX/AAX_Init.h"

ACFAPI ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** pluginDefinition)
{
  return AAXRegisterPlugin(host, pluginDefinition);
}

// Everything is reached through the plug-in definition; there are no separate components.
ACFAPI ACFRegisterComponent(IACFUnknown*, std::uint32_t, IACFUnknown** componentDefinition)
{
  if (componentDefinition != nullptr)
    *componentDefinition = nullptr;
  return ACF_E_NOTIMPL;
}

ACFAPI ACFGetClassFactory(IACFUnknown*, const acfCLSID&, const acfIID&, void** out)
{
  if (out != nullptr)
    *out = nullptr;
  return ACF_E_NOTIMPL;
}

ACFAPI ACFCanUnloadNow(IACFUnknown*)
{
  // ACF_FALSE tells the host that some ACF object is still alive, so the library must stay loaded.
  return CACFUnknown::LiveObjects() == 0 ? ACF_OK : ACF_FALSE;
}

ACFAPI ACFStartup(IACFUnknown* host)
{
  AAX_CHostServices::Set(host);
  return ACF_OK;
}

ACFAPI ACFShutdown(IACFUnknown*)
{
  AAX_CHostServices::Set(nullptr);
  return ACF_OK;
}

ACFAPI ACFGetSDKVersion(std::uint64_t* version)
{
  if (version == nullptr)
    return ACF_E_POINTER;
  *version = kAAX_SDKVersion;
  return ACF_OK;
}
