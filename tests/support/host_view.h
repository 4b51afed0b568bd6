#pragma once

// The host's view: a top-level window of its own class, in which an editor opens as a child.
#include "win32/winuser.h"

namespace test_host
{

class HostView
{
public:
  HostView()
  {
    WNDCLASS wc{};
    wc.lpfnWndProc = Procedure;
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
    window = CreateWindow(kClassName, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 1600, 800, nullptr,
                          nullptr, nullptr, nullptr);
  }
  ~HostView()
  {
    DestroyWindow(window);
    UnregisterClass(kClassName, nullptr);
  }
  HostView(const HostView&) = delete;
  HostView& operator=(const HostView&) = delete;

  HWND Window() const { return window; }

private:
  static constexpr const char* kClassName = "TestHostView";
  static LRESULT CALLBACK Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp)
  {
    return DefWindowProc(w, m, wp, lp);
  }

  HWND window = nullptr;
};

} // namespace test_host
