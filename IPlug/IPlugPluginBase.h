#pragma once

#include <string>
#include <vector>

#include "IGraphics/IGraphicsEditorDelegate.h"
#include "IPlug/IPlugConfig.h"
#include "IPlug/IPlugStateChunk.h"

namespace iplug
{

// The plug-in's identity, its parameters as state, and its state writer and reader.
class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  // Creates config.paramCount parameters and config.presetCount preset slots named "empty".
  explicit IPluginBase(const PluginConfigRecord& config);
  ~IPluginBase() override;

  const char* GetPluginName() const { return pluginName.c_str(); }
  const char* GetProductName() const { return productName.c_str(); }
  const char* GetMfrName() const { return makerName.c_str(); }
  const char* GetBundleID() const { return bundleId.c_str(); }
  int GetPluginVersion() const { return versionCode; }
  int GetUniqueID() const { return uniqueId; }
  int GetMfrID() const { return makerId; }
  int GetPluginType() const { return pluginType; }
  bool HasUI() const { return hasEditor; }
  bool DoesStateChunks() const { return stateChunks; }
  static void GetVersionParts(int versionCode, int& major, int& minor, int& patch);

  int NPresets() const { return static_cast<int>(presetNames.size()); }
  const char* GetPresetName(int presetIdx) const;

  // Appends every parameter's current value as a float64, in index order.
  bool SerializeParams(StateChunk& chunk) const;
  // Reads values from startPos in index order while the position is not negative; a value that
  // does not fit reads as 0.0 and ends the reading. Each value read is set (constrained); then
  // OnParamChange runs for every parameter with ChangeSource::Preset, even when nothing was read.
  // Gives the position after the last value, or -1.
  int UnserializeParams(const StateChunk& chunk, int startPos);

  virtual bool WriteState(StateChunk& chunk) const { return SerializeParams(chunk); }
  virtual int ReadState(const StateChunk& chunk, int startPos)
  {
    return UnserializeParams(chunk, startPos);
  }

private:
  std::string pluginName;
  std::string productName;
  std::string makerName;
  std::string bundleId;
  int versionCode;
  int uniqueId;
  int makerId;
  int pluginType;
  bool hasEditor;
  bool stateChunks;
  std::vector<std::string> presetNames;
};

} // namespace iplug
