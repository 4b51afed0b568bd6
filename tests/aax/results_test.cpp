/*
 * Tests the result and assertion helpers the registration relies on. ResultError turns a code into
 * text, and AAX_CheckedResult throws for any code other than success. ForwardAssertion reports to
 * the host only while the library is started. The export tests check the SDK version query and
 * that the entry points this library leaves unused fail and clear their outputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "AAX/AAX_Assert.h"
#include "AAX/AAX_CheckedResult.h"
#include "AAX/AAX_Exception.h"
#include "AAX/AAX_Exports.h"
#include "host/description_host.h"

namespace
{

// Named codes print as the name followed by the number in brackets, and any other code prints as
// "unnamed AAX result". An OR of two codes that names nothing, like the last row, takes the
// unnamed form.
TEST(ResultError, NamesItsCode)
{
  const struct
  {
    AAX_Result code;
    const char* text;
  } rows[] = {{AAX_ERROR_NULL_OBJECT, "AAX_ERROR_NULL_OBJECT (-20004)"},
              {AAX_ERROR_UNKNOWN_EXCEPTION, "AAX_ERROR_UNKNOWN_EXCEPTION (-20042)"},
              {AAX_ERROR_INVALID_CHUNK_ID, "AAX_ERROR_INVALID_CHUNK_ID (-20007)"},
              {-20047, "unnamed AAX result (-20047)"},
              {-20004 | -20047, "unnamed AAX result (-19971)"}};
  for (const auto& row : rows)
  {
    const AAX::Exception::ResultError error(row.code);
    EXPECT_EQ(error.Result(), row.code);
    EXPECT_STREQ(error.what(), row.text);
  }
}

TEST(CheckedResult, RaisesOnEveryCodeButSuccess)
{
  AAX_CheckedResult checked;
  EXPECT_NO_THROW(checked = AAX_SUCCESS);
  EXPECT_EQ(static_cast<AAX_Result>(checked), AAX_SUCCESS);
  // Covers a named error, a positive code and a negative unnamed code. Any value other than
  // AAX_SUCCESS throws, not only negative ones.
  for (AAX_Result code : {AAX_Result{AAX_ERROR_NULL_OBJECT}, AAX_Result{1}, AAX_Result{-1}})
  {
    try
    {
      // Assignment must throw, so reaching the next line is itself the failure.
      checked = code;
      ADD_FAILURE() << code << " did not raise";
    }
    catch (const AAX::Exception::ResultError& error)
    {
      EXPECT_EQ(error.Result(), code);
    }
    // Construction from a failing code must throw as well as assignment.
    EXPECT_THROW(AAX_CheckedResult{code}, AAX::Exception::ResultError);
  }
}

TEST(ForwardAssertion, ReachesTheHostOnlyBetweenStartupAndShutdown)
{
  jaskhost::DescriptionHost host;
  // Sent before startup, so the host must never see this one, and likewise the one after shutdown.
  ForwardAssertion("before.cpp", 1, "before", 1);
  ASSERT_EQ(ACFStartup(host.Unknown()), ACF_OK);
  ForwardAssertion("a.cpp", 12, "x == y", 1);
  ForwardAssertion("b.cpp", 34, "z", 7);
  ASSERT_EQ(ACFShutdown(host.Unknown()), ACF_OK);
  ForwardAssertion("after.cpp", 2, "after", 1);

  const std::vector<jaskhost::AssertionRecord> reports = host.Assertions();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].file, "a.cpp");
  EXPECT_EQ(reports[0].line, 12);
  EXPECT_EQ(reports[0].text, "x == y");
  EXPECT_EQ(reports[0].value, 1);
  EXPECT_EQ(reports[1].file, "b.cpp");
  EXPECT_EQ(reports[1].text, "z");
  EXPECT_EQ(reports[1].value, 7);
}

TEST(ForwardAssertion, MacroReportsOnlyFailedChecks)
{
  jaskhost::DescriptionHost host;
  ACFStartup(host.Unknown());
  const int err = 0;
  // A check that holds reports nothing. The failing one reports its expression text and this
  // source file, with value 1.
  AAX_ASSERT(err == 0);
  AAX_ASSERT(err == 1);
  ACFShutdown(host.Unknown());
  const std::vector<jaskhost::AssertionRecord> reports = host.Assertions();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "err == 1");
  EXPECT_TRUE(reports[0].file.ends_with("results_test.cpp"));
  EXPECT_EQ(reports[0].value, 1);
}

TEST(Exports, SdkVersionAndUnusedEntryPoints)
{
  std::uint64_t version = 0;
  EXPECT_EQ(ACFGetSDKVersion(&version), ACF_OK);
  EXPECT_EQ(version, kAAX_SDKVersion);
  // A null output pointer must be rejected instead of written.
  EXPECT_NE(ACFGetSDKVersion(nullptr), ACF_OK);
  // Both out-parameters start with a non-null value, so the later null checks show the entry
  // points clear them when they fail.
  IACFUnknown* component = reinterpret_cast<IACFUnknown*>(1);
  EXPECT_NE(ACFRegisterComponent(nullptr, 0, &component), ACF_OK);
  EXPECT_EQ(component, nullptr);
  void* factory = &version;
  EXPECT_NE(ACFGetClassFactory(nullptr, IID_IACFUnknown, IID_IACFUnknown, &factory), ACF_OK);
  EXPECT_EQ(factory, nullptr);
}

} // namespace
