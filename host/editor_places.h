#pragma once

// Where the effect's editor puts its controls, in editor units, as its maker publishes them.
// The host drives the editor's window with a mouse and learns nothing of its layout through
// the module, so the snapshot tool carries these facts here, in one place.
namespace jaskhost::editor_places
{

inline constexpr float kWidth = 769.0f;
inline constexpr float kHeight = 387.0f;

struct Point
{
  float x;
  float y;
};

// The middle of each parameter's control by its host identifier less one: eleven knobs of
// 67 units, then the bypass switch of 60 units.
inline constexpr Point kControlCentres[] = {
    {585.5f, 98.5f},  {688.5f, 98.5f},  {245.5f, 98.5f},  {457.5f, 97.5f},
    {352.5f, 98.5f},  {79.5f, 289.5f},  {185.5f, 289.5f}, {456.5f, 289.5f},
    {585.5f, 289.5f}, {352.5f, 289.5f}, {688.5f, 289.5f}, {92.0f, 130.0f},
};

// The corner handle keeps 20 device pixels at draw scale 1, whatever the scale; its middle
// lies this far inside the lower right corner.
inline constexpr float kHandleInset = 6.0f;

} // namespace jaskhost::editor_places
