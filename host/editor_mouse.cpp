#include "host/editor_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// Mouse messages carry client positions in 16-bit fields; the pointer stops where they end,
// as it would at the edge of a screen.
constexpr long kFieldMin = -32768;
constexpr long kFieldMax = 32767;
// No step of a drag moves further, so that a long drag never leaves the fields between the
// editor's own pointer resets.
constexpr long kMaxStepPixels = 1024;
// A wheel message carries its turn in a 16-bit field.
constexpr int kMaxNotchesPerMessage = 32767 / WHEEL_DELTA;

long Pixels(float units, float scale)
{
  return std::lround(std::clamp(units * scale, -1e9f, 1e9f));
}

} // namespace

WPARAM EditorMouse::Keys(bool button) const
{
  return (button ? MK_LBUTTON : 0) | (shift ? MK_SHIFT : 0) | (control ? MK_CONTROL : 0);
}

void EditorMouse::PlaceInClient(long x, long y)
{
  POINT p{static_cast<LONG>(std::clamp(x, kFieldMin, kFieldMax)),
          static_cast<LONG>(std::clamp(y, kFieldMin, kFieldMax))};
  ClientToScreen(window, &p);
  SetCursorPos(p.x, p.y);
}

LPARAM EditorMouse::ClientPoint() const
{
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  return MAKELPARAM(p.x, p.y);
}

void EditorMouse::MoveTo(float x, float y)
{
  PlaceInClient(Pixels(x, totalScale), Pixels(y, totalScale));
  SendMessage(window, WM_MOUSEMOVE, Keys(pressed), ClientPoint());
}

void EditorMouse::Press(float x, float y)
{
  MoveTo(x, y);
  pressed = true;
  SendMessage(window, WM_LBUTTONDOWN, Keys(true), ClientPoint());
}

void EditorMouse::DragBy(float dx, float dy, int steps)
{
  // Whole pixels per step, with the remainder in the last, so that the total is exact.
  const long totalX = Pixels(dx, totalScale);
  const long totalY = Pixels(dy, totalScale);
  const long longest = std::max(std::labs(totalX), std::labs(totalY));
  const long count = std::max<long>(steps, (longest + kMaxStepPixels - 1) / kMaxStepPixels);
  long doneX = 0;
  long doneY = 0;
  for (long i = 1; i <= count; ++i)
  {
    const long toX = totalX * i / count;
    const long toY = totalY * i / count;
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    PlaceInClient(p.x + (toX - doneX), p.y + (toY - doneY));
    doneX = toX;
    doneY = toY;
    SendMessage(window, WM_MOUSEMOVE, Keys(true), ClientPoint());
  }
}

void EditorMouse::Release()
{
  pressed = false;
  SendMessage(window, WM_LBUTTONUP, Keys(false), ClientPoint());
}

void EditorMouse::DoubleClick(float x, float y)
{
  Press(x, y);
  Release();
  PlaceInClient(Pixels(x, totalScale), Pixels(y, totalScale));
  pressed = true;
  SendMessage(window, WM_LBUTTONDBLCLK, Keys(true), ClientPoint());
  Release();
}

void EditorMouse::Wheel(float x, float y, int notches)
{
  MoveTo(x, y);
  POINT screen{};
  GetCursorPos(&screen);
  // The wheel message carries the pointer in screen coordinates; a long turn takes several.
  do
  {
    const int turn = std::clamp(notches, -kMaxNotchesPerMessage, kMaxNotchesPerMessage);
    notches -= turn;
    SendMessage(window, WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<int>(Keys(false)), turn * WHEEL_DELTA),
                MAKELPARAM(screen.x, screen.y));
  } while (notches != 0);
}
