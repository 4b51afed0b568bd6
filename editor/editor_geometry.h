#pragma once

// The editor's published geometry in editor units: its size and where every knob and the
// switch stand. The layout, the graphics factory, the configuration record, the background
// artwork and the host's editor gestures read it here.
#include "dsp/param_index.h"

inline constexpr int kEditorWidth = 769;
inline constexpr int kEditorHeight = 387;

struct KnobPlace
{
  ParamIndex param;
  float x;
  float y;
};

inline constexpr int kKnobCount = 11;

// In the order the knobs are created; the background picture is drawn around these places.
inline constexpr KnobPlace kKnobPlaces[kKnobCount] = {
    {kDryGain, 552, 65},   {kWetGain, 655, 65},       {kStereoSeparation, 212, 65},
    {kDecayTime, 424, 64}, {kPreDelay, 319, 65},      {kDrive, 46, 256},
    {kHPF, 152, 256},      {kLowFrequency, 423, 256}, {kHighFrequency, 552, 256},
    {kLowGain, 319, 256},  {kHighGain, 655, 256},
};

inline constexpr float kBypassSwitchX = 62;
inline constexpr float kBypassSwitchY = 100;

// One frame of the film strips in editor units; the pictures hold them at twice the size.
inline constexpr float kKnobFrameSize = 67;
inline constexpr float kSwitchFrameSize = 60;
