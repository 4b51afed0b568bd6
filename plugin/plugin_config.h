#pragma once

#include "AAX/AAX.h"
#include "IPlug/IPlugConfig.h"
#include "editor/editor_geometry.h"

// The plug-in's fixed identity, read here by both the configuration record and the AAX effect
// description.
#define JASK_PLUGIN_NAME "Melv273"
inline constexpr char kPluginName[] = JASK_PLUGIN_NAME;
inline constexpr char kMakerName[] = "Dravik";
inline constexpr char kChannelIO[] = "1-1 2-2";
inline constexpr int kVersionCode = 0x20000;                 // 2.0.0
inline constexpr AAX_CTypeID kUniqueId = AAX_FourCC("JSK1"); // also the AAX product ID
inline constexpr AAX_CTypeID kMakerId = AAX_FourCC("Drav");
inline constexpr int kLatencySamples = 0;

// The effect as the AAX host knows it. The plug-in IDs go with the configurations of kChannelIO,
// in order.
inline constexpr char kEffectName[] = "Jask";
inline constexpr char kEffectID[] = "com.Dravik.aax.Jask";
inline constexpr AAX_CTypeID kNativeIDs[] = {AAX_FourCC("IEF1"), AAX_FourCC("IEF2")};
inline constexpr AAX_CTypeID kAudioSuiteIDs[] = {AAX_FourCC("IEA1"), AAX_FourCC("IEA2")};
inline constexpr char kMidiNodeName[] = JASK_PLUGIN_NAME " Midi";

// Built afresh for every instance; the framework keeps nothing of the record itself.
iplug::PluginConfigRecord MakePluginConfig();
