/*
 * Binds a plug-in instance to the host. The constructor gives each parameter a string id, and
 * EffectInit registers the matching host parameters plus a master bypass. Host changes then flow
 * in through UpdateParameterNormalizedValue, and UI changes go out through the Inform/Begin/End
 * calls. State travels as one chunk keyed by the plug-in's unique id: GetChunkSize and GetChunk
 * write it, SetChunk reads it and reports the values back. RenderInstance runs each audio block
 * through the 64-bit buffers, unless the bypass is on.
 */
#include "IPlug/AAX/IPlugAAX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "AAX/AAX_CatchAll.h"

namespace iplug
{

namespace
{

// The step count given to the host for every registered parameter.
constexpr std::int32_t kHostParameterSteps = 128;

std::string FormatNumber(const char* format, double value)
{
  char text[64];
  // snprintf truncates anything past 63 characters and always terminates the text.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string WithLabel(std::string text, const char* label)
{
  // A null or empty label leaves the text as it is; "0.50" with "dB" becomes "0.50 dB".
  if (label && label[0] != '\0')
  {
    text += ' ';
    text += label;
  }
  return text;
}

// What the host shows: two decimals for a continuous parameter, a whole number otherwise.
AAX_CParameter::ValueToString HostDisplay(const IParam& param)
{
  // The lambdas hold the IParam by reference, so it must outlive the host parameter built around
  // them.
  if (param.Type() == IParam::kTypeDouble)
    return [&param](double normalized)
    { return WithLabel(FormatNumber("%.2f", param.FromNormalized(normalized)), param.GetLabel()); };
  return [&param](double normalized)
  { return WithLabel(FormatNumber("%.0f", param.FromNormalized(normalized)), param.GetLabel()); };
}

} // namespace

IPlugAAX::IPlugAAX(const InstanceInfo&, const PluginConfigRecord& config)
    : IPlugAPIBase(config), IPlugProcessor(config)
{
  paramIDs.reserve(static_cast<std::size_t>(NParams()));
  // Index 0 gets the id "1", so ParamIndexFromID("1") returns 0.
  for (int i = 0; i < NParams(); ++i)
    paramIDs.push_back(std::to_string(i + 1));
}

IPlugAAX::~IPlugAAX() = default;

void IPlugAAX::RegisterHostParameters()
{
  // Only the pointers are dropped here; the parameter manager owns the parameter objects.
  hostParams.clear();
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam& param = *ParamAt(i);
    const AAX_EParameterType type = param.Type() == IParam::kTypeDouble
                                        ? AAX_eParameterType_Continuous
                                        : AAX_eParameterType_Discrete;
    auto hostParam = std::make_unique<AAX_CParameter>(
        paramIDs[static_cast<std::size_t>(i)], param.GetName(),
        param.ToNormalized(param.GetDefault()), kHostParameterSteps, type, param.GetCanAutomate(),
        HostDisplay(param));
    // The default is given in normalised form, and the host parameter then starts at the plug-in's
    // current value.
    hostParam->UpdateNormalizedValue(param.GetNormalized());
    hostParams.push_back(mParameterManager.AddParameter(std::move(hostParam)));
  }
  // The bypass is registered last and lives only on the host side. It has two steps and reads "On"
  // from 0.5 upwards.
  masterBypass = mParameterManager.AddParameter(std::make_unique<AAX_CParameter>(
      cDefaultMasterBypassID, "Master Bypass", 0.0, 2, AAX_eParameterType_Discrete, true,
      [](double normalized) { return std::string(normalized >= 0.5 ? "On" : "Off"); }));
}

AAX_Result IPlugAAX::EffectInit()
{
  // The guard keeps a second EffectInit from registering every parameter twice.
  if (mParameterManager.NumParameters() == 0)
    RegisterHostParameters();
  AAX_CSampleRate rate = 0.0f;
  const AAX_Result result = Controller()->GetSampleRate(&rate);
  if (result != AAX_SUCCESS)
    return result;
  // A rate of zero keeps whatever sample rate the processor already has.
  if (rate > 0.0f)
    SetSampleRate(rate);
  OnProcessorReset();
  return AAX_SUCCESS;
}

bool IPlugAAX::IsMasterBypassed() const
{
  // Before registration there is no bypass parameter, so it counts as off.
  return masterBypass && masterBypass->GetNormalizedValue() >= 0.5;
}

void IPlugAAX::RenderInstance(const float* const* inputs, float* const* outputs,
                              int numInputChannels, int numOutputChannels, int frames)
{
  if (frames < 0 || !outputs)
    return;
  if (IsMasterBypassed())
  {
    // Left alone entirely, so the processor's state stays as it was; no buffers are needed.
    for (int ch = 0; ch < numOutputChannels; ++ch)
    {
      float* destination = outputs[ch];
      // An input channel beyond those supplied, or any channel when inputs is null, becomes
      // silence.
      const float* source = (inputs && ch < numInputChannels) ? inputs[ch] : nullptr;
      if (!destination)
        continue;
      if (source)
        std::copy(source, source + frames, destination);
      else
        std::fill(destination, destination + frames, 0.0f);
    }
    return;
  }
  // Only a block longer than any before allocates on this thread: the buffers grow, and the
  // reset that follows may allocate as well (Jask's reallocates both pre-delay buffers).
  if (EnsureBlockSize(frames))
    OnProcessorReset();
  // Inputs are converted before the block is processed and outputs after it, each over the same
  // frame count.
  ConvertInputs(inputs, numInputChannels, frames);
  DispatchAudioBlock(frames);
  ConvertOutputs(outputs, numOutputChannels, frames);
}

const char* IPlugAAX::ParamID(int paramIdx) const
{
  if (paramIdx < 0 || paramIdx >= static_cast<int>(paramIDs.size()))
    return nullptr;
  return paramIDs[static_cast<std::size_t>(paramIdx)].c_str();
}

int IPlugAAX::ParamIndexFromID(AAX_CParamID identifier) const
{
  if (!identifier)
    return -1;
  // The ids are compared as strings. The bypass id is not in paramIDs, so it gives -1.
  for (std::size_t i = 0; i < paramIDs.size(); ++i)
    if (paramIDs[i] == identifier)
      return static_cast<int>(i);
  return -1;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID iParameterID, double iValue,
                                                    AAX_EUpdateSource iSource)
{
  // The base stores the value first. Only a successful update of a plug-in parameter is passed on,
  // so the bypass never reaches ApplyHostParameterChange.
  const AAX_Result result =
      AAX_CIPlugParameters::UpdateParameterNormalizedValue(iParameterID, iValue, iSource);
  const int paramIdx = ParamIndexFromID(iParameterID);
  if (result == AAX_SUCCESS && paramIdx >= 0)
    ApplyHostParameterChange(paramIdx, iValue);
  return result;
}

AAX_Result IPlugAAX::ResetFieldData(AAX_CFieldIndex iFieldIndex, void* oData,
                                    std::uint32_t iDataSize) const
{
  if (iFieldIndex != kAAX_IPlugPrivateDataField)
    return AAX_CIPlugParameters::ResetFieldData(iFieldIndex, oData, iDataSize);
  if (!oData)
    return AAX_ERROR_NULL_OBJECT;
  if (iDataSize < sizeof(AAX_SIPlugPrivateData))
    return AAX_ERROR_INVALID_ARGUMENT;
  // The whole block is zeroed, however large, and then holds this instance for the render callback
  // to find.
  std::memset(oData, 0, iDataSize);
  static_cast<AAX_SIPlugPrivateData*>(oData)->mEffect = const_cast<IPlugAAX*>(this);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(std::int32_t iIndex, AAX_CTypeID* oChunkID) const
{
  if (!oChunkID)
    return AAX_ERROR_NULL_OBJECT;
  // Index 0 is the only chunk.
  if (iIndex != 0)
  {
    *oChunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *oChunkID = static_cast<AAX_CTypeID>(GetUniqueID());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID iChunkID, std::uint32_t* oSize) const
{
  return AAX_CatchAll(
      [&]() -> AAX_Result
      {
        if (!oSize)
          return AAX_ERROR_NULL_OBJECT;
        *oSize = 0;
        // When WriteState fails, the size stays 0 and the call still succeeds.
        if (iChunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
          return AAX_ERROR_INVALID_CHUNK_ID;
        StateChunk chunk;
        if (WriteState(chunk))
          *oSize = static_cast<std::uint32_t>(chunk.Size());
        return AAX_SUCCESS;
      });
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const
{
  return AAX_CatchAll(
      [&]() -> AAX_Result
      {
        if (!oChunk)
          return AAX_ERROR_NULL_OBJECT;
        if (iChunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
          return AAX_ERROR_INVALID_CHUNK_ID;
        StateChunk chunk;
        // On failure fSize is not touched.
        if (WriteState(chunk))
        {
          oChunk->fSize = chunk.Size();
          if (chunk.Size() > 0)
            std::memcpy(oChunk->fData, chunk.GetData(), static_cast<std::size_t>(chunk.Size()));
        }
        return AAX_SUCCESS;
      });
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk)
{
  return AAX_CatchAll(
      [&]() -> AAX_Result
      {
        if (!iChunk)
          return AAX_ERROR_NULL_OBJECT;
        if (iChunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
          return AAX_ERROR_INVALID_CHUNK_ID;
        // A negative size is read as an empty chunk.
        const StateChunk chunk(iChunk->fData, std::max(iChunk->fSize, 0));
        ReadState(chunk, 0);
        // After the read, the host is told the new values first; OnRestoreState and
        // CountStateChange follow.
        ReportParamsToHost();
        OnRestoreState();
        CountStateChange();
        return AAX_SUCCESS;
      });
}

void IPlugAAX::ReportParamsToHost()
{
  // Only reported: applying the normalised positions again would move the values (1 ms of a
  // power-curve parameter comes back as 0.9999999999999998).
  for (std::size_t i = 0; i < hostParams.size(); ++i)
  {
    const double normalized = ParamAt(static_cast<int>(i))->GetNormalized();
    hostParams[i]->UpdateNormalizedValue(normalized);
    // Without an automation delegate, only the host parameter objects are updated.
    if (AutomationDelegate())
      AutomationDelegate()->PostCurrentValue(hostParams[i]->Identifier(), normalized);
  }
}

AAX_Result IPlugAAX::CompareActiveChunk(const AAX_SPlugInChunk* iChunkP,
                                        AAX_CBoolean* oIsEqual) const
{
  if (!iChunkP || !oIsEqual)
    return AAX_ERROR_NULL_OBJECT;
  // Not ours to judge: a chunk of another kind counts as matching.
  if (iChunkP->fChunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
  {
    *oIsEqual = 1;
    return AAX_SUCCESS;
  }
  // Only the parameter values are compared with the chunk's bytes.
  const auto* data = reinterpret_cast<const std::uint8_t*>(iChunkP->fData);
  const std::span<const std::uint8_t> bytes(data,
                                            static_cast<std::size_t>(std::max(iChunkP->fSize, 0)));
  *oIsEqual = ParamsMatchChunk(bytes, 0) ? 1 : 0;
  return AAX_SUCCESS;
}

void IPlugAAX::InformHostOfParameterChange(int paramIdx, double normalizedValue)
{
  // An index outside the host parameters, or a NaN value, is dropped; 1.2 is clamped to 1.0.
  if (paramIdx < 0 || paramIdx >= static_cast<int>(hostParams.size()) ||
      std::isnan(normalizedValue))
    return;
  normalizedValue = std::clamp(normalizedValue, 0.0, 1.0);
  // With a delegate, the host is asked to set the value. Without one, only the host-side parameter
  // object changes.
  if (AutomationDelegate())
    AutomationDelegate()->PostSetValueRequest(ParamID(paramIdx), normalizedValue);
  else
    hostParams[static_cast<std::size_t>(paramIdx)]->UpdateNormalizedValue(normalizedValue);
}

void IPlugAAX::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  // Touch and release bracket a UI gesture; an index without an id posts nothing.
  if (AutomationDelegate() && ParamID(paramIdx))
    AutomationDelegate()->PostTouchRequest(ParamID(paramIdx));
}

void IPlugAAX::EndInformHostOfParamChangeFromUI(int paramIdx)
{
  if (AutomationDelegate() && ParamID(paramIdx))
    AutomationDelegate()->PostReleaseRequest(ParamID(paramIdx));
}

bool IPlugAAX::EditorResize(int viewWidth, int viewHeight)
{
  // False when no host view has set the hook, that is, when no editor is attached.
  if (!hostViewResize)
    return false;
  hostViewResize(viewWidth, viewHeight);
  return true;
}

} // namespace iplug
