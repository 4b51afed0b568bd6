#pragma once

#include "AAX/AAX.h"
#include "IPlug/IPlugConfig.h"
#include "editor/editor_geometry.h"

// The plug-in's fixed identity and configuration. The AAX effect description states the same
// channel configurations, IDs and version.
inline constexpr char kChannelIO[] = "1-1 2-2";
inline constexpr char kPluginName[] = "Melv273";
inline constexpr char kMakerName[] = "Dravik";
inline constexpr int kVersionCode = 0x20000; // 2.0.0
inline constexpr AAX_CTypeID kUniqueId = AAX_FourCC("JSK1");
inline constexpr AAX_CTypeID kMakerId = AAX_FourCC("Drav");

// Built afresh for every instance; the framework keeps nothing of the record itself.
iplug::PluginConfigRecord MakePluginConfig();
