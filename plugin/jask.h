#pragma once

#include <cstdint>
#include <span>

#include "IPlug/AAX/IPlugAAX.h"
#include "dsp/signal_path.h"

// The plug-in: one object per instance of the effect. The framework base brings the parameters,
// the state chunk, the editor delegation and the host interface; the engine does the audio.
class Jask final : public iplug::IPlugAAX
{
public:
  explicit Jask(const iplug::InstanceInfo& info);
  ~Jask() override;

  using iplug::IPlugAAX::OnParamChange;
  // The parameter's current value goes into the engine's cache, in the engine's units.
  void OnParamChange(int paramIdx) override;

  void ProcessAudioBlock(double** inputs, double** outputs, int frames) override;
  void OnProcessorReset() override;

  // The editor's size and scale, then the twelve values: the 108 bytes of SavedState.
  bool WriteState(iplug::StateChunk& chunk) const override;
  // Gives the position after the last value, or -1 when the data ran out.
  int ReadState(const iplug::StateChunk& chunk, int startPos) override;
  // Compares the twelve values after the editor part; the editor part does not count.
  bool ParamsMatchChunk(std::span<const std::uint8_t> data, int startPos) const override;

  SignalPath engine;
};
