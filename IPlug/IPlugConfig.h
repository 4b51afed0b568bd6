#pragma once

namespace iplug
{

// The fixed configuration a plug-in hands its framework base at construction. The framework reads
// it during the base constructor only and copies what it keeps, texts included.
struct PluginConfigRecord
{
  int paramCount;
  int presetCount;
  const char* channelIO; // configurations "in-out", separated by blanks, e.g. "1-1 2-2"
  const char* pluginName;
  const char* productName;
  const char* makerName;
  int versionCode; // major << 16 | minor << 8 | patch
  int uniqueId;    // four-character code, also the id of the state chunk
  int makerId;     // four-character code
  int latencySamples;
  bool midiIn;
  bool midiOut;
  bool mpe;
  bool stateChunks;
  int pluginType; // 0 effect, 1 instrument, 2 MIDI effect
  bool hasEditor;
  int editorWidth;
  int editorHeight;
  int minWidth;
  int maxWidth;
  int minHeight;
  int maxHeight;
  const char* bundleId;
};

} // namespace iplug
