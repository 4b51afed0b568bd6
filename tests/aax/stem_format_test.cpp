/*
 * Checks StemFormatForBus against a table of channel counts and the stem code each must give. The
 * code must be the same whether the count is on an input bus or a second output bus. For every
 * supported code, AAX_STEM_FORMAT_CHANNEL_COUNT must give back the count. A second test shows the
 * function reads the bus at the index it is given.
 */
#include <gtest/gtest.h>

#include "AAX/AAX_StemFormats.h"
#include "IPlug/AAX/IPlugAAX_Describe.h"

namespace
{

// The code expected for any count that has no format of its own.
constexpr std::int32_t kNone = static_cast<std::int32_t>(0xFF9C0000u);

struct StemRow
{
  int channels;
  std::int32_t code;
};

// Every count a bus can report, with the code the host must see for it.
constexpr StemRow kStemTable[] = {
    {1, 0x1},     {2, 0x10002}, {3, 0x20003},  {4, 0xE0004},       {5, 0x50005},   {6, 0x60006},
    {7, 0xB0007}, {8, 0xC0008}, {9, 0x120009}, {10, 0xD000A},      {16, 0x130010}, {0, kNone},
    {11, kNone},  {12, kNone},  {13, kNone},   {14, kNone},        {15, kNone},    {17, kNone},
    {24, kNone},  {-1, kNone},  {-2, kNone},   {65536 + 2, kNone},
};

TEST(StemFormatForBus, FollowsTheWholeTableInBothDirections)
{
  for (const StemRow& row : kStemTable)
  {
    iplug::AAXIOConfig config;
    config.AddBusInfo(iplug::kInput, row.channels);
    // A stereo bus fills output index 0, so the bus under test sits at index 1.
    config.AddBusInfo(iplug::kOutput, 2);
    config.AddBusInfo(iplug::kOutput, row.channels);
    EXPECT_EQ(StemFormatForBus(iplug::kInput, 0, config), row.code)
        << row.channels << " input channels";
    EXPECT_EQ(StemFormatForBus(iplug::kOutput, 1, config), row.code)
        << row.channels << " output channels";
    if (row.code != kNone)
    {
      EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(row.code), row.channels);
    }
  }
}

TEST(StemFormatForBus, ReadsTheBusItIsAskedFor)
{
  iplug::AAXIOConfig config;
  config.AddBusInfo(iplug::kInput, 2);
  config.AddBusInfo(iplug::kInput, 1);
  // Each bus has a different count, so reading the wrong index would give a different code.
  config.AddBusInfo(iplug::kOutput, 16);
  EXPECT_EQ(StemFormatForBus(iplug::kInput, 0, config), 0x10002);
  EXPECT_EQ(StemFormatForBus(iplug::kInput, 1, config), 0x1);
  EXPECT_EQ(StemFormatForBus(iplug::kOutput, 0, config), 0x130010);
}

} // namespace
