#pragma once

#include "AAX/AAX.h"
#include "AAX/AAX_ICollection.h"
#include "AAX/ACFResults.h"

// Supplied by the plug-in: describes its effects into the collection, once per registration.
AAX_Result DescribeEffects(AAX_ICollection* collection);

// The Library's registration: wraps the host's collection, runs DescribeEffects once and hands
// the host its collection back as the plug-in definition. A failing description ends here as
// its code; any other exception as AAX_ERROR_UNKNOWN_EXCEPTION. Both are traced.
AAX_Result AAXRegisterPlugin(IACFUnknown* host, IACFUnknown** pluginDefinition);
