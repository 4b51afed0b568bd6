#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_geometry.h"
#include "host/editor_mouse.h"
#include "host/editor_view.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "window_pixels.h"
#include "windows_test_files.h"

// A press on a knob whose button-up never comes, as the capture goes another way, ends as a
// button-up would: the host hears the release, and the value bubble goes.
namespace
{

constexpr float kDryX = 585.5f; // the "Dry Gain" knob, parameter "1"
constexpr float kDryY = 98.5f;

class HeldKnob : public ::testing::Test
{
protected:
  jaskhost::PluginModule module{windows_test::Narrow(windows_test::ModulePath())};
  jaskhost::EffectRecord effect = module.RegisterSingleEffect();
  jaskhost::PluginInstance instance{effect, 2, 44100.0};
};

EditorMouse MouseOver(HWND editor)
{
  RECT r{};
  GetClientRect(editor, &r);
  return EditorMouse(editor, static_cast<float>(r.right) / static_cast<float>(kEditorWidth));
}

} // namespace

TEST_F(HeldKnob, LosingTheCaptureEndsTheGestureAsAButtonUpWould)
{
  const struct
  {
    const char* how;
    std::function<void(std::optional<jaskhost::EditorView>&)> lose;
  } rows[] = {
      {"the host's window takes the capture",
       [](std::optional<jaskhost::EditorView>& view) { SetCapture(view->ParentWindow()); }},
      {"the capture is released", [](std::optional<jaskhost::EditorView>&) { ReleaseCapture(); }},
      {"the view closes", [](std::optional<jaskhost::EditorView>& view) { view.reset(); }},
  };
  for (const auto& row : rows)
  {
    std::optional<jaskhost::EditorView> view;
    view.emplace(effect, instance.Effect(), std::nullopt);
    jaskhost::EditorView::Run(100);
    const HWND editor = view->EditorWindow();
    EditorMouse mouse = MouseOver(editor);
    mouse.Press(kDryX, kDryY);
    mouse.DragBy(0, -20, 2);
    jaskhost::EditorView::Run(100);
    ASSERT_EQ(instance.TouchedParameters(), std::vector<std::string>{"1"}) << row.how;
    const std::vector<std::uint32_t> held = windows_test::Pixels(editor);

    row.lose(view);
    EXPECT_EQ(instance.TouchedParameters(), std::vector<std::string>{}) << row.how;
    if (!view)
      continue;
    jaskhost::EditorView::Run(100);
    const std::vector<std::uint32_t> lost = windows_test::Pixels(editor);
    // A press and a release where the pointer is, with no movement, shows no bubble.
    mouse = MouseOver(editor);
    mouse.Press(kDryX, kDryY);
    mouse.Release();
    jaskhost::EditorView::Run(100);
    const std::vector<std::uint32_t> released = windows_test::Pixels(editor);
    EXPECT_TRUE(held != released) << row.how << ": the bubble never showed";
    EXPECT_TRUE(lost == released) << row.how << ": the bubble stayed up";
  }
}
