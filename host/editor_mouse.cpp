#include "host/editor_mouse.h"

#include <cmath>

WPARAM EditorMouse::Keys(bool button) const
{
  return (button ? MK_LBUTTON : 0) | (shift ? MK_SHIFT : 0) | (control ? MK_CONTROL : 0);
}

POINT EditorMouse::ToScreen(float x, float y) const
{
  POINT p{static_cast<LONG>(std::lround(x * totalScale)),
          static_cast<LONG>(std::lround(y * totalScale))};
  ClientToScreen(window, &p);
  return p;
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
  const POINT p = ToScreen(x, y);
  SetCursorPos(p.x, p.y);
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
  const long totalX = std::lround(dx * totalScale);
  const long totalY = std::lround(dy * totalScale);
  long doneX = 0;
  long doneY = 0;
  for (int i = 1; i <= steps; ++i)
  {
    const long toX = totalX * i / steps;
    const long toY = totalY * i / steps;
    POINT p{};
    GetCursorPos(&p);
    SetCursorPos(p.x + static_cast<int>(toX - doneX), p.y + static_cast<int>(toY - doneY));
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
  const POINT p = ToScreen(x, y);
  SetCursorPos(p.x, p.y);
  pressed = true;
  SendMessage(window, WM_LBUTTONDBLCLK, Keys(true), ClientPoint());
  Release();
}

void EditorMouse::Wheel(float x, float y, int notches)
{
  MoveTo(x, y);
  POINT screen{};
  GetCursorPos(&screen);
  // The wheel message carries the pointer in screen coordinates.
  SendMessage(window, WM_MOUSEWHEEL,
              MAKEWPARAM(static_cast<int>(Keys(false)), notches * WHEEL_DELTA),
              MAKELPARAM(screen.x, screen.y));
}
