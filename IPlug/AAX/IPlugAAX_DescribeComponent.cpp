/*
 * Builds one component descriptor from a SetupInfo. Its fields are filled at the fixed indices the
 * render callback uses, with placeholders where a feature is off. The property map goes with the
 * native render callback. Every descriptor call is assigned to an AAX_CheckedResult, which throws
 * on failure, so DescribeComponent either returns AAX_SUCCESS or throws. A null descriptor or
 * property map is thrown as AAX_ERROR_NULL_OBJECT.
 */
#include "IPlug/AAX/IPlugAAX_DescribeComponent.h"

#include <algorithm>

#include "AAX/AAX_Assert.h"
#include "AAX/AAX_CheckedResult.h"
#include "IPlug/AAX/IPlugAAX_RenderCallback.h"
#include "IPlug/AAX/IPlugAAX_RenderInfo.h"

namespace iplug
{

namespace
{

// A field the render callback never reads still needs a slot of its own in the context.
constexpr std::int32_t kUnusedFieldBytes = 4;

AAX_Result AddNodeOrPlaceholder(AAX_IComponentDescriptor& component, AAX_CFieldIndex field,
                                bool wanted, AAX_EMIDINodeType type, const char* name,
                                std::uint32_t mask)
{
  // Either way the field index is taken, so the context keeps the same layout whichever MIDI nodes
  // are used.
  if (wanted)
    return component.AddMIDINode(field, type, name, mask);
  return component.AddPrivateData(field, kUnusedFieldBytes);
}

void FillProperties(AAX_IPropertyMap& properties, const SetupInfo& setupInfo)
{
  // Each assignment to err is checked, and a failing result is thrown, not returned.
  AAX_CheckedResult err;
  err = properties.AddProperty(AAX_eProperty_LatencyContribution, setupInfo.mLatency);
  err = properties.AddProperty(AAX_eProperty_InputStemFormat, setupInfo.mInputStemFormat);
  err = properties.AddProperty(AAX_eProperty_OutputStemFormat, setupInfo.mOutputStemFormat);
  err = properties.AddProperty(AAX_eProperty_CanBypass, setupInfo.mCanBypass ? 1 : 0);
  err = properties.AddProperty(AAX_eProperty_Constraint_Location,
                               AAX_eConstraintLocationMask_DataModel);
  if (setupInfo.mNeedsTransport)
    err = properties.AddProperty(AAX_eProperty_UsesTransport, 1);
  // Four-character codes travel as their 32-bit pattern.
  err = properties.AddProperty(AAX_eProperty_ManufacturerID,
                               static_cast<AAX_CPropertyValue>(setupInfo.mManufacturerID));
  err = properties.AddProperty(AAX_eProperty_ProductID,
                               static_cast<AAX_CPropertyValue>(setupInfo.mProductID));
  err = properties.AddProperty(AAX_eProperty_PlugInID_Native,
                               static_cast<AAX_CPropertyValue>(setupInfo.mPluginID));
  // The AudioSuite id is only announced when it is not the "none" code.
  if (setupInfo.mAudioSuiteID != AAX_FourCC("none"))
    err = properties.AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                 static_cast<AAX_CPropertyValue>(setupInfo.mAudioSuiteID));
  if (setupInfo.mUseHostGeneratedGUI)
    err = properties.AddProperty(AAX_eProperty_UsesClientGUI, 1);

  // Hybrid formats are given as a pair or not at all; when only one is set, neither is added.
  AAX_ASSERT((setupInfo.mHybridInputStemFormat == AAX_eStemFormat_None) ==
             (setupInfo.mHybridOutputStemFormat == AAX_eStemFormat_None));
  if (setupInfo.mHybridInputStemFormat != AAX_eStemFormat_None &&
      setupInfo.mHybridOutputStemFormat != AAX_eStemFormat_None)
  {
    err = properties.AddProperty(AAX_eProperty_HybridInputStemFormat,
                                 setupInfo.mHybridInputStemFormat);
    err = properties.AddProperty(AAX_eProperty_HybridOutputStemFormat,
                                 setupInfo.mHybridOutputStemFormat);
  }
  if (setupInfo.mWantsSideChain)
    err = properties.AddProperty(AAX_eProperty_SupportsSideChainInput, 1);
  // The multi-mono constraint is added only to refuse multi-mono, never to allow it.
  if (!setupInfo.mMultiMonoSupport)
    err = properties.AddProperty(AAX_eProperty_Constraint_MultiMonoSupport, 0);
}

} // namespace

AAX_Result DescribeComponent(AAX_IEffectDescriptor* effectDescriptor, const SetupInfo& setupInfo)
{
  AAX_IComponentDescriptor* component = effectDescriptor->NewComponentDescriptor();
  if (component == nullptr)
    throw AAX::Exception::ResultError(AAX_ERROR_NULL_OBJECT);

  AAX_CheckedResult err;
  err = AddNodeOrPlaceholder(*component, kFieldGlobalNode, setupInfo.mNeedsGlobalMIDI,
                             AAX_eMIDINodeType_Global, setupInfo.mGlobalMIDINodeName,
                             setupInfo.mGlobalMIDIEventMask);
  err = AddNodeOrPlaceholder(*component, kFieldInputNode, setupInfo.mNeedsInputMIDI,
                             AAX_eMIDINodeType_LocalInput, setupInfo.mInputMIDINodeName,
                             setupInfo.mInputMIDIChannelMask);
  err = AddNodeOrPlaceholder(*component, kFieldOutputNode, setupInfo.mNeedsOutputMIDI,
                             AAX_eMIDINodeType_LocalOutput, setupInfo.mOutputMIDINodeName,
                             setupInfo.mOutputMIDIChannelMask);
  err = AddNodeOrPlaceholder(*component, kFieldTransportNode, setupInfo.mNeedsTransport,
                             AAX_eMIDINodeType_Transport, "Transport", 0xffff);

  AAX_ASSERT(setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes);
  // Every one of the kMaxAdditionalMIDINodes slots is filled: the first
  // mNumAdditionalInputMIDINodes as input nodes sharing the main input's name and mask, the rest
  // as placeholders.
  for (int i = 0; i < kMaxAdditionalMIDINodes; ++i)
    err = AddNodeOrPlaceholder(*component, kFieldFirstAdditionalInputMIDINode + i,
                               i < setupInfo.mNumAdditionalInputMIDINodes,
                               AAX_eMIDINodeType_LocalInput, setupInfo.mInputMIDINodeName,
                               setupInfo.mInputMIDIChannelMask);

  err = component->AddAudioIn(kFieldAudioInputs);
  err = component->AddAudioOut(kFieldAudioOutputs);
  err = component->AddAudioBufferLength(kFieldNumSamples);
  err = component->AddClock(kFieldClock);

  // Without meters, the field is still taken by a placeholder.
  if (setupInfo.mNumMeters >= 1)
    err = component->AddMeters(kFieldMeters, setupInfo.mMeterIDs,
                               static_cast<std::uint32_t>(setupInfo.mNumMeters));
  else
    err = component->AddPrivateData(kFieldMeters, kUnusedFieldBytes);
  if (setupInfo.mWantsSideChain)
    err = component->AddSideChainIn(kFieldSideChainInputs);
  AAX_ASSERT(setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems);
  // The count is capped at kMaxAuxOutputStems, and a negative count adds no stems; each stem is
  // attached to the audio-output field.
  for (int i = 0; i < std::min<int>(setupInfo.mNumAuxOutputStems, kMaxAuxOutputStems); ++i)
    err = component->AddAuxOutputStem(kFieldAudioOutputs, setupInfo.mAuxOutputStemFormats[i],
                                      setupInfo.mAuxOutputStemNames[i]);

  // Sized for the struct that ResetFieldData fills with the instance pointer.
  err = component->AddPrivateData(kFieldPrivateData, sizeof(AAX_SIPlugPrivateData));
  // A 64-bit incremental port for the state-change count.
  err = component->AddDataInPort(kFieldCurrentStateNum, sizeof(std::uint64_t),
                                 AAX_eDataInPortType_Incremental);

  AAX_IPropertyMap* properties = component->NewPropertyMap();
  if (properties == nullptr)
    throw AAX::Exception::ResultError(AAX_ERROR_NULL_OBJECT);
  // The properties are filled before the process procedure is given them.
  FillProperties(*properties, setupInfo);

  err = component->AddProcessProc_Native(RenderCallback, properties);
  err = effectDescriptor->AddComponent(component);
  return AAX_SUCCESS;
}

} // namespace iplug
