/*
 * Turns the plug-in's normalised automation (0 to 1) into real parameter values and back. Each
 * probe moves a parameter with Automate, reads RealValue, and then restores the instance from a
 * Chunk saved first, so lookups leave no trace. The master bypass is not restored by the chunk, so
 * AddDefaultTexts puts it back separately. ParameterTravel samples evenly spaced positions, treats
 * a parameter with few distinct values as stepped, and answers which normalised value gives a real
 * value. ParameterSweep and AutomateTo build on it.
 */
#include "host/parameter_control.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdio>
#include <optional>

#include "host/host_error.h"

namespace jaskhost
{

namespace
{

std::string Number(double value)
{
  return ShortestText(value);
}

std::string Lower(const std::string& text)
{
  std::string lower = text;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Edits (insertions, deletions, replacements) that turn one text into the other.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
  // One row stands for the whole table: row[j] is the distance from a's first i characters to b's
  // first j, and diagonal keeps the previous row's row[j-1] before it is overwritten. For example,
  // "gian" to "gain" gives 2.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
  {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j)
    {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The name a user most likely meant: one that starts with or holds what was typed, else the
// one a few edits away; none when nothing is close.
std::optional<std::string> NearestName(const PluginInstance& instance, const std::string& typed)
{
  const std::string wanted = Lower(typed);
  std::optional<std::string> best;
  // Only a distance below this bound wins. An 8-letter text gets max(2, 2) + 1 = 3, so it allows
  // up to 2 edits; a 12-letter text gets 4 + 1 = 5, so it allows 4.
  std::size_t bestDistance = std::max<std::size_t>(2, wanted.size() / 3) + 1;
  for (int i = 0; i < instance.ParameterCount(); ++i)
  {
    const std::string name = instance.ParameterName(i);
    const std::string lower = Lower(name);
    // A substring match returns at once, even when a later name would be fewer edits away. The
    // empty text is excluded because it is found in every name.
    if (!wanted.empty() && lower.find(wanted) != std::string::npos)
      return name;
    const std::size_t distance = EditDistance(wanted, lower);
    // Strictly less, so among names at equal distance the first in index order is kept.
    if (distance < bestDistance)
    {
      bestDistance = distance;
      best = name;
    }
  }
  return best;
}

// 4097 places put the positions 1/4096 apart. kMostSteps is then 512, so a parameter with at most
// 512 distinct sampled values counts as stepped.
constexpr int kSweepTableSize = 4097;
// A continuous parameter changes its value at nearly every place of the table; one that takes
// at most this many values is stepped.
constexpr std::size_t kMostSteps = kSweepTableSize / 8;

} // namespace

int RequireParameter(const PluginInstance& instance, const std::string& name)
{
  const int index = instance.ParameterIndex(name);
  if (index >= 0)
    return index;
  // The error lists every parameter, quoted and in index order, after the suggestion if there is
  // one.
  std::string names;
  for (int i = 0; i < instance.ParameterCount(); ++i)
    names += (i > 0 ? ", \"" : "\"") + instance.ParameterName(i) + "\"";
  const std::optional<std::string> nearest = NearestName(instance, name);
  throw HostError("no parameter named \"" + name + "\"" +
                  (nearest ? "; did you mean \"" + *nearest + "\"?" : ".") +
                  " The parameters are " + names + ".");
}

namespace
{
// std::to_chars gives the shortest text for the value's own type.
template <typename T> std::string Shortest(T value)
{
  char text[32];
  // With no format or precision, to_chars writes the shortest round-tripping form, and that fits
  // in the 32 characters given.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}
} // namespace

std::string ShortestText(double value)
{
  return Shortest(value);
}

std::string ShortestText(float value)
{
  return Shortest(value);
}

void AddDefaultTexts(PluginInstance& instance, std::vector<HostParameterInfo>& parameters)
{
  // The whole chunk is saved because each Automate below moves a parameter. Parameters() is then
  // read once, with every parameter at its default.
  const std::vector<std::uint8_t> saved = instance.Chunk();
  for (const HostParameterInfo& parameter : parameters)
    instance.Automate(parameter.id, parameter.normalizedDefault);
  const std::vector<HostParameterInfo> atDefaults = instance.Parameters();
  // The two lists pair by position, and the shorter list bounds the loop.
  for (std::size_t i = 0; i < parameters.size() && i < atDefaults.size(); ++i)
    parameters[i].defaultText = atDefaults[i].valueText;
  // The chunk holds the plug-in's parameters; the master bypass goes back on its own.
  instance.ApplyChunk(saved);
  // Each master bypass returns to the normalizedValue held in the caller's list.
  for (const HostParameterInfo& parameter : parameters)
    if (parameter.masterBypass)
      instance.Automate(parameter.id, parameter.normalizedValue);
}

std::string ParameterTable(PluginInstance& instance)
{
  std::string table;
  for (const HostParameterInfo& parameter : instance.Parameters())
  {
    if (parameter.masterBypass)
      continue;
    const int index = instance.ParameterIndex(parameter.name);
    const ParameterRange range = ProbeRange(instance, index);
    // The display text is the number, then the unit's label, if any.
    const std::size_t space = parameter.valueText.find(' ');
    const std::string unit =
        space == std::string::npos ? "" : parameter.valueText.substr(space + 1);
    char line[160];
    // The quoted name is padded to 21 columns and the unit to 5; snprintf keeps at most 159
    // characters of the line.
    std::snprintf(line, sizeof line, "  %-21s %-5s %s to %s\n",
                  ("\"" + parameter.name + "\"").c_str(), unit.c_str(),
                  ShortestText(range.minimum).c_str(), ShortestText(range.maximum).c_str());
    table += line;
  }
  return table;
}

ParameterRange ProbeRange(PluginInstance& instance, int index)
{
  const std::vector<std::uint8_t> saved = instance.Chunk();
  const std::string id = std::to_string(index + 1);
  ParameterRange range;
  // Automate takes the parameter's index plus one as text. When the real value falls as the
  // normalised value rises, the two ends come back reversed, and the swap below puts them in
  // order.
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
  // The value is read back after it is stored, so any difference, rounding included, is refused,
  // and the error names the value the parameter took.
  const double held = instance.RealValue(index);
  if (held != value)
    throw HostError("\"" + name + "\" cannot hold " + Number(value) + " (it takes " + Number(held) +
                    ")");
}

ParameterTravel::ParameterTravel(PluginInstance& instance, int index)
    : mName(instance.ParameterName(index)), mID(std::to_string(index + 1)),
      mRange(ProbeRange(instance, index))
{
  // The range was already probed in the initialiser list. This second save covers the sampling
  // loop and the step setting, and both are undone at the end.
  const std::vector<std::uint8_t> saved = instance.Chunk();
  mValues.resize(kSweepTableSize);
  for (int i = 0; i < kSweepTableSize; ++i)
  {
    // Position i is i/4096, so i = 2048 samples the parameter at normalised 0.5.
    instance.Automate(mID, static_cast<double>(i) / (kSweepTableSize - 1));
    mValues[static_cast<std::size_t>(i)] = instance.RealValue(index);
  }
  std::vector<double> distinct = mValues;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() <= kMostSteps)
  {
    mSteps = distinct;
    // Each step's normalised value is asked of the plug-in after the step is set exactly; in the
    // table, a step covers a whole run of positions.
    for (const double step : mSteps)
    {
      instance.SetRealValue(index, step);
      mStepNormalized.push_back(instance.Normalized(mID));
    }
  }
  instance.ApplyChunk(saved);
}

void ParameterTravel::RequireReachable(double value, const std::string& option) const
{
  if (value < mRange.minimum || value > mRange.maximum)
    throw HostError(option + ": " + Number(value) + " is out of range: it goes from " +
                    Number(mRange.minimum) + " to " + Number(mRange.maximum));
  if (!Stepped())
    return;
  // The steps rise, so lower_bound finds the first step not below the value. If that step is
  // equal, the value is a step; otherwise the steps on either side are quoted.
  const auto upper = std::lower_bound(mSteps.begin(), mSteps.end(), value);
  if (*upper == value)
    return;
  throw HostError(option + ": \"" + mName + "\" cannot hold " + Number(value) +
                  " (its nearest steps are " + Number(*(upper - 1)) + " and " + Number(*upper) +
                  ")");
}

double ParameterTravel::NormalizedFor(double value) const
{
  // Comparing the table's ends gives its direction, and `below` flips the order for a falling
  // parameter so that lower_bound still applies.
  const bool rising = mValues.back() >= mValues.front();
  auto below = [rising](double a, double b) { return rising ? a < b : a > b; };
  const auto upper = std::lower_bound(mValues.begin(), mValues.end(), value, below);
  if (upper == mValues.begin())
    return 0.0;
  if (upper == mValues.end())
    return 1.0;
  const auto lower = upper - 1;
  const double span = *upper - *lower;
  // The result is linear between two table places. For example, with 10 at place 100 and 12 at
  // place 101, a value of 11 gives (100 + 0.5) / 4096.
  const double within = span != 0.0 ? (value - *lower) / span : 0.0;
  return (static_cast<double>(lower - mValues.begin()) + within) / (kSweepTableSize - 1);
}

double ParameterTravel::StepNormalizedNear(double value, bool upward) const
{
  // Steps 0, 1 and 2 with a value of 1.5 land on 2. fromBelow and toAbove are both 0.5, so upward
  // keeps 2 and downward takes 1.
  std::size_t step = static_cast<std::size_t>(
      std::lower_bound(mSteps.begin(), mSteps.end(), value) - mSteps.begin());
  if (step == mSteps.size())
    step = mSteps.size() - 1;
  else if (step > 0)
  {
    const double fromBelow = value - mSteps[step - 1];
    const double toAbove = mSteps[step] - value;
    if (fromBelow < toAbove || (fromBelow == toAbove && !upward))
      --step;
  }
  return mStepNormalized[step];
}

ParameterSweep::ParameterSweep(PluginInstance& instance, int index, double from, double to)
    : mTravel(instance, index), mFrom(from), mTo(to)
{
  const std::string option =
      "--automate \"" + instance.ParameterName(index) + "\"=" + Number(from) + ":" + Number(to);
  mTravel.RequireReachable(from, option);
  mTravel.RequireReachable(to, option);
}

void ParameterSweep::ApplyAt(PluginInstance& instance, double place) const
{
  // With steps 0, 1 and 2, a sweep from 0 to 2 passes 0.5 at place 0.25 and takes step 1 there,
  // because the tie goes upward; it reaches step 2 at place 0.75.
  const double t = std::clamp(place, 0.0, 1.0);
  const double value = mFrom + (mTo - mFrom) * t;
  instance.Automate(mTravel.ID(), mTravel.Stepped() ? mTravel.StepNormalizedNear(value, mTo > mFrom)
                                                    : mTravel.NormalizedFor(value));
}

void AutomateTo(PluginInstance& instance, int index, double value)
{
  const ParameterTravel travel(instance, index);
  travel.RequireReachable(value,
                          "--host-set \"" + instance.ParameterName(index) + "\"=" + Number(value));
  // RequireReachable has already refused any value that is not a step, so the nearest step is the
  // value itself.
  instance.Automate(travel.ID(), travel.Stepped() ? travel.StepNormalizedNear(value, true)
                                                  : travel.NormalizedFor(value));
}

} // namespace jaskhost
