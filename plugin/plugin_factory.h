#pragma once

#include "IPlug/AAX/IPlugAAX.h"

class Jask;

// The only way instances come into being: one at a time in the whole process. A failure
// (std::bad_alloc) passes on after the storage and the lock are released.
Jask* CreatePluginInstance(const iplug::InstanceInfo& info);
