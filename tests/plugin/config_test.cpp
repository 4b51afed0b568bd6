/*
 * Checks the plug-in's configuration record, then checks that the framework instance built from it
 * reports the same identity, channel layouts, editor size and resize limits. The first test pins
 * every field of the record. The later tests read the same values back through the plug-in's
 * getters and through editor resizing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugin/plugin_config.h"
#include "editor/editor_geometry.h"
#include "support/hosted_jask.h"

TEST(Configuration, RecordValues)
{
  const iplug::PluginConfigRecord config = MakePluginConfig();
  EXPECT_EQ(config.paramCount, 12);
  EXPECT_EQ(config.presetCount, 1);
  EXPECT_STREQ(config.channelIO, "1-1 2-2");
  EXPECT_STREQ(config.pluginName, "Melv273");
  EXPECT_STREQ(config.productName, "Melv273");
  EXPECT_STREQ(config.makerName, "Dravik");
  EXPECT_EQ(config.versionCode, 0x20000);
  EXPECT_EQ(config.uniqueId, 0x4A534B31);
  EXPECT_EQ(config.makerId, 0x44726176);
  EXPECT_EQ(config.latencySamples, 0);
  EXPECT_FALSE(config.midiIn);
  EXPECT_FALSE(config.midiOut);
  EXPECT_FALSE(config.mpe);
  EXPECT_FALSE(config.stateChunks);
  EXPECT_EQ(config.pluginType, 0);
  EXPECT_TRUE(config.hasEditor);
  EXPECT_EQ(config.editorWidth, kEditorWidth);
  EXPECT_EQ(config.editorHeight, kEditorHeight);
  // Resize limits are half and twice the editor's own size, in each direction.
  EXPECT_EQ(config.minWidth, kEditorWidth / 2);
  EXPECT_EQ(config.maxWidth, kEditorWidth * 2);
  EXPECT_EQ(config.minHeight, kEditorHeight / 2);
  EXPECT_EQ(config.maxHeight, kEditorHeight * 2);
  EXPECT_STREQ(config.bundleId, "");
}

TEST(Configuration, FourCharacterCodesAndVersion)
{
  // Only the first and last characters of the four-character code are checked here.
  EXPECT_EQ(kUniqueId >> 24, static_cast<AAX_CTypeID>('J'));
  EXPECT_EQ(kUniqueId & 0xFF, static_cast<AAX_CTypeID>('1'));
  int major = -1, minor = -1, patch = -1;
  // The version code packs major, minor and patch, so 0x20000 splits into 2, 0 and 0.
  iplug::IPluginBase::GetVersionParts(kVersionCode, major, minor, patch);
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(patch, 0);
}

TEST(Configuration, TheFrameworkKeepsWhatTheRecordSays)
{
  test_host::HostedJask host;
  const Jask& plugin = *host.plugin;
  EXPECT_STREQ(plugin.GetPluginName(), "Melv273");
  EXPECT_STREQ(plugin.GetProductName(), "Melv273");
  EXPECT_STREQ(plugin.GetMfrName(), "Dravik");
  EXPECT_EQ(plugin.GetMfrID(), static_cast<int>(kMakerId));
  EXPECT_EQ(plugin.GetPluginVersion(), 0x20000);
  EXPECT_TRUE(plugin.HasUI());
  EXPECT_EQ(plugin.NPresets(), 1);
  EXPECT_STREQ(plugin.GetPresetName(0), "empty");
  EXPECT_EQ(plugin.GetIOConfigs(), (std::vector<iplug::IOConfig>{{1, 1}, {2, 2}}));
  EXPECT_EQ(plugin.MaxNChannels(true), 2);
  EXPECT_EQ(plugin.MaxNChannels(false), 2);
  EXPECT_EQ(plugin.GetLatency(), 0);
  EXPECT_FALSE(plugin.DoesMidiIn());
  EXPECT_FALSE(plugin.DoesMidiOut());
  EXPECT_EQ(plugin.GetEditorWidth(), kEditorWidth);
  EXPECT_EQ(plugin.GetEditorHeight(), kEditorHeight);
}

TEST(Configuration, EditorResizesStayWithinTheLimits)
{
  test_host::HostedJask host;
  std::vector<std::pair<int, int>> told;
  // Records each size the plug-in passes on to the host's view, in order.
  host.plugin->hostViewResize = [&told](int width, int height)
  { told.emplace_back(width, height); };
  // Asking for the size the plug-in already holds sends nothing to the host.
  host.plugin->EditorResizeFromUI(kEditorWidth, kEditorHeight, true);
  EXPECT_TRUE(told.empty()) << "the recorded size does not reach the host's view";
  // Each dimension is clamped on its own. 2000 wide is held to the largest width, 1538, and 100
  // high is raised to the smallest height, 193. In the next call 300 wide rises to the smallest
  // width, 384, while 500 high is already within range.
  host.plugin->EditorResizeFromUI(2000, 100, true);
  host.plugin->EditorResizeFromUI(300, 500, true);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1538, 193}, {384, 500}}));
  // The last clamped size is also the editor size the plug-in reports afterwards.
  EXPECT_EQ(host.plugin->GetEditorWidth(), 384);
  EXPECT_EQ(host.plugin->GetEditorHeight(), 500);
}
