#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "IGraphics/IGraphicsWin.h"
#include "host/editor_view.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "window_pixels.h"
#include "windows_test_files.h"

// What only a real display answers: the DPI of a window, the editor's window opened by the
// module in a host's view at that DPI, and the timers that bring a change to the screen. The
// stage runs this program once at each DPI it sets (JASK_EXPECTED_DPI, 96 when not set).
namespace
{

UINT ExpectedDpi()
{
  const char* text = std::getenv("JASK_EXPECTED_DPI");
  return text ? static_cast<UINT>(std::atoi(text)) : 96;
}

struct Expected
{
  UINT dpi;
  float scale;
  int openingWidth; // whole pixels per unit at the opening
  int openingHeight;
  int width; // after the first tick has taken up the fraction
  int height;
};

const Expected& ExpectedAtThisDpi()
{
  static const Expected rows[] = {{96, 1.0f, 769, 387, 769, 387},
                                  {120, 1.25f, 769, 387, 961, 483},
                                  {144, 1.5f, 769, 387, 1153, 580},
                                  {192, 2.0f, 1538, 774, 1538, 774}};
  for (const Expected& row : rows)
    if (row.dpi == ExpectedDpi())
      return row;
  static const Expected unknown{};
  return unknown;
}

RECT ClientRect(HWND window)
{
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// The module loaded and registered, one instance, and its editor in the host's view.
class OpenedByTheModule : public ::testing::Test
{
protected:
  jaskhost::PluginModule module{windows_test::Narrow(windows_test::ModulePath())};
  jaskhost::EffectRecord effect = module.RegisterSingleEffect();
  jaskhost::PluginInstance instance{effect, 2, 44100.0};
};

} // namespace

TEST(AtTheDisplaysDpi, TheEditorsScaleComesFromGetDpiForWindowFoundAtRunTime)
{
  const Expected& expected = ExpectedAtThisDpi();
  ASSERT_NE(expected.dpi, 0u) << "no expectations for " << ExpectedDpi() << " dpi";
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  ASSERT_NE(GetProcAddress(user32, "GetDpiForWindow"), nullptr);
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetDpiForWindow(window), expected.dpi);
  EXPECT_EQ(ScaleForWindow(window), expected.scale);
  DestroyWindow(window);
}

TEST_F(OpenedByTheModule, AtTheDisplaysDpiTheWholeEditorIsInTheHostsView)
{
  const Expected& expected = ExpectedAtThisDpi();
  ASSERT_NE(expected.dpi, 0u) << "no expectations for " << ExpectedDpi() << " dpi";
  jaskhost::EditorView view(effect, instance.Effect(), std::nullopt);
  EXPECT_EQ(view.Dpi(), expected.dpi);
  const HWND editor = view.EditorWindow();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(ClientRect(editor).right, expected.openingWidth);
  EXPECT_EQ(ClientRect(editor).bottom, expected.openingHeight);

  jaskhost::EditorView::Run(100);
  const RECT window = ClientRect(editor);
  EXPECT_EQ(window.right, expected.width);
  EXPECT_EQ(window.bottom, expected.height);
  // The view was asked for the window's pixels and took them: nothing of the editor is cut off.
  EXPECT_EQ(view.ViewWidth(), expected.width);
  EXPECT_EQ(view.ViewHeight(), expected.height);
  const RECT host = ClientRect(view.ParentWindow());
  EXPECT_EQ(host.right, expected.width);
  EXPECT_EQ(host.bottom, expected.height);
  RECT shown{};
  const HDC dc = GetDC(editor);
  GetClipBox(dc, &shown);
  ReleaseDC(editor, dc);
  EXPECT_EQ(shown.right - shown.left, expected.width);
  EXPECT_EQ(shown.bottom - shown.top, expected.height);
}

TEST_F(OpenedByTheModule, AtTheDisplaysDpiTimersBringAHostChangeToTheScreen)
{
  jaskhost::EditorView view(effect, instance.Effect(), std::nullopt);
  jaskhost::EditorView::Run(100);
  const HWND editor = view.EditorWindow();
  const std::vector<std::uint32_t> before = windows_test::Pixels(editor);
  // The host turns "Decay Time" to the far end; nothing draws until the timers have run.
  instance.Automate("4", 1.0);
  EXPECT_EQ(windows_test::Pixels(editor), before);
  jaskhost::EditorView::Run(100);
  const std::vector<std::uint32_t> after = windows_test::Pixels(editor);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
}
