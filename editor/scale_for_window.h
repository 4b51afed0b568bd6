#pragma once

#include "win32/winuser.h"

// Device pixels per editor unit on the display of a window: its DPI over 96.
float ScaleForWindow(HWND window);
