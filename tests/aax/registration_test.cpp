/*
 * Registers the plug-in through RegistrationTest and checks what the recording host receives. The
 * checks cover the single effect's identity, name, category, creation procedures and top-level
 * call order, plus the properties and context fields of its mono and stereo components. A table of
 * failure cases arms the fixture's FailurePlan before Register. Each case states the expected
 * result, the number of assertion reports, whether the effect and the manufacturer and version end
 * up recorded, and the single trace line. Further tests check which calls still happen after a
 * failure, what an assertion report contains, and that registering twice repeats the same calls.
 */
#include <cstdint>
#include <utility>

#include "AAX/AAX_Exception.h"
#include "IPlug/AAX/IPlugAAX_Create.h"
#include "IPlug/AAX/IPlugAAX_RenderCallback.h"
#include "IPlug/AAX/IPlugAAX_RenderInfo.h"
#include "registration_fixture.h"

namespace
{

using jaskhost::ContextField;
using Properties = std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>>;

// Takes exactly four characters plus the terminator, so a code of the wrong length does not
// compile.
AAX_CPropertyValue Code(const char (&fourCC)[5])
{
  return static_cast<AAX_CPropertyValue>(AAX_FourCC(fourCC));
}

// Properties are compared as an ordered vector, so the order here is the order in which each
// component must set them. Only the stem format and the two plug-in IDs differ between components.
Properties ExpectedProperties(std::int32_t stemFormat, const char (&nativeID)[5],
                              const char (&audioSuiteID)[5])
{
  return {{AAX_eProperty_LatencyContribution, 0},
          {AAX_eProperty_InputStemFormat, stemFormat},
          {AAX_eProperty_OutputStemFormat, stemFormat},
          {AAX_eProperty_CanBypass, 1},
          {AAX_eProperty_Constraint_Location, 1},
          {AAX_eProperty_UsesTransport, 1},
          {AAX_eProperty_ManufacturerID, Code("Drav")},
          {AAX_eProperty_ProductID, Code("JSK1")},
          {AAX_eProperty_PlugInID_Native, Code(nativeID)},
          {AAX_eProperty_PlugInID_AudioSuite, Code(audioSuiteID)}};
}

TEST_F(RegistrationTest, RegistersOneEffectWithItsIdentity)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  const jaskhost::Registration recorded = host.Recorded();

  // Checked with ASSERT because the next line takes a reference into the vector.
  ASSERT_EQ(recorded.effects.size(), 1u);
  const jaskhost::EffectRecord& effect = recorded.effects[0];
  EXPECT_EQ(effect.id, "com.Dravik.aax.Jask");
  EXPECT_EQ(effect.names, std::vector<std::string>{"Jask"});
  EXPECT_EQ(recorded.packageNames, std::vector<std::string>{"Jask"});
  EXPECT_EQ(effect.categories, std::vector<std::uint32_t>{0});
  EXPECT_EQ(recorded.manufacturerName, "Dravik");
  // The expected version is compared as an unsigned value.
  EXPECT_EQ(recorded.packageVersion, 0x20000u);
  EXPECT_EQ(effect.CreationProc(kAAX_ProcPtrID_Create_EffectParameters),
            &iplug::CreateEffectParameters);
  EXPECT_EQ(effect.CreationProc(kAAX_ProcPtrID_Create_EffectGUI), &iplug::CreateEffectGUI);
  // Checks that only the two named creation procedures are added and no others.
  EXPECT_EQ(effect.creationProcs.size(), 2u);
  EXPECT_TRUE(host.Assertions().empty());
  EXPECT_TRUE(host.Traces().empty());
  EXPECT_NE(definition, nullptr);

  // The name goes to the effect before the package and before the category. Components and
  // creation procedures come before AddEffect, and manufacturer and version are set after it.
  // TopLevelCalls hides the calls made inside each component.
  const std::vector<std::string> expectedCalls = {"Create.Collection",
                                                  "Create.EffectDescriptor",
                                                  "Effect.AddName(Jask)",
                                                  "Collection.AddPackageName(Jask)",
                                                  "Effect.AddCategory(0)",
                                                  "Effect.AddComponent()",
                                                  "Effect.AddComponent()",
                                                  "Effect.AddProcPtr(0)",
                                                  "Effect.AddProcPtr(1)",
                                                  "Collection.AddEffect(com.Dravik.aax.Jask)",
                                                  "Collection.SetManufacturerName(Dravik)",
                                                  "Collection.SetPackageVersion(0x20000)"};
  EXPECT_EQ(TopLevelCalls(), expectedCalls);
}

TEST_F(RegistrationTest, MonoAndStereoComponentsCarryTheirPropertiesInOrder)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  const jaskhost::EffectRecord effect = host.Recorded().effects.at(0);
  ASSERT_EQ(effect.components.size(), 2u);
  // The stem formats as the host reads them: layout number over channel count.
  EXPECT_EQ(effect.components[0].properties, ExpectedProperties(0x1, "IEF1", "IEA1"));
  // The first component is mono with code 0x1 and the second is stereo with code 0x10002, each
  // with its own native and AudioSuite IDs.
  EXPECT_EQ(effect.components[1].properties, ExpectedProperties(0x10002, "IEF2", "IEA2"));
}

TEST_F(RegistrationTest, ComponentContextFieldsFollowTheRenderLayout)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  struct Expected
  {
    AAX_CFieldIndex index;
    ContextField::Kind kind;
    std::int32_t sizeBytes;
    std::uint32_t options;
  };
  // Fields 6, 4 and 5 are described first, then the MIDI node at 7. Field sizes are in bytes, and
  // MIDI and audio fields carry size 0.
  std::vector<Expected> expected = {{6, ContextField::Kind::PrivateData, 4, 0},
                                    {4, ContextField::Kind::PrivateData, 4, 0},
                                    {5, ContextField::Kind::PrivateData, 4, 0},
                                    {7, ContextField::Kind::MIDINode, 0, 0}};
  // Adds the fifteen 4-byte private-data fields 8 to 22 in rising order, bringing the list to 19
  // entries.
  for (AAX_CFieldIndex field = 8; field <= 22; ++field)
    expected.push_back({field, ContextField::Kind::PrivateData, 4, 0});
  // The last seven fields bring the total to 26. Audio, buffer length and clock come after the
  // private data. Field 24 comes before 23, and the 8-byte data-in port at 25 is the only field
  // with a non-zero option.
  expected.insert(expected.end(), {{0, ContextField::Kind::AudioIn, 0, 0},
                                   {1, ContextField::Kind::AudioOut, 0, 0},
                                   {2, ContextField::Kind::BufferLength, 0, 0},
                                   {3, ContextField::Kind::Clock, 0, 0},
                                   {24, ContextField::Kind::PrivateData, 4, 0},
                                   {23, ContextField::Kind::PrivateData, 8, 0},
                                   {25, ContextField::Kind::DataInPort, 8, 1}});

  const jaskhost::Registration recorded = host.Recorded();
  // Both the mono and the stereo component must have the same field list.
  for (const jaskhost::ComponentRecord& component : recorded.effects.at(0).components)
  {
    // Stops on a size mismatch, because the loop indexes component.fields by the expected size.
    ASSERT_EQ(component.fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
      SCOPED_TRACE("field " + std::to_string(expected[i].index));
      EXPECT_EQ(component.fields[i].index, expected[i].index);
      EXPECT_EQ(component.fields[i].kind, expected[i].kind);
      EXPECT_EQ(component.fields[i].sizeBytes, expected[i].sizeBytes);
      EXPECT_EQ(component.fields[i].options, expected[i].options);
    }
    const ContextField* transport = component.Field(iplug::kFieldTransportNode);
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->nodeType, AAX_eMIDINodeType_Transport);
    EXPECT_EQ(transport->name, "Transport");
    EXPECT_EQ(transport->mask, 0xffffu);
    // This setup needs no side-chain, so no side-chain field may be described.
    EXPECT_EQ(component.Field(iplug::kFieldSideChainInputs), nullptr);
    EXPECT_EQ(component.renderCallback, &iplug::RenderCallback);
  }
}

// One way the host can make the registration fail, and what must follow from it.
struct FailureCase
{
  // Used as the test's display name, so it must be a valid gtest name and unique in the table.
  const char* name;
  // Arms the fixture's FailurePlan before Register runs.
  void (*plan)(jaskhost::FailurePlan&);
  AAX_Result result;
  // The number of assertion reports the host must receive during the failed registration.
  std::size_t assertionReports;
  bool effectAdded;
  // False when registration stopped before the setters, or when the host refused them. The
  // recording keeps no value for a setter that failed.
  bool manufacturerAndVersionSet;
  const char* trace; // null: nothing traced

  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class RegistrationFailureTest : public RegistrationTest,
                                public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(RegistrationFailureTest, EndsAsTheCaseRequires)
{
  const FailureCase& row = GetParam();
  // The plan is armed before Register, whose call to ACFRegisterPlugin is the first call it
  // affects.
  row.plan(failures);
  EXPECT_EQ(Register(), row.result);
  const jaskhost::Registration recorded = host.Recorded();
  EXPECT_EQ(host.Assertions().size(), row.assertionReports);
  EXPECT_EQ(recorded.effects.size(), row.effectAdded ? 1u : 0u);
  EXPECT_EQ(recorded.manufacturerName.has_value(), row.manufacturerAndVersionSet);
  EXPECT_EQ(recorded.packageVersion.has_value(), row.manufacturerAndVersionSet);
  if (row.trace != nullptr)
    EXPECT_EQ(host.Traces(), std::vector<std::string>{row.trace});
  else
    EXPECT_TRUE(host.Traces().empty());
}

// The name, category, procedure and AddEffect failures still lead to the manufacturer and version
// being set. Descriptor, component and property failures leave at once, so none of the later steps
// happen and no assertion is reported.
const FailureCase kFailureCases[] = {
    {"NameStepFails",
     [](jaskhost::FailurePlan& p) { p.Fail("Effect.AddName", AAX_ERROR_INVALID_CHUNK_INDEX); },
     AAX_ERROR_INVALID_CHUNK_INDEX, 3, false, true,
     "AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_CHUNK_INDEX (-20006)"},
    {"CategoryStepFails",
     [](jaskhost::FailurePlan& p) { p.Fail("Effect.AddCategory", AAX_ERROR_UNIMPLEMENTED); },
     AAX_ERROR_UNIMPLEMENTED, 3, false, true,
     "AAXRegisterPlugin exception caught: AAX_ERROR_UNIMPLEMENTED (-20009)"},
    // -20004 | -20006 is -20002, which happens to have a name of its own.
    {"NameAndCategoryGatherByOr",
     [](jaskhost::FailurePlan& p)
     {
       // With no occurrence index, every AddName call fails. The single name "Jask" makes that one
       // call.
       p.Fail("Effect.AddName", AAX_ERROR_NULL_OBJECT);
       // Even so the effect is not added, so the gathered error is returned only after the
       // remaining steps have run.
       p.Fail("Effect.AddCategory", AAX_ERROR_INVALID_CHUNK_INDEX);
     },
     AAX_ERROR_NULL_OBJECT | AAX_ERROR_INVALID_CHUNK_INDEX, 3, false, true,
     "AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_STRING_CONVERSION (-20002)"},
    {"FirstCreationProcedureFails",
     [](jaskhost::FailurePlan& p) { p.Fail("Effect.AddProcPtr", AAX_ERROR_ACF_ERROR, 0); },
     AAX_ERROR_ACF_ERROR, 1, false, true,
     "AAXRegisterPlugin exception caught: AAX_ERROR_ACF_ERROR (-20012)"},
    {"SecondCreationProcedureFails",
     [](jaskhost::FailurePlan& p) { p.Fail("Effect.AddProcPtr", AAX_ERROR_ACF_ERROR, 1); },
     AAX_ERROR_ACF_ERROR, 1, false, true,
     "AAXRegisterPlugin exception caught: AAX_ERROR_ACF_ERROR (-20012)"},
    {"AddingTheEffectFails",
     [](jaskhost::FailurePlan& p) { p.Fail("Collection.AddEffect", AAX_ERROR_INVALID_ARGUMENT); },
     AAX_ERROR_INVALID_ARGUMENT, 1, false, true,
     "AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_ARGUMENT (-20024)"},
    {"NoEffectDescriptor", [](jaskhost::FailurePlan& p) { p.Refuse("EffectDescriptor"); },
     AAX_ERROR_NULL_OBJECT, 0, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
    {"NoComponentDescriptor", [](jaskhost::FailurePlan& p) { p.Refuse("ComponentDescriptor", 1); },
     AAX_ERROR_NULL_OBJECT, 0, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
    {"NoPropertyMap", [](jaskhost::FailurePlan& p) { p.Refuse("PropertyMap"); },
     AAX_ERROR_NULL_OBJECT, 0, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
    {"ComponentFieldFails",
     [](jaskhost::FailurePlan& p)
     { p.Fail("Component.AddAudioIn", AAX_ERROR_INVALID_ARGUMENT, 1); },
     AAX_ERROR_INVALID_ARGUMENT, 0, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_ARGUMENT (-20024)"},
    {"PropertyFails", [](jaskhost::FailurePlan& p) { p.Fail("PropertyMap.AddProperty", -1, 4); },
     -1, 0, false, false, "AAXRegisterPlugin exception caught: unnamed AAX result (-1)"},
    {"RenderCallbackFails",
     [](jaskhost::FailurePlan& p)
     { p.Fail("Component.AddProcessProc_Native", AAX_ERROR_NOT_INITIALIZED); },
     AAX_ERROR_NOT_INITIALIZED, 0, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_NOT_INITIALIZED (-20011)"},
    {"AddingComponentFails",
     [](jaskhost::FailurePlan& p) { p.Fail("Effect.AddComponent", AAX_ERROR_OLDER_VERSION, 0); },
     AAX_ERROR_OLDER_VERSION, 0, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_OLDER_VERSION (-20005)"},
    // Without a host collection the Library answers for it, and only adding the effect is looked
    // at.
    {"NoCollection", [](jaskhost::FailurePlan& p) { p.Refuse("Collection"); },
     AAX_ERROR_NULL_OBJECT, 1, false, false,
     "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
    {"HostThrowsSomethingElse", [](jaskhost::FailurePlan& p) { p.Throw("Effect.AddCategory"); },
     AAX_ERROR_UNKNOWN_EXCEPTION, 0, false, false,
     "AAXRegisterPlugin exception caught: host failure in Effect.AddCategory"},
    {"ResultsOfPackageNameAndManufacturerAreIgnored",
     [](jaskhost::FailurePlan& p)
     {
       // These three setter results are not checked. Registration still succeeds and no assertion
       // is reported, but the recording shows no manufacturer or version because the host refused
       // them.
       p.Fail("Collection.AddPackageName", AAX_ERROR_INVALID_ARGUMENT);
       p.Fail("Collection.SetManufacturerName", AAX_ERROR_INVALID_ARGUMENT);
       p.Fail("Collection.SetPackageVersion", AAX_ERROR_INVALID_ARGUMENT);
     },
     AAX_SUCCESS, 0, true, false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, RegistrationFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistrationTest, NoEffectDescriptorMeansNoOtherCall)
{
  failures.Refuse("EffectDescriptor");
  EXPECT_EQ(Register(), AAX_ERROR_NULL_OBJECT);
  // Refused creations are recorded with a "-> refused" suffix. After the refusal no other host
  // call is made and no definition is returned.
  EXPECT_EQ(host.Recorded().calls,
            (std::vector<std::string>{"Create.Collection", "Create.EffectDescriptor -> refused"}));
  EXPECT_EQ(definition, nullptr);
}

// AddEffect is missing from the expected calls: a failed name keeps the effect out of the
// collection, while every other step still runs.
TEST_F(RegistrationTest, FailingNameStillDescribesComponentsAndCreationProcedures)
{
  failures.Fail("Effect.AddName", AAX_ERROR_INVALID_CHUNK_INDEX);
  Register();
  const std::vector<std::string> expectedCalls = {"Create.Collection",
                                                  "Create.EffectDescriptor",
                                                  "Effect.AddName(Jask) -> -20006",
                                                  "Collection.AddPackageName(Jask)",
                                                  "Effect.AddCategory(0)",
                                                  "Effect.AddComponent()",
                                                  "Effect.AddComponent()",
                                                  "Effect.AddProcPtr(0)",
                                                  "Effect.AddProcPtr(1)",
                                                  "Collection.SetManufacturerName(Dravik)",
                                                  "Collection.SetPackageVersion(0x20000)"};
  EXPECT_EQ(TopLevelCalls(), expectedCalls);
}

TEST_F(RegistrationTest, FailingCreationProcedureStillAddsTheOther)
{
  failures.Fail("Effect.AddProcPtr", AAX_ERROR_ACF_ERROR, 0);
  Register();
  const std::vector<std::string> calls = TopLevelCalls();
  // Takes the last four top-level calls, which are the two procedures and the two setters. This
  // shows a failed first procedure neither stops the second nor stops the setters.
  const std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"Effect.AddProcPtr(0) -> -20012", "Effect.AddProcPtr(1)",
                                      "Collection.SetManufacturerName(Dravik)",
                                      "Collection.SetPackageVersion(0x20000)"}));
}

TEST_F(RegistrationTest, FailingComponentStepLeavesAtOnce)
{
  // The clock of the first component fails, and its failing call must be the last thing recorded.
  // No later field, component or setter call follows.
  failures.Fail("Component.AddClock", AAX_ERROR_INVALID_ARGUMENT, 0);
  EXPECT_EQ(Register(), AAX_ERROR_INVALID_ARGUMENT);
  const std::vector<std::string> calls = host.Recorded().calls;
  EXPECT_EQ(calls.back(), "Component.AddClock(3) -> -20024");
}

TEST_F(RegistrationTest, AssertionReportsNameTheDescriptionAndItsCheck)
{
  failures.Fail("Effect.AddName", AAX_ERROR_INVALID_CHUNK_INDEX);
  Register();
  const std::vector<jaskhost::AssertionRecord> reports = host.Assertions();
  // A single failed name yields three reports. Each names the describing source file and the
  // failed check, with value 1.
  ASSERT_EQ(reports.size(), 3u);
  for (const jaskhost::AssertionRecord& report : reports)
  {
    EXPECT_TRUE(report.file.ends_with("IPlugAAX_Describe.cpp")) << report.file;
    EXPECT_EQ(report.text, "err == AAX_SUCCESS");
    EXPECT_EQ(report.value, 1);
    EXPECT_GT(report.line, 0);
  }
}

TEST_F(RegistrationTest, RegisteringTwiceGivesTheSameRecord)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  const std::vector<std::string> first = host.Recorded().calls;
  // Clears the records so the second registration's calls can be compared alone. Register releases
  // the earlier definition itself.
  host.ClearRecords();
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EXPECT_EQ(host.Recorded().calls, first);
}

} // namespace
