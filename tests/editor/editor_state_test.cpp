/*
 * Checks how the editor's size and draw scale are chosen, how they are remembered on closing,
 * written into saved state and taken back from a restored one. EditorPartOf reads the editor
 * record at the start of a saved state. Records lists candidate records, each marked with whether
 * the editor takes it. The last two tests restore every row, once with the editor closed and once
 * with it open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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

// The first twelve bytes hold an int32 width, an int32 height and a float scale; memcpy reads them
// whatever their alignment. The state must be at least twelve bytes long.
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
  // A fresh instance has nothing remembered yet: width and scale both read 0.
  EXPECT_EQ(host.plugin->GetRememberedWidth(), 0);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 0.0f);
  EXPECT_NE(dynamic_cast<IGraphicsWin*>(UI())->moduleHandle, nullptr);
}

TEST_F(EditorState, ThePlugInInstalledTheEditorFunctions)
{
  // target returns null unless the std::function holds exactly a CreateEditorGraphics.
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
  // The wrapper calls a copy of the original factory, so editors are still built while the calls
  // are counted.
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
  // 769 × 1.5 = 1153.5, which truncates to 1153 pixels.
  EXPECT_EQ(ClientSize(window).right, 1153);
}

TEST_F(EditorState, OpeningAgainWhileOpenKeepsTheOneWindowAndItsControls)
{
  HWND first = Open();
  // A second open returns the same window, so only two windows exist.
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

namespace
{
struct RecordRow
{
  std::int32_t width;
  std::int32_t height;
  float scale;
  // Whether restoring this record changes the editor's size and scale.
  bool applied;
};

// Editor records a state may carry. The editor only ever has its built size, at a draw scale
// the corner handle reaches; everything else reads as the empty record.
std::vector<RecordRow> Records()
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  return {
      {W, H, 1.0f, true},
      {W, H, 1.5f, true},
      {W, H, 0.5f, true},
      {W, H, 2.0f, true},
      {W, H, 0.75f, true},
      {W, H, std::nextafter(0.5f, 0.0f), false},
      {W, H, std::nextafter(2.0f, 3.0f), false},
      {2 * W, H, 1.0f, false}, // the right half of the window would stay black
      {W, H, 3.0f, false},
      {W, H, nan, false},
      {W, H, inf, false},
      {W, H, -inf, false},
      {W, H, -1.0f, false},
      {W, H, 0.0f, false},
      {-5, -7, 1.0f, false},
      {0, H, 1.5f, false},
      {W, 0, 1.5f, false},
      {0, 0, 0.0f, false}, // saved before any editor was opened
      {W / 2, H / 2, 2.0f, false},
      {2 * W, 2 * H, 0.5f, false},
      {W + 1, H, 1.0f, false},
      {100000, 100000, 1.0f, false},
  };
}

std::string Describe(const RecordRow& r)
{
  return std::to_string(r.width) + " x " + std::to_string(r.height) + " at " +
         std::to_string(r.scale);
}
} // namespace

TEST_F(EditorState, ARecordRestoredWhileClosedOpensTheEditorOnlyWhenTheEditorMakesIt)
{
  for (const RecordRow& r : Records())
  {
    SCOPED_TRACE(Describe(r));
    // Each row follows an editor closed at 1.25: a record that is not applied clears that too.
    Open();
    UI()->Resize(W, H, 1.25f);
    Close();
    host.Restore(StateBytes(r.width, r.height, r.scale, kDefaults));
    const EditorPart remembered = EditorPartOf(host.Save());
    // A saved state repeats an applied record; after a refused one it holds zeros.
    EXPECT_EQ(remembered.width, r.applied ? r.width : 0);
    EXPECT_EQ(remembered.height, r.applied ? r.height : 0);
    EXPECT_EQ(remembered.scale, r.applied ? r.scale : 0.0f);
    Open();
    const float scale = r.applied ? r.scale : 1.0f;
    EXPECT_EQ(UI()->Width(), W);
    EXPECT_EQ(UI()->Height(), H);
    EXPECT_EQ(UI()->GetDrawScale(), scale);
    // With a refused record the editor opens at 1.0, not at the 1.25 that was remembered.
    EXPECT_EQ(ClientSize(window).right, static_cast<int>(W * scale));
    EXPECT_EQ(ClientSize(window).bottom, static_cast<int>(H * scale));
    Close();
  }
}

TEST_F(EditorState, AnOpenEditorTakesARestoredRecordOnlyWhenTheEditorMakesIt)
{
  Open();
  for (const RecordRow& r : Records())
  {
    SCOPED_TRACE(Describe(r));
    UI()->Resize(W, H, 1.25f);
    host.Restore(StateBytes(r.width, r.height, r.scale, kDefaults));
    // An open editor that refuses a record keeps its 1.25, and the saved state then shows its own
    // size and scale.
    const float scale = r.applied ? r.scale : 1.25f;
    EXPECT_EQ(UI()->Width(), W);
    EXPECT_EQ(UI()->Height(), H);
    EXPECT_EQ(UI()->GetDrawScale(), scale);
    EXPECT_EQ(ClientSize(window).right, static_cast<int>(W * scale));
    const EditorPart saved = EditorPartOf(host.Save());
    EXPECT_EQ(saved.width, W);
    EXPECT_EQ(saved.height, H);
    EXPECT_EQ(saved.scale, scale);
  }
  // Eight bytes: width and height arrive, the scale reads as 0.
  const auto full = StateBytes(W, H, 1.0f, kDefaults);
  // The eight bytes carry width and height, and the scale reads as 0, which is out of range, so
  // the editor stays at 1.25.
  host.Restore(std::vector<std::uint8_t>(full.begin(), full.begin() + 8));
  EXPECT_EQ(UI()->GetDrawScale(), 1.25f);
}
