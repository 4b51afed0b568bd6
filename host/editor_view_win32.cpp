#include <windows.h>

#include <string>

#include "editor/editor_geometry.h"
#include "host/editor_view.h"
#include "host/host_error.h"
#include "host/windows_text.h"

// The view on Windows: a real window on the display it opens on, which sets its DPI, and
// timers that fire through the thread's message loop.
namespace jaskhost
{

namespace
{

constexpr const wchar_t* kViewClass = L"JaskHostView";
constexpr const char* kNoWindowNoReason =
    "Windows made no window and gave no reason; is there a display? (Under Wine, DISPLAY must "
    "name an X display.)";

// A window's DPI. GetDpiForWindow is looked up, as Windows before 10 1607 has none; there every
// window has the system's DPI.
UINT DpiOf(HWND window)
{
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
    if (auto get = reinterpret_cast<GetDpiForWindowFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow"))))
      return get(window);
  const HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(window, dc);
  return static_cast<UINT>(dpi);
}

} // namespace

HWND EditorView::CreateViewWindow(std::optional<UINT> dpi, UINT* actualDpi)
{
  const HINSTANCE program = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = program;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kViewClass;
  RegisterClassW(&wc);
  // A popup in the screen's corner: its client area is the whole window, so the view has the
  // very size the editor asks for, and all of it is on the screen to be captured.
  SetLastError(ERROR_SUCCESS);
  const HWND window =
      CreateWindowExW(0, kViewClass, L"Jask", WS_POPUP | WS_VISIBLE, 0, 0, kEditorWidth,
                      kEditorHeight, nullptr, nullptr, program, nullptr);
  if (window == nullptr)
  {
    // Without a display the system may make no window and give no reason.
    const DWORD error = GetLastError();
    throw HostError("cannot open the host's view: " + (error != ERROR_SUCCESS
                                                           ? SystemErrorText(error)
                                                           : std::string(kNoWindowNoReason)));
  }
  *actualDpi = DpiOf(window);
  if (dpi && *dpi != *actualDpi)
  {
    DestroyViewWindow(window);
    throw HostError("--dpi " + std::to_string(*dpi) + ": the display runs at " +
                    std::to_string(*actualDpi) +
                    " dpi, and on Windows a window has its display's (under Wine the registry's "
                    "LogPixels)");
  }
  return window;
}

void EditorView::SizeViewWindow(HWND window, int width, int height)
{
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EditorView::DestroyViewWindow(HWND window)
{
  DestroyWindow(window);
  UnregisterClassW(kViewClass, GetModuleHandleW(nullptr));
}

void EditorView::Run(UINT milliseconds)
{
  // The editor's timers post their messages as they fall due; the loop hands them on.
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;)
  {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end)
      return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

} // namespace jaskhost
