#pragma once

#include "AAX/ACFResults.h"

namespace iplug
{

class IPlugAAX;
struct InstanceInfo;

// Supplied by the plug-in: one new, complete instance. A failure passes on as an exception. The
// framework calls it and does not define it; the binary that links the plug-in resolves it.
IPlugAAX* MakePlug(const InstanceInfo& info);

// Creation procedure of kind 0: a new plug-in instance, as its effect-parameters part; null
// when the instance could not be made.
IACFUnknown* CreateEffectParameters();

// Creation procedure of kind 1: a new editor object for one instance.
IACFUnknown* CreateEffectGUI();

} // namespace iplug
