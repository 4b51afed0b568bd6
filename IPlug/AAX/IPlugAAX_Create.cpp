#include "IPlug/AAX/IPlugAAX_Create.h"

#include <new>

#include "IPlug/AAX/AAX_CEffectGUI_IPLUG.h"
#include "IPlug/AAX/IPlugAAX.h"

namespace iplug
{

IACFUnknown* CreateEffectParameters()
{
  // No exception may cross into the host: a failed creation is the absence of an object.
  try
  {
    AAX_CIPlugParameters* parameters = MakePlug(InstanceInfo{});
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
