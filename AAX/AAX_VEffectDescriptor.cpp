/*
 * Wraps one host effect descriptor. NewComponentDescriptor asks the host for a component on each
 * call and owns the wrapper. AddComponent unwraps it back to the host's object.
 */
#include "AAX/AAX_VEffectDescriptor.h"

#include "AAX/AAX_HostComponent.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor(IACFUnknown* host,
                                             AAX_IACFEffectDescriptor* hostEffect)
    : mHost(host), mHostEffect(hostEffect)
{
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
  // Components release their host objects before the effect releases its own.
  mComponents.clear();
  mHostEffect->Release();
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
  auto* hostComponent = AAX_CreateHostComponent<AAX_IACFComponentDescriptor>(
      mHost, AAXCompID_AAXComponentDescriptor, IID_IAAXComponentDescriptorV1);
  if (hostComponent == nullptr)
    return nullptr;
  // The wrapper takes over the host reference; the returned pointer lives as long as this
  // descriptor.
  mComponents.push_back(std::make_unique<AAX_VComponentDescriptor>(mHost, hostComponent));
  return mComponents.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
  if (component == nullptr)
    return AAX_ERROR_NULL_OBJECT;
  // The cast holds only for components made by NewComponentDescriptor.
  return mHostEffect->AddComponent(
      static_cast<AAX_VComponentDescriptor*>(component)->GetIUnknown());
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name)
{
  return mHostEffect->AddName(name);
}

AAX_Result AAX_VEffectDescriptor::AddCategory(std::uint32_t category)
{
  return mHostEffect->AddCategory(category);
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr(AAXCreateObjectProc proc, AAX_CProcPtrID kind)
{
  return mHostEffect->AddProcPtr(proc, kind);
}
