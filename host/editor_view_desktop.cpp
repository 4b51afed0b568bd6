#include "host/editor_view.h"

#include "editor/editor_geometry.h"
#include "win32/desktop.h"

// The view over the stand-in desktop: a window at any DPI the host names, and time that passes
// when the host says so.
namespace jaskhost
{

namespace
{

constexpr const char* kViewClass = "JaskHostView";

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

HWND EditorView::CreateViewWindow(std::optional<UINT> dpi, UINT* actualDpi)
{
  WNDCLASS wc{};
  wc.lpfnWndProc = ViewProc;
  wc.lpszClassName = kViewClass;
  RegisterClass(&wc);
  const HWND window = CreateWindow(kViewClass, "Jask", WS_OVERLAPPEDWINDOW, 0, 0, kEditorWidth,
                                   kEditorHeight, nullptr, nullptr, nullptr, nullptr);
  *actualDpi = dpi.value_or(96);
  desktop::SetWindowDpi(window, *actualDpi);
  return window;
}

void EditorView::SizeViewWindow(HWND window, int width, int height)
{
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void EditorView::DestroyViewWindow(HWND window)
{
  DestroyWindow(window);
  UnregisterClass(kViewClass, nullptr);
}

void EditorView::Run(UINT milliseconds)
{
  desktop::AdvanceClock(milliseconds);
}

} // namespace jaskhost
