#pragma once

// A hosted instance whose editor a test opens in a parent window of its own, with the
// desktop's clock to run the editor's timers.
#include <gtest/gtest.h>

#include "IGraphics/IGraphics.h"
#include "host/editor_mouse.h"
#include "support/hosted_jask.h"
#include "win32/desktop.h"

namespace editor_test
{
inline LRESULT CALLBACK ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  return DefWindowProc(w, m, wp, lp);
}

class OpenEditor : public ::testing::Test
{
protected:
  void SetUp() override
  {
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "TestHostView";
    RegisterClass(&wc);
    parent = CreateWindow("TestHostView", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 1600, 800, nullptr,
                          nullptr, nullptr, nullptr);
  }

  void TearDown() override
  {
    host.plugin->CloseEditor();
    DestroyWindow(parent);
    UnregisterClass("TestHostView", nullptr);
    desktop::SetDigitizerMetric(0);
    EXPECT_EQ(desktop::WindowCount(), 0);
  }

  // Opens the editor with the parent on a display of the given DPI and lets it settle.
  HWND Open(UINT dpi = 96)
  {
    desktop::SetWindowDpi(parent, dpi);
    window = static_cast<HWND>(host.plugin->OpenEditor(parent));
    Tick();
    return window;
  }

  void Close()
  {
    host.plugin->CloseEditor();
    window = nullptr;
  }

  // Long enough for the display tick and the parameter timer both.
  static void Tick(UINT ms = 40) { desktop::AdvanceClock(ms); }

  iplug::igraphics::IGraphics* UI() const { return host.plugin->GetUI(); }

  EditorMouse Mouse() const { return EditorMouse(window, UI()->GetTotalScale()); }

  static RECT ClientSize(HWND w)
  {
    RECT r{};
    GetClientRect(w, &r);
    return r;
  }

  test_host::HostedJask host;
  HWND parent = nullptr;
  HWND window = nullptr;
};
} // namespace editor_test
