#pragma once

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AAX/AAX_IACFEffectParameters.h"
#include "AAX/AAX_IAutomationDelegate.h"
#include "AAX/AAX_IController.h"

// A small AAX host for tests: the host services of one instance and the chunk records as a host
// allocates them.
namespace test_host
{

struct AutomationEvent
{
  enum Kind
  {
    Touch,
    Release,
    SetValue,
    CurrentValue
  } kind;
  std::string id;
  double value;
};

// Answers as controller and as automation delegate, records every automation call, and can
// answer a set-value request the way a host does, by updating the effect.
class TestController final : public AAX_IController, public AAX_IAutomationDelegate
{
public:
  explicit TestController(float sampleRate, bool withAutomation = true)
      : sampleRate(sampleRate), withAutomation(withAutomation)
  {
  }

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override
  {
    *out = nullptr;
    if (iid == IID_IAAXControllerV1)
      *out = static_cast<AAX_IController*>(this);
    else if (iid == IID_IAAXAutomationDelegateV1 && withAutomation)
      *out = static_cast<AAX_IAutomationDelegate*>(this);
    else if (iid == IID_IACFUnknown)
      *out = static_cast<AAX_IController*>(this);
    if (!*out)
      return ACF_E_NOINTERFACE;
    AddRef();
    return ACF_OK;
  }
  // What the host hands the effect's Initialize.
  IACFUnknown* Unknown() { return static_cast<AAX_IController*>(this); }

  acfUInt32 AddRef() override { return ++references; }
  acfUInt32 Release() override { return --references; }

  AAX_Result GetSampleRate(AAX_CSampleRate* oSampleRate) const override
  {
    *oSampleRate = sampleRate;
    return AAX_SUCCESS;
  }

  AAX_Result PostTouchRequest(AAX_CParamID id) override
  {
    return Record(AutomationEvent::Touch, id, 0.0);
  }
  AAX_Result PostReleaseRequest(AAX_CParamID id) override
  {
    return Record(AutomationEvent::Release, id, 0.0);
  }
  AAX_Result PostCurrentValue(AAX_CParamID id, double value) override
  {
    return Record(AutomationEvent::CurrentValue, id, value);
  }
  AAX_Result PostSetValueRequest(AAX_CParamID id, double value) override
  {
    Record(AutomationEvent::SetValue, id, value);
    if (echoTarget)
      echoTarget->UpdateParameterNormalizedValue(id, value, AAX_eUpdateSource_Parameter);
    return AAX_SUCCESS;
  }

  std::vector<AutomationEvent> Events() const
  {
    const std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
  void ClearEvents()
  {
    const std::lock_guard<std::mutex> lock(mutex);
    events.clear();
  }
  int References() const { return references.load(); }

  // When set, a set-value request comes back as the host's update of that parameter.
  AAX_IACFEffectParameters* echoTarget = nullptr;

private:
  AAX_Result Record(AutomationEvent::Kind kind, AAX_CParamID id, double value)
  {
    const std::lock_guard<std::mutex> lock(mutex);
    events.push_back({kind, id ? id : "", value});
    return AAX_SUCCESS;
  }

  float sampleRate;
  bool withAutomation;
  std::atomic<int> references{0};
  mutable std::mutex mutex;
  std::vector<AutomationEvent> events;
};

struct FreeChunk
{
  void operator()(AAX_SPlugInChunk* chunk) const { std::free(chunk); }
};
using ChunkRecord = std::unique_ptr<AAX_SPlugInChunk, FreeChunk>;

// Exactly the header and dataSize bytes, as a host allocates it, so that the sanitizers see any
// access beyond.
inline ChunkRecord AllocateChunk(std::size_t dataSize)
{
  const std::size_t size = sizeof(AAX_SPlugInChunkHeader) + dataSize;
  auto* chunk = static_cast<AAX_SPlugInChunk*>(std::calloc(1, size));
  return ChunkRecord(chunk);
}

inline ChunkRecord MakeChunk(AAX_CTypeID chunkID, const std::vector<std::uint8_t>& data)
{
  ChunkRecord chunk = AllocateChunk(data.size());
  chunk->fSize = static_cast<std::int32_t>(data.size());
  chunk->fChunkID = chunkID;
  if (!data.empty())
    std::memcpy(chunk->fData, data.data(), data.size());
  return chunk;
}

// The chunk the effect gives for chunkID, through GetChunkSize and GetChunk.
inline std::vector<std::uint8_t> ReadChunk(const AAX_IACFEffectParameters& effect,
                                           AAX_CTypeID chunkID)
{
  std::uint32_t size = 0;
  if (effect.GetChunkSize(chunkID, &size) != AAX_SUCCESS)
    return {};
  ChunkRecord chunk = AllocateChunk(size);
  if (effect.GetChunk(chunkID, chunk.get()) != AAX_SUCCESS)
    return {};
  const auto* first = reinterpret_cast<const std::uint8_t*>(chunk->fData);
  return std::vector<std::uint8_t>(first, first + chunk->fSize);
}

} // namespace test_host
