#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "IPlug/AAX/AAX_CIPlugParameters.h"
#include "IPlug/AAX/IPlugAAX_RenderInfo.h"
#include "IPlug/IPlugAPIBase.h"
#include "IPlug/IPlugProcessor.h"

namespace iplug
{

// What the creation procedure knows of the instance it asks for: nothing, here.
struct InstanceInfo
{
};

// The render callback's context and private data are laid out in IPlugAAX_RenderInfo.h.
inline constexpr AAX_CFieldIndex kAAX_IPlugPrivateDataField = kFieldPrivateData;

// The AAX plug-in base. Host parameters "1" .. "N" stand for the plug-in's parameters 0 .. N-1 in
// index order, followed by the master bypass; the one state chunk has the plug-in's unique id.
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const PluginConfigRecord& config);
  ~IPlugAAX() override;

  // One block from the host, on the audio thread. The channels (1 or 2 each way) are converted
  // to the 64-bit buffers; a missing second input is silence and a second output the host does
  // not take is dropped. With the master bypass on, input is copied to output and nothing else
  // happens. A block longer than the buffers enlarges them and resets the processor first, and
  // the reset may allocate too (Jask's reallocates both pre-delay buffers); no other block
  // allocates.
  void RenderInstance(const float* const* inputs, float* const* outputs, int numInputChannels,
                      int numOutputChannels, int frames);
  bool IsMasterBypassed() const;

  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID iParameterID, double iValue,
                                            AAX_EUpdateSource iSource) override;
  // For kAAX_IPlugPrivateDataField, stores this instance in the block.
  AAX_Result ResetFieldData(AAX_CFieldIndex iFieldIndex, void* oData,
                            std::uint32_t iDataSize) const override;

  AAX_Result GetChunkIDFromIndex(std::int32_t iIndex, AAX_CTypeID* oChunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID iChunkID, std::uint32_t* oSize) const override;
  AAX_Result GetChunk(AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const override;
  AAX_Result SetChunk(AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* iChunkP,
                                AAX_CBoolean* oIsEqual) const override;

  void InformHostOfParameterChange(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override;

  // The host id of a parameter index, and back; -1 for an id that is not a parameter's.
  const char* ParamID(int paramIdx) const;
  int ParamIndexFromID(AAX_CParamID identifier) const;

  // Set by the editor's host view: asked to take the editor's new size, given in units times
  // the draw scale.
  std::function<void(int width, int height)> hostViewResize;

protected:
  // Registers the host parameters (once), takes the host's sample rate, resets the processor.
  AAX_Result EffectInit() override;
  bool EditorResize(int viewWidth, int viewHeight) override;

private:
  void RegisterHostParameters();
  // Tells the host every parameter's normalised value without asking for it to be applied.
  void ReportParamsToHost();

  std::vector<std::string> paramIDs;
  std::vector<AAX_CParameter*> hostParams;
  AAX_CParameter* masterBypass = nullptr;
};

} // namespace iplug
