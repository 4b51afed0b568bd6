/*
 * Checks the byte chunk an effect instance saves and restores. A chunk taken from one instance and
 * applied to another carries every parameter exactly, makes the two render alike, and makes
 * ChunkMatches hold again. SetExactly stores a real value without passing it through the
 * normalised position, and refuses what a parameter cannot hold. Each test builds a LoadedEffect
 * and takes two-channel instances from it.
 */
#include <gtest/gtest.h>

#include "host/host_error.h"
#include "host/parameter_control.h"
#include "loaded_effect.h"

namespace
{

TEST(Chunks, RoundTripCarriesEveryValueExactly)
{
  LoadedEffect loaded;
  auto source = loaded.NewInstance(2);
  const double values[] = {-6.5, -12.25, 37.0,   2.345, 37.0, 3.3,
                           45.0, 123.0,  8765.0, -4.5,  6.25, 0.0};
  for (int i = 0; i < 12; ++i)
    jaskhost::SetExactly(*source, i, values[i]);
  const std::vector<std::uint8_t> chunk = source->Chunk();
  // 108 bytes is 12 leading bytes plus the 12 parameters as 8-byte doubles, the layout the
  // saved-state test in command_test reads by offset.
  ASSERT_EQ(chunk.size(), 108u);

  auto target = loaded.NewInstance(2);
  // A fresh instance holds its defaults, which differ from these values, so it cannot match the
  // chunk before the chunk is applied.
  EXPECT_FALSE(target->ChunkMatches(chunk));
  target->ApplyChunk(chunk);
  EXPECT_EQ(target->Chunk(), chunk);
  EXPECT_TRUE(target->ChunkMatches(chunk));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(target->RealValue(i), values[i]) << target->ParameterName(i);

  // The host's normalised view follows the restored values.
  for (int i = 0; i < 12; ++i)
  {
    // The host's ids count from 1, while the parameter indices count from 0.
    const std::string id = std::to_string(i + 1);
    EXPECT_EQ(target->Normalized(id), source->Normalized(id)) << id;
  }
}

TEST(Chunks, RestoredInstancesRenderAlike)
{
  LoadedEffect loaded;
  auto source = loaded.NewInstance(2);
  jaskhost::SetExactly(*source, 3, 4.0);
  jaskhost::SetExactly(*source, 4, 20.0);
  auto target = loaded.NewInstance(2);
  target->ApplyChunk(source->Chunk());
  const auto input = NoiseSignal(2, 6000, 3u);
  // Both instances render the same 6000-frame two-channel noise in 480-frame blocks, so equal
  // output shows the chunk restored everything that shapes the sound, not only the values read
  // back.
  EXPECT_EQ(RenderInBlocks(*source, input, {480}), RenderInBlocks(*target, input, {480}));
}

TEST(Chunks, SetExactlyHoldsValuesARoundTripWouldShift)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  // 37 ms through the power curve's normalised position comes back as 36.99999...
  jaskhost::SetExactly(*instance, 4, 37.0);
  EXPECT_EQ(instance->RealValue(4), 37.0);
  jaskhost::SetExactly(*instance, 8, 1234.5);
  EXPECT_EQ(instance->RealValue(8), 1234.5);
}

TEST(Chunks, SetExactlyRefusesWhatTheParameterCannotHold)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  const struct
  {
    int index;
    double value;
  } refused[] = {{4, 251.0}, {4, -1.0}, {6, 150.0}, {11, 0.5}, {11, 2.0}, {3, 0.05}};
  const std::vector<std::uint8_t> before = instance->Chunk();
  for (const auto& row : refused)
    EXPECT_THROW(jaskhost::SetExactly(*instance, row.index, row.value), jaskhost::HostError)
        << instance->ParameterName(row.index) << "=" << row.value;
  jaskhost::SetExactly(*instance, 11, 1.0);
  // After five refusals and one accepted set, the chunk keeps its size, so a refusal leaves the
  // layout as it was.
  EXPECT_EQ(instance->Chunk().size(), before.size());
}

TEST(Chunks, ChangingAValueBreaksTheMatch)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  const std::vector<std::uint8_t> saved = instance->Chunk();
  EXPECT_TRUE(instance->ChunkMatches(saved));
  jaskhost::SetExactly(*instance, 0, -3.0);
  // One changed value, index 0 set to -3, is enough to break the match, and applying the saved
  // chunk restores it.
  EXPECT_FALSE(instance->ChunkMatches(saved));
  instance->ApplyChunk(saved);
  EXPECT_TRUE(instance->ChunkMatches(saved));
}

// Empty data has no address to copy from; handing it over changes no parameter.
TEST(Chunks, AnEmptyChunkChangesNoValue)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  jaskhost::SetExactly(*instance, 3, 4.5);
  instance->ApplyChunk({});
  EXPECT_EQ(instance->RealValue(3), 4.5);
  EXPECT_EQ(instance->Chunk().size(), 108u);
}

} // namespace
