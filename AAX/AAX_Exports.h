#pragma once

#include <cstdint>

#include "AAX/ACFResults.h"

// The seven entry points of the library: the only symbols it shows the loader.
#define ACFAPI extern "C" __attribute__((visibility("default"))) ACFRESULT

ACFAPI ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** pluginDefinition);
ACFAPI ACFRegisterComponent(IACFUnknown* host, std::uint32_t index,
                            IACFUnknown** componentDefinition);
ACFAPI ACFGetClassFactory(IACFUnknown* host, const acfCLSID& clsid, const acfIID& iid, void** out);
ACFAPI ACFCanUnloadNow(IACFUnknown* host);
ACFAPI ACFStartup(IACFUnknown* host);
ACFAPI ACFShutdown(IACFUnknown* host);
ACFAPI ACFGetSDKVersion(std::uint64_t* version);

// How a host that loads the library calls them.
using ACFRegisterPluginProc = ACFRESULT (*)(IACFUnknown*, IACFUnknown**);
using ACFRegisterComponentProc = ACFRESULT (*)(IACFUnknown*, std::uint32_t, IACFUnknown**);
using ACFGetClassFactoryProc = ACFRESULT (*)(IACFUnknown*, const acfCLSID&, const acfIID&, void**);
using ACFCanUnloadNowProc = ACFRESULT (*)(IACFUnknown*);
using ACFStartupProc = ACFRESULT (*)(IACFUnknown*);
using ACFShutdownProc = ACFRESULT (*)(IACFUnknown*);
using ACFGetSDKVersionProc = ACFRESULT (*)(std::uint64_t*);

// Version 2.6.1 of the interfaces, major in the top 32 bits.
constexpr std::uint64_t kAAX_SDKVersion = (std::uint64_t{2} << 32) | (std::uint64_t{6} << 16) | 1;
