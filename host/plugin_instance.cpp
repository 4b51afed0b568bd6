/*
 * Wraps one AAX effect instance for the host. The constructor picks the component matching the
 * channel count, creates the effect-parameters object through the effect's creation procedure, and
 * initialises it with a HostController. It then lays out the render context the component
 * declared. Render fills the audio slots, frame count and clock, then calls the component's render
 * callback. Parameter queries, automation and chunk access go straight to the effect's interface,
 * and every result passes through Check, which turns a failure into HostError. RealValue and
 * SetRealValue read or rewrite one value inside the chunk bytes.
 */
#include "host/plugin_instance.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "AAX/AAX_IAutomationDelegate.h"
#include "AAX/AAX_IController.h"
#include "AAX/AAX_IString.h"
#include "AAX/AAX_ResultNames.h"
#include "AAX/AAX_StemFormats.h"
#include "host/host_error.h"
#include "host/state_fields.h"

namespace jaskhost
{

namespace
{

// An AAX_IString backed by a std::string, so text the effect writes can be read back through
// `text`; Set stores a null pointer as empty text.
class HostString final : public AAX_IString
{
public:
  std::uint32_t Length() const override { return static_cast<std::uint32_t>(text.size()); }
  std::uint32_t MaxLength() const override { return 1024; }
  const char* Get() const override { return text.c_str(); }
  void Set(const char* newText) override { text = newText != nullptr ? newText : ""; }

  std::string text;
};

// Any result but AAX_SUCCESS becomes a HostError naming the call, the result's name when
// AAX_ResultName knows one (otherwise the word "code"), and the number, as in "Initialize failed
// with <name> (<number>)".
void Check(AAX_Result result, const std::string& what)
{
  if (result == AAX_SUCCESS)
    return;
  const char* name = AAX_ResultName(result);
  throw HostError(what + " failed with " + (name != nullptr ? name : "code") + " (" +
                  std::to_string(result) + ")");
}

} // namespace

// The host's services for one instance: the sample rate, and automation answered the way a
// host does, by handing a requested value straight back to the effect and keeping which
// parameters a gesture holds.
class HostController final : public AAX_IController, public AAX_IAutomationDelegate
{
public:
  explicit HostController(double sampleRate) : mSampleRate(static_cast<AAX_CSampleRate>(sampleRate))
  {
  }

  void Attach(AAX_IACFEffectParameters* effect) { mEffect = effect; }
  // Both bases derive from IACFUnknown, so a direct conversion would be ambiguous; going through
  // AAX_IController picks one identity and keeps it consistent with QueryInterface.
  IACFUnknown* Unknown() { return static_cast<AAX_IController*>(this); }

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override
  {
    if (out == nullptr)
      return ACF_E_INVALIDARG;
    *out = nullptr;
    // The unknown and controller IIDs give the controller face and the automation IID gives the
    // delegate face; any other IID leaves *out null.
    if (iid == IID_IACFUnknown || iid == IID_IAAXControllerV1)
      *out = static_cast<AAX_IController*>(this);
    else if (iid == IID_IAAXAutomationDelegateV1)
      *out = static_cast<AAX_IAutomationDelegate*>(this);
    else
      return ACF_E_NOINTERFACE;
    return ACF_OK;
  }
  // Owned by the instance, which outlives the effect's use of it.
  acfUInt32 AddRef() override { return 1; }
  acfUInt32 Release() override { return 1; }

  AAX_Result GetSampleRate(AAX_CSampleRate* rate) const override
  {
    if (rate == nullptr)
      return AAX_ERROR_NULL_OBJECT;
    *rate = mSampleRate;
    return AAX_SUCCESS;
  }

  AAX_Result PostTouchRequest(AAX_CParamID id) override
  {
    // Each touch appends its id, so two touches of one id need two releases; a null id is kept as
    // an empty string.
    mTouched.emplace_back(id != nullptr ? id : "");
    return AAX_SUCCESS;
  }
  AAX_Result PostReleaseRequest(AAX_CParamID id) override
  {
    // Only the first matching entry is removed, so one release undoes one touch; releasing an id
    // never touched changes nothing.
    const auto touch = std::find(mTouched.begin(), mTouched.end(), id != nullptr ? id : "");
    if (touch != mTouched.end())
      mTouched.erase(touch);
    return AAX_SUCCESS;
  }
  const std::vector<std::string>& Touched() const { return mTouched; }
  AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) override
  {
    // Before Attach there is no effect to hand the value back to, so the request fails as not
    // initialised.
    return mEffect != nullptr ? mEffect->UpdateParameterNormalizedValue(id, normalized,
                                                                        AAX_eUpdateSource_Parameter)
                              : AAX_ERROR_NOT_INITIALIZED;
  }
  // Current-value notices are accepted and dropped.
  AAX_Result PostCurrentValue(AAX_CParamID, double) override { return AAX_SUCCESS; }

private:
  AAX_CSampleRate mSampleRate;
  AAX_IACFEffectParameters* mEffect = nullptr;
  std::vector<std::string> mTouched;
};

PluginInstance::PluginInstance(const EffectRecord& effect, int channels, double sampleRate)
    : mChannels(channels), mController(std::make_unique<HostController>(sampleRate))
{
  const ComponentRecord* component = nullptr;
  // The last component whose input and output stems both carry `channels` channels wins; a missing
  // stem property reads as 0, which never matches a positive count.
  for (const ComponentRecord& candidate : effect.components)
    if (AAX_STEM_FORMAT_CHANNEL_COUNT(
            candidate.Property(AAX_eProperty_InputStemFormat).value_or(0)) == channels &&
        AAX_STEM_FORMAT_CHANNEL_COUNT(
            candidate.Property(AAX_eProperty_OutputStemFormat).value_or(0)) == channels)
      component = &candidate;
  if (component == nullptr || component->renderCallback == nullptr)
    throw HostError("the effect has no " + std::to_string(channels) + "-channel component");
  // Only as many channels as mInputSlots holds can be rendered; this check follows the component
  // search, so an unsupported count with no matching component reports the missing component
  // instead.
  if (channels < 1 || channels > static_cast<int>(mInputSlots.size()))
    throw HostError("cannot run " + std::to_string(channels) + " channels");
  mRenderCallback = component->renderCallback;

  AAXCreateObjectProc create = effect.CreationProc(kAAX_ProcPtrID_Create_EffectParameters);
  IACFUnknown* created = create != nullptr ? create() : nullptr;
  if (created == nullptr)
    throw HostError("the effect's creation procedure gave no object");
  void* parameters = nullptr;
  if (created->QueryInterface(IID_IAAXEffectParametersV4, &parameters) != ACF_OK ||
      parameters == nullptr)
    throw HostError("the created object has no effect-parameters interface");
  mEffect = static_cast<AAX_IACFEffectParameters*>(parameters);
  // Attached before Initialize so that set-value requests the effect makes while initialising
  // already reach it.
  mController->Attach(mEffect);
  // A half-built object gets no destructor call, so any failure from here on uninitialises and
  // releases the effect before the error travels on.
  try
  {
    Check(mEffect->Initialize(mController->Unknown()), "Initialize");
    std::int32_t count = 0;
    Check(mEffect->GetNumberOfParameters(&count), "GetNumberOfParameters");
    // Every host parameter but the master bypass stands for a plug-in parameter.
    mParameterCount = std::max(0, count - 1);
    BuildContext(*component);
  }
  catch (...)
  {
    mEffect->Uninitialize();
    mEffect->Release();
    throw;
  }
}

PluginInstance::~PluginInstance()
{
  // Same order as the constructor's failure path: Uninitialize first, then Release.
  mEffect->Uninitialize();
  mEffect->Release();
}

void PluginInstance::BuildContext(const ComponentRecord& component)
{
  // Slots point at members, so Render only updates those members and never rewrites the context
  // itself.
  for (const ContextField& field : component.fields)
  {
    // Indices must fall within mContext's 32 slots.
    if (field.index < 0 || field.index >= static_cast<AAX_CFieldIndex>(mContext.size()))
      throw HostError("context field " + std::to_string(field.index) +
                      " is outside the host's context");
    void*& slot = mContext[static_cast<std::size_t>(field.index)];
    switch (field.kind)
    {
      case ContextField::Kind::AudioIn: slot = mInputSlots.data(); break;
      case ContextField::Kind::AudioOut: slot = mOutputSlots.data(); break;
      case ContextField::Kind::BufferLength: slot = &mFrames; break;
      case ContextField::Kind::Clock: slot = &mClock; break;
      // No side-chain input is supplied, so that field stays null.
      case ContextField::Kind::SideChainIn: slot = nullptr; break;
      default:
      {
        // Private data, ports, nodes and meters each get a zeroed block of their own.
        const std::size_t bytes =
            std::max<std::size_t>(static_cast<std::size_t>(std::max(field.sizeBytes, 0)), 8) +
            sizeof(float) * field.meterIDs.size();
        // The array form of make_unique value-initialises, so the block starts zeroed; growing
        // mFieldBlocks moves only the pointers, so slot addresses already stored stay valid.
        mFieldBlocks.push_back(std::make_unique<std::uint64_t[]>((bytes + 7) / 8));
        slot = mFieldBlocks.back().get();
        // Only private data is handed to ResetFieldData, with its declared size, for the effect to
        // set up its own state.
        if (field.kind == ContextField::Kind::PrivateData)
          Check(mEffect->ResetFieldData(field.index, slot,
                                        static_cast<std::uint32_t>(field.sizeBytes)),
                "ResetFieldData(" + std::to_string(field.index) + ")");
        break;
      }
    }
  }
}

void PluginInstance::Render(const float* const* inputs, float* const* outputs, int frames)
{
  // Precondition: inputs and outputs each hold at least mChannels buffers of `frames` samples.
  for (int ch = 0; ch < mChannels; ++ch)
  {
    // The effect only reads its inputs; the context's type is the platform's.
    mInputSlots[static_cast<std::size_t>(ch)] = const_cast<float*>(inputs[ch]);
    mOutputSlots[static_cast<std::size_t>(ch)] = outputs[ch];
  }
  mFrames = frames;
  // The callback takes a range of context pointers; this one-element array renders exactly this
  // instance.
  void* const contexts[] = {mContext.data()};
  mRenderCallback(contexts, contexts + 1);
  // The clock advances after the call, so it holds the sample position of the next block's first
  // frame; after blocks of 512 and 256 it reads 768.
  mClock += frames;
}

std::vector<HostParameterInfo> PluginInstance::Parameters() const
{
  std::int32_t count = 0;
  Check(mEffect->GetNumberOfParameters(&count), "GetNumberOfParameters");
  // Fetched once, then each parameter's id is compared to it to mark the master bypass.
  const std::string bypassID = MasterBypassID();
  std::vector<HostParameterInfo> parameters;
  // Any failing query throws, so no partial list is ever returned.
  for (std::int32_t i = 0; i < count; ++i)
  {
    HostString id, name, value;
    Check(mEffect->GetParameterIDFromIndex(i, &id), "GetParameterIDFromIndex");
    HostParameterInfo info;
    info.id = id.text;
    Check(mEffect->GetParameterName(info.id.c_str(), &name), "GetParameterName");
    info.name = name.text;
    Check(mEffect->GetParameterDefaultNormalizedValue(info.id.c_str(), &info.normalizedDefault),
          "GetParameterDefaultNormalizedValue");
    Check(mEffect->GetParameterNormalizedValue(info.id.c_str(), &info.normalizedValue),
          "GetParameterNormalizedValue");
    Check(mEffect->GetParameterNumberOfSteps(info.id.c_str(), &info.steps),
          "GetParameterNumberOfSteps");
    Check(mEffect->GetParameterValueString(info.id.c_str(), &value, 0), "GetParameterValueString");
    info.valueText = value.text;
    info.masterBypass = info.id == bypassID;
    parameters.push_back(info);
  }
  return parameters;
}

std::vector<std::string> PluginInstance::TouchedParameters() const
{
  return mController->Touched();
}

std::string PluginInstance::MasterBypassID() const
{
  HostString id;
  Check(mEffect->GetMasterBypassParameter(&id), "GetMasterBypassParameter");
  return id.text;
}

std::string PluginInstance::ParameterName(int index) const
{
  HostString name;
  // Plug-in index i is asked for under id "i+1", e.g. index 0 under "1".
  Check(mEffect->GetParameterName(std::to_string(index + 1).c_str(), &name), "GetParameterName");
  return name.text;
}

int PluginInstance::ParameterIndex(const std::string& name) const
{
  auto same = [](const std::string& a, const std::string& b)
  {
    // Lengths must match, then each byte is compared through tolower (as unsigned char, which
    // tolower requires), so "Gain" matches "GAIN".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](unsigned char x, unsigned char y)
                                              { return std::tolower(x) == std::tolower(y); });
  };
  // Each step asks the effect for the name afresh; the first match wins.
  for (int i = 0; i < mParameterCount; ++i)
    if (same(ParameterName(i), name))
      return i;
  return -1;
}

void PluginInstance::Automate(const std::string& id, double normalized)
{
  Check(
      mEffect->UpdateParameterNormalizedValue(id.c_str(), normalized, AAX_eUpdateSource_Parameter),
      "UpdateParameterNormalizedValue(" + id + ")");
}

double PluginInstance::Normalized(const std::string& id) const
{
  double value = 0.0;
  Check(mEffect->GetParameterNormalizedValue(id.c_str(), &value),
        "GetParameterNormalizedValue(" + id + ")");
  return value;
}

void PluginInstance::SetMasterBypass(bool on)
{
  // On is normalised 1.0 and off 0.0.
  Automate(MasterBypassID(), on ? 1.0 : 0.0);
}

AAX_CTypeID PluginInstance::ChunkID() const
{
  AAX_CTypeID id = 0;
  // Only chunk index 0 is used, as the instance's one chunk.
  Check(mEffect->GetChunkIDFromIndex(0, &id), "GetChunkIDFromIndex");
  return id;
}

namespace
{

// Header and data in one block, aligned for the header's fields.
std::vector<std::uint64_t> ChunkRecord(std::size_t dataBytes)
{
  // Header plus data bytes, rounded up to whole 8-byte words, plus one more word, all zero.
  return std::vector<std::uint64_t>((sizeof(AAX_SPlugInChunkHeader) + dataBytes + 7) / 8 + 1, 0);
}

// A record that hands the data to the effect; empty data has no bytes to copy (and may have no
// address at all).
std::vector<std::uint64_t> ChunkRecordOf(AAX_CTypeID id, const std::vector<std::uint8_t>& data)
{
  std::vector<std::uint64_t> record = ChunkRecord(data.size());
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  // fSize counts the data bytes only, not the header.
  chunk->fSize = static_cast<std::int32_t>(data.size());
  chunk->fChunkID = id;
  if (!data.empty())
    std::memcpy(chunk->fData, data.data(), data.size());
  return record;
}

} // namespace

std::vector<std::uint8_t> PluginInstance::Chunk() const
{
  const AAX_CTypeID id = ChunkID();
  std::uint32_t size = 0;
  // The record is sized by what the effect reports, and the effect then fills it in place.
  Check(mEffect->GetChunkSize(id, &size), "GetChunkSize");
  std::vector<std::uint64_t> record = ChunkRecord(size);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  chunk->fSize = static_cast<std::int32_t>(size);
  chunk->fChunkID = id;
  Check(mEffect->GetChunk(id, chunk), "GetChunk");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk->fData);
  // fSize as the effect left it is clamped to 0..size, so -1 yields no bytes and size+5 yields
  // size bytes.
  return std::vector<std::uint8_t>(
      bytes, bytes + std::clamp<std::int32_t>(chunk->fSize, 0, static_cast<std::int32_t>(size)));
}

void PluginInstance::ApplyChunk(const std::vector<std::uint8_t>& data)
{
  const AAX_CTypeID id = ChunkID();
  std::vector<std::uint64_t> record = ChunkRecordOf(id, data);
  Check(mEffect->SetChunk(id, reinterpret_cast<AAX_SPlugInChunk*>(record.data())), "SetChunk");
}

bool PluginInstance::ChunkMatches(const std::vector<std::uint8_t>& data) const
{
  std::vector<std::uint64_t> record = ChunkRecordOf(ChunkID(), data);
  AAX_CBoolean equal = 0;
  // True only when the effect reports its active state equal to `data`.
  Check(mEffect->CompareActiveChunk(reinterpret_cast<AAX_SPlugInChunk*>(record.data()), &equal),
        "CompareActiveChunk");
  return equal != 0;
}

double PluginInstance::RealValue(int index) const
{
  // The whole chunk is fetched afresh on each call; the error names the parameter by its one-based
  // number.
  const std::optional<double> value = ReadValue(Chunk(), index);
  if (!value)
    throw HostError("the chunk holds no value for parameter " + std::to_string(index + 1));
  return *value;
}

void PluginInstance::SetRealValue(int index, double value)
{
  // Read, modify, apply: every other value in the chunk is written back as the effect gave it.
  std::vector<std::uint8_t> data = Chunk();
  if (!WriteValue(data, index, value))
    throw HostError("the chunk holds no value for parameter " + std::to_string(index + 1));
  ApplyChunk(data);
}

} // namespace jaskhost
