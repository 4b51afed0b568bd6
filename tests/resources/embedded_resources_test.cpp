/*
 * Checks the embedded resource table: lookup by name ignoring ASCII case, matching of the whole
 * name only, a null name finding nothing, distinct data for each entry, and an embedded font that
 * equals the font file on disk byte for byte.
 */
#include "win32/resource_section.h"

#include <ostream>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "resources/decoded_picture.h"

namespace
{

struct LookupCase
{
  const char* query;
  const char* found; // the stored name, or null for a miss

  // Gives gtest the query in quotes, so a failing case names it readably.
  friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << '"' << c.query << '"'; }
};

class EmbeddedResourceLookup : public testing::TestWithParam<LookupCase>
{
};

TEST_P(EmbeddedResourceLookup, FindsByNameIgnoringAsciiCase)
{
  const LookupCase& c = GetParam();
  const EmbeddedResource* r = FindEmbeddedResource(c.query);
  if (c.found == nullptr)
  {
    EXPECT_EQ(r, nullptr);
    return;
  }
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, c.found);
  EXPECT_NE(r->data, nullptr);
  EXPECT_GT(r->size, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EmbeddedResourceLookup,
    testing::Values(LookupCase{"BG@2X.PNG", "BG@2X.PNG"}, LookupCase{"bg@2x.png", "BG@2X.PNG"},
                    LookupCase{"Knob@2x.Png", "KNOB@2X.PNG"},
                    LookupCase{"BYPASS@2X.PNG", "BYPASS@2X.PNG"},
                    LookupCase{"Roboto-Regular.ttf", "ROBOTO-REGULAR.TTF"},
                    // The framework asks for the 1x name first; only the 2x pictures exist.
                    LookupCase{"BG.png", nullptr}, LookupCase{"KNOB@3X.PNG", nullptr},
                    LookupCase{"BG@2X.PN", nullptr}, LookupCase{"BG@2X.PNGX", nullptr},
                    LookupCase{" BG@2X.PNG", nullptr}, LookupCase{"", nullptr}),
    [](const testing::TestParamInfo<LookupCase>& info)
    {
      std::string name = std::to_string(info.index) + "_";
      for (const char* c = info.param.query; *c != '\0'; ++c)
      {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return info.param.query[0] == '\0' ? name + "empty" : name;
    });

TEST(EmbeddedResources, NullNameFindsNothing)
{
  EXPECT_EQ(FindEmbeddedResource(nullptr), nullptr);
}

TEST(EmbeddedResources, DifferentNamesGiveDifferentData)
{
  const char* names[] = {"BG@2X.PNG", "KNOB@2X.PNG", "BYPASS@2X.PNG", "ROBOTO-REGULAR.TTF"};
  for (const char* a : names)
  {
    for (const char* b : names)
    {
      // Compares pointers, so only the pairing of an array element with itself is skipped.
      if (a == b)
        continue;
      EXPECT_NE(FindEmbeddedResource(a)->data, FindEmbeddedResource(b)->data) << a << " " << b;
    }
  }
}

TEST(EmbeddedFont, IsTheRobotoFileAsShipped)
{
  const EmbeddedResource* font = FindEmbeddedResource("ROBOTO-REGULAR.TTF");
  ASSERT_NE(font, nullptr);
  ASSERT_GE(font->size, 4u);
  // The first four bytes of a TrueType font file are its version tag.
  const unsigned char trueType[4] = {0x00, 0x01, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(font->data, trueType, 4), 0);

  // JASK_ROBOTO_TTF is a path supplied by the build; equal size and equal bytes show the embedded
  // copy is that file unchanged.
  const std::vector<unsigned char> onDisk = ReadFileBytes(JASK_ROBOTO_TTF);
  ASSERT_FALSE(onDisk.empty());
  ASSERT_EQ(font->size, onDisk.size());
  EXPECT_EQ(std::memcmp(font->data, onDisk.data(), onDisk.size()), 0);
}

} // namespace
