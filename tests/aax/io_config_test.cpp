/*
 * Checks that ParseIOConfigText turns a space-separated list of "in-out" tokens into one
 * AAXIOConfig per valid token. Within each side of a token, dots separate the channel counts of
 * individual buses. The parser also reports the largest channel total and the largest bus count on
 * each side. Channels flattens a parsed configuration into per-bus channel counts so it can be
 * compared with the expected vectors. A last test checks that bus lookups outside the stored buses
 * return null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "IPlug/AAX/IPlugAAX_IOConfig.h"

namespace
{

using Buses = std::vector<int>;

struct ParseCase
{
  const char* text;
  // Each pair holds the input buses and then the output buses, one channel count per bus. A 0 on a
  // side means that side has no buses.
  std::vector<std::pair<Buses, Buses>> configs; // channel count per bus, input and output
  // Maxima over all configurations. Channel maxima sum the buses of a side, so "2-2.2.2" gives 6
  // output channels across 3 output buses.
  int maxInChannels, maxOutChannels, maxInBuses, maxOutBuses;

  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ParseIOConfigTextTest : public ::testing::TestWithParam<ParseCase>
{
};

Buses Channels(const iplug::AAXIOConfig& config, iplug::ERoute direction)
{
  // Stops at NBuses, so the GetBusInfo result is never null inside the loop.
  Buses counts;
  for (int i = 0; i < config.NBuses(direction); ++i)
    counts.push_back(config.GetBusInfo(direction, i)->nChans);
  return counts;
}

TEST_P(ParseIOConfigTextTest, GivesOneConfigurationPerToken)
{
  const ParseCase& row = GetParam();
  std::vector<std::unique_ptr<iplug::AAXIOConfig>> configs;
  // These start at -1 so that the empty-text case, which expects 0, shows the parser writes all
  // four outputs even when it finds no token.
  int maxInChannels = -1, maxOutChannels = -1, maxInBuses = -1, maxOutBuses = -1;
  const int count = iplug::ParseIOConfigText(row.text, configs, maxInChannels, maxOutChannels,
                                             maxInBuses, maxOutBuses);

  // Stops on a count mismatch, because the loop below indexes row.configs by the parsed size.
  ASSERT_EQ(count, static_cast<int>(row.configs.size()));
  ASSERT_EQ(configs.size(), row.configs.size());
  for (std::size_t i = 0; i < configs.size(); ++i)
  {
    EXPECT_EQ(Channels(*configs[i], iplug::kInput), row.configs[i].first) << "configuration " << i;
    EXPECT_EQ(Channels(*configs[i], iplug::kOutput), row.configs[i].second)
        << "configuration " << i;
  }
  EXPECT_EQ(maxInChannels, row.maxInChannels);
  EXPECT_EQ(maxOutChannels, row.maxOutChannels);
  EXPECT_EQ(maxInBuses, row.maxInBuses);
  EXPECT_EQ(maxOutBuses, row.maxOutBuses);
}

// The case "x-1 2-2 3 -4 5- 6-x" keeps only "2-2". Tokens with a non-number, a missing dash, or an
// empty side are skipped without affecting the others. Extra spaces are ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIOConfigTextTest,
    ::testing::Values(ParseCase{"1-1 2-2", {{{1}, {1}}, {{2}, {2}}}, 2, 2, 1, 1},
                      ParseCase{"2-2", {{{2}, {2}}}, 2, 2, 1, 1},
                      ParseCase{"1.1-2 0-2", {{{1, 1}, {2}}, {{}, {2}}}, 2, 2, 2, 1},
                      ParseCase{"2-2.2.2", {{{2}, {2, 2, 2}}}, 2, 6, 1, 3},
                      ParseCase{"  1-1   2-2 ", {{{1}, {1}}, {{2}, {2}}}, 2, 2, 1, 1},
                      ParseCase{"x-1 2-2 3 -4 5- 6-x", {{{2}, {2}}}, 2, 2, 1, 1},
                      ParseCase{"", {}, 0, 0, 0, 0}));

// An index past the end, a negative index, and a direction with no buses all return null instead
// of failing.
TEST(AAXIOConfig, AsksForMissingBusesGiveNull)
{
  iplug::AAXIOConfig config;
  config.AddBusInfo(iplug::kInput, 2);
  EXPECT_NE(config.GetBusInfo(iplug::kInput, 0), nullptr);
  EXPECT_EQ(config.GetBusInfo(iplug::kInput, 1), nullptr);
  EXPECT_EQ(config.GetBusInfo(iplug::kInput, -1), nullptr);
  EXPECT_EQ(config.GetBusInfo(iplug::kOutput, 0), nullptr);
}

} // namespace
