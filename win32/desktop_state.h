/*
 * Holds the whole desktop in one State, which Desktop() returns: windows keyed by handle, a
 * creation-order list beside them, classes, timers, the clock, capture, cursor and counters. Find
 * and SameText are the lookups that every win32 source shares.
 */
#pragma once

// The stand-in desktop's records, shared by the win32 sources; not for callers.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "win32/winuser.h"

namespace desktop::detail
{
struct Window
{
  std::string className;
  std::string title;
  HINSTANCE instance = nullptr;
  WNDPROC proc = nullptr;
  HWND parent = nullptr;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  LONG_PTR userData = 0;
  // 0 leaves the DPI to the nearest ancestor that has one.
  UINT dpi = 0;
  bool touch = false;
  // Set when the window is made, resized or invalidated. EndPaint and DefWindowProc's WM_PAINT
  // clear it, and RDW_UPDATENOW paints only while it is set.
  bool invalid = true;
  std::vector<std::uint32_t> pixels; // width × height, 0xAARRGGBB
};

struct WindowClass
{
  WNDCLASS record{};
  std::string name;
};

struct Timer
{
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;
  std::uint64_t order = 0; // creation order breaks ties between timers due together
};

struct State
{
  std::map<HWND, Window> windows;
  std::vector<HWND> creationOrder;
  std::vector<WindowClass> classes;
  std::vector<Timer> timers;
  std::uintptr_t nextWindow = 0x1000;
  UINT_PTR nextTimerId = 0x7000;
  std::uint64_t timerOrder = 0;
  std::uint64_t now = 0;
  HWND capture = nullptr;
  HCURSOR cursor = nullptr;
  int showCount = 0;
  POINT cursorPos{0, 0};
  int digitizer = 0;
  bool user32HasDpi = true;
  int loadLibraryCalls = 0;
  int getProcAddressCalls = 0;
};

State& Desktop();
Window* Find(HWND window);
bool SameText(const std::string& a, const char* b);
} // namespace desktop::detail
