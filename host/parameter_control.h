#pragma once

#include <string>
#include <vector>

#include "host/plugin_instance.h"

namespace jaskhost
{

struct ParameterRange
{
  double minimum = 0.0;
  double maximum = 0.0;
};

// The plug-in parameter's index for a name, matched without regard to case; HostError with the
// nearest name and the list of names otherwise.
int RequireParameter(const PluginInstance& instance, const std::string& name);

// The shortest decimal text that reads back as the same number; a float's reads back as that
// float (1.37, where the double it widens to would print as 1.3700000047683716).
std::string ShortestText(double value);
std::string ShortestText(float value);

// Fills in each parameter's default as the plug-in displays it, by moving the parameter there
// and back; the instance ends as it was.
void AddDefaultTexts(PluginInstance& instance, std::vector<HostParameterInfo>& parameters);

// One line per plug-in parameter: its name, unit and range, for the usage.
std::string ParameterTable(PluginInstance& instance);

// The values at the two ends of the parameter's travel, found by automating it to 0 and 1 and
// reading the chunk; the instance's state is restored afterwards.
ParameterRange ProbeRange(PluginInstance& instance, int index);

// Sets the parameter to exactly `value`; HostError when the value lies outside its range or
// the parameter cannot hold it (a stepped parameter and a fraction).
void SetExactly(PluginInstance& instance, int index, double value);

// Host automation that moves a parameter from one value to another: maps a place in the sweep
// (0 to 1) to the normalised value whose real value lies that far between the two.
class ParameterSweep
{
public:
  ParameterSweep(PluginInstance& instance, int index, double from, double to);
  void ApplyAt(PluginInstance& instance, double place) const;

private:
  double NormalizedFor(double value) const;

  std::string mID;
  double mFrom;
  double mTo;
  // Real values at evenly spaced normalised positions; the shapes are monotonic.
  std::vector<double> mValues;
};

} // namespace jaskhost
