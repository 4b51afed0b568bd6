/*
 * Wraps the host's collection for the plug-in's description. NewDescriptor asks the host for an
 * effect descriptor per call and keeps the wrapper, so the returned pointer lives as long as the
 * collection. AddEffect unwraps that descriptor back to the host's object before forwarding.
 */
#include "AAX/AAX_VCollection.h"

#include "AAX/AAX_HostComponent.h"

// The host may supply no collection; the pointer then stays null and the forwarding calls return
// an error.
AAX_VCollection::AAX_VCollection(IACFUnknown* host)
    : mHost(host), mHostCollection(AAX_CreateHostComponent<AAX_IACFCollection>(
                       host, AAXCompID_AAXCollection, IID_IAAXCollectionV1))
{
}

AAX_VCollection::~AAX_VCollection()
{
  // Descriptors release their host objects before the collection releases its own.
  mDescriptors.clear();
  if (mHostCollection != nullptr)
    mHostCollection->Release();
}

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
  auto* hostEffect = AAX_CreateHostComponent<AAX_IACFEffectDescriptor>(
      mHost, AAXCompID_AAXEffectDescriptor, IID_IAAXEffectDescriptorV1);
  if (hostEffect == nullptr)
    return nullptr;
  mDescriptors.push_back(std::make_unique<AAX_VEffectDescriptor>(mHost, hostEffect));
  return mDescriptors.back().get();
}

AAX_Result AAX_VCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  if (mHostCollection == nullptr || descriptor == nullptr)
    return AAX_ERROR_NULL_OBJECT;
  // The cast holds only for descriptors made by NewDescriptor.
  return mHostCollection->AddEffect(effectID,
                                    static_cast<AAX_VEffectDescriptor*>(descriptor)->GetIUnknown());
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name)
{
  return mHostCollection != nullptr ? mHostCollection->SetManufacturerName(name)
                                    : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName(const char* name)
{
  return mHostCollection != nullptr ? mHostCollection->AddPackageName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(std::uint32_t version)
{
  return mHostCollection != nullptr ? mHostCollection->SetPackageVersion(version)
                                    : AAX_ERROR_NULL_OBJECT;
}
