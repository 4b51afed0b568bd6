/*
 * Exercises editor-side plugin behaviour on a ProbePlugin with two parameters: change-source names
 * and parameter lookup bounds. It also covers notification order, resize clamping and host
 * reporting, and saving and restoring editor size and scale. Last come the acceptance rules for an
 * editor record and identity read from the configuration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "IPlug/ChangeSource.h"
#include "probe_plugin.h"

TEST(EditorDelegate, ChangeSourcesHaveTheirNames)
{
  using iplug::ChangeSource;
  const std::pair<ChangeSource, const char*> rows[] = {
      {ChangeSource::Reset, "Reset"},       {ChangeSource::Host, "Host"},
      {ChangeSource::Preset, "Preset"},     {ChangeSource::UI, "UI"},
      {ChangeSource::Delegate, "Delegate"}, {ChangeSource::Unknown, "Unknown"}};
  for (const auto& [source, name] : rows)
    EXPECT_STREQ(iplug::ChangeSourceName(source), name);
}

TEST(EditorDelegate, ParamAtIsNullOutsideTheList)
{
  ProbePlugin probe;
  EXPECT_EQ(probe.NParams(), 2);
  EXPECT_NE(probe.ParamAt(0), nullptr);
  EXPECT_NE(probe.ParamAt(1), nullptr);
  // Both one past the end and a negative index give null.
  EXPECT_EQ(probe.ParamAt(2), nullptr);
  EXPECT_EQ(probe.ParamAt(-1), nullptr);
}

TEST(EditorDelegate, NotifyAllParamsChangedRunsEveryIndexInOrder)
{
  std::vector<std::string> log;
  ProbePlugin probe(&log);
  probe.NotifyAllParamsChanged(iplug::ChangeSource::Delegate);
  // A source entry comes before each change, so the two kinds alternate through the indices.
  EXPECT_EQ(log, (std::vector<std::string>{"source Delegate", "change 0", "source Delegate",
                                           "change 1"}));
}

TEST(EditorDelegate, ResizeRequestsAreClampedAndOnlyNewSizesReachTheHostView)
{
  ProbePlugin probe;
  std::vector<std::pair<int, int>> told;
  probe.hostViewResize = [&told](int width, int height) { told.emplace_back(width, height); };
  // The limits were given as 200..50 and 25..100.
  const struct
  {
    int width;
    int height;
    int keptWidth;
    int keptHeight;
    bool reachesHost;
  } rows[] = {{100, 50, 100, 50, false},
              {500, 10, 200, 25, true},
              {10, 500, 50, 100, true},
              {40, 120, 50, 100, false},
              {120, 60, 120, 60, true}};
  // Each row starts from the size the previous row kept, so the host is told only when the clamped
  // size differs. For example, 40 x 120 clamps to 50 x 100, the size already kept, and is not
  // reported.
  for (const auto& row : rows)
  {
    told.clear();
    EXPECT_TRUE(probe.EditorResizeFromUI(row.width, row.height, true));
    EXPECT_EQ(probe.GetEditorWidth(), row.keptWidth);
    EXPECT_EQ(probe.GetEditorHeight(), row.keptHeight);
    EXPECT_EQ(told.size(), row.reachesHost ? 1u : 0u) << row.width << "x" << row.height;
  }
}

TEST(EditorDelegate, RemembersTheEditorStateReadWhileNoEditorIsOpen)
{
  ProbePlugin probe;
  EXPECT_EQ(probe.GetRememberedWidth(), 0);
  EXPECT_EQ(probe.GetRememberedHeight(), 0);
  EXPECT_EQ(probe.GetRememberedScale(), 0.0f);

  // The probe's editor is built at 100 x 50.
  iplug::StateChunk written;
  written.Put(std::int32_t{100});
  written.Put(std::int32_t{50});
  written.Put(1.5f);
  // Three four-byte values read from offset 0 make 12 bytes.
  EXPECT_EQ(probe.ReadEditorState(written, 0), 12);
  EXPECT_EQ(probe.GetRememberedWidth(), 100);
  EXPECT_EQ(probe.GetRememberedHeight(), 50);
  EXPECT_EQ(probe.GetRememberedScale(), 1.5f);

  iplug::StateChunk echoed;
  EXPECT_EQ(probe.WriteEditorState(echoed), 12);
  // The stored record comes back byte for byte.
  EXPECT_EQ(std::vector<std::uint8_t>(echoed.GetData(), echoed.GetData() + 12),
            std::vector<std::uint8_t>(written.GetData(), written.GetData() + 12));

  // Eight bytes: the scale reads as 0, which is no editor record, and zeros are remembered.
  const iplug::StateChunk shortChunk(written.GetData(), 8);
  // -1 means no editor record was taken.
  EXPECT_EQ(probe.ReadEditorState(shortChunk, 0), -1);
  EXPECT_EQ(probe.GetRememberedWidth(), 0);
  EXPECT_EQ(probe.GetRememberedHeight(), 0);
  EXPECT_EQ(probe.GetRememberedScale(), 0.0f);
}

TEST(EditorDelegate, TakesOnlyItsBuiltSizeAtAScaleTheCornerHandleReaches)
{
  const ProbePlugin probe;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct
  {
    int width;
    int height;
    float scale;
    bool record;
  } rows[] = {
      {100, 50, 1.0f, true},
      {100, 50, 0.5f, true},
      {100, 50, 2.0f, true},
      {100, 50, std::nextafter(0.5f, 0.0f), false},
      {100, 50, std::nextafter(2.0f, 3.0f), false},
      {100, 50, 0.0f, false},
      {100, 50, -0.0f, false},
      {100, 50, -1.0f, false},
      {100, 50, nan, false},
      {100, 50, -nan, false},
      {100, 50, inf, false},
      {100, 50, -inf, false},
      {200, 50, 1.0f, false}, // within the resize limits, but not the size the editor has
      {100, 100, 1.0f, false},
      {50, 25, 2.0f, false},
      {-100, -50, 1.0f, false},
      {0, 0, 1.0f, false},
      {0, 0, 0.0f, false},
  };
  // A record is accepted only at the built 100 x 50 with a scale from 0.5 to 2.0 inclusive.
  // nextafter steps one float past each end, and zeros of either sign, NaNs and infinities are all
  // refused.
  for (const auto& row : rows)
    EXPECT_EQ(probe.IsEditorRecord(row.width, row.height, row.scale), row.record)
        << row.width << " x " << row.height << " at " << row.scale;
}

TEST(EditorDelegate, TheEditorFunctionsStartEmpty)
{
  ProbePlugin probe;
  EXPECT_FALSE(probe.graphicsFactory);
  EXPECT_FALSE(probe.layoutFunction);
}

TEST(EditorDelegate, IdentityComesFromTheConfiguration)
{
  ProbePlugin probe;
  EXPECT_STREQ(probe.GetPluginName(), "Probe");
  EXPECT_STREQ(probe.GetMfrName(), "Tester");
  EXPECT_EQ(probe.GetUniqueID(), static_cast<int>(ProbePlugin::kId));
  int major = 0, minor = 0, patch = 0;
  // GetVersionParts splits the packed version into 1, 2 and 3.
  iplug::IPluginBase::GetVersionParts(probe.GetPluginVersion(), major, minor, patch);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 2);
  EXPECT_EQ(patch, 3);
  EXPECT_EQ(probe.NPresets(), 1);
  EXPECT_STREQ(probe.GetPresetName(0), "empty");
}
