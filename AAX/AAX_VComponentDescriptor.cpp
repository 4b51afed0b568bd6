/*
 * Wraps one host component descriptor. Each Add call forwards to the host unchanged and returns
 * its result. NewPropertyMap asks the host for a fresh map on each call and keeps the wrapper, so
 * the returned pointer stays valid until this descriptor is destroyed. AddProcessProc_Native
 * unwraps such a map back to the host's object, because the host only understands its own maps.
 */
#include "AAX/AAX_VComponentDescriptor.h"

#include "AAX/AAX_HostComponent.h"

AAX_VComponentDescriptor::AAX_VComponentDescriptor(IACFUnknown* host,
                                                   AAX_IACFComponentDescriptor* hostComponent)
    : mHost(host), mHostComponent(hostComponent)
{
}

AAX_VComponentDescriptor::~AAX_VComponentDescriptor()
{
  // Maps release their host objects before the component releases its own.
  mPropertyMaps.clear();
  // No null check: the owner only builds this with a host component it has already checked.
  mHostComponent->Release();
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
  auto* hostMap = AAX_CreateHostComponent<AAX_IACFPropertyMap>(mHost, AAXCompID_AAXPropertyMap,
                                                               IID_IAAXPropertyMapV1);
  // A failed host request leaves nothing stored and returns null to the caller.
  if (hostMap == nullptr)
    return nullptr;
  mPropertyMaps.push_back(std::make_unique<AAX_VPropertyMap>(hostMap));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex field)
{
  return mHostComponent->AddAudioIn(field);
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
  return mHostComponent->AddAudioOut(field);
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
  return mHostComponent->AddAudioBufferLength(field);
}

AAX_Result AAX_VComponentDescriptor::AddClock(AAX_CFieldIndex field)
{
  return mHostComponent->AddClock(field);
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn(AAX_CFieldIndex field)
{
  return mHostComponent->AddSideChainIn(field);
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type,
                                                 const char* name, std::uint32_t channelMask)
{
  return mHostComponent->AddMIDINode(field, type, name, channelMask);
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes,
                                                    std::uint32_t options)
{
  return mHostComponent->AddPrivateData(field, sizeBytes, options);
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort(AAX_CFieldIndex field, std::uint32_t sizeBytes,
                                                   AAX_EDataInPortType type)
{
  return mHostComponent->AddDataInPort(field, sizeBytes, type);
}

AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                                               std::uint32_t meterCount)
{
  return mHostComponent->AddMeters(field, meterIDs, meterCount);
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex field,
                                                      std::int32_t stemFormat, const char* name)
{
  return mHostComponent->AddAuxOutputStem(field, stemFormat, name);
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc,
                                                           AAX_IPropertyMap* properties)
{
  // Only maps made through a descriptor of this Library can reach here.
  auto* map = static_cast<AAX_VPropertyMap*>(properties);
  // A null map stays null, so the process routine can be added without properties.
  return mHostComponent->AddProcessProc_Native(proc, map != nullptr ? map->GetIUnknown() : nullptr);
}
