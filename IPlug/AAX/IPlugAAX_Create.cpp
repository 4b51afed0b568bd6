#include "IPlug/AAX/IPlugAAX_Create.h"

#include <new>

#include "IPlug/AAX/AAX_CEffectGUI_IPLUG.h"
#include "plugin/jask.h"
#include "plugin/plugin_factory.h"

namespace iplug
{

IACFUnknown* CreateEffectParameters()
{
  // No exception may cross into the host: a failed creation is the absence of an object.
  try
  {
    AAX_CIPlugParameters* parameters = CreatePluginInstance(InstanceInfo{});
    return parameters;
  }
  catch (...)
  {
    return nullptr;
  }
}

IACFUnknown* CreateEffectGUI()
{
  AAX_IACFEffectGUI* gui = new (std::nothrow) AAX_CEffectGUI_IPLUG();
  return gui;
}

} // namespace iplug
