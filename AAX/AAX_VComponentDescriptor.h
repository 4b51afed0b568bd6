/*
 * Declares the wrapper that turns the plug-in's component calls into calls on the host's component
 * descriptor. It owns its one reference to the host object and the property maps it creates.
 * GetIUnknown lets an effect descriptor hand the host's object back to the host.
 */
#pragma once

#include <memory>
#include <vector>

#include "AAX/AAX_IACFComponentDescriptor.h"
#include "AAX/AAX_IComponentDescriptor.h"
#include "AAX/AAX_VPropertyMap.h"

// Forwards to the host's component descriptor; owns the property maps made through it.
class AAX_VComponentDescriptor final : public AAX_IComponentDescriptor
{
public:
  // Takes over the one reference to hostComponent; host is where new property maps come from.
  AAX_VComponentDescriptor(IACFUnknown* host, AAX_IACFComponentDescriptor* hostComponent);
  ~AAX_VComponentDescriptor() override;
  // Copies are deleted because two copies would each release the same host reference.
  AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
  AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddClock(AAX_CFieldIndex field) override;
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                         std::uint32_t channelMask) override;
  // The override has no default for options, so calls through this type must pass it; defaults
  // come from the static type.
  AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes,
                            std::uint32_t options) override;
  AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t sizeBytes,
                           AAX_EDataInPortType type) override;
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                       std::uint32_t meterCount) override;
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat,
                              const char* name) override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) override;

  // Adds no reference; the pointer is valid only while this descriptor lives.
  IACFUnknown* GetIUnknown() const { return mHostComponent; }

private:
  // Not owned and never released; it is only used to ask for new property maps.
  IACFUnknown* mHost;
  AAX_IACFComponentDescriptor* mHostComponent;
  // Held through unique_ptr so pointers already returned stay valid when the vector grows.
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
