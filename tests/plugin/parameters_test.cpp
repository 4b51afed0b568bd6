/*
 * Checks the twelve parameters against a table of their definitions: names, labels, ranges, steps,
 * shapes, defaults, display texts and halfway positions. Further tests cover clamping, the
 * rounding of the stepped Bypass, and what the host sees through the AAX parameter interface. They
 * also check how a set value reaches the engine's parameter cache. Every test builds a fresh
 * hosted instance, so values set in one do not carry into another. The table rows are laid out in
 * index order, which the halfway test relies on when it picks rows by parameter index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AAX/AAX_CString.h"
#include "support/hosted_jask.h"

using iplug::IParam;
using test_host::HostedJask;

namespace
{

// A value set on the parameter and the text the framework shows for it, without the label.
struct Shown
{
  // Set exactly as given; doubles keep the value unrounded, so only the text shows the step.
  double value;
  const char* text;
};

// One parameter's expected definition, compared field by field with what the plug-in builds.
struct Definition
{
  int index;
  const char* name;
  const char* label;
  double defaultValue;
  double minValue;
  double maxValue;
  double step;
  double exponent; // of the power curve; 0 for a linear shape
  // Where the default sits on the 0 to 1 scale once the shape is applied: a default at the maximum
  // gives 1, one at the minimum gives 0.
  double defaultNormalized;
  // The value that normalised position 0.5 maps to.
  double halfwayValue;
  const char* hostDefaultText; // as the host shows the default
  // Three values and their texts, checked in turn on the same instance.
  Shown shown[3];
};

// The halfway values are written as the shapes compute them: min + range * 0.5^exponent. The
// shown values avoid exact binary halves, which printf rounds to even.
const Definition kDefinitions[] = {
    {kDryGain,
     "Dry Gain",
     "dB",
     0.0,
     -192.0,
     0.0,
     0.1,
     0.2,
     1.0,
     -192.0 + 192.0 * std::pow(0.5, 0.2),
     "0.00 dB",
     {{-24.86, "-24.9"}, {-0.04, "-0.0"}, {-192.0, "-192.0"}}},
    {kWetGain,
     "Wet Gain",
     "dB",
     0.0,
     -192.0,
     0.0,
     0.1,
     0.2,
     1.0,
     -192.0 + 192.0 * std::pow(0.5, 0.2),
     "0.00 dB",
     {{-6.02, "-6.0"}, {-100.06, "-100.1"}, {0.0, "0.0"}}},
    {kStereoSeparation,
     "Stereo Seperation",
     "%",
     100.0,
     0.0,
     100.0,
     1.0,
     0.0,
     1.0,
     50.0,
     "100.00 %",
     {{33.5, "34"}, {50.4, "50"}, {0.0, "0"}}},
    {kDecayTime,
     "Decay Time",
     "sec",
     1.0,
     0.1,
     6.0,
     0.1,
     0.0,
     (1.0 - 0.1) / (6.0 - 0.1),
     0.1 + 0.5 * (6.0 - 0.1),
     "1.00 sec",
     {{1.234, "1.2"}, {0.1, "0.1"}, {6.0, "6.0"}}},
    {kPreDelay,
     "Pre-Delay",
     "ms",
     0.0,
     0.0,
     250.0,
     1.0,
     2.0,
     0.0,
     62.5,
     "0.00 ms",
     {{12.7, "13"}, {0.5, "1"}, {249.4, "249"}}},
    {kDrive,
     "Drive",
     "dB",
     0.0,
     -24.0,
     24.0,
     0.1,
     0.0,
     0.5,
     0.0,
     "0.00 dB",
     {{-0.04, "-0.0"}, {0.0, "0.0"}, {23.96, "24.0"}}},
    {kHPF,
     "HPF",
     "Hz",
     20.0,
     20.0,
     100.0,
     1.0,
     2.0,
     0.0,
     40.0,
     "20.00 Hz",
     {{20.0, "20"}, {40.4, "40"}, {99.5, "100"}}},
    {kLowFrequency,
     "Low Frequency",
     "Hz",
     20.0,
     20.0,
     2000.0,
     1.0,
     2.0,
     0.0,
     515.0,
     "20.00 Hz",
     {{515.0, "515"}, {20.5, "21"}, {1999.4, "1999"}}},
    {kHighFrequency,
     "High Frequency",
     "Hz",
     20000.0,
     200.0,
     20000.0,
     1.0,
     0.2,
     1.0,
     200.0 + 19800.0 * std::pow(0.5, 0.2),
     "20000.00 Hz",
     {{20000.0, "20000"}, {17440.3, "17440"}, {200.0, "200"}}},
    {kLowGain,
     "Low Gain",
     "dB",
     0.0,
     -24.0,
     24.0,
     0.1,
     0.0,
     0.5,
     0.0,
     "0.00 dB",
     {{12.26, "12.3"}, {-24.0, "-24.0"}, {-0.04, "-0.0"}}},
    {kHighGain,
     "High Gain",
     "dB",
     0.0,
     -24.0,
     24.0,
     0.1,
     0.0,
     0.5,
     0.0,
     "0.00 dB",
     {{3.14, "3.1"}, {24.0, "24.0"}, {-11.96, "-12.0"}}},
    {kBypass,
     "Bypass",
     "",
     1.0,
     0.0,
     1.0,
     1.0,
     0.0,
     1.0,
     1.0,
     "1",
     {{0.0, "0"}, {1.0, "1"}, {0.6, "1"}}},
};

// The exponent of a power-curve shape, 0 for the linear one, -1 for any other.
double ShapeExponent(const IParam& param)
{
  // Power curves are checked first; a shape that is neither a power curve nor linear gives -1,
  // which matches no row.
  if (const auto* curve = dynamic_cast<const IParam::ShapePowCurve*>(&param.GetShape()))
    return curve->exponent;
  return dynamic_cast<const IParam::ShapeLinear*>(&param.GetShape()) != nullptr ? 0.0 : -1.0;
}

} // namespace

TEST(Parameters, DefinitionsDefaultsAndNormalisedPositions)
{
  HostedJask host;
  ASSERT_EQ(host.plugin->NParams(), kParamCount);
  for (const Definition& d : kDefinitions)
  {
    const IParam& param = *host.plugin->ParamAt(d.index);
    EXPECT_STREQ(param.GetName(), d.name);
    EXPECT_STREQ(param.GetLabel(), d.label);
    EXPECT_STREQ(param.GetGroup(), "");
    EXPECT_EQ(param.GetMin(), d.minValue) << d.name;
    EXPECT_EQ(param.GetMax(), d.maxValue) << d.name;
    EXPECT_EQ(param.GetDefault(), d.defaultValue) << d.name;
    EXPECT_EQ(param.Value(), d.defaultValue) << d.name;
    EXPECT_EQ(param.GetStep(), d.step) << d.name;
    EXPECT_EQ(ShapeExponent(param), d.exponent) << d.name;
    EXPECT_EQ(param.GetNormalized(), d.defaultNormalized) << d.name;
    // Only Bypass is an integer, stepped parameter; every other one is a double.
    EXPECT_EQ(param.Type(), d.index == kBypass ? IParam::kTypeInt : IParam::kTypeDouble) << d.name;
    EXPECT_EQ(param.GetStepped(), d.index == kBypass) << d.name;
    EXPECT_TRUE(param.GetCanAutomate()) << d.name;
    EXPECT_EQ(param.Unit(), IParam::kUnitCustom) << d.name;
  }
}

// The step of a double sets only the number of decimals shown: a change of any step shows here.
TEST(Parameters, DisplayTextsFollowTheStep)
{
  HostedJask host;
  for (const Definition& d : kDefinitions)
    for (const Shown& shown : d.shown)
    {
      IParam& param = *host.plugin->ParamAt(d.index);
      // Set rounds Bypass, so only the doubles are checked for keeping the exact value.
      param.Set(shown.value);
      if (d.index != kBypass)
      {
        EXPECT_EQ(param.Value(), shown.value)
            << d.name << ": doubles are not rounded to their step";
      }
      // A step of 0.1 shows one decimal and a step of 1 shows none: -24.86 shows as -24.9, and
      // 12.7 as 13.
      EXPECT_EQ(param.DisplayText(), shown.text) << d.name << " at " << shown.value;
      const std::string withLabel =
          *d.label ? std::string(shown.text) + " " + d.label : std::string(shown.text);
      EXPECT_EQ(param.DisplayTextWithLabel(), withLabel) << d.name << " at " << shown.value;
    }
}

TEST(Parameters, HalfwayPositions)
{
  HostedJask host;
  // Worked examples: HPF gives 20 + 80 * 0.5^2 = 40, Pre-Delay gives 250 * 0.25 = 62.5, and the
  // linear Decay Time gives 0.1 + 0.5 * 5.9 = 3.05.
  for (const Definition& d : kDefinitions)
    EXPECT_EQ(host.plugin->ParamAt(d.index)->FromNormalized(0.5), d.halfwayValue) << d.name;
  // Picking rows by parameter index works only while the table stays in index order; these bounds
  // also check the table's own formulas.
  EXPECT_NEAR(kDefinitions[kDryGain].halfwayValue, -24.85, 0.01);
  EXPECT_NEAR(kDefinitions[kHighFrequency].halfwayValue, 17440.0, 10.0);
}

TEST(Parameters, BypassRoundsToAWholeStep)
{
  HostedJask host;
  IParam& bypass = *host.plugin->ParamAt(kBypass);
  // Each row holds the value set and the value kept: 0.5 rounds up to 1, while 3 and -2 are also
  // clamped into the 0 to 1 range.
  const double rows[][2] = {{0.4, 0.0}, {0.5, 1.0}, {0.6, 1.0},
                            {3.0, 1.0}, {0.0, 0.0}, {-2.0, 0.0}};
  for (const auto& row : rows)
  {
    bypass.Set(row[0]);
    EXPECT_EQ(bypass.Value(), row[1]) << row[0];
  }
}

TEST(Parameters, ValuesOutsideTheRangeAreClamped)
{
  HostedJask host;
  const struct
  {
    int index;
    double set;
    double held;
  } rows[] = {{kHPF, 150.0, 100.0},
              {kDryGain, -300.0, -192.0},
              {kDecayTime, 0.0, 0.1},
              {kPreDelay, std::numeric_limits<double>::infinity(), 250.0}};
  for (const auto& row : rows)
  {
    // Set clamps the value into the range, even infinity, instead of rejecting it.
    host.plugin->ParamAt(row.index)->Set(row.set);
    EXPECT_EQ(host.Value(row.index), row.held);
  }
}

TEST(Parameters, TheHostSeesTwelveParametersAndTheMasterBypass)
{
  HostedJask host;
  ASSERT_EQ(host.initResult, AAX_SUCCESS);
  std::int32_t count = 0;
  host.effect->GetNumberOfParameters(&count);
  // The host sees one parameter more than the plug-in's own count: the master bypass, which the
  // framework adds at the end.
  ASSERT_EQ(count, kParamCount + 1);
  for (const Definition& d : kDefinitions)
  {
    // The host-side ID for this index, as the test host builds it.
    const std::string id = HostedJask::ID(d.index);
    AAX_CString text;
    ASSERT_EQ(host.effect->GetParameterIDFromIndex(d.index, &text), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), id);
    host.effect->GetParameterName(id.c_str(), &text);
    EXPECT_EQ(text.StdString(), d.name);
    std::int32_t steps = 0;
    host.effect->GetParameterNumberOfSteps(id.c_str(), &steps);
    // Every plug-in parameter shows 128 steps to the host, the stepped Bypass included.
    EXPECT_EQ(steps, 128);
    AAX_CBoolean automatable = 0;
    host.effect->GetParameterIsAutomatable(id.c_str(), &automatable);
    EXPECT_EQ(automatable, 1);
    double normalized = -1.0;
    host.effect->GetParameterDefaultNormalizedValue(id.c_str(), &normalized);
    // Right after creation the current position equals the default position.
    EXPECT_EQ(normalized, d.defaultNormalized);
    host.effect->GetParameterNormalizedValue(id.c_str(), &normalized);
    EXPECT_EQ(normalized, d.defaultNormalized);
    host.effect->GetParameterValueString(id.c_str(), &text, 64);
    // The host's text has two decimals and the label, unlike DisplayText, which follows the step.
    EXPECT_EQ(text.StdString(), d.hostDefaultText);
  }
  AAX_CString text;
  // The index just past the plug-in's own parameters is the master bypass.
  host.effect->GetParameterIDFromIndex(kParamCount, &text);
  EXPECT_EQ(text.StdString(), cDefaultMasterBypassID);
  host.effect->GetParameterName(cDefaultMasterBypassID, &text);
  EXPECT_EQ(text.StdString(), "Master Bypass");
  std::int32_t steps = 0;
  host.effect->GetParameterNumberOfSteps(cDefaultMasterBypassID, &steps);
  EXPECT_EQ(steps, 2);
}

TEST(Parameters, HostAutomationReachesTheParameterAndTheCache)
{
  HostedJask host;
  const ParameterCache& cache = host.plugin->engine.cache;
  // Automate takes a normalised position, as the host sends it.
  ASSERT_EQ(host.Automate(kStereoSeparation, 0.5), AAX_SUCCESS);
  EXPECT_EQ(host.Value(kStereoSeparation), 50.0);
  // The cache keeps separation as a fraction, 0.5, not as the parameter's 50 percent.
  EXPECT_EQ(ParameterCache::Load(cache.separation), 0.5);

  host.Automate(kDrive, 0.75);
  // The range is linear from -24 to 24 dB, so -24 + 48 * 0.75 = 12 dB, which the cache stores as
  // the linear gain 10^(12/20).
  EXPECT_EQ(host.Value(kDrive), 12.0);
  EXPECT_EQ(ParameterCache::Load(cache.driveGain), std::pow(10.0, 12.0 / 20.0));

  host.Automate(kBypass, 0.4);
  // Bypass at 0.4 rounds to 0, which the cache holds as processing not active.
  EXPECT_EQ(host.Value(kBypass), 0.0);
  EXPECT_EQ(ParameterCache::Load(cache.processingActive), 0);

  // A position above 1 clamps to the top of the range.
  host.Automate(kHPF, 1.5);
  EXPECT_EQ(host.Value(kHPF), 100.0);
  // NaN leaves the previous value in place, both in the parameter and in the cache.
  host.Automate(kHPF, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(host.Value(kHPF), 100.0);
  EXPECT_EQ(ParameterCache::Load(cache.highPassHz), 100.0);
}

TEST(Parameters, TheCacheStartsFromTheDefaults)
{
  HostedJask host;
  const ParameterCache& cache = host.plugin->engine.cache;
  // The cache holds gains as linear factors, so 0 dB is 1.0, and separation as a fraction, so 100
  // percent is 1.0.
  EXPECT_EQ(ParameterCache::Load(cache.dryGain), 1.0);
  EXPECT_EQ(ParameterCache::Load(cache.wetGain), 1.0);
  EXPECT_EQ(ParameterCache::Load(cache.separation), 1.0);
  EXPECT_EQ(ParameterCache::Load(cache.decaySeconds), 1.0);
  // Pre-delay is held as a whole number of milliseconds.
  EXPECT_EQ(ParameterCache::Load(cache.preDelayMs), 0);
  EXPECT_EQ(ParameterCache::Load(cache.driveGain), 1.0);
  EXPECT_EQ(ParameterCache::Load(cache.highPassHz), 20.0);
  EXPECT_EQ(ParameterCache::Load(cache.lowShelfHz), 20.0);
  EXPECT_EQ(ParameterCache::Load(cache.highShelfHz), 20000.0);
  EXPECT_EQ(ParameterCache::Load(cache.lowShelfGainDb), 0.0);
  EXPECT_EQ(ParameterCache::Load(cache.highShelfGainDb), 0.0);
  // Bypass at its default of 1 means processing is active.
  EXPECT_EQ(ParameterCache::Load(cache.processingActive), 1);
}

TEST(Parameters, AnIndexOutsideTheListChangesNothing)
{
  HostedJask host;
  ParameterCache& cache = host.plugin->engine.cache;
  // Store writes the cache directly, putting it out of step with the parameter's value.
  cache.Store(kDecayTime, 4.0);
  // Indices just outside either end must be ignored rather than read past the list.
  host.plugin->OnParamChange(kParamCount);
  host.plugin->OnParamChange(-1);
  EXPECT_EQ(ParameterCache::Load(cache.decaySeconds), 4.0);
  host.plugin->OnParamChange(kDecayTime);
  // A valid index reloads the cache from the parameter, undoing the direct Store.
  EXPECT_EQ(ParameterCache::Load(cache.decaySeconds), 1.0);
}
