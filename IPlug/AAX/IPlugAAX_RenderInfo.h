#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX/AAX.h"
#include "IPlug/AAX/IPlugAAX_SetupInfo.h"

namespace iplug
{

class IPlugAAX;

// The per-instance record the host keeps in context field 23; the effect fills it through
// ResetFieldData with the instance the render callback drives.
struct AAX_SIPlugPrivateData
{
  IPlugAAX* mEffect;
};

// Entries of the audio input and output arrays: the stem's channels, then null up to this
// many, so the render callback can count them.
constexpr int kRenderChannelSlots = 2;

// One instance's render context as the host lays it out: one pointer per field, so a field's
// index is its offset in pointers.
struct AAX_SIPlugRenderInfo
{
  float** mAudioInputs;
  float** mAudioOutputs;
  std::int32_t* mNumSamples;
  AAX_CTimestamp* mClock;
  void* mInputNode;
  void* mOutputNode;
  void* mGlobalNode;
  void* mTransportNode;
  void* mAdditionalInputMIDINodes[kMaxAdditionalMIDINodes];
  AAX_SIPlugPrivateData* mPrivateData;
  float** mMeters;
  std::uint64_t* mCurrentStateNum;
  float** mSideChainInputs;
};

#define AAX_FIELD_INDEX(type, member)                                                              \
  static_cast<AAX_CFieldIndex>(offsetof(type, member) / sizeof(void*))

enum AAX_SIPlugField : AAX_CFieldIndex
{
  kFieldAudioInputs = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mAudioInputs),
  kFieldAudioOutputs = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mAudioOutputs),
  kFieldNumSamples = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mNumSamples),
  kFieldClock = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mClock),
  kFieldInputNode = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mInputNode),
  kFieldOutputNode = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mOutputNode),
  kFieldGlobalNode = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mGlobalNode),
  kFieldTransportNode = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mTransportNode),
  kFieldFirstAdditionalInputMIDINode =
      AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mAdditionalInputMIDINodes),
  kFieldPrivateData = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mPrivateData),
  kFieldMeters = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mMeters),
  kFieldCurrentStateNum = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mCurrentStateNum),
  kFieldSideChainInputs = AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mSideChainInputs),
  kNumRenderInfoFields = kFieldSideChainInputs + 1
};

static_assert(kFieldFirstAdditionalInputMIDINode == 8 && kFieldPrivateData == 23 &&
              kFieldMeters == 24 && kFieldCurrentStateNum == 25 && kFieldSideChainInputs == 26);
static_assert(sizeof(AAX_SIPlugRenderInfo) == kNumRenderInfoFields * sizeof(void*));
static_assert(sizeof(AAX_SIPlugPrivateData) == 8);

} // namespace iplug
