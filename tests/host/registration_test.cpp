/*
 * Loads the built module through PluginModule and checks what its registration reports to the
 * host: one effect with two components and their full property lists. Other cases make the host
 * refuse an object or fail a call through a FailurePlan. They then check the returned code, the
 * assertion reports, how far registration got, and a single caught-exception trace. Further tests
 * cover the call sequence when no effect descriptor is given, registering again after a failure, a
 * missing module file and the interface version.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AAX/AAX_StemFormats.h"
#include "host/host_error.h"
#include "host/plugin_module.h"
#include "support/failure_plan.h"

namespace
{

using jaskhost::PluginModule;

// Turns a four-character literal into the property value the expected rows compare with. The array
// reference type accepts only literals of exactly four characters plus the terminator.
AAX_CPropertyValue Code(const char (&fourCC)[5])
{
  return static_cast<AAX_CPropertyValue>(AAX_FourCC(fourCC));
}

TEST(RegistrationThroughModule, OneEffectWithMonoAndStereoComponents)
{
  PluginModule module(JASK_MODULE_PATH);
  const jaskhost::EffectRecord effect = module.RegisterSingleEffect();
  const jaskhost::Registration recorded = module.Host().Recorded();

  EXPECT_EQ(effect.id, "com.Dravik.aax.Jask");
  EXPECT_EQ(effect.names, std::vector<std::string>{"Jask"});
  EXPECT_EQ(recorded.packageNames, std::vector<std::string>{"Jask"});
  EXPECT_EQ(effect.categories, std::vector<std::uint32_t>{0});
  EXPECT_EQ(recorded.manufacturerName, "Dravik");
  EXPECT_EQ(recorded.packageVersion, 0x20000u);
  ASSERT_NE(effect.CreationProc(kAAX_ProcPtrID_Create_EffectParameters), nullptr);
  ASSERT_NE(effect.CreationProc(kAAX_ProcPtrID_Create_EffectGUI), nullptr);

  struct Row
  {
    std::int32_t stemFormat;
    AAX_CPropertyValue nativeID, audioSuiteID;
  };
  // Each component has its own Native and AudioSuite ids and stem format; all other properties
  // match between the two.
  const Row rows[] = {{0x1, Code("IEF1"), Code("IEA1")}, {0x10002, Code("IEF2"), Code("IEA2")}};
  ASSERT_EQ(effect.components.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
  {
    // A whole vector is compared, so order counts and any added or missing property fails.
    const std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> expected = {
        {AAX_eProperty_LatencyContribution, 0},
        {AAX_eProperty_InputStemFormat, rows[i].stemFormat},
        {AAX_eProperty_OutputStemFormat, rows[i].stemFormat},
        {AAX_eProperty_CanBypass, 1},
        {AAX_eProperty_Constraint_Location, 1},
        {AAX_eProperty_UsesTransport, 1},
        {AAX_eProperty_ManufacturerID, Code("Drav")},
        {AAX_eProperty_ProductID, Code("JSK1")},
        {AAX_eProperty_PlugInID_Native, rows[i].nativeID},
        {AAX_eProperty_PlugInID_AudioSuite, rows[i].audioSuiteID}};
    EXPECT_EQ(effect.components[i].properties, expected) << "component " << i;
    EXPECT_NE(effect.components[i].renderCallback, nullptr);
  }
  // A clean registration raises no assertion reports through the host.
  EXPECT_TRUE(module.Host().Assertions().empty());
}

// Failures the host causes, seen through the loaded module: code, reports, what got through.
struct ModuleFailureCase
{
  const char* name;
  void (*plan)(jaskhost::FailurePlan&);
  AAX_Result result;
  // How many assertion reports the host must have received.
  std::size_t reports;
  // Whether the manufacturer name was set before the failure.
  bool manufacturerSet;
  // Package names recorded before the failure, showing how far registration went.
  std::vector<std::string> names;

  // Lets gtest print only the case name instead of the struct's bytes.
  friend void PrintTo(const ModuleFailureCase& c, std::ostream* os) { *os << c.name; }
};

class RegistrationFailureThroughModule : public ::testing::TestWithParam<ModuleFailureCase>
{
};

TEST_P(RegistrationFailureThroughModule, GivesTheCodeAndReports)
{
  const ModuleFailureCase& row = GetParam();
  // failures is declared before module, so it outlives the host that answers with it.
  jaskhost::FailurePlan failures;
  PluginModule module(JASK_MODULE_PATH);
  module.Host().AnswerWith(&failures);
  row.plan(failures);
  EXPECT_EQ(module.Register(), row.result);
  const jaskhost::Registration recorded = module.Host().Recorded();
  // Whatever failed, no effect is recorded as registered.
  EXPECT_TRUE(recorded.effects.empty());
  EXPECT_EQ(module.Host().Assertions().size(), row.reports);
  EXPECT_EQ(recorded.manufacturerName.has_value(), row.manufacturerSet);
  EXPECT_EQ(recorded.packageNames, row.names);
  for (const jaskhost::AssertionRecord& report : module.Host().Assertions())
  {
    EXPECT_TRUE(report.file.ends_with("IPlugAAX_Describe.cpp"));
    EXPECT_EQ(report.text, "err == AAX_SUCCESS");
    EXPECT_EQ(report.value, 1);
  }
  ASSERT_EQ(module.Host().Traces().size(), 1u);
  // The failure is traced exactly once, as a caught exception.
  EXPECT_EQ(module.Host().Traces()[0].rfind("AAXRegisterPlugin exception caught: ", 0), 0u);
}

// Refuse makes the host return no object for the named request, and Fail makes the named call
// return the given code. The rows show the order of steps: a failed component step leaves no
// manufacturer name, while a failed name has already set it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationFailureThroughModule,
    ::testing::Values(
        ModuleFailureCase{"NoEffectDescriptor",
                          [](jaskhost::FailurePlan& p) { p.Refuse("EffectDescriptor"); },
                          AAX_ERROR_NULL_OBJECT,
                          0,
                          false,
                          {}},
        ModuleFailureCase{"NameFails",
                          [](jaskhost::FailurePlan& p)
                          { p.Fail("Effect.AddName", AAX_ERROR_INVALID_CHUNK_INDEX); },
                          AAX_ERROR_INVALID_CHUNK_INDEX,
                          3,
                          true,
                          {"Jask"}},
        ModuleFailureCase{"CreationProcedureFails",
                          [](jaskhost::FailurePlan& p)
                          { p.Fail("Effect.AddProcPtr", AAX_ERROR_ACF_ERROR, 1); },
                          AAX_ERROR_ACF_ERROR,
                          1,
                          true,
                          {"Jask"}},
        ModuleFailureCase{"ComponentStepFails",
                          [](jaskhost::FailurePlan& p)
                          { p.Fail("Component.AddMIDINode", AAX_ERROR_INVALID_ARGUMENT); },
                          AAX_ERROR_INVALID_ARGUMENT,
                          0,
                          false,
                          {"Jask"}},
        ModuleFailureCase{"NoPropertyMap",
                          [](jaskhost::FailurePlan& p) { p.Refuse("PropertyMap", 1); },
                          AAX_ERROR_NULL_OBJECT,
                          0,
                          false,
                          {"Jask"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegistrationThroughModule, NoEffectDescriptorStopsEverything)
{
  jaskhost::FailurePlan failures;
  PluginModule module(JASK_MODULE_PATH);
  module.Host().AnswerWith(&failures);
  failures.Refuse("EffectDescriptor");
  EXPECT_EQ(module.Register(), AAX_ERROR_NULL_OBJECT);
  // Registration stops right after the collection is created; nothing else is attempted.
  EXPECT_EQ(module.Host().Recorded().calls,
            (std::vector<std::string>{"Create.Collection", "Create.EffectDescriptor -> refused"}));
}

TEST(RegistrationThroughModule, RegistersAgainAfterAFailure)
{
  jaskhost::FailurePlan failures;
  PluginModule module(JASK_MODULE_PATH);
  module.Host().AnswerWith(&failures);
  failures.Refuse("ComponentDescriptor", 0);
  EXPECT_EQ(module.Register(), AAX_ERROR_NULL_OBJECT);
  // The same module registers successfully on the second attempt, so a failed attempt leaves
  // nothing that blocks a retry.
  EXPECT_EQ(module.Register(), AAX_SUCCESS);
  EXPECT_EQ(module.Host().Recorded().effects.size(), 1u);
}

TEST(ModuleLoading, MissingFileIsAClearError)
{
  try
  {
    // The constructor throws HostError for a file it cannot load, and the message names the path.
    PluginModule module("/nonexistent/Jask.aaxplugin");
    FAIL() << "loaded";
  }
  catch (const jaskhost::HostError& error)
  {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/Jask.aaxplugin"), std::string::npos);
  }
}

TEST(ModuleLoading, ReportsItsInterfaceVersion)
{
  PluginModule module(JASK_MODULE_PATH);
  // The module's reported version must equal kAAX_SDKVersion from the headers this test is
  // compiled with.
  EXPECT_EQ(module.SDKVersion(), kAAX_SDKVersion);
}

} // namespace
