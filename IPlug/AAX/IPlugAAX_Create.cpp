#include "IPlug/AAX/IPlugAAX_Create.h"

namespace iplug {

// The plug-in class is not built yet: no instance and no editor can be made.
IACFUnknown* CreateEffectParameters() { return nullptr; }

IACFUnknown* CreateEffectGUI() { return nullptr; }

}  // namespace iplug
