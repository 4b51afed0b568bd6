#pragma once
// What the background paints around the editor's controls, in editor units (one unit is two
// pixels in the pictures). Where the controls stand, and the editor's size, are the editor's
// geometry.
#include <iterator>

#include "editor/editor_geometry.h"

inline constexpr float kKnobFrame = kKnobFrameSize;
inline constexpr float kLampFrame = kSwitchFrameSize;
inline constexpr float kPanelSplit = 193.0f;

// The texts painted around one knob.
struct KnobLegend
{
  ParamIndex param;
  const char* legend;
  const char* minLabel; // at the scale's lower-left end
  const char* maxLabel; // at the scale's lower-right end
  const char* midLabel; // above the knob, or null
};

// U+2212 MINUS SIGN and U+221E INFINITY, both in Roboto.
#define JASK_MINUS "\xE2\x88\x92"
#define JASK_INFINITY "\xE2\x88\x9E"

inline constexpr KnobLegend kKnobLegends[] = {
    {kDryGain, "DRY", JASK_MINUS JASK_INFINITY, "0", nullptr},
    {kWetGain, "WET", JASK_MINUS JASK_INFINITY, "0", nullptr},
    {kStereoSeparation, "STEREO SEP.", "0", "100", nullptr},
    {kDecayTime, "DECAY", "0.1", "6", nullptr},
    {kPreDelay, "PRE DELAY", "0", "250", nullptr},
    {kDrive, "DRIVE", JASK_MINUS "24", "+24", "0"},
    {kHPF, "HPF", "20", "100", nullptr},
    {kLowFrequency, "FREQ", "20", "2k", nullptr},
    {kHighFrequency, "FREQ", "200", "20k", nullptr},
    {kLowGain, "GAIN", JASK_MINUS "24", "+24", "0"},
    {kHighGain, "GAIN", JASK_MINUS "24", "+24", "0"},
};
static_assert(std::size(kKnobLegends) == kKnobCount, "one legend per knob");

// Vertical dividers between the sections of each panel: x, top, bottom.
struct Divider
{
  float x;
  float top;
  float bottom;
};
inline constexpr Divider kDividers[] = {
    {180.0f, 18.0f, 175.0f},
    {521.5f, 18.0f, 175.0f},
    {269.0f, 211.0f, 369.0f},
};

// Section titles of the lower panel, centred over the knobs they head.
struct SectionTitle
{
  const char* text;
  float left;
  float right;
  float baseline;
};
inline constexpr SectionTitle kSectionTitles[] = {
    {"PREAMP", 46.0f, 219.0f, 222.0f},
    {"POST EQ", 319.0f, 722.0f, 222.0f},
};
