#include "host/parameter_control.h"

#include <algorithm>
#include <cstdio>

#include "host/host_error.h"

namespace jaskhost
{

namespace
{

std::string Number(double value)
{
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

constexpr int kSweepTableSize = 4097;

} // namespace

int RequireParameter(const PluginInstance& instance, const std::string& name)
{
  const int index = instance.ParameterIndex(name);
  if (index >= 0)
    return index;
  std::string names;
  for (int i = 0; i < instance.ParameterCount(); ++i)
    names += (i > 0 ? ", \"" : "\"") + instance.ParameterName(i) + "\"";
  throw HostError("no parameter named \"" + name + "\"; the parameters are " + names);
}

ParameterRange ProbeRange(PluginInstance& instance, int index)
{
  const std::vector<std::uint8_t> saved = instance.Chunk();
  const std::string id = std::to_string(index + 1);
  ParameterRange range;
  instance.Automate(id, 0.0);
  range.minimum = instance.RealValue(index);
  instance.Automate(id, 1.0);
  range.maximum = instance.RealValue(index);
  instance.ApplyChunk(saved);
  if (range.minimum > range.maximum)
    std::swap(range.minimum, range.maximum);
  return range;
}

void SetExactly(PluginInstance& instance, int index, double value)
{
  const std::string name = instance.ParameterName(index);
  const ParameterRange range = ProbeRange(instance, index);
  if (value < range.minimum || value > range.maximum)
    throw HostError("\"" + name + "\"=" + Number(value) + " is out of range: it goes from " +
                    Number(range.minimum) + " to " + Number(range.maximum));
  instance.SetRealValue(index, value);
  const double held = instance.RealValue(index);
  if (held != value)
    throw HostError("\"" + name + "\" cannot hold " + Number(value) + " (it takes " + Number(held) +
                    ")");
}

ParameterSweep::ParameterSweep(PluginInstance& instance, int index, double from, double to)
    : mID(std::to_string(index + 1)), mFrom(from), mTo(to)
{
  const std::string name = instance.ParameterName(index);
  const ParameterRange range = ProbeRange(instance, index);
  for (const double value : {from, to})
    if (value < range.minimum || value > range.maximum)
      throw HostError("\"" + name + "\" sweep to " + Number(value) +
                      " is out of range: it goes from " + Number(range.minimum) + " to " +
                      Number(range.maximum));
  const std::vector<std::uint8_t> saved = instance.Chunk();
  mValues.resize(kSweepTableSize);
  for (int i = 0; i < kSweepTableSize; ++i)
  {
    instance.Automate(mID, static_cast<double>(i) / (kSweepTableSize - 1));
    mValues[static_cast<std::size_t>(i)] = instance.RealValue(index);
  }
  instance.ApplyChunk(saved);
}

double ParameterSweep::NormalizedFor(double value) const
{
  const bool rising = mValues.back() >= mValues.front();
  auto below = [rising](double a, double b) { return rising ? a < b : a > b; };
  const auto upper = std::lower_bound(mValues.begin(), mValues.end(), value, below);
  if (upper == mValues.begin())
    return 0.0;
  if (upper == mValues.end())
    return 1.0;
  const auto lower = upper - 1;
  const double span = *upper - *lower;
  const double within = span != 0.0 ? (value - *lower) / span : 0.0;
  return (static_cast<double>(lower - mValues.begin()) + within) / (kSweepTableSize - 1);
}

void ParameterSweep::ApplyAt(PluginInstance& instance, double place) const
{
  const double t = std::clamp(place, 0.0, 1.0);
  instance.Automate(mID, NormalizedFor(mFrom + (mTo - mFrom) * t));
}

} // namespace jaskhost
