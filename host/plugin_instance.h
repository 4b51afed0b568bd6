#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AAX/AAX_IACFEffectParameters.h"
#include "host/describe_output.h"
#include "host/registration.h"

namespace jaskhost
{

class HostController;

// One instance of a registered effect, created through its creation procedure, initialised at
// a sample rate and rendered through the component's render callback with a context laid out
// as the component declared it. Everything goes through the effect's host interface.
class PluginInstance
{
public:
  // Picks the component whose input and output stems have `channels` channels; HostError when
  // there is none or the instance cannot be made.
  PluginInstance(const EffectRecord& effect, int channels, double sampleRate);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  int Channels() const { return mChannels; }
  AAX_IACFEffectParameters& Effect() { return *mEffect; }

  // Host parameters, the master bypass included, in the effect's order.
  std::vector<HostParameterInfo> Parameters() const;
  std::string MasterBypassID() const;
  // The plug-in parameter's index (its id "1".."N" less one) for a name, whatever its case; -1
  // when none has it.
  int ParameterIndex(const std::string& name) const;
  std::string ParameterName(int index) const;
  int ParameterCount() const { return mParameterCount; }

  // The parameters, by id, that a gesture touched and has not released yet.
  std::vector<std::string> TouchedParameters() const;

  // Host automation of one parameter by its id, as a normalised value.
  void Automate(const std::string& id, double normalized);
  double Normalized(const std::string& id) const;
  void SetMasterBypass(bool on);

  // The instance's one chunk, as data bytes.
  AAX_CTypeID ChunkID() const;
  std::vector<std::uint8_t> Chunk() const;
  void ApplyChunk(const std::vector<std::uint8_t>& data);
  bool ChunkMatches(const std::vector<std::uint8_t>& data) const;

  // The plug-in parameter's value in its own unit, read from the chunk, which carries it exactly.
  double RealValue(int index) const;
  // Sets that value exactly: the instance's own chunk with the one value replaced, applied.
  void SetRealValue(int index, double value);

  // One block of frames; inputs and outputs hold Channels() buffers.
  void Render(const float* const* inputs, float* const* outputs, int frames);

private:
  void BuildContext(const ComponentRecord& component);

  int mChannels = 0;
  int mParameterCount = 0;
  std::unique_ptr<HostController> mController;
  AAX_IACFEffectParameters* mEffect = nullptr;
  AAX_CProcessProc mRenderCallback = nullptr;
  std::array<void*, 32> mContext{};
  std::vector<std::unique_ptr<std::uint64_t[]>> mFieldBlocks;
  std::array<float*, 2> mInputSlots{};
  std::array<float*, 2> mOutputSlots{};
  std::int32_t mFrames = 0;
  AAX_CTimestamp mClock = 0;
};

} // namespace jaskhost
