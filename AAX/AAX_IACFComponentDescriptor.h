#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_DescriptionTypes.h"
#include "AAX/ACFResults.h"

inline constexpr acfIID IID_IAAXComponentDescriptorV1{
    0x4A61C014, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 1, 4}};

// The host's record of one algorithm component: what each field of the render context holds,
// and the render callback.
class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddClock(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                 std::uint32_t channelMask) = 0;
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes,
                                    std::uint32_t options) = 0;
  virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t sizeBytes,
                                   AAX_EDataInPortType type) = 0;
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                               std::uint32_t meterCount) = 0;
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat,
                                      const char* name) = 0;
  // properties is the host's own property map object, handed back to it.
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, IACFUnknown* properties) = 0;

protected:
  ~AAX_IACFComponentDescriptor() = default;
};
