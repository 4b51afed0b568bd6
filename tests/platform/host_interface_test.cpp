/*
 * Checks the host-facing side of the plug-in on ProbePlugin, whose log shows which plug-in hooks a
 * host call reached and in what order. A TestController stands in for the host: it supplies the
 * sample rate, counts the references the plug-in holds on it and records the automation events it
 * receives. Most tests first call Initialize with the controller, then clear the log so that only
 * the call under test is seen. The tests cover interface lookup and reference counting, parameter
 * registration, refusal of bad IDs, indices and nulls, host and editor automation, forwarding to
 * the editor, the private data field and restoring a chunk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "AAX/AAX_CString.h"
#include "probe_plugin.h"
#include "support/test_controller.h"

using test_host::AutomationEvent;
using test_host::TestController;

namespace
{

// Turns an AAX_CString into a std::string so that EXPECT_EQ can compare it with a literal and
// print it when it differs.
std::string Text(const AAX_CString& text)
{
  return text.StdString();
}

} // namespace

TEST(HostInterface, EveryRevisionAndTheUnknownLeadToOneInterface)
{
  // Created with new, because the last Release below deletes it.
  auto* probe = new ProbePlugin();
  void* first = nullptr;
  // Each successful query adds a reference, which is why every pointer obtained in the loop is
  // released again.
  ASSERT_EQ(probe->QueryInterface(IID_IAAXEffectParametersV4, &first), ACF_OK);
  for (const acfIID& iid : {IID_IACFUnknown, IID_IAAXEffectParametersV1, IID_IAAXEffectParametersV2,
                            IID_IAAXEffectParametersV3})
  {
    void* other = nullptr;
    ASSERT_EQ(probe->QueryInterface(iid, &other), ACF_OK);
    // Every older revision and IACFUnknown give back the same pointer as V4, so the object exposes
    // one interface for all of them.
    EXPECT_EQ(other, first);
    static_cast<IACFUnknown*>(other)->Release();
  }
  // Starts non-null so that the check below proves a failed query writes nullptr into the out
  // pointer.
  void* none = &first;
  EXPECT_EQ(probe->QueryInterface(IID_IAAXControllerV1, &none), ACF_E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  // This gives back the reference from the first query, which is the last one held, so the probe
  // is deleted here.
  static_cast<AAX_IACFEffectParameters_V4*>(first)->Release();
}

TEST(HostInterface, TheLastReleaseRunsTheFinalReleaseThenTheDestructor)
{
  std::vector<std::string> log;
  auto* probe = new ProbePlugin(&log);
  void* unknown = nullptr;
  ASSERT_EQ(probe->QueryInterface(IID_IACFUnknown, &unknown), ACF_OK);
  auto* effect = static_cast<AAX_IACFEffectParameters_V4*>(unknown);
  // The query took the first reference, so AddRef brings the count to 2.
  EXPECT_EQ(effect->AddRef(), 2u);
  EXPECT_EQ(effect->Release(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(effect->Release(), 0u);
  // Only the release that brings the count to zero runs FinalRelease, and it runs before the
  // destructor.
  EXPECT_EQ(log, (std::vector<std::string>{"final release", "destroyed"}));
}

TEST(HostInterface, InitialisationRegistersParametersTakesTheRateAndResets)
{
  std::vector<std::string> log;
  TestController controller(96000.0f);
  ProbePlugin probe(&log);
  ASSERT_EQ(probe.Initialize(controller.Unknown()), AAX_SUCCESS);
  EXPECT_EQ(probe.GetSampleRate(), 96000.0);
  // Initialize resets the processor exactly once.
  EXPECT_EQ(log, std::vector<std::string>{"reset"});

  std::int32_t count = 0;
  probe.GetNumberOfParameters(&count);
  // Two parameters are configured, and a third, the master bypass, is added during initialisation.
  EXPECT_EQ(count, 3);
  const struct
  {
    const char* id;
    const char* name;
    std::int32_t steps;
    double defaultNormalized;
  } rows[] = {{"1", "Gain", 128, 0.5},
              {"2", "Switch", 128, 0.0},
              {cDefaultMasterBypassID, "Master Bypass", 2, 0.0}};
  for (std::int32_t index = 0; index < 3; ++index)
  {
    const auto& row = rows[index];
    AAX_CString id;
    AAX_CString name;
    std::int32_t steps = 0;
    double defaultNormalized = -1.0;
    AAX_CBoolean automatable = 0;
    // Indices are 0-based, but the IDs they map to are "1" and "2", followed by the bypass ID.
    ASSERT_EQ(probe.GetParameterIDFromIndex(index, &id), AAX_SUCCESS);
    EXPECT_EQ(Text(id), row.id);
    probe.GetParameterName(row.id, &name);
    EXPECT_EQ(Text(name), row.name);
    probe.GetParameterNumberOfSteps(row.id, &steps);
    EXPECT_EQ(steps, row.steps);
    probe.GetParameterDefaultNormalizedValue(row.id, &defaultNormalized);
    EXPECT_EQ(defaultNormalized, row.defaultNormalized);
    probe.GetParameterIsAutomatable(row.id, &automatable);
    EXPECT_EQ(automatable, 1);
  }
  AAX_CString bypassId;
  probe.GetMasterBypassParameter(&bypassId);
  EXPECT_EQ(Text(bypassId), cDefaultMasterBypassID);

  // A second initialisation registers nothing more.
  ASSERT_EQ(probe.Initialize(controller.Unknown()), AAX_SUCCESS);
  probe.GetNumberOfParameters(&count);
  // The count stays at 3, so the bypass is not added a second time.
  EXPECT_EQ(count, 3);
}

TEST(HostInterface, UnknownIdsIndicesAndNullsAreRefused)
{
  TestController controller(44100.0f);
  ProbePlugin probe;
  // A null controller is refused, and the initialisation that follows still succeeds.
  EXPECT_EQ(probe.Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
  ASSERT_EQ(probe.Initialize(controller.Unknown()), AAX_SUCCESS);
  double value = 0.0;
  AAX_CString text;
  EXPECT_EQ(probe.GetParameterNormalizedValue("3", &value), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(probe.GetParameterNormalizedValue(nullptr, &value), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(probe.GetParameterNormalizedValue("1", nullptr), AAX_ERROR_NULL_OBJECT);
  // "0" is rejected because the IDs start at "1".
  EXPECT_EQ(probe.UpdateParameterNormalizedValue("0", 0.5, AAX_eUpdateSource_Parameter),
            AAX_ERROR_INVALID_PARAMETER_ID);
  // With three parameters the valid indices are 0 to 2, so both 3 and -1 are out of range.
  EXPECT_EQ(probe.GetParameterIDFromIndex(3, &text), AAX_ERROR_INVALID_PARAMETER_INDEX);
  EXPECT_EQ(probe.GetParameterIDFromIndex(-1, &text), AAX_ERROR_INVALID_PARAMETER_INDEX);
}

TEST(HostInterface, ControllerReferencesAreGivenBack)
{
  TestController controller(48000.0f);
  {
    ProbePlugin probe;
    probe.Initialize(controller.Unknown());
    // Initialisation holds two references on the controller.
    EXPECT_EQ(controller.References(), 2);
    probe.Uninitialize();
    EXPECT_EQ(controller.References(), 0);
    // Initialised again, then left to the destructor at the end of the scope, which gives both
    // references back.
    probe.Initialize(controller.Unknown());
  }
  EXPECT_EQ(controller.References(), 0);
}

TEST(HostInterface, HostAutomationSetsTheValueAndReportsHost)
{
  std::vector<std::string> log;
  TestController controller(44100.0f);
  ProbePlugin probe(&log);
  probe.Initialize(controller.Unknown());
  log.clear();
  ASSERT_EQ(probe.UpdateParameterNormalizedValue("1", 0.5, AAX_eUpdateSource_Parameter),
            AAX_SUCCESS);
  // Normalised 0.5 goes through the power curve as 0.5² × 4 = 1.0.
  EXPECT_EQ(probe.ParamAt(ProbePlugin::kGain)->Value(), 1.0);
  // The overload taking a source logs first and then forwards to the one-argument hook.
  EXPECT_EQ(log, (std::vector<std::string>{"source Host", "change 0"}));

  double normalized = 0.0;
  probe.GetParameterNormalizedValue("1", &normalized);
  EXPECT_EQ(normalized, 0.5);
  AAX_CString shown;
  probe.GetParameterValueString("1", &shown, 32);
  // A step of 0.01 gives two decimals, and the label follows after a blank.
  EXPECT_EQ(Text(shown), "1.00 x");
  probe.GetParameterValueString("1", &shown, 3);
  // A maximum length of 3 cuts the text to "1.0".
  EXPECT_EQ(Text(shown), "1.0");
}

TEST(HostInterface, HostValuesOutsideTheUnitRangeClampAndNaNChangesNothing)
{
  std::vector<std::string> log;
  TestController controller(44100.0f);
  ProbePlugin probe(&log);
  probe.Initialize(controller.Unknown());
  const double inf = std::numeric_limits<double>::infinity();
  const struct
  {
    double normalized;
    double value;
  } rows[] = {{1.5, 4.0},
              {-0.5, 0.0},
              {inf, 4.0},
              {-inf, 0.0},
              {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const auto& row : rows)
  {
    probe.UpdateParameterNormalizedValue("1", row.normalized, AAX_eUpdateSource_Parameter);
    EXPECT_EQ(probe.ParamAt(ProbePlugin::kGain)->Value(), row.value) << row.normalized;
    double normalized = -1.0;
    probe.GetParameterNormalizedValue("1", &normalized);
    // Dividing by 4 gives the expected normalised value only because every value held here is 0 or
    // 4, where the curve's inverse is 0 or 1.
    EXPECT_EQ(normalized, row.value / 4.0) << row.normalized;
  }
  log.clear();
  probe.UpdateParameterNormalizedValue("1", std::numeric_limits<double>::quiet_NaN(),
                                       AAX_eUpdateSource_Parameter);
  // A NaN update reaches no hook at all.
  EXPECT_TRUE(log.empty());
}

TEST(HostInterface, AnEditorGestureTellsTheHostFirst)
{
  std::vector<std::string> log;
  TestController controller(44100.0f);
  ProbePlugin probe(&log);
  probe.Initialize(controller.Unknown());
  log.clear();
  probe.BeginInformHostOfParamChangeFromUI(ProbePlugin::kGain);
  // The value passed is normalised: 0.25² × 4 = 0.25, so the held value and the normalised value
  // happen to be equal.
  probe.ParameterChangeFromUI(ProbePlugin::kGain, 0.25);
  // Both the touch and the value are already sent before the gesture ends.
  ASSERT_EQ(controller.Events().size(), 2u);
  EXPECT_EQ(probe.ParamAt(ProbePlugin::kGain)->Value(), 0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"source UI", "change 0"}));
  probe.EndInformHostOfParamChangeFromUI(ProbePlugin::kGain);

  const auto events = controller.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, AutomationEvent::Touch);
  EXPECT_EQ(events[1].kind, AutomationEvent::SetValue);
  EXPECT_EQ(events[1].id, "1");
  EXPECT_EQ(events[1].value, 0.25);
  EXPECT_EQ(events[2].kind, AutomationEvent::Release);
}

TEST(HostInterface, WithoutAnAutomationDelegateTheHostValueIsSetDirectly)
{
  // The controller is built with false as its second argument, and the editor change still sets
  // the host-visible normalised value.
  TestController controller(44100.0f, false);
  ProbePlugin probe;
  probe.Initialize(controller.Unknown());
  probe.ParameterChangeFromUI(ProbePlugin::kGain, 0.75);
  double normalized = 0.0;
  probe.GetParameterNormalizedValue("1", &normalized);
  // The value is read back unchanged as a normalised value.
  EXPECT_EQ(normalized, 0.75);
}

TEST(HostInterface, HostChangesReachTheEditorOnceAtItsNextTick)
{
  std::vector<std::string> log;
  TestController controller(44100.0f);
  ProbePlugin probe(&log);
  probe.Initialize(controller.Unknown());
  probe.UpdateParameterNormalizedValue("2", 1.0, AAX_eUpdateSource_Parameter);
  log.clear();
  probe.ForwardParamChangesToEditor();
  // Index 1 is sent as a normalised value, formatted by std::to_string with six decimals.
  EXPECT_EQ(log, std::vector<std::string>{"send 1 1.000000 n"});
  log.clear();
  probe.ForwardParamChangesToEditor();
  // The pending change was used up by the first forwarding, so the second one sends nothing.
  EXPECT_TRUE(log.empty());
}

TEST(HostInterface, ThePrivateDataBlockReceivesTheInstance)
{
  ProbePlugin probe;
  iplug::AAX_SIPlugPrivateData block{nullptr};
  ASSERT_EQ(probe.ResetFieldData(iplug::kAAX_IPlugPrivateDataField, &block, sizeof block),
            AAX_SUCCESS);
  // The private data field receives the address of the plug-in instance.
  EXPECT_EQ(block.mEffect, &probe);
  // A size smaller than the block is refused.
  EXPECT_EQ(probe.ResetFieldData(iplug::kAAX_IPlugPrivateDataField, &block, 1),
            AAX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(probe.ResetFieldData(iplug::kAAX_IPlugPrivateDataField, nullptr, sizeof block),
            AAX_ERROR_NULL_OBJECT);

  unsigned char other[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Any other field ID succeeds and zero-fills the whole buffer.
  ASSERT_EQ(probe.ResetFieldData(0, other, sizeof other), AAX_SUCCESS);
  for (const unsigned char byte : other)
    EXPECT_EQ(byte, 0);
}

TEST(HostInterface, ARestoreReportsToTheHostAndTheEditorAndCountsAChange)
{
  std::vector<std::string> log;
  TestController controller(44100.0f);
  ProbePlugin probe(&log);
  // The controller is given the probe as its echo target before initialisation.
  controller.echoTarget = &probe;
  probe.Initialize(controller.Unknown());
  log.clear();

  std::vector<std::uint8_t> data(16, 0);
  const double gain = 0.01;
  const double on = 1.0;
  std::memcpy(data.data(), &gain, 8);
  // Two raw 8-byte doubles hold real values, not normalised ones: gain 0.01 and switch 1.0.
  std::memcpy(data.data() + 8, &on, 8);
  const auto chunk = test_host::MakeChunk(ProbePlugin::kId, data);
  ASSERT_EQ(probe.SetChunk(ProbePlugin::kId, chunk.get()), AAX_SUCCESS);

  // Reported, never applied again: the value stays exactly as restored.
  EXPECT_EQ(probe.ParamAt(ProbePlugin::kGain)->Value(), 0.01);
  const auto events = controller.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, AutomationEvent::CurrentValue);
  EXPECT_EQ(events[0].id, "1");
  // The host receives the normalised position, here sqrt(0.01 / 4) = 0.05.
  EXPECT_EQ(events[0].value, probe.ParamAt(ProbePlugin::kGain)->GetNormalized());
  EXPECT_EQ(events[1].id, "2");
  EXPECT_EQ(events[1].value, 1.0);
  // Each restored parameter first reaches the change hooks with source Preset, and only then are
  // both values sent to the editor.
  EXPECT_EQ(log, (std::vector<std::string>{"source Preset", "change 0", "source Preset", "change 1",
                                           "send 0 " + std::to_string(std::sqrt(0.01 / 4.0)) + " n",
                                           "send 1 1.000000 n"}));
  std::int32_t changes = 0;
  probe.GetNumberOfChanges(&changes);
  // Restoring the whole chunk counts as a single change.
  EXPECT_EQ(changes, 1);
}
