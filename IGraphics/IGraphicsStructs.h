#pragma once

// The small value types of the graphics layer: rectangles in editor units, colours, text
// styles, mouse modifiers and the action type that controls run.
#include <functional>

namespace iplug::igraphics
{
class IControl;

// A control runs its action from MarkDirty after a user gesture changed its value.
using ControlAction = std::function<void(IControl*)>;

// Left, top, right, bottom in editor units.
struct Rect
{
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  float W() const { return right - left; }
  float H() const { return bottom - top; }
  float MW() const { return (left + right) * 0.5f; }
  float MH() const { return (top + bottom) * 0.5f; }
  // Half-open on both axes so that neighbouring controls never both claim a point.
  bool Contains(float x, float y) const { return left <= x && x < right && top <= y && y < bottom; }
  bool operator==(const Rect&) const = default;
};

// Alpha, red, green, blue, each 0 to 255; alpha 255 is opaque.
struct IColor
{
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;
  bool operator==(const IColor&) const = default;
};

inline constexpr IColor COLOR_BLACK{255, 0, 0, 0};
inline constexpr IColor COLOR_WHITE{255, 255, 255, 255};

enum class EAlign : int
{
  Near = 0,
  Center = 1,
  Far = 2
};
enum class EVAlign : int
{
  Top = 0,
  Middle = 1,
  Bottom = 2
};
enum class EDirection : int
{
  Vertical = 0,
  Horizontal = 1
};

struct TextStyle
{
  char fontId[64] = "Roboto-Regular";
  float size = 14.0f;
  IColor color = COLOR_BLACK;
  IColor textEntryBackground = COLOR_WHITE;
  IColor textEntryForeground = COLOR_BLACK;
  float angle = 0.0f;
  EAlign align = EAlign::Center;
  EVAlign valign = EVAlign::Middle;
};

// The framework's default text style.
inline const TextStyle kDefaultTextStyle{};

// Buttons and keys held during a mouse event.
struct IMouseMod
{
  bool L = false;
  bool R = false;
  bool S = false; // Shift
  bool C = false; // Ctrl
  bool A = false; // Alt
};

enum class ECursor
{
  Arrow,
  SizeNWSE
};
} // namespace iplug::igraphics
