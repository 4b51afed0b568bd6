/*
 * Declares how the plug-in describes one algorithm component. Each Add call pairs a field index of
 * the render callback's data with what the host should supply there: audio, clock, MIDI, private
 * data, ports, meters or aux stems. AddProcessProc_Native binds the processing routine to a
 * property map from NewPropertyMap.
 */
#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_DescriptionTypes.h"
#include "AAX/AAX_IPropertyMap.h"

// One algorithm component, as the plug-in describes it.
class AAX_IComponentDescriptor
{
public:
  virtual ~AAX_IComponentDescriptor() = default;
  // Owned by this descriptor; null when the host gives none.
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddClock(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                 std::uint32_t channelMask) = 0;
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes,
                                    std::uint32_t options = 0) = 0;
  virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t sizeBytes,
                                   AAX_EDataInPortType type = AAX_eDataInPortType_Unbuffered) = 0;
  // meterIDs points to meterCount ids, all for the one field.
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                               std::uint32_t meterCount) = 0;
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat,
                                      const char* name) = 0;
  // The implementation casts properties to AAX_VPropertyMap, so only maps from NewPropertyMap, or
  // null, may be passed.
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) = 0;
};
