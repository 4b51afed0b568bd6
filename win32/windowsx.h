#pragma once

// The message crackers of windowsx.h that the editor's window uses: a mouse message's point,
// each coordinate signed, since a captured pointer can leave the window to the left or above.
#include "win32/winuser.h"

inline constexpr int GET_X_LPARAM(LPARAM l)
{
  return static_cast<std::int16_t>(LOWORD(static_cast<UINT_PTR>(l)));
}
inline constexpr int GET_Y_LPARAM(LPARAM l)
{
  return static_cast<std::int16_t>(HIWORD(static_cast<UINT_PTR>(l)));
}
