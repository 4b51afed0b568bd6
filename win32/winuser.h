/*
 * Declares the user-interface calls, handle types, structures, message and style constants, and
 * the word-packing helpers that the window code uses. winuser.cpp, timers.cpp and system.cpp
 * define the calls over one shared desktop State, with no locking.
 */
#pragma once

// Windows' user interface part as the editor and the host use it: window classes and
// windows, messages, timers, mouse capture, cursors, the DPI of a window, system metrics
// and touch registration. Everything runs on the one UI thread, as with the real system.
#include <cstdint>

#include "win32/winbase.h"

#ifndef CALLBACK
#define CALLBACK
#endif

using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WORD = std::uint16_t;
using ATOM = WORD;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using LPCSTR = const char*;
// Handle types point to structures that are never defined, so handles of different kinds do not
// convert into each other without a cast.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HICON__;
using HICON = HICON__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using FARPROC = LONG_PTR(WINAPI*)();
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);

struct POINT
{
  LONG x;
  LONG y;
};

// Client rectangles start at 0,0, so right and bottom equal the width and height.
struct RECT
{
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// RegisterClass copies this record and keeps its own copy of the class name, so the caller's
// structure and string need not outlive the call.
struct WNDCLASS
{
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Filled by CreateWindowEx and passed by pointer as WM_CREATE's lParam; it lives only during that
// message.
struct CREATESTRUCT
{
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// Messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;

// Key state in a mouse message's wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr int WHEEL_DELTA = 120;

// Class and window styles.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

// The only index that SetWindowLongPtr and GetWindowLongPtr act on.
constexpr int GWLP_USERDATA = -21;
constexpr UINT GW_CHILD = 5;

// SetWindowPos honours only SWP_NOSIZE and SWP_NOMOVE. It keeps no z-order, so SWP_NOZORDER and
// insertAfter change nothing.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

// RDW_ALLCHILDREN repeats the same flags on every descendant, taking children in creation order.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;

// GetSystemMetrics reports a 1920 by 1080 screen and the digitizer value the host set; any other
// index gives 0.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_DIGITIZER = 94;
constexpr ULONG TWF_WANTPALM = 0x00000002;

inline constexpr WORD LOWORD(UINT_PTR v)
{
  return static_cast<WORD>(v & 0xFFFF);
}
inline constexpr WORD HIWORD(UINT_PTR v)
{
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
inline constexpr WORD GET_KEYSTATE_WPARAM(WPARAM w)
{
  return LOWORD(w);
}
inline constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM w)
{
  // The high word is read as signed, so 0xFF88 gives -120, one WHEEL_DELTA in the negative
  // direction.
  return static_cast<std::int16_t>(HIWORD(w));
}
inline constexpr LPARAM MAKELPARAM(int lo, int hi)
{
  // Each half is cut to 16 bits. For example, MAKELPARAM(-1, 2) gives 0x2FFFF, and GET_X_LPARAM
  // turns the low half back into -1.
  return static_cast<LPARAM>((static_cast<UINT_PTR>(static_cast<WORD>(lo))) |
                             (static_cast<UINT_PTR>(static_cast<WORD>(hi)) << 16));
}
inline constexpr WPARAM MAKEWPARAM(int lo, int hi)
{
  return static_cast<WPARAM>(MAKELPARAM(lo, hi));
}

// Cursor names are small integers passed as text pointers, as in the real headers.
inline LPCSTR MAKEINTRESOURCE(WORD id)
{
  // Values up to 0xFFFF are thus told apart from real strings, which FindResource relies on to
  // reject ids.
  return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id));
}
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCE(32649);

// Window classes and windows.
ATOM RegisterClass(const WNDCLASS* windowClass);
// Refused while any window of that class and instance is alive.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
// Answers only GW_CHILD, with the earliest-created child.
HWND GetWindow(HWND window, UINT relation);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND window, int index);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

// Messages go straight to the window procedure: the stand-in has no queue.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Matters only for WM_PAINT, where it validates the window; every message gets 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Timers fire when the desktop's clock is advanced (desktop.h).
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// Finds a timer by window and id together, so a windowless timer must be killed with a null window
// and the id that SetTimer returned.
BOOL KillTimer(HWND window, UINT_PTR id);
DWORD GetTickCount();

// Mouse capture and cursor.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR cursorName);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

// DPI, system metrics, touch.
UINT GetDpiForWindow(HWND window);
int GetSystemMetrics(int index);
BOOL RegisterTouchWindow(HWND window, ULONG flags);
BOOL UnregisterTouchWindow(HWND window);
BOOL IsTouchWindow(HWND window, ULONG* flags);

// Dynamic libraries: only the system's "user32.dll" is known.
HMODULE LoadLibraryA(LPCSTR fileName);
// Hands back GetDpiForWindow only for the user32.dll handle, and only while the host says it
// exists. Names are matched exactly.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
