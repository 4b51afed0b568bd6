#pragma once
// Where the editor's controls stand, in editor units (one unit is two pixels in
// the pictures), and what the background paints around each of them.

struct KnobPlace
{
  float left;
  float top;
  const char* legend;
  const char* minLabel; // at the scale's lower-left end
  const char* maxLabel; // at the scale's lower-right end
  const char* midLabel; // above the knob, or null
};

inline constexpr float kEditorWidth = 769.0f;
inline constexpr float kEditorHeight = 387.0f;
inline constexpr float kKnobFrame = 67.0f;
inline constexpr float kLampFrame = 60.0f;
inline constexpr float kPanelSplit = 193.0f;

// U+2212 MINUS SIGN and U+221E INFINITY, both in Roboto.
#define JASK_MINUS "\xE2\x88\x92"
#define JASK_INFINITY "\xE2\x88\x9E"

inline constexpr KnobPlace kKnobPlaces[] = {
    {552, 65, "DRY", JASK_MINUS JASK_INFINITY, "0", nullptr},
    {655, 65, "WET", JASK_MINUS JASK_INFINITY, "0", nullptr},
    {212, 65, "STEREO SEP.", "0", "100", nullptr},
    {424, 64, "DECAY", "0.1", "6", nullptr},
    {319, 65, "PRE DELAY", "0", "250", nullptr},
    {46, 256, "DRIVE", JASK_MINUS "24", "+24", "0"},
    {152, 256, "HPF", "20", "100", nullptr},
    {423, 256, "FREQ", "20", "2k", nullptr},
    {552, 256, "FREQ", "200", "20k", nullptr},
    {319, 256, "GAIN", JASK_MINUS "24", "+24", "0"},
    {655, 256, "GAIN", JASK_MINUS "24", "+24", "0"},
};

inline constexpr float kLampLeft = 62.0f;
inline constexpr float kLampTop = 100.0f;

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
