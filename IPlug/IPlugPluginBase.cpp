/*
 * Copies the configuration record's strings and numbers into the plug-in's identity fields and
 * sizes the editor from it. It also moves parameter values to and from a StateChunk as a flat run
 * of float64 values in index order. UnserializeParams starts at a position the caller gives and
 * returns the position after the last value, so further state can follow in the same chunk.
 */
#include "IPlug/IPlugPluginBase.h"

namespace iplug
{

namespace
{

// Building a std::string from a null pointer is undefined, so null becomes an empty string and the
// getters' c_str() always has a string to point at.
std::string Copy(const char* text)
{
  return text ? std::string(text) : std::string();
}

} // namespace

// A negative presetCount gives no preset slots rather than wrapping to a huge size_t count.
IPluginBase::IPluginBase(const PluginConfigRecord& config)
    : IGEditorDelegate(config.paramCount), pluginName(Copy(config.pluginName)),
      productName(Copy(config.productName)), makerName(Copy(config.makerName)),
      bundleId(Copy(config.bundleId)), versionCode(config.versionCode), uniqueId(config.uniqueId),
      makerId(config.makerId), pluginType(config.pluginType), hasEditor(config.hasEditor),
      stateChunks(config.stateChunks),
      presetNames(static_cast<std::size_t>(config.presetCount > 0 ? config.presetCount : 0),
                  "empty")
{
  SetEditorSize(config.editorWidth, config.editorHeight);
  SetBuiltEditorSize(config.editorWidth, config.editorHeight);
  SetEditorSizeLimits(config.minWidth, config.maxWidth, config.minHeight, config.maxHeight);
}

IPluginBase::~IPluginBase() = default;

void IPluginBase::GetVersionParts(int version, int& major, int& minor, int& patch)
{
  // The version is packed as 16 bits of major, 8 of minor and 8 of patch, so 0x00010203 gives
  // major 1, minor 2, patch 3.
  major = (version >> 16) & 0xFFFF;
  minor = (version >> 8) & 0xFF;
  patch = version & 0xFF;
}

const char* IPluginBase::GetPresetName(int presetIdx) const
{
  // An index outside [0, NPresets()) gives an empty string, never null.
  if (presetIdx < 0 || presetIdx >= NPresets())
    return "";
  return presetNames[static_cast<std::size_t>(presetIdx)].c_str();
}

bool IPluginBase::SerializeParams(StateChunk& chunk) const
{
  for (int i = 0; i < NParams(); ++i)
    chunk.Put(ParamAt(i)->Value());
  return true;
}

int IPluginBase::UnserializeParams(const StateChunk& chunk, int startPos)
{
  int pos = startPos;
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    // This is reset on each pass because a failed Get leaves it untouched, and the parameter is
    // still set from it on the next line.
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    ParamAt(i)->Set(value);
  }
  NotifyAllParamsChanged(ChangeSource::Preset);
  return pos;
}

} // namespace iplug
