#include "IPlug/AAX/IPlugAAX_RenderCallback.h"

#include <cstring>

#include "IPlug/AAX/IPlugAAX.h"
#include "IPlug/AAX/IPlugAAX_RenderInfo.h"

namespace iplug
{

namespace
{

// The stem's channels lead the host's array; the entries after them are null.
int ChannelCount(float* const* channels)
{
  int count = 0;
  while (channels != nullptr && count < kRenderChannelSlots && channels[count] != nullptr)
    ++count;
  return count;
}

} // namespace

void RenderCallback(void* const instancesBegin[], const void* instancesEnd)
{
  for (void* const* instance = instancesBegin; instance != instancesEnd; ++instance)
  {
    // Copied out: the host lays the context out as pointers, not as this structure.
    AAX_SIPlugRenderInfo info;
    std::memcpy(&info, *instance, sizeof info);
    if (info.mPrivateData == nullptr || info.mPrivateData->mEffect == nullptr ||
        info.mNumSamples == nullptr)
      continue;
    info.mPrivateData->mEffect->RenderInstance(info.mAudioInputs, info.mAudioOutputs,
                                               ChannelCount(info.mAudioInputs),
                                               ChannelCount(info.mAudioOutputs), *info.mNumSamples);
  }
}

} // namespace iplug
