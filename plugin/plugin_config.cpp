/*
 * Fills a fresh configuration record from the identity constants: one preset, no MIDI in or out,
 * no latency, and an editor that can be resized.
 */
#include "plugin/plugin_config.h"

#include "dsp/param_index.h"

iplug::PluginConfigRecord MakePluginConfig()
{
  iplug::PluginConfigRecord config{};
  config.paramCount = kParamCount;
  config.presetCount = 1;
  config.channelIO = kChannelIO;
  config.pluginName = kPluginName;
  // The product name is the plugin name, and both four-character codes are cast to int.
  config.productName = kPluginName;
  config.makerName = kMakerName;
  config.versionCode = kVersionCode;
  config.uniqueId = static_cast<int>(kUniqueId);
  config.makerId = static_cast<int>(kMakerId);
  config.latencySamples = kLatencySamples;
  config.midiIn = false;
  config.midiOut = false;
  config.mpe = false;
  config.stateChunks = false;
  config.pluginType = 0;
  config.hasEditor = true;
  config.editorWidth = kEditorWidth;
  config.editorHeight = kEditorHeight;
  // Half and twice the editor's size, whole units.
  config.minWidth = kEditorWidth / 2;
  config.maxWidth = kEditorWidth * 2;
  config.minHeight = kEditorHeight / 2;
  config.maxHeight = kEditorHeight * 2;
  config.bundleId = "";
  return config;
}
