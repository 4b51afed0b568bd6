/*
 * Applies host parameter changes, compares stored parameter values with the current ones, and
 * relays host changes to the editor. The relay uses one atomic flag per parameter:
 * ApplyHostParameterChange raises it and ForwardParamChangesToEditor takes it.
 */
#include "IPlug/IPlugAPIBase.h"

#include <cmath>
#include <cstring>

namespace iplug
{

// Sized from NParams() once the base is built; array value-initialisation leaves every flag
// lowered.
IPlugAPIBase::IPlugAPIBase(const PluginConfigRecord& config)
    : IPluginBase(config),
      changedForEditor(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(NParams())))
{
}

IPlugAPIBase::~IPlugAPIBase() = default;

bool IPlugAPIBase::ParamsMatchChunk(std::span<const std::uint8_t> data, int startPos) const
{
  const std::size_t needed = sizeof(double) * static_cast<std::size_t>(NParams());
  // Example: three parameters need 24 bytes from startPos. A negative or out-of-range startPos
  // fails first, so the subtraction cannot wrap.
  if (startPos < 0 || static_cast<std::size_t>(startPos) > data.size() ||
      data.size() - startPos < needed)
    return false;
  bool matches = true;
  for (int i = 0; i < NParams(); ++i)
  {
    double stored = 0.0;
    // Copied, since the values need not be 8-aligned.
    std::memcpy(&stored, data.data() + startPos + sizeof(double) * static_cast<std::size_t>(i),
                sizeof stored);
    const float difference =
        std::fabs(static_cast<float>(ParamAt(i)->Value()) - static_cast<float>(stored));
    matches = matches && static_cast<double>(difference) < 0.00001;
  }
  return matches;
}

void IPlugAPIBase::ApplyHostParameterChange(int paramIdx, double normalizedValue)
{
  IParam* param = ParamAt(paramIdx);
  if (!param || std::isnan(normalizedValue))
    return;
  param->SetNormalized(normalizedValue);
  OnParamChange(paramIdx, ChangeSource::Host, -1);
  // The flag is stored with release after the value is stored. Paired with the acquire exchange
  // below, this lets the editor read at least this value.
  changedForEditor[static_cast<std::size_t>(paramIdx)].store(true, std::memory_order_release);
}

void IPlugAPIBase::ForwardParamChangesToEditor()
{
  for (int i = 0; i < NParams(); ++i)
    if (changedForEditor[static_cast<std::size_t>(i)].exchange(false, std::memory_order_acquire))
      SendParameterValueFromDelegate(i, ParamAt(i)->GetNormalized(), true);
}

} // namespace iplug
