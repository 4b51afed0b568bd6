/*
 * Answers DPI, screen-metric, touch and dynamic-library questions from the shared desktop State.
 * It also gives the host the setters and counters that steer those answers. LoadLibraryA and
 * GetProcAddress count every call, so a test can see how often a caller looks functions up.
 */
#include "win32/desktop.h"
#include "win32/desktop_state.h"

using namespace desktop::detail;

namespace
{
constexpr UINT kSystemDpi = 96;

// The one system library the stand-in knows; its handle is never dereferenced.
HMODULE User32()
{
  return reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x75000000));
}
} // namespace

UINT GetDpiForWindow(HWND window)
{
  Window* w = Find(window);
  if (!w)
    return 0;
  // Walks up the parents until one has a DPI set. For example, a child with 0 under a parent set
  // to 144 reports 144, and a chain with none set reports 96. An unknown window gives 0 instead.
  for (; w; w = Find(w->parent))
    if (w->dpi)
      return w->dpi;
  return kSystemDpi;
}

int GetSystemMetrics(int index)
{
  switch (index)
  {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_DIGITIZER: return Desktop().digitizer;
    default: return 0;
  }
}

BOOL RegisterTouchWindow(HWND window, ULONG)
{
  Window* w = Find(window);
  if (!w)
    return FALSE;
  w->touch = true;
  return TRUE;
}

BOOL UnregisterTouchWindow(HWND window)
{
  Window* w = Find(window);
  if (!w)
    return FALSE;
  w->touch = false;
  return TRUE;
}

BOOL IsTouchWindow(HWND window, ULONG* flags)
{
  Window* w = Find(window);
  // flags is cleared even for an unknown window.
  if (flags)
    *flags = 0;
  return (w && w->touch) ? TRUE : FALSE;
}

HMODULE LoadLibraryA(LPCSTR fileName)
{
  ++Desktop().loadLibraryCalls;
  return SameText("user32.dll", fileName) ? User32() : nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
  ++Desktop().getProcAddressCalls;
  // Only the handle that LoadLibraryA gave for user32.dll answers; any other module gives null.
  if (module != User32() || !procName)
    return nullptr;
  // Names are compared exactly, as the real loader does.
  if (Desktop().user32HasDpi && std::string(procName) == "GetDpiForWindow")
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&GetDpiForWindow));
  return nullptr;
}

namespace desktop
{
void SetWindowDpi(HWND window, UINT dpi)
{
  if (Window* w = Find(window))
    w->dpi = dpi;
}

void SetDigitizerMetric(int value)
{
  Desktop().digitizer = value;
}
void SetUser32HasGetDpiForWindow(bool has)
{
  Desktop().user32HasDpi = has;
}
int LoadLibraryCallCount()
{
  return Desktop().loadLibraryCalls;
}
int GetProcAddressCallCount()
{
  return Desktop().getProcAddressCalls;
}
} // namespace desktop
