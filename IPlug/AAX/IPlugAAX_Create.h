#pragma once

#include "AAX/ACFResults.h"

namespace iplug
{

// Creation procedure of kind 0: a new plug-in instance, as its effect-parameters part; null
// when the instance could not be made.
IACFUnknown* CreateEffectParameters();

// Creation procedure of kind 1: a new editor object for one instance.
IACFUnknown* CreateEffectGUI();

} // namespace iplug
