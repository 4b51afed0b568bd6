/*
 * Checks the saved state chunk: its exact bytes, exact round trips, and the comparison the host
 * uses to tell whether the state changed. It also checks how restores treat short, long,
 * negative-sized, foreign-ID and non-finite chunks. A chunk holds a 12-byte editor part of width,
 * height and scale, then the twelve parameter values as 64-bit floats, low byte first, 108 bytes
 * in all. StateBytes builds chunks in that layout, and Save, Restore and Matches go through the
 * host-facing chunk calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "editor/editor_geometry.h"
#include "plugin/saved_state.h"
#include "support/hosted_jask.h"

using test_host::HostedJask;
using test_host::kDefaults;
using test_host::ParamValues;
using test_host::StateBytes;

namespace
{

// Non-default values that survive the trip exactly.
constexpr ParamValues kSample = {-6.5, -12.0, 35.0,   2.75, 120.0, 3.5,
                                 80.0, 450.0, 8000.0, -4.0, 5.5,   0.0};

void SetAll(Jask& plugin, const ParamValues& values)
{
  // Set clamps and rounds as usual, so values meant to survive the trip must already be in range
  // and on Bypass's step.
  for (int i = 0; i < kParamCount; ++i)
    plugin.ParamAt(i)->Set(values[static_cast<std::size_t>(i)]);
}

} // namespace

TEST(SavedState, AFreshInstanceWritesExactlyTheseBytes)
{
  HostedJask host;
  // Editor part all zeros: no editor was ever opened. Then the defaults' float64 patterns.
  const std::uint64_t patterns[kParamCount] = {0,
                                               0,
                                               0x4059000000000000,
                                               0x3FF0000000000000,
                                               0,
                                               0,
                                               0x4034000000000000,
                                               0x4034000000000000,
                                               0x40D3880000000000,
                                               0,
                                               0,
                                               0x3FF0000000000000};
  // Twelve zero bytes: width, height and scale are all 0.
  std::vector<std::uint8_t> expected(12, 0);
  for (const std::uint64_t pattern : patterns)
    for (int byte = 0; byte < 8; ++byte)
      expected.push_back(static_cast<std::uint8_t>(pattern >> (8 * byte)));
  // 12 + 12 * 8 = 108 bytes.
  ASSERT_EQ(expected.size(), 108u);
  EXPECT_EQ(host.Save(), expected);
}

TEST(SavedState, SaveRestoreRoundTripIsExact)
{
  HostedJask source;
  SetAll(*source.plugin, kSample);
  // Automating to a normalised position gives a value that is not a round number, and that value
  // must also survive the trip.
  source.Automate(kLowFrequency, 0.3);
  const std::vector<std::uint8_t> saved = source.Save();
  ASSERT_EQ(saved.size(), 108u);

  HostedJask target;
  ASSERT_EQ(target.Restore(saved), AAX_SUCCESS);
  EXPECT_EQ(target.Values(), source.Values());
  // Saving the restored instance gives back the same bytes, editor part included.
  EXPECT_EQ(target.Save(), saved);
  EXPECT_TRUE(target.Matches(saved));
  const ParameterCache& cache = target.plugin->engine.cache;
  EXPECT_EQ(ParameterCache::Load(cache.preDelayMs), 120);
  EXPECT_EQ(ParameterCache::Load(cache.decaySeconds), 2.75);
  // The last sample value puts Bypass at 0, which the cache holds as processing not active.
  EXPECT_EQ(ParameterCache::Load(cache.processingActive), 0);
  EXPECT_EQ(ParameterCache::Load(cache.lowShelfHz), source.Value(kLowFrequency));
}

TEST(SavedState, ComparingRightAfterSavingMatchesAndAChangeDoesNot)
{
  HostedJask host;
  const std::vector<std::uint8_t> saved = host.Save();
  EXPECT_TRUE(host.Matches(saved));
  // 1.1 differs from the default 1.0 by far more than float precision.
  host.plugin->ParamAt(kDecayTime)->Set(1.1);
  EXPECT_FALSE(host.Matches(saved));
}

TEST(SavedState, TheComparisonCountsInThirtyTwoBitFloats)
{
  HostedJask host;
  const struct
  {
    double stored;
    bool matches;
  } rows[] = {{20000.0, true},
              {20000.0 - 0.0005, true},
              {20000.0 + 0.0005, true},
              {20000.0 - 0.002, false}};
  for (const auto& row : rows)
  {
    ParamValues values = kDefaults;
    values[kHighFrequency] = row.stored;
    // Width, height and scale are zero here; only the values are compared.
    EXPECT_EQ(host.Matches(StateBytes(0, 0, 0.0f, values)), row.matches) << row.stored;
  }
  // The editor part takes no part.
  EXPECT_TRUE(host.Matches(StateBytes(1538, 774, 2.0f, kDefaults)));
  ParamValues withNaN = kDefaults;
  withNaN[kDrive] = std::numeric_limits<double>::quiet_NaN();
  // NaN never equals the stored value, so the comparison fails.
  EXPECT_FALSE(host.Matches(StateBytes(0, 0, 0.0f, withNaN)));
}

TEST(SavedState, ComparingAShortChunkOrAnotherKindOfChunk)
{
  HostedJask host;
  std::vector<std::uint8_t> saved = host.Save();
  // The chunk is now one byte short of holding the twelfth value.
  saved.pop_back();
  EXPECT_FALSE(host.Matches(saved)) << "too short to hold twelve values";
  EXPECT_FALSE(host.Matches({}));
  // A chunk of another ID is reported as matching, whatever its bytes.
  EXPECT_TRUE(host.Matches({1, 2, 3}, AAX_FourCC("ABCD"))) << "not ours to judge";
}

TEST(SavedState, ChunkOperationsAnswerWithTheirCodes)
{
  HostedJask host;
  // An ID this plug-in does not own.
  const AAX_CTypeID other = AAX_FourCC("JSK2");
  std::int32_t chunks = 0;
  EXPECT_EQ(host.effect->GetNumberOfChunks(&chunks), AAX_SUCCESS);
  EXPECT_EQ(chunks, 1);

  AAX_CTypeID id = 7;
  EXPECT_EQ(host.effect->GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, AAX_FourCC("JSK1"));
  // Indices that are too large or negative both fail and zero the ID.
  for (const std::int32_t index : {1, -1, 100})
  {
    id = 7;
    EXPECT_EQ(host.effect->GetChunkIDFromIndex(index, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
  }

  std::uint32_t size = 99;
  EXPECT_EQ(host.effect->GetChunkSize(other, &size), AAX_ERROR_INVALID_CHUNK_ID);
  // On failure the size is still written, as 0.
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(host.effect->GetChunkSize(kUniqueId, &size), AAX_SUCCESS);
  EXPECT_EQ(size, 108u);

  // A record with room for 108 bytes of data.
  test_host::ChunkRecord record = test_host::AllocateChunk(108);
  EXPECT_EQ(host.effect->GetChunk(other, record.get()), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(host.effect->GetChunk(kUniqueId, record.get()), AAX_SUCCESS);
  // GetChunk fills in the record's size.
  EXPECT_EQ(record->fSize, 108);

  const std::vector<std::uint8_t> foreign = StateBytes(10, 10, 1.0f, kSample);
  // A valid state under a foreign ID must be refused without touching anything.
  EXPECT_EQ(host.Restore(foreign, other), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(host.Values(), kDefaults);
  // A refused restore does not count as a change either.
  EXPECT_EQ(host.Changes(), 0);
  EXPECT_EQ(host.plugin->GetRememberedWidth(), 0);

  // A null chunk or size pointer is reported as an error, not dereferenced.
  EXPECT_EQ(host.effect->SetChunk(kUniqueId, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(host.effect->GetChunkSize(kUniqueId, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(SavedState, EveryRestoreRaisesTheChangeCounter)
{
  HostedJask host;
  const std::vector<std::uint8_t> saved = host.Save();
  for (int i = 1; i <= 3; ++i)
  {
    // Restoring the same bytes still counts, so the counter tracks restores, not differences.
    host.Restore(saved);
    EXPECT_EQ(host.Changes(), i);
  }
  host.Automate(kDrive, 0.2);
  EXPECT_EQ(host.Changes(), 3) << "only the effect's own state changes count";
}

TEST(SavedState, RestoringSixtyBytesReadsTheFirstSixValues)
{
  HostedJask host;
  const ParamValues before = {-1.0, -2.0, 3.0, 4.0, 5.0, 6.0, 70.0, 700.0, 7000.0, 7.0, 8.0, 0.0};
  SetAll(*host.plugin, before);
  // Putting the cache out of step makes the restore refresh every index, including ones it does
  // not read.
  host.plugin->engine.cache.Store(kHighGain, -20.0); // out of step with its parameter
  // Clears earlier events so that only those from the restore are counted.
  host.controller.ClearEvents();

  std::vector<std::uint8_t> data = StateBytes(kEditorWidth, kEditorHeight, 1.25f, kSample);
  // 60 bytes = 12 editor bytes + six values of 8 bytes each.
  data.resize(60);
  EXPECT_EQ(host.Restore(data), AAX_SUCCESS);
  ParamValues expected = before;
  for (int i = 0; i < 6; ++i)
    expected[static_cast<std::size_t>(i)] = kSample[static_cast<std::size_t>(i)];
  expected[kHPF] = 20.0; // its value was cut short: the constrained 0.0
  EXPECT_EQ(host.Values(), expected);
  EXPECT_EQ(ParameterCache::Load(host.plugin->engine.cache.highShelfGainDb), 8.0)
      << "every index was refreshed";
  EXPECT_EQ(ParameterCache::Load(host.plugin->engine.cache.highPassHz), 20.0);
  // The editor part was complete, so the restore remembers its width and scale.
  EXPECT_EQ(host.plugin->GetRememberedWidth(), kEditorWidth);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 1.25f);
  // Every parameter is reported to the host, whether it was read or not.
  EXPECT_EQ(host.controller.Events().size(), static_cast<std::size_t>(kParamCount));

  const iplug::StateChunk chunk(data.data(), static_cast<int>(data.size()));
  // Read directly, the same 60 bytes give -1, even though Restore reported success.
  EXPECT_EQ(host.plugin->ReadState(chunk, 0), -1);
}

TEST(SavedState, RestoringEightBytesChangesNoValueButRefreshesEveryIndex)
{
  HostedJask host;
  host.Restore(StateBytes(kEditorWidth, kEditorHeight, 1.5f, kSample));
  // This puts the cache out of step with Decay Time's restored 2.75.
  host.plugin->engine.cache.Store(kDecayTime, 5.0);
  std::vector<std::uint8_t> data = StateBytes(kEditorWidth, kEditorHeight, 1.5f, kDefaults);
  // Only width and height are left.
  data.resize(8);
  EXPECT_EQ(host.Restore(data), AAX_SUCCESS);
  EXPECT_EQ(host.Values(), kSample);
  // The cache is refreshed from the unchanged parameter values, undoing the Store above.
  EXPECT_EQ(ParameterCache::Load(host.plugin->engine.cache.decaySeconds), 2.75);
  // Width and height without a scale are no editor record: nothing for the next opening.
  EXPECT_EQ(host.plugin->GetRememberedWidth(), 0);
  EXPECT_EQ(host.plugin->GetRememberedHeight(), 0);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 0.0f);
}

TEST(SavedState, TheEditorPartIsRememberedAndWrittenBack)
{
  HostedJask host;
  // The restore remembers the editor part for the next time the editor opens, and Save writes it
  // back unchanged.
  host.Restore(StateBytes(kEditorWidth, kEditorHeight, 1.5f, kDefaults));
  EXPECT_EQ(host.plugin->GetRememberedScale(), 1.5f);
  EXPECT_EQ(host.Save(), StateBytes(kEditorWidth, kEditorHeight, 1.5f, kDefaults));
  // A state saved before any editor was opened sets the remembered values to zero again.
  host.Restore(StateBytes(0, 0, 0.0f, kDefaults));
  EXPECT_EQ(host.plugin->GetRememberedWidth(), 0);
  EXPECT_EQ(host.plugin->GetRememberedHeight(), 0);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 0.0f);
}

TEST(SavedState, BytesAfterTheTwelfthValueAreIgnored)
{
  HostedJask host;
  std::vector<std::uint8_t> data = StateBytes(0, 0, 0.0f, kSample);
  // Forty 0xFF bytes follow the twelfth value; read as values, they would not be finite.
  data.insert(data.end(), 40, 0xFF);
  EXPECT_EQ(host.Restore(data), AAX_SUCCESS);
  EXPECT_EQ(host.Values(), kSample);
}

TEST(SavedState, ANegativeSizeCountsAsEmpty)
{
  HostedJask host;
  SetAll(*host.plugin, kSample);
  test_host::ChunkRecord record = test_host::AllocateChunk(0);
  // A record whose size field is negative, with no data behind it.
  record->fChunkID = kUniqueId;
  record->fSize = -5;
  // The negative size is read as an empty chunk: the call succeeds and no value changes.
  EXPECT_EQ(host.effect->SetChunk(kUniqueId, record.get()), AAX_SUCCESS);
  EXPECT_EQ(host.Values(), kSample);
  AAX_CBoolean equal = 1;
  EXPECT_EQ(host.effect->CompareActiveChunk(record.get(), &equal), AAX_SUCCESS);
  // An empty chunk does not match, so equal is set to 0.
  EXPECT_EQ(equal, 0);
}

TEST(SavedState, NaNKeepsTheOldValueAndInfinitiesClamp)
{
  HostedJask host;
  SetAll(*host.plugin, kSample);
  ParamValues values = kSample;
  const double inf = std::numeric_limits<double>::infinity();
  values[kDecayTime] = std::numeric_limits<double>::quiet_NaN();
  values[kDryGain] = inf;
  values[kHPF] = -inf;
  // A signalling NaN on the stepped Bypass must also keep its old value.
  values[kBypass] = std::numeric_limits<double>::signaling_NaN();
  host.Restore(StateBytes(0, 0, 0.0f, values));
  EXPECT_EQ(host.Value(kDecayTime), kSample[kDecayTime]);
  // Positive infinity clamps Dry Gain to its maximum, 0 dB, and negative infinity clamps HPF to
  // its minimum, 20 Hz.
  EXPECT_EQ(host.Value(kDryGain), 0.0);
  EXPECT_EQ(host.Value(kHPF), 20.0);
  EXPECT_EQ(host.Value(kBypass), kSample[kBypass]);
  // The cache also keeps the old decay, matching the parameter.
  EXPECT_EQ(ParameterCache::Load(host.plugin->engine.cache.decaySeconds), kSample[kDecayTime]);
}

TEST(SavedState, RestoredValuesAreReportedToTheHostNotTakenBack)
{
  HostedJask host;
  // The controller gets the effect as its echo target; the checks below show the restored value
  // was not replaced through it.
  host.controller.echoTarget = host.effect;
  ParamValues values = kDefaults;
  values[kPreDelay] = 1.0; // its normalised position does not map back to exactly 1
  host.Restore(StateBytes(0, 0, 0.0f, values));
  EXPECT_EQ(host.Value(kPreDelay), 1.0);
  EXPECT_EQ(ParameterCache::Load(host.plugin->engine.cache.preDelayMs), 1);
  for (const auto& event : host.controller.Events())
    EXPECT_EQ(event.kind, test_host::AutomationEvent::CurrentValue);
  double normalized = -1.0;
  host.effect->GetParameterNormalizedValue("5", &normalized);
  // The host reads the position of the value kept, 1.0, not a value mapped back from a position.
  EXPECT_EQ(normalized, host.plugin->ParamAt(kPreDelay)->GetNormalized());
}
