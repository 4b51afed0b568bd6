#pragma once

namespace iplug
{

// Where a parameter change comes from; handed to the source-aware OnParamChange.
enum class ChangeSource
{
  Reset,
  Host,
  Preset,
  UI,
  Delegate,
  Unknown
};

constexpr const char* ChangeSourceName(ChangeSource source)
{
  switch (source)
  {
    case ChangeSource::Reset: return "Reset";
    case ChangeSource::Host: return "Host";
    case ChangeSource::Preset: return "Preset";
    case ChangeSource::UI: return "UI";
    case ChangeSource::Delegate: return "Delegate";
    case ChangeSource::Unknown: break;
  }
  return "Unknown";
}

} // namespace iplug
