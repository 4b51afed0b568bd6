#pragma once

#include "IPlug/AAX/IPlugAAX.h"

class Jask;

// The only way instances come into being: one at a time in the whole process. A failure
// (std::bad_alloc) passes on after the storage and the lock are released.
Jask* CreatePluginInstance(const iplug::InstanceInfo& info);

// For the creation procedure: a new instance's host-facing part, or null when it could not be
// created. No exception leaves it.
iplug::AAX_CIPlugParameters* CreatePluginParameters() noexcept;
