#pragma once

// A hosted instance whose editor a test opens in a parent window of its own, with the
// desktop's clock to run the editor's timers.
#include <gtest/gtest.h>

#include "IGraphics/IGraphics.h"
#include "host/editor_mouse.h"
#include <optional>

#include "support/host_view.h"
#include "support/hosted_jask.h"
#include "win32/desktop.h"

namespace editor_test
{

class OpenEditor : public ::testing::Test
{
protected:
  void SetUp() override { parent = view.emplace().Window(); }

  void TearDown() override
  {
    host.plugin->CloseEditor();
    view.reset();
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
  std::optional<test_host::HostView> view;
  HWND parent = nullptr;
  HWND window = nullptr;
};
} // namespace editor_test
