/*
 * Implements windows, classes, messages, capture and cursor over the shared State. Messages call
 * the window procedure at once, so creation, resizing, destruction and capture changes run the
 * procedure before the triggering call returns. Windows live in a map keyed by handle, while
 * creationOrder sets the order of child walks. DestroyWindow keeps both in step and also drops the
 * window's timers and capture.
 */
#include <algorithm>
#include <cctype>

#include "win32/desktop.h"
#include "win32/desktop_state.h"

namespace desktop::detail
{
State& Desktop()
{
  static State state;
  return state;
}

Window* Find(HWND window)
{
  auto& windows = Desktop().windows;
  auto it = windows.find(window);
  // The pointer stays valid while other windows are added or removed, since std::map nodes do not
  // move; it dies with its own window.
  return it == windows.end() ? nullptr : &it->second;
}

bool SameText(const std::string& a, const char* b)
{
  if (!b)
    return false;
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Equal only when both strings end at the same point. For example, "user32.dll" against
  // "USER32.DLL" matches, but against "user32" it does not. A null b never matches.
  return i == a.size() && b[i] == '\0';
}
} // namespace desktop::detail

using namespace desktop::detail;

namespace
{
WindowClass* FindClass(HINSTANCE instance, LPCSTR name)
{
  for (auto& c : Desktop().classes)
    if (c.record.hInstance == instance && SameText(c.name, name))
      return &c;
  return nullptr;
}

void ResizePixels(Window& w)
{
  // Negative sizes count as 0. Every pixel is reset to opaque black, so a resize discards what was
  // drawn.
  w.pixels.assign(static_cast<std::size_t>(std::max(w.width, 0)) *
                      static_cast<std::size_t>(std::max(w.height, 0)),
                  0xFF000000u);
}
} // namespace

ATOM RegisterClass(const WNDCLASS* windowClass)
{
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
    return 0;
  // A second registration of the same name for the same instance fails with 0, whatever the letter
  // case.
  if (FindClass(windowClass->hInstance, windowClass->lpszClassName))
    return 0;
  WindowClass c;
  c.record = *windowClass;
  // GetClassInfo hands out this stored name, so the caller's string need not outlive the call.
  c.name = windowClass->lpszClassName;
  c.record.lpszClassName = nullptr; // the copy of the name is ours
  Desktop().classes.push_back(c);
  return static_cast<ATOM>(0xC000 + Desktop().classes.size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance)
{
  auto& classes = Desktop().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it)
  {
    if (it->record.hInstance != instance || !SameText(it->name, className))
      continue;
    // A class that any live window of the same instance still uses stays registered.
    for (auto& [handle, w] : Desktop().windows)
      if (w.instance == instance && SameText(w.className, className))
        return FALSE; // still in use
    classes.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass)
{
  WindowClass* c = FindClass(instance, className);
  if (!c)
    return FALSE;
  if (windowClass)
  {
    *windowClass = c->record;
    windowClass->lpszClassName = c->name.c_str();
  }
  return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param)
{
  WindowClass* c = FindClass(instance, className);
  if (!c)
    return nullptr;
  // A child needs a live parent; a top-level window may name any parent or none.
  if ((style & WS_CHILD) && !Find(parent))
    return nullptr;
  State& s = Desktop();
  HWND handle = reinterpret_cast<HWND>(s.nextWindow);
  s.nextWindow += 0x10;
  Window w;
  w.className = c->name;
  w.title = windowName ? windowName : "";
  w.instance = instance;
  w.proc = c->record.lpfnWndProc;
  w.parent = parent;
  w.style = style;
  w.x = x;
  w.y = y;
  w.width = width;
  w.height = height;
  ResizePixels(w);
  // The window is recorded before WM_CREATE so the procedure can already use it, for example to
  // store its user data.
  s.windows.emplace(handle, std::move(w));
  s.creationOrder.push_back(handle);

  CREATESTRUCT cs{
      param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
      windowName, className, exStyle};
  // The CREATESTRUCT lives on this stack frame, so its pointer is only good during WM_CREATE. A
  // result of -1 undoes the creation, and the procedure then also receives WM_DESTROY.
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
  {
    DestroyWindow(handle);
    return nullptr;
  }
  return handle;
}

BOOL DestroyWindow(HWND window)
{
  State& s = Desktop();
  if (!Find(window))
    return FALSE;
  // The window hears WM_DESTROY before its children, as on the real system.
  SendMessage(window, WM_DESTROY, 0, 0);
  // Children are collected first because each recursive DestroyWindow erases from creationOrder.
  std::vector<HWND> children;
  for (HWND h : s.creationOrder)
    if (Window* w = Find(h); w && w->parent == window)
      children.push_back(h);
  for (HWND child : children)
    DestroyWindow(child);
  s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                [&](const Timer& t) { return t.window == window; }),
                 s.timers.end());
  if (s.capture == window)
    ReleaseCapture();
  s.windows.erase(window);
  s.creationOrder.erase(std::remove(s.creationOrder.begin(), s.creationOrder.end(), window),
                        s.creationOrder.end());
  return TRUE;
}

BOOL IsWindow(HWND window)
{
  return Find(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window)
{
  Window* w = Find(window);
  return w ? w->parent : nullptr;
}

HWND GetWindow(HWND window, UINT relation)
{
  // Only GW_CHILD is answered, with the earliest-created live child or null.
  if (relation != GW_CHILD || !Find(window))
    return nullptr;
  for (HWND h : Desktop().creationOrder)
    if (Find(h)->parent == window)
      return h;
  return nullptr;
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
  Window* w = Find(window);
  if (!w || index != GWLP_USERDATA)
    return 0;
  LONG_PTR old = w->userData;
  w->userData = value;
  return old;
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
  Window* w = Find(window);
  return (w && index == GWLP_USERDATA) ? w->userData : 0;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
  Window* w = Find(window);
  if (!w || !rect)
    return FALSE;
  *rect = RECT{0, 0, w->width, w->height};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
  Window* w = Find(window);
  if (!w || !rect)
    return FALSE;
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  *rect = RECT{origin.x, origin.y, origin.x + w->width, origin.y + w->height};
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags)
{
  Window* w = Find(window);
  if (!w)
    return FALSE;
  if (!(flags & SWP_NOMOVE))
  {
    w->x = x;
    w->y = y;
  }
  // Only a change of size rebuilds the pixels, marks the window for painting and sends WM_SIZE
  // with the new size packed in lParam. A move sends nothing.
  if (!(flags & SWP_NOSIZE) && (cx != w->width || cy != w->height))
  {
    w->width = cx;
    w->height = cy;
    ResizePixels(*w);
    w->invalid = true;
    SendMessage(window, WM_SIZE, 0, MAKELPARAM(cx, cy));
  }
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
  Window* w = Find(window);
  if (!w)
    return FALSE;
  w->invalid = true;
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT*, void*, UINT flags)
{
  Window* w = Find(window);
  if (!w)
    return FALSE;
  if (flags & RDW_INVALIDATE)
    w->invalid = true;
  // Painting happens only while the window is invalid. It relies on the WM_PAINT handler to clear
  // the flag through EndPaint or DefWindowProc.
  if ((flags & RDW_UPDATENOW) && w->invalid)
    SendMessage(window, WM_PAINT, 0, 0);
  if (flags & RDW_ALLCHILDREN)
  {
    // Children are gathered before recursing so that paint handlers which add or remove windows do
    // not upset the walk.
    std::vector<HWND> children;
    for (HWND h : Desktop().creationOrder)
      if (Find(h)->parent == window)
        children.push_back(h);
    for (HWND child : children)
      RedrawWindow(child, nullptr, nullptr, flags);
  }
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
  if (!point)
    return FALSE;
  // For example, a child at (10,20) in a top-level window at (100,50) gets (110,70) as its client
  // origin. For an unknown window the point is left alone and FALSE comes back.
  for (Window* w = Find(window); w; w = Find(w->parent))
  {
    point->x += w->x;
    point->y += w->y;
  }
  return Find(window) ? TRUE : FALSE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
  if (!point)
    return FALSE;
  POINT origin{0, 0};
  if (!ClientToScreen(window, &origin))
    return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  Window* w = Find(window);
  // An unknown window, or one without a procedure, gives 0.
  if (!w || !w->proc)
    return 0;
  return w->proc(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM)
{
  if (message == WM_PAINT)
    if (Window* w = Find(window))
      w->invalid = false;
  return 0;
}

HWND SetCapture(HWND window)
{
  State& s = Desktop();
  HWND previous = s.capture;
  // An unknown window leaves the capture as it was. Setting the capturing window again sends
  // nothing.
  if (!Find(window))
    return previous;
  s.capture = window;
  // As on the real system, the window that loses the capture hears of it.
  if (previous && previous != window)
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture()
{
  State& s = Desktop();
  HWND previous = s.capture;
  // Cleared before the message is sent, so the losing window's handler already sees GetCapture
  // return null.
  s.capture = nullptr;
  if (previous)
    SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture()
{
  return Desktop().capture;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR cursorName)
{
  // Only the system's cursors exist; their handles are their numbers.
  const auto id = reinterpret_cast<UINT_PTR>(cursorName);
  // For example, IDC_HAND gives the handle 32649. Any instance, or an id outside 32512 to 32650,
  // gives null.
  if (instance || id < 32512 || id > 32650)
    return nullptr;
  return reinterpret_cast<HCURSOR>(id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
  HCURSOR previous = Desktop().cursor;
  Desktop().cursor = cursor;
  return previous;
}

HCURSOR GetCursor()
{
  return Desktop().cursor;
}

int ShowCursor(BOOL show)
{
  // Returns the counter after the change. It starts at 0, so one ShowCursor(FALSE) gives -1 and
  // hides the pointer.
  return show ? ++Desktop().showCount : --Desktop().showCount;
}

BOOL SetCursorPos(int x, int y)
{
  Desktop().cursorPos = POINT{x, y};
  return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
  if (!point)
    return FALSE;
  *point = Desktop().cursorPos;
  return TRUE;
}

namespace desktop
{
int CursorShowCount()
{
  return detail::Desktop().showCount;
}

const std::uint32_t* WindowPixels(HWND window, int* width, int* height)
{
  Window* w = Find(window);
  if (!w)
    return nullptr;
  if (width)
    *width = w->width;
  if (height)
    *height = w->height;
  // The buffer is the window's own. A resize rebuilds it and destroying the window frees it, so
  // the pointer should not be kept past either.
  return w->pixels.data();
}

int WindowCount()
{
  return static_cast<int>(detail::Desktop().windows.size());
}
int ClassCount()
{
  return static_cast<int>(detail::Desktop().classes.size());
}
} // namespace desktop
