/*
 * Tests iplug::DescribeComponent against a recording AAX host. Each test shapes an
 * iplug::SetupInfo, describes one component into a fresh collection, and checks what the host
 * recorded: context fields, properties, assertion reports and calls. The fixture starts ACF with
 * the host before each test and shuts it down after. FailurePlan lets a test make a named host
 * call return an error. The table-driven tests clear the host's records before each row, so the
 * recorded component and reports belong to that row alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AAX/AAX_Exception.h"
#include "AAX/AAX_Exports.h"
#include "AAX/AAX_VCollection.h"
#include "IPlug/AAX/IPlugAAX_DescribeComponent.h"
#include "IPlug/AAX/IPlugAAX_RenderInfo.h"
#include "host/description_host.h"
#include "support/failure_plan.h"

namespace
{

using jaskhost::ContextField;

// Describes one component from a setup record the test shapes, with host services present.
class DescribeComponentTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The failure plan is handed to the host before startup, so the host calls made during the
    // test can consult it.
    host.AnswerWith(&failures);
    ACFStartup(host.Unknown());
  }
  void TearDown() override { ACFShutdown(host.Unknown()); }

  jaskhost::ComponentRecord Describe(const iplug::SetupInfo& setupInfo)
  {
    AAX_VCollection collection(host.Unknown());
    AAX_IEffectDescriptor* effect = collection.NewDescriptor();
    // EXPECT is used here because gtest's ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(iplug::DescribeComponent(effect, setupInfo), AAX_SUCCESS);
    collection.AddEffect("id", effect);
    // The first component of the first effect is returned. Clearing records between rows keeps
    // this the component just described.
    return host.Recorded().effects.at(0).components.at(0);
  }

  jaskhost::FailurePlan failures;
  jaskhost::DescriptionHost host;
};

TEST_F(DescribeComponentTest, WantedMidiNodesTakeTheirFields)
{
  iplug::SetupInfo info;
  info.mNeedsGlobalMIDI = true;
  info.mNeedsInputMIDI = true;
  info.mInputMIDINodeName = "In";
  info.mInputMIDIChannelMask = 3;
  info.mNeedsOutputMIDI = true;
  info.mNumAdditionalInputMIDINodes = 2;
  const jaskhost::ComponentRecord component = Describe(info);

  struct Row
  {
    AAX_CFieldIndex field;
    std::int32_t nodeType;
    const char* name;
    std::uint32_t mask;
  };
  // Each row gives a field index, a node type, a name and a mask. The global and output nodes take
  // fixed names and mask 0xffff. The two additional nodes at fields 8 and 9 repeat the input
  // node's name and mask.
  const Row rows[] = {{6, AAX_eMIDINodeType_Global, "GlobalMIDI", 0xffff},
                      {4, AAX_eMIDINodeType_LocalInput, "In", 3},
                      {5, AAX_eMIDINodeType_LocalOutput, "OutputMIDI", 0xffff},
                      {8, AAX_eMIDINodeType_LocalInput, "In", 3},
                      {9, AAX_eMIDINodeType_LocalInput, "In", 3}};
  for (const Row& row : rows)
  {
    const ContextField* field = component.Field(row.field);
    ASSERT_NE(field, nullptr) << row.field;
    EXPECT_EQ(field->kind, ContextField::Kind::MIDINode) << row.field;
    EXPECT_EQ(field->nodeType, row.nodeType) << row.field;
    EXPECT_EQ(field->name, row.name) << row.field;
    EXPECT_EQ(field->mask, row.mask) << row.field;
  }
  // Field 10, past the two additional nodes, stays private data. So does the transport field,
  // which this setup never asks for, and no UsesTransport property appears.
  EXPECT_EQ(component.Field(10)->kind, ContextField::Kind::PrivateData);
  EXPECT_EQ(component.Field(iplug::kFieldTransportNode)->kind, ContextField::Kind::PrivateData);
  EXPECT_FALSE(component.Property(AAX_eProperty_UsesTransport).has_value());
  // In-range values must produce no assertion report.
  EXPECT_TRUE(host.Assertions().empty());
}

TEST_F(DescribeComponentTest, MetersSideChainAndAuxiliaryStems)
{
  const AAX_CTypeID meters[] = {AAX_FourCC("mtrI"), AAX_FourCC("mtrO")};
  iplug::SetupInfo info;
  info.mNumMeters = 2;
  info.mMeterIDs = meters;
  info.mWantsSideChain = true;
  info.mNumAuxOutputStems = 2;
  info.mAuxOutputStemNames[0] = "Aux A";
  info.mAuxOutputStemNames[1] = "Aux B";
  info.mAuxOutputStemFormats[1] = AAX_eStemFormat_Stereo;
  const jaskhost::ComponentRecord component = Describe(info);

  const ContextField* meterField = component.Field(iplug::kFieldMeters);
  ASSERT_NE(meterField, nullptr);
  EXPECT_EQ(meterField->kind, ContextField::Kind::Meters);
  EXPECT_EQ(meterField->meterIDs, (std::vector<AAX_CTypeID>{meters[0], meters[1]}));
  ASSERT_NE(component.Field(iplug::kFieldSideChainInputs), nullptr);
  EXPECT_EQ(component.Field(iplug::kFieldSideChainInputs)->kind, ContextField::Kind::SideChainIn);
  EXPECT_EQ(component.Property(AAX_eProperty_SupportsSideChainInput), 1);

  std::vector<std::pair<std::string, std::int32_t>> stems;
  for (const ContextField& field : component.fields)
    if (field.kind == ContextField::Kind::AuxOutputStem)
      stems.emplace_back(field.name, field.stemFormat);
  // The first stem, whose format was never set, records 0x1. The one set to stereo records
  // 0x10002.
  EXPECT_EQ(stems, (std::vector<std::pair<std::string, std::int32_t>>{{"Aux A", 0x1},
                                                                      {"Aux B", 0x10002}}));
}

// Setup values whose properties only appear when asked for.
struct PropertyCase
{
  const char* name;
  std::function<void(iplug::SetupInfo&)> shape;
  AAX_EProperty property;
  // std::nullopt means the property must not be set at all.
  std::optional<AAX_CPropertyValue> value;
};

TEST_F(DescribeComponentTest, ConditionalPropertiesFollowTheirFlags)
{
  // The cases come in pairs that pin both sides of each flag. The hybrid formats only appear when
  // input and output are both set.
  const PropertyCase cases[] = {
      {"host GUI", [](iplug::SetupInfo& i) { i.mUseHostGeneratedGUI = true; },
       AAX_eProperty_UsesClientGUI, 1},
      {"no host GUI", [](iplug::SetupInfo&) {}, AAX_eProperty_UsesClientGUI, std::nullopt},
      {"no multi-mono", [](iplug::SetupInfo& i) { i.mMultiMonoSupport = false; },
       AAX_eProperty_Constraint_MultiMonoSupport, 0},
      {"multi-mono", [](iplug::SetupInfo&) {}, AAX_eProperty_Constraint_MultiMonoSupport,
       std::nullopt},
      {"no AudioSuite ID", [](iplug::SetupInfo&) {}, AAX_eProperty_PlugInID_AudioSuite,
       std::nullopt},
      {"AudioSuite ID", [](iplug::SetupInfo& i) { i.mAudioSuiteID = 7; },
       AAX_eProperty_PlugInID_AudioSuite, 7},
      {"cannot bypass", [](iplug::SetupInfo& i) { i.mCanBypass = false; }, AAX_eProperty_CanBypass,
       0},
      {"both hybrid",
       [](iplug::SetupInfo& i)
       { i.mHybridInputStemFormat = i.mHybridOutputStemFormat = AAX_eStemFormat_Stereo; },
       AAX_eProperty_HybridInputStemFormat, 0x10002},
      {"both hybrid, output",
       [](iplug::SetupInfo& i)
       { i.mHybridInputStemFormat = i.mHybridOutputStemFormat = AAX_eStemFormat_Mono; },
       AAX_eProperty_HybridOutputStemFormat, 0x1},
      {"one hybrid", [](iplug::SetupInfo& i) { i.mHybridInputStemFormat = AAX_eStemFormat_Stereo; },
       AAX_eProperty_HybridInputStemFormat, std::nullopt},
      {"latency", [](iplug::SetupInfo& i) { i.mLatency = 64; }, AAX_eProperty_LatencyContribution,
       64},
  };
  for (const PropertyCase& row : cases)
  {
    // SCOPED_TRACE labels each failure with its row. Clearing the records first lets Describe pick
    // this row's component.
    SCOPED_TRACE(row.name);
    host.ClearRecords();
    iplug::SetupInfo info;
    row.shape(info);
    EXPECT_EQ(Describe(info).Property(row.property), row.value);
  }
}

struct AssertionCase
{
  const char* name;
  std::function<void(iplug::SetupInfo&)> shape;
  const char* textPart; // null: no report
};

TEST_F(DescribeComponentTest, ReportsSetupValuesOutOfBounds)
{
  // These are the boundaries: 15 additional MIDI nodes and 32 stems pass silently, while 16 and 33
  // each give one report. Either hybrid format set alone is reported under the input format's
  // name.
  const AssertionCase cases[] = {
      {"15 additional MIDI nodes", [](iplug::SetupInfo& i) { i.mNumAdditionalInputMIDINodes = 15; },
       nullptr},
      {"16 additional MIDI nodes", [](iplug::SetupInfo& i) { i.mNumAdditionalInputMIDINodes = 16; },
       "setupInfo.mNumAdditionalInputMIDINodes"},
      {"32 aux stems", [](iplug::SetupInfo& i) { i.mNumAuxOutputStems = 32; }, nullptr},
      {"33 aux stems", [](iplug::SetupInfo& i) { i.mNumAuxOutputStems = 33; },
       "setupInfo.mNumAuxOutputStems"},
      {"input hybrid only",
       [](iplug::SetupInfo& i) { i.mHybridInputStemFormat = AAX_eStemFormat_Mono; },
       "setupInfo.mHybridInputStemFormat"},
      {"output hybrid only",
       [](iplug::SetupInfo& i) { i.mHybridOutputStemFormat = AAX_eStemFormat_Mono; },
       "setupInfo.mHybridInputStemFormat"},
  };
  for (const AssertionCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    host.ClearRecords();
    iplug::SetupInfo info;
    row.shape(info);
    Describe(info);
    const std::vector<jaskhost::AssertionRecord> reports = host.Assertions();
    if (row.textPart == nullptr)
    {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    // Exactly one report is expected, coming from DescribeComponent's own source file.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].text.find(row.textPart), std::string::npos) << reports[0].text;
    EXPECT_TRUE(reports[0].file.ends_with("IPlugAAX_DescribeComponent.cpp"));
  }
}

TEST_F(DescribeComponentTest, ClampsAdditionalNodesAndStemsToTheirMaximum)
{
  iplug::SetupInfo info;
  // Counts past the limits are clamped rather than rejected: 40 of each should give 15 MIDI nodes
  // at fields 8 to 22, and 32 stems.
  info.mNumAdditionalInputMIDINodes = 40;
  info.mNumAuxOutputStems = 40;
  const jaskhost::ComponentRecord component = Describe(info);
  int midiNodes = 0, stems = 0;
  for (const ContextField& field : component.fields)
  {
    // Each bool adds 0 or 1 to the count.
    midiNodes +=
        field.kind == ContextField::Kind::MIDINode && field.index >= 8 && field.index <= 22;
    stems += field.kind == ContextField::Kind::AuxOutputStem;
  }
  EXPECT_EQ(midiNodes, 15);
  EXPECT_EQ(stems, 32);
}

TEST_F(DescribeComponentTest, FailingHostCallRaisesItsCode)
{
  // Only AddDataInPort fails. DescribeComponent must throw a ResultError carrying that code rather
  // than return it.
  failures.Fail("Component.AddDataInPort", AAX_ERROR_INVALID_ARGUMENT);
  AAX_VCollection collection(host.Unknown());
  AAX_IEffectDescriptor* effect = collection.NewDescriptor();
  try
  {
    iplug::DescribeComponent(effect, iplug::SetupInfo{});
    // If DescribeComponent returns instead of throwing, the test fails here.
    FAIL() << "no exception";
  }
  catch (const AAX::Exception::ResultError& error)
  {
    EXPECT_EQ(error.Result(), AAX_ERROR_INVALID_ARGUMENT);
  }
  // The failing call must be the last one recorded, so nothing was called after the error.
  EXPECT_EQ(host.Recorded().calls.back(), "Component.AddDataInPort(25, 8, 1) -> -20024");
}

} // namespace
