/*
 * Describes the one effect to the host. Its names come from the line-feed-separated kEffectName,
 * and one component is added for each parsed channel configuration that has a native id. The two
 * creation procedures, instance and editor, are registered on the descriptor. Each configuration's
 * main input and output bus become stem formats in a SetupInfo, which DescribeComponent turns into
 * a component. The effect is added to the collection only when every step succeeded.
 */
#include "IPlug/AAX/IPlugAAX_Describe.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AAX/AAX_Assert.h"
#include "AAX/AAX_Init.h"
#include "AAX/AAX_StemFormats.h"
#include "IPlug/AAX/IPlugAAX_Create.h"
#include "IPlug/AAX/IPlugAAX_DescribeComponent.h"
#include "plugin/plugin_config.h"

namespace
{

constexpr std::uint32_t kCategory = 0;

} // namespace

std::int32_t StemFormatForBus(iplug::ERoute direction, int busIndex,
                              const iplug::AAXIOConfig& config)
{
  const iplug::IBusInfo* bus = config.GetBusInfo(direction, busIndex);
  // A missing bus counts as zero channels. Zero, 11 to 15, or more than 16 channels give
  // AAX_eStemFormat_None.
  switch (bus != nullptr ? bus->nChans : 0)
  {
    case 1: return AAX_eStemFormat_Mono;
    case 2: return AAX_eStemFormat_Stereo;
    case 3: return AAX_eStemFormat_LCR;
    case 4: return AAX_eStemFormat_Ambi_1_ACN;
    case 5: return AAX_eStemFormat_5_0;
    case 6: return AAX_eStemFormat_5_1;
    case 7: return AAX_eStemFormat_7_0_DTS;
    case 8: return AAX_eStemFormat_7_1_DTS;
    case 9: return AAX_eStemFormat_7_0_2;
    case 10: return AAX_eStemFormat_7_1_2;
    case 16: return AAX_eStemFormat_Ambi_3_ACN;
    default: return AAX_eStemFormat_None;
  }
}

void FillSetupInfo(const iplug::AAXIOConfig& config, AAX_CTypeID nativeID, AAX_CTypeID audioSuiteID,
                   iplug::SetupInfo& setupInfo)
{
  setupInfo.mInputStemFormat = StemFormatForBus(iplug::kInput, 0, config);
  setupInfo.mOutputStemFormat = StemFormatForBus(iplug::kOutput, 0, config);
  // The main output bus is not an aux stem, so a single output bus gives 0.
  setupInfo.mNumAuxOutputStems = config.NBuses(iplug::kOutput) - 1;
  setupInfo.mManufacturerID = kMakerId;
  setupInfo.mProductID = kUniqueId;
  setupInfo.mPluginID = nativeID;
  setupInfo.mAudioSuiteID = audioSuiteID;
  setupInfo.mCanBypass = true;
  setupInfo.mNeedsInputMIDI = false;
  setupInfo.mInputMIDINodeName = kMidiNodeName;
  setupInfo.mInputMIDIChannelMask = 1;
  setupInfo.mNeedsOutputMIDI = false;
  setupInfo.mOutputMIDINodeName = kMidiNodeName;
  setupInfo.mOutputMIDIChannelMask = 1;
  setupInfo.mNeedsTransport = true;
  setupInfo.mLatency = kLatencySamples;
}

AAX_Result DescribeEffectNames(AAX_IEffectDescriptor* effectDescriptor, AAX_ICollection* collection,
                               const char* nameText)
{
  AAX_Result err = AAX_SUCCESS;
  const char* start = nameText;
  for (;;)
  {
    // "A\nB" gives the names A and B, "A\n" stops after A, and "A\n\nB" never reaches B.
    const char* lineFeed = std::strchr(start, '\n');
    const std::string name(start, lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - start)
                                                      : std::strlen(start));
    if (name.empty())
      break;
    err |= effectDescriptor->AddName(name.c_str());
    collection->AddPackageName(name.c_str());
    if (lineFeed == nullptr)
      break;
    start = lineFeed + 1;
  }
  return err;
}

AAX_Result DescribeEffects(AAX_ICollection* collection)
{
  AAX_IEffectDescriptor* effectDescriptor = collection->NewDescriptor();
  if (effectDescriptor == nullptr)
    return AAX_ERROR_NULL_OBJECT;

  AAX_Result err = DescribeEffectNames(effectDescriptor, collection, kEffectName);
  err |= effectDescriptor->AddCategory(kCategory);

  std::vector<std::unique_ptr<iplug::AAXIOConfig>> configs;
  int maxInChannels = 0, maxOutChannels = 0, maxInBuses = 0, maxOutBuses = 0;
  const int configCount = iplug::ParseIOConfigText(kChannelIO, configs, maxInChannels,
                                                   maxOutChannels, maxInBuses, maxOutBuses);

  // Configurations beyond the number of native ids are not described.
  for (int i = 0; i < configCount && i < static_cast<int>(std::size(kNativeIDs)); ++i)
  {
    iplug::SetupInfo setupInfo;
    FillSetupInfo(*configs[static_cast<std::size_t>(i)], kNativeIDs[i], kAudioSuiteIDs[i],
                  setupInfo);
    err |= iplug::DescribeComponent(effectDescriptor, setupInfo);
    // The assert checks the accumulated result, so a failure in any earlier step trips it here
    // too.
    AAX_ASSERT(err == AAX_SUCCESS);
  }

  err |= effectDescriptor->AddProcPtr(iplug::CreateEffectParameters,
                                      kAAX_ProcPtrID_Create_EffectParameters);
  err |= effectDescriptor->AddProcPtr(iplug::CreateEffectGUI, kAAX_ProcPtrID_Create_EffectGUI);

  AAX_ASSERT(err == AAX_SUCCESS);
  // The manufacturer name and package version below are set even when the effect is not added.
  if (err == AAX_SUCCESS)
  {
    err = collection->AddEffect(kEffectID, effectDescriptor);
    AAX_ASSERT(err == AAX_SUCCESS);
  }

  collection->SetManufacturerName(kMakerName);
  collection->SetPackageVersion(static_cast<std::uint32_t>(kVersionCode));
  return err;
}
