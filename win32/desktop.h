#pragma once

// What a host, or a test acting as the user and the system, does to the stand-in desktop:
// the monitor's DPI under a window, the passing of time, the digitizer, the system library,
// and reading back what a window shows.
#include <cstdint>

#include "win32/winuser.h"

namespace desktop
{
// The DPI of the monitor under a window and its children; 0 hands the question to the parent.
void SetWindowDpi(HWND window, UINT dpi);

// Runs the clock forward, firing every timer that falls due on the way, in time order.
void AdvanceClock(UINT milliseconds);

// The value GetSystemMetrics(SM_DIGITIZER) reports.
void SetDigitizerMetric(int value);

// Whether "user32.dll" exports GetDpiForWindow (systems older than Windows 10 1607 do not).
void SetUser32HasGetDpiForWindow(bool has);
int LoadLibraryCallCount();
int GetProcAddressCallCount();

// The cursor shown and the ShowCursor counter (the pointer is visible while it is 0 or more).
int CursorShowCount();

// The window's pixels, row by row from the top, each 0xAARRGGBB; null for an unknown window.
const std::uint32_t* WindowPixels(HWND window, int* width, int* height);

// Windows and classes still alive, to check that everything was cleaned up.
int WindowCount();
int ClassCount();
int TimerCount();
} // namespace desktop
