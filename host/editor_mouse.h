#pragma once

// The user's mouse over an editor window: positions in editor units, turned into device
// pixels with the window's total scale and sent as the messages Windows would send. The
// pointer never leaves what the messages' 16-bit position fields hold.
#include <windows.h>

class EditorMouse
{
public:
  EditorMouse(HWND window, float totalScale) : window(window), totalScale(totalScale) {}

  void SetTotalScale(float scale) { totalScale = scale; }
  float TotalScale() const { return totalScale; }

  void MoveTo(float x, float y);
  void Press(float x, float y);
  // Moves with the button down by (dx, dy) units from wherever the pointer is now, in steps;
  // the editor may have put the pointer back in between.
  void DragBy(float dx, float dy, int steps);
  void Release();
  // The second press of a double click, which Windows sends in place of a button-down.
  void DoubleClick(float x, float y);
  void Wheel(float x, float y, int notches);

  bool shift = false;
  bool control = false;

private:
  WPARAM Keys(bool button) const;
  LPARAM ClientPoint() const;
  // Puts the pointer at a client position, kept inside the message fields.
  void PlaceInClient(long x, long y);

  HWND window;
  float totalScale;
  bool pressed = false;
};
