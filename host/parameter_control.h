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

// The real values along a parameter's normalised travel, found by automating it; the
// instance's state is restored afterwards. A parameter whose travel takes few distinct values
// is stepped, and each of those values is a step.
class ParameterTravel
{
public:
  ParameterTravel(PluginInstance& instance, int index);

  const std::string& ID() const { return mID; }
  bool Stepped() const { return !mSteps.empty(); }
  // HostError, in the words of `option` (such as `--automate "Bypass"=0.5:1`), when the value
  // lies outside the range or, for a stepped parameter, is not one of its steps.
  void RequireReachable(double value, const std::string& option) const;
  // The normalised value whose real value lies at `value`, between the table's places.
  double NormalizedFor(double value) const;
  // A stepped parameter's normalised value for the step nearest to `value`; at a midpoint, the
  // higher step when `upward`.
  double StepNormalizedNear(double value, bool upward) const;

private:
  std::string mName;
  std::string mID;
  ParameterRange mRange;
  // Real values at evenly spaced normalised positions; the shapes are monotonic.
  std::vector<double> mValues;
  // A stepped parameter's steps, rising, each with the normalised value the plug-in gives it.
  std::vector<double> mSteps;
  std::vector<double> mStepNormalized;
};

// Host automation that moves a parameter from one value to another: maps a place in the sweep
// (0 to 1) to the normalised value whose real value lies that far between the two. A stepped
// parameter goes through its steps in order, each from where the swept value passes the
// midpoint before it. HostError naming --automate for ends the parameter cannot hold.
class ParameterSweep
{
public:
  ParameterSweep(PluginInstance& instance, int index, double from, double to);
  void ApplyAt(PluginInstance& instance, double place) const;

private:
  ParameterTravel mTravel;
  double mFrom;
  double mTo;
};

// Host automation to one value, as the editor command's --host-set moves a parameter;
// HostError naming that option for a value the parameter cannot hold.
void AutomateTo(PluginInstance& instance, int index, double value);

} // namespace jaskhost
