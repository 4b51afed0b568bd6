/*
 * Checks StateChunk's byte layout and bounds checks. Put appends numbers in little-endian order.
 * Get reads at a given position and returns the position after the value, or -1 if it fails.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "IPlug/IPlugStateChunk.h"

using iplug::StateChunk;

TEST(StateChunk, NumbersAreStoredLittleEndian)
{
  StateChunk chunk;
  chunk.Put(std::int32_t{0x01020304});
  chunk.Put(1.5f);
  chunk.Put(-2.0);
  const std::vector<std::uint8_t> bytes(chunk.GetData(), chunk.GetData() + chunk.Size());
  // The int32 takes 4 bytes, least significant first, then the float 4 and the double 8, 16 bytes
  // in all.
  const std::vector<std::uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F,
                                              0,    0,    0,    0,    0,    0,    0x00, 0xC0};
  EXPECT_EQ(bytes, expected);

  std::int32_t whole = 0;
  float single = 0.0f;
  double twice = 0.0;
  int pos = chunk.Get(&whole, 0);
  pos = chunk.Get(&single, pos);
  pos = chunk.Get(&twice, pos);
  EXPECT_EQ(pos, 16);
  EXPECT_EQ(whole, 0x01020304);
  EXPECT_EQ(single, 1.5f);
  EXPECT_EQ(twice, -2.0);
}

TEST(StateChunk, AReadThatDoesNotFitFailsAndLeavesItsDestination)
{
  const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  const StateChunk chunk(bytes, 6);
  // Negative starts, starts too near the end for four bytes, and the extreme int values all fail.
  const int starts[] = {-1, 3, 6, 7, INT_MAX, INT_MIN};
  for (const int start : starts)
  {
    std::int32_t value = 77;
    EXPECT_EQ(chunk.Get(&value, start), -1) << start;
    EXPECT_EQ(value, 77) << start;
  }
  std::int32_t value = 0;
  EXPECT_EQ(chunk.Get(&value, 2), 6);
  EXPECT_EQ(value, 0x06050403);
}

TEST(StateChunk, OneShortReadFailsEveryLaterOne)
{
  const std::uint8_t bytes[10] = {};
  const StateChunk chunk(bytes, 10);
  double value = 0.0;
  int pos = chunk.Get(&value, 0);
  EXPECT_EQ(pos, 8);
  pos = chunk.Get(&value, pos);
  // The second double would need bytes 8 to 15 of a 10-byte chunk. The -1 it returns then fails
  // every later read.
  EXPECT_EQ(pos, -1);
  std::int32_t small = 0;
  EXPECT_EQ(chunk.Get(&small, pos), -1);
}
