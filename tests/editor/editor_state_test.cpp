#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "IGraphics/IGraphicsWin.h"
#include "editor/editor_graphics.h"
#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
#include "editor_fixture.h"

using namespace iplug::igraphics;
using editor_test::OpenEditor;
using test_host::kDefaults;
using test_host::StateBytes;

namespace
{
using EditorState = OpenEditor;

// The editor's size, in the tables below.
constexpr int W = kEditorWidth;
constexpr int H = kEditorHeight;

struct EditorPart
{
  std::int32_t width;
  std::int32_t height;
  float scale;
};

EditorPart EditorPartOf(const std::vector<std::uint8_t>& state)
{
  EditorPart part{};
  std::memcpy(&part.width, state.data(), 4);
  std::memcpy(&part.height, state.data() + 4, 4);
  std::memcpy(&part.scale, state.data() + 8, 4);
  return part;
}
} // namespace

TEST_F(EditorState, TheFirstOpeningOfAFreshInstanceUsesTheBuiltSize)
{
  EXPECT_EQ(host.plugin->GetUI(), nullptr);
  Open();
  EXPECT_EQ(UI()->Width(), W);
  EXPECT_EQ(UI()->Height(), H);
  EXPECT_EQ(UI()->FPS(), 60);
  EXPECT_EQ(UI()->GetDrawScale(), 1.0f);
  EXPECT_EQ(host.plugin->GetRememberedWidth(), 0);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 0.0f);
  EXPECT_NE(dynamic_cast<IGraphicsWin*>(UI())->moduleHandle, nullptr);
}

TEST_F(EditorState, ThePlugInInstalledTheEditorFunctions)
{
  const CreateEditorGraphics* factory = host.plugin->graphicsFactory.target<CreateEditorGraphics>();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->plugin, static_cast<IGEditorDelegate*>(host.plugin));
  using Layout = void (*)(IGraphics*);
  const Layout* layout = host.plugin->layoutFunction.target<Layout>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(*layout, &LayoutEditor);
}

TEST_F(EditorState, ClosingRemembersAndReopeningBuildsAFreshEditorAtThatScale)
{
  int made = 0;
  auto factory = host.plugin->graphicsFactory;
  host.plugin->graphicsFactory = [&]()
  {
    ++made;
    return factory();
  };
  Open();
  EXPECT_EQ(made, 1);
  UI()->Resize(W, H, 1.5f);
  Close();
  EXPECT_EQ(host.plugin->GetUI(), nullptr);
  EXPECT_EQ(host.plugin->GetRememberedWidth(), W);
  EXPECT_EQ(host.plugin->GetRememberedHeight(), H);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 1.5f);
  EXPECT_EQ(EditorPartOf(host.Save()).scale, 1.5f);
  Open();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(UI()->GetDrawScale(), 1.5f);
  EXPECT_EQ(UI()->NControls(), 13);
  EXPECT_EQ(ClientSize(window).right, 1153);
}

TEST_F(EditorState, OpeningAgainWhileOpenKeepsTheOneWindowAndItsControls)
{
  HWND first = Open();
  EXPECT_EQ(host.plugin->OpenEditor(parent), first);
  EXPECT_EQ(UI()->NControls(), 13);
  EXPECT_EQ(desktop::WindowCount(), 2); // the parent and the editor
}

TEST_F(EditorState, AnOpenEditorWritesItsOwnSizeAndScale)
{
  Open();
  UI()->Resize(W, H, 0.75f);
  const EditorPart part = EditorPartOf(host.Save());
  EXPECT_EQ(part.width, W);
  EXPECT_EQ(part.height, H);
  EXPECT_EQ(part.scale, 0.75f);
}

TEST_F(EditorState, RestoringWhileOpenResizesOnlyWhenAllThreeAreNonZero)
{
  Open();
  host.Restore(StateBytes(0, 0, 0.0f, kDefaults));
  EXPECT_EQ(UI()->GetDrawScale(), 1.0f);
  host.Restore(StateBytes(W, 0, 1.5f, kDefaults));
  EXPECT_EQ(UI()->GetDrawScale(), 1.0f);
  host.Restore(StateBytes(W, H, 2.0f, kDefaults));
  EXPECT_EQ(UI()->GetDrawScale(), 2.0f);
  EXPECT_EQ(ClientSize(window).right, 2 * W);
  // Eight bytes: width and height arrive, the scale reads as 0.
  const auto full = StateBytes(W, H, 1.0f, kDefaults);
  host.Restore(std::vector<std::uint8_t>(full.begin(), full.begin() + 8));
  EXPECT_EQ(UI()->GetDrawScale(), 2.0f);
}

TEST_F(EditorState, RestoringWhileClosedIsAppliedAtTheNextOpeningWhenAllThreeAreNonZero)
{
  struct Row
  {
    std::int32_t width;
    std::int32_t height;
    float scale;
    int openedWidth;
    float openedScale;
  };
  const Row rows[] = {
      {0, 0, 0.0f, W, 1.0f}, // saved before any editor was opened
      {W, H, 1.5f, W, 1.5f}, // saved at 1.5
      {W, H, 0.0f, W, 1.0f}, // one zero: nothing applied
      {0, H, 1.5f, W, 1.0f}, {W, H, 0.5f, W, 0.5f},
  };
  for (const Row& r : rows)
  {
    host.Restore(StateBytes(r.width, r.height, r.scale, kDefaults));
    EXPECT_EQ(host.plugin->GetRememberedWidth(), r.width);
    EXPECT_EQ(host.plugin->GetRememberedScale(), r.scale);
    Open();
    EXPECT_EQ(UI()->Width(), r.openedWidth) << r.width << "x" << r.height << "@" << r.scale;
    EXPECT_EQ(UI()->GetDrawScale(), r.openedScale) << r.width << "x" << r.height << "@" << r.scale;
    Close();
  }
}

TEST_F(EditorState, RestoredOutsideValuesAreLimitedWhenAppliedAndSavedBackAsRead)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row
  {
    std::int32_t width;
    std::int32_t height;
    float scale;
    bool applied;
    int width2;
    int height2;
    float scale2;
  };
  const Row rows[] = {
      {W, H, 100.0f, true, W, H, 2.0f},
      {W, H, 0.01f, true, W, H, 0.5f},
      {W, H, -3.0f, true, W, H, 0.5f},
      {-5, H, 1.0f, true, W / 2, H, 1.0f}, // the limits: half and twice the size
      {100000, 100000, 1.0f, true, 2 * W, 2 * H, 1.0f},
      {W, H, nan, false, W, H, 1.0f},
      {W, H, inf, false, W, H, 1.0f},
      {W, H, -inf, false, W, H, 1.0f},
  };
  for (const Row& r : rows)
  {
    const auto state = StateBytes(r.width, r.height, r.scale, kDefaults);
    host.Restore(state);
    // Closed: the triple goes back out exactly as it came in.
    const auto saved = host.Save();
    EXPECT_TRUE(std::equal(state.begin(), state.begin() + 12, saved.begin()))
        << r.width << " " << r.scale;
    Open();
    EXPECT_EQ(UI()->Width(), r.width2) << r.width << " " << r.scale;
    EXPECT_EQ(UI()->Height(), r.height2) << r.height << " " << r.scale;
    EXPECT_EQ(UI()->GetDrawScale(), r.scale2) << r.scale;
    EXPECT_GT(ClientSize(window).right, 0);
    // Open: the same values arrive limited, or not at all.
    host.Restore(StateBytes(W, H, 1.25f, kDefaults));
    host.Restore(state);
    EXPECT_EQ(UI()->GetDrawScale(), r.applied ? r.scale2 : 1.25f) << r.scale;
    Close();
  }
}
