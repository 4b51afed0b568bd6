/*
 * Checks how DescribeEffectNames turns line-feed-separated text into effect names and package
 * names. A recording host supplies the collection and effect descriptor, and the recorded
 * registration is compared with the names each case expects. The recorded call order must show
 * every name going to the effect and then to the package. A second test makes some name calls fail
 * and expects the failures to be combined into one result while every package name is still added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAX/AAX_VCollection.h"
#include "IPlug/AAX/IPlugAAX_Describe.h"
#include "host/description_host.h"
#include "support/failure_plan.h"

#include <ostream>

namespace
{

// One input text and the names that should come out of it, in order.
struct NameCase
{
  const char* text;
  std::vector<std::string> names;

  // Prints newlines as a visible backslash-n so that cases like "Jask\n\nLost" read on one line in
  // test output.
  friend void PrintTo(const NameCase& c, std::ostream* os)
  {
    *os << '"';
    for (const char* p = c.text; *p != '\0'; ++p)
      *os << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
    *os << '"';
  }
};

class EffectNamesTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(EffectNamesTest, SplitsAtLineFeedsUpToTheFirstEmptyName)
{
  jaskhost::DescriptionHost host;
  AAX_VCollection collection(host.Unknown());
  AAX_IEffectDescriptor* descriptor = collection.NewDescriptor();
  ASSERT_NE(descriptor, nullptr);
  // The effect is added before naming, so "Collection.AddEffect(id)" comes before any name call in
  // the expected sequence.
  collection.AddEffect("id", descriptor);

  EXPECT_EQ(DescribeEffectNames(descriptor, &collection, GetParam().text), AAX_SUCCESS);

  const jaskhost::Registration recorded = host.Recorded();
  EXPECT_EQ(recorded.effects.at(0).names, GetParam().names);
  EXPECT_EQ(recorded.packageNames, GetParam().names);
  // Each name goes to the effect first, then to the package.
  std::vector<std::string> expectedCalls = {"Create.Collection", "Create.EffectDescriptor",
                                            "Collection.AddEffect(id)"};
  // An empty names list adds no calls, so cases "" and "\nJask" expect only the three setup calls.
  for (const std::string& name : GetParam().names)
  {
    expectedCalls.push_back("Effect.AddName(" + name + ")");
    expectedCalls.push_back("Collection.AddPackageName(" + name + ")");
  }
  EXPECT_EQ(recorded.calls, expectedCalls);
}

// Splitting stops at the first empty name, so "Jask\n\nLost" drops "Lost". A trailing line feed
// gives an empty last piece, which ends the list without adding anything.
INSTANTIATE_TEST_SUITE_P(Texts, EffectNamesTest,
                         ::testing::Values(NameCase{"Jask", {"Jask"}},
                                           NameCase{"Jask\nJask Mono", {"Jask", "Jask Mono"}},
                                           NameCase{"Jask\n\nLost", {"Jask"}},
                                           NameCase{"\nJask", {}}, NameCase{"Jask\n", {"Jask"}},
                                           NameCase{"", {}}, NameCase{"A\nB\nC", {"A", "B", "C"}}));

TEST(EffectNames, FailingNamesAreGatheredAndPackageNamesStillAdded)
{
  jaskhost::FailurePlan failures;
  jaskhost::DescriptionHost host;
  host.AnswerWith(&failures);
  // The third argument picks the zero-based occurrence of the call, so names "A" and "B" fail and
  // "C" succeeds.
  failures.Fail("Effect.AddName", AAX_ERROR_NULL_OBJECT, 0);
  failures.Fail("Effect.AddName", AAX_ERROR_INVALID_CHUNK_INDEX, 1);
  AAX_VCollection collection(host.Unknown());
  AAX_IEffectDescriptor* descriptor = collection.NewDescriptor();

  // The expected value is the bitwise OR of the two failure codes, which shows failures are
  // gathered instead of returning at the first one.
  EXPECT_EQ(DescribeEffectNames(descriptor, &collection, "A\nB\nC"), -20002);
  EXPECT_EQ(host.Recorded().packageNames, (std::vector<std::string>{"A", "B", "C"}));
}

} // namespace
