#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "IPlug/IPlugConfig.h"
#include "IPlug/IPlugPluginBase.h"

namespace iplug
{

// The plug-in as a plug-in API sees it: changes arriving from the host, the state comparison,
// and the hand-over of host changes to an open editor.
class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const PluginConfigRecord& config);
  ~IPlugAPIBase() override;

  // Whether the parameter values stored as float64 from startPos match the current ones. The
  // host counts in 32-bit floats, so each pair is compared after narrowing to float: a match is
  // a difference below 0.00001. Data too short for every value matches nothing.
  virtual bool ParamsMatchChunk(std::span<const std::uint8_t> data, int startPos) const;

  // The host sets a parameter from a normalised position, limited to 0..1 (a NaN changes
  // nothing). OnParamChange runs with ChangeSource::Host, and the editor is told at its next tick.
  void ApplyHostParameterChange(int paramIdx, double normalizedValue);

  // For the editor's timer: sends each parameter changed by the host since the last call to the
  // controls (SendParameterValueFromDelegate, normalised).
  void ForwardParamChangesToEditor();

private:
  // One flag per parameter, raised by the host's thread and taken by the editor's.
  std::unique_ptr<std::atomic<bool>[]> changedForEditor;
};

} // namespace iplug
