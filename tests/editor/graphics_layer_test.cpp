/*
 * Runs the editor's graphics layer through a test graphics object and checks several things: how
 * image strips are loaded from scale-two pictures, how values become frames, how knobs and
 * switches handle the mouse, hit testing, where value bubbles go and when they hide, the corner
 * resize handle, and drawing. Before each test the fixture registers only scale-two resources and
 * one value bubble, so every lookup falls back to those pictures. AddKnob wires each knob's action
 * to count calls and show the value bubble above the knob. Drag sends one press, four equal drag
 * steps and an optional release. Values are normalized to 0..1 and positions are editor units
 * unless a test sets device positions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "IGraphics/IBitmapControls.h"
#include "IGraphics/IBubbleControl.h"
#include "IGraphics/ICornerResizerControl.h"
#include "IGraphics/IKnobControls.h"
#include "editor/editor_geometry.h"
#include "test_delegate.h"
#include "graphics_fixture.h"

using namespace iplug::igraphics;
using editor_test::MakeFilled;
using editor_test::MakeNumberedStrip;
using editor_test::TestDelegate;
using editor_test::TestGraphics;

namespace
{
class GraphicsLayer : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The editor is made at its built size with a screen scale of 1. Tests that need another scale
    // change it afterwards, before loading or drawing.
    g = std::make_unique<TestGraphics>(delegate, kEditorWidth, kEditorHeight, 60, 1.0f);
    // Encoding the pictures is slow; every test gets the same bytes.
    static const auto knob = MakeNumberedStrip(134, 134, 61);
    static const auto bypass = MakeNumberedStrip(120, 120, 2);
    // The background is one pixel more than twice the editor size each way, so at scale two its
    // size in units is fractional and must be truncated back to exactly kEditorWidth by
    // kEditorHeight.
    static const auto bg = MakeFilled(2 * kEditorWidth + 1, 2 * kEditorHeight + 1, 0.2, 0.4, 0.6);
    // Only upper-case @2X names are registered, while lookups ask for lower-case @2x names, so the
    // lookup must ignore case to find them.
    g->AddResource("KNOB@2X.PNG", knob);
    g->AddResource("BYPASS@2X.PNG", bypass);
    g->AddResource("BG@2X.PNG", bg);
    // This becomes bubble 0, which every bubble check below reads.
    g->AddValueBubble(kDefaultTextStyle);
  }

  // Adds a vertical knob with gearing 4 and a 61-frame strip, 67 by 67 units, at (x, y), and sets
  // its value as the host would. The action is attached after the value is set, so setting the
  // starting value cannot add to actions.
  IBKnobControl* AddKnob(float x, float y, int param, double value)
  {
    auto* knob = new IBKnobControl(x, y, g->LoadImageStrip("KNOB.png", 61), param,
                                   EDirection::Vertical, 4.0);
    g->AddControl(knob);
    knob->SetValueFromDelegate(value);
    knob->actionFunction = [this](IControl* c)
    {
      ++actions;
      g->ShowValueBubble(c, c->GetRect().MW(), c->GetRect().top, "value", EDirection::Vertical,
                         Rect{0, 0, 50, 20});
    };
    return knob;
  }

  // Press at the knob's centre, move by dy units in steps, release.
  void Drag(IControl* c, float dy, IMouseMod mod = {}, bool release = true)
  {
    const float x = c->GetRect().MW();
    const float y = c->GetRect().MH();
    // The left button is forced on, so the press starts a drag even when the caller passes only
    // fine-control modifiers.
    mod.L = true;
    g->OnMouseDown(x, y, mod);
    // There are four steps of dy/4 each, summing to dy, and each step triggers one action, so a
    // full Drag adds 4 to actions. Only the deltas move; the reported position stays at the
    // centre.
    const int steps = 4;
    for (int i = 0; i < steps; ++i)
      g->OnMouseDrag(x, y, 0.0f, dy / steps, mod);
    // With release false the drag stays open, so a test can look at the bubble while the button is
    // held.
    if (release)
      g->OnMouseUp(x, y, mod);
  }

  TestDelegate delegate;
  std::unique_ptr<TestGraphics> g;
  // Counts action calls from every knob made by AddKnob. Tests that need a per-row count reset it.
  int actions = 0;
};
} // namespace

// ScaledResourceName puts @Nx before the extension, or at the end when there is none, and leaves
// scale 1 names unchanged. NextScaleToTry yields the target first and then 3, 2, 1 without the
// target; a result of 0 or less ends the loop. For example, target 2 tries 2, 3, 1.
TEST(ImageStripSearch, ScaledNamesAndTheOrderOfScalesTried)
{
  EXPECT_EQ(ScaledResourceName("KNOB.png", 1), "KNOB.png");
  EXPECT_EQ(ScaledResourceName("KNOB.png", 2), "KNOB@2x.png");
  EXPECT_EQ(ScaledResourceName("noext", 3), "noext@3x");
  struct Row
  {
    int target;
    std::vector<int> tried;
  };
  const Row rows[] = {{1, {1, 3, 2}}, {2, {2, 3, 1}}, {3, {3, 2, 1}}, {4, {4, 3, 2, 1}}};
  for (const Row& row : rows)
  {
    std::vector<int> tried;
    for (int s = row.target; s > 0; s = NextScaleToTry(s, row.target))
      tried.push_back(s);
    EXPECT_EQ(tried, row.tried) << "target " << row.target;
  }
}

// A fresh graphics object per row records every name it asks for. Scale 1 tries 1x, then 3x, then
// 2x. Scale 1.25 targets 2 and finds it at once, and scale 3 tries 3x then 2x. Whatever the scale,
// the strip is the scale-two picture: 134 pixels become 67 units wide, 61 × 134 / 2 = 4087 units
// high, and 4087 / 61 = 67 units per frame.
TEST_F(GraphicsLayer, OnlyTheScaleTwoPicturesAreFoundAtEveryScreenScale)
{
  struct Row
  {
    float screenScale;
    std::vector<std::string> lookups;
  };
  const Row rows[] = {
      {1.0f, {"KNOB.png", "KNOB@3x.png", "KNOB@2x.png"}},
      {1.25f, {"KNOB@2x.png"}},
      {2.0f, {"KNOB@2x.png"}},
      {3.0f, {"KNOB@3x.png", "KNOB@2x.png"}},
  };
  for (const Row& row : rows)
  {
    TestGraphics fresh(delegate, kEditorWidth, kEditorHeight, 60, 1.0f);
    fresh.AddResource("KNOB@2X.PNG", MakeNumberedStrip(134, 134, 61));
    fresh.SetScreenScale(row.screenScale);
    const ImageStrip strip = fresh.LoadImageStrip("KNOB.png", 61, false, 0);
    EXPECT_EQ(fresh.lookups, row.lookups) << row.screenScale;
    EXPECT_EQ(strip.width, 67);
    EXPECT_EQ(strip.height, 4087);
    EXPECT_EQ(strip.frames, 61);
    EXPECT_EQ(strip.scale, 2);
    EXPECT_EQ(strip.FrameHeight(), 67);
  }
}

TEST_F(GraphicsLayer, SizesInUnitsDropTheFractionAndAMissingPictureGivesAnEmptyStrip)
{
  // The picture is 2·kEditorWidth+1 pixels wide at scale two, so its width in units is that
  // divided by 2 and truncated, which is kEditorWidth; the height works the same way.
  const ImageStrip bg = g->LoadImageStrip("BG.png", 1);
  EXPECT_EQ(bg.width, kEditorWidth);
  EXPECT_EQ(bg.height, kEditorHeight);
  const ImageStrip missing = g->LoadImageStrip("NONE.png", 5);
  EXPECT_EQ(missing.image, nullptr);
  EXPECT_EQ(missing.width, 0);
  EXPECT_EQ(missing.frames, 0);
  // A switch built from the empty strip gets a zero-size rectangle at its position rather than
  // failing.
  IBSwitchControl fromNothing(10, 20, missing, 0);
  EXPECT_EQ(fromNothing.GetRect(), (Rect{10, 20, 10, 20}));
}

// FrameForValue returns 1 + value × (frames − 1) rounded to nearest with .5 going up, clamped to
// 1..frames; fewer than two frames always give 1. For example, 0.25 of 61 gives 1 + 15 = 16, 1/120
// of 61 gives 1 + round(0.5) = 2, and 0.49 of 2 gives 1 + 0 = 1.
TEST(FrameChoice, ValueToFrame)
{
  struct Row
  {
    double value;
    int frames;
    int frame;
  };
  const Row rows[] = {{0.0, 61, 1},         {0.25, 61, 16}, {0.5, 61, 31}, {1.0, 61, 61},
                      {1.0 / 120.0, 61, 2}, {-0.5, 61, 1},  {1.5, 61, 61}, {0.0, 2, 1},
                      {1.0, 2, 2},          {0.49, 2, 1},   {0.7, 1, 1},   {0.7, 0, 1}};
  for (const Row& r : rows)
    EXPECT_EQ(FrameForValue(r.value, r.frames), r.frame) << r.value << " of " << r.frames;
}

// Each unit of vertical drag changes the value by 1/268, where 268 is the knob's 67-unit height
// times its gearing of 4. So 134 units up adds 0.5: 0.25 becomes 0.75, and the second drag stops
// at 1.0. Each drag adds four actions, one per step, even once the value is clamped. The 10-unit
// drag down leaves 1.0 at once, so movement past the end is not stored.
TEST_F(GraphicsLayer, DragsOf134UnitsWithAndWithoutFineControl)
{
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.25);
  Drag(knob, -134.0f);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.75);
  EXPECT_EQ(actions, 4);
  Drag(knob, -134.0f);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
  EXPECT_EQ(actions, 8); // every movement acts, also at the end of the range
  Drag(knob, 10.0f);
  EXPECT_NEAR(knob->GetValue(), 1.0 - 10.0 / 268.0, 1e-12); // back from the end at once

  // Either the third or the fourth modifier flag gives fine control at a tenth of the rate, so 134
  // units add 0.05 instead of 0.5.
  for (IMouseMod fine :
       {IMouseMod{false, false, true, false, false}, IMouseMod{false, false, false, true, false}})
  {
    knob->SetValueFromDelegate(0.25);
    Drag(knob, -134.0f, fine);
    EXPECT_NEAR(knob->GetValue(), 0.30, 1e-12);
  }
}

// The four drag steps reach the delegate as one begin, four changes of parameter 3 and one end,
// six entries in all. After the release the pointer is shown and free again.
TEST_F(GraphicsLayer, DragsReachTheHostAsTouchedChangesFromTheUser)
{
  IBKnobControl* knob = AddKnob(552, 65, 3, 0.5);
  delegate.Clear();
  Drag(knob, -26.8f);
  const auto& log = delegate.Log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log.front(), "begin 3");
  EXPECT_EQ(log.back(), "end 3");
  EXPECT_EQ(log[1].rfind("change 3 ", 0), 0u);
  EXPECT_TRUE(g->cursorHidden == false && g->cursorLocked == false);
}

TEST_F(GraphicsLayer, PressingAKnobHidesAndHoldsThePointer)
{
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.5);
  // Hiding and locking the pointer start with the press, before any movement, and end with the
  // release.
  g->OnMouseDown(knob->GetRect().MW(), knob->GetRect().MH(), IMouseMod{true});
  EXPECT_TRUE(g->cursorHidden);
  EXPECT_TRUE(g->cursorLocked);
  EXPECT_EQ(actions, 0); // a press alone changes nothing and shows nothing
  EXPECT_FALSE(g->GetBubble(0)->IsShown());
  g->OnMouseUp(knob->GetRect().MW(), knob->GetRect().MH(), IMouseMod{});
  EXPECT_FALSE(g->cursorHidden);
}

// Each whole wheel notch moves the value by 0.01, or 0.001 with either fine modifier, and calls
// the action once per notch. So −2 notches give −0.02 and two actions.
TEST_F(GraphicsLayer, WheelNotches)
{
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.5);
  struct Row
  {
    IMouseMod mod;
    float notches;
    double change;
    int actions;
  };
  const Row rows[] = {{{}, 1.0f, 0.01, 1},
                      {{false, false, true}, 1.0f, 0.001, 1},
                      {{false, false, false, true}, 1.0f, 0.001, 1},
                      {{}, -2.0f, -0.02, 2},
                      {{}, 3.0f, 0.03, 3}};
  for (const Row& r : rows)
  {
    knob->SetValueFromDelegate(0.5);
    actions = 0;
    g->OnMouseWheel(knob->GetRect().MW(), knob->GetRect().MH(), r.mod, r.notches);
    EXPECT_NEAR(knob->GetValue(), 0.5 + r.change, 1e-12);
    EXPECT_EQ(actions, r.actions);
  }
}

// The switch strip has two frames, so value 1 shows frame 2 and value 0 shows frame 1. A double
// click counts as a press, so down, double click, up toggles twice and leaves the value where it
// was. The switch has no action, so no bubble ever appears.
TEST_F(GraphicsLayer, SwitchTogglesAndADoubleClickIsTwoPresses)
{
  auto* sw = new IBSwitchControl(62, 100, g->LoadImageStrip("BYPASS.png", 2), 11);
  g->AddControl(sw);
  sw->SetValueFromDelegate(1.0);
  EXPECT_EQ(sw->CurrentFrame(), 2);
  const IMouseMod left{true};
  g->OnMouseDown(90, 130, left);
  g->OnMouseUp(90, 130, left);
  EXPECT_EQ(sw->GetValue(), 0.0);
  EXPECT_EQ(sw->CurrentFrame(), 1);
  g->OnMouseDblClick(90, 130, left);
  g->OnMouseUp(90, 130, left);
  EXPECT_EQ(sw->GetValue(), 1.0);
  g->OnMouseDown(90, 130, left);
  g->OnMouseDblClick(90, 130, left);
  g->OnMouseUp(90, 130, left);
  EXPECT_EQ(sw->GetValue(), 1.0);
  EXPECT_FALSE(g->GetBubble(0)->IsShown());
}

// The corner handle is tested before the control list and is not part of it, even though it was
// added first, so control 0 is the background. Among controls the last one added wins, so the
// cover switch (700..760 by 320..380) beats the background. Left and top edges are inside and
// right and bottom edges are not: 618.9 is in the knob but 619 is not. At (755, 370) both the
// cover and the handle contain the point, and the handle wins. A point on the editor's right edge
// hits nothing.
TEST_F(GraphicsLayer, HitTestingTakesTheHandleFirstThenTheLastControl)
{
  g->AddCornerResizer(EUIResizerMode::Scale, false, IColor{10, 0, 0, 0}, COLOR_BLACK, COLOR_BLACK,
                      20.0f);
  IControl* bg = g->AddBackgroundImage("BG.png");
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.5);
  auto* cover = new IBSwitchControl(700, 320, g->LoadImageStrip("BYPASS.png", 2), 11);
  g->AddControl(cover);
  EXPECT_EQ(g->GetControl(0), bg);
  EXPECT_EQ(g->GetMouseControl(552.0f, 65.0f), knob);
  EXPECT_EQ(g->GetMouseControl(618.9f, 131.9f), knob);
  EXPECT_EQ(g->GetMouseControl(619.0f, 100.0f), bg); // right and bottom edges are outside
  EXPECT_EQ(g->GetMouseControl(600.0f, 132.0f), bg);
  EXPECT_EQ(g->GetMouseControl(745.0f, 365.0f), cover);
  EXPECT_EQ(g->GetMouseControl(755.0f, 370.0f), g->GetCornerResizer());
  EXPECT_EQ(g->GetMouseControl(kEditorWidth, 380.0f), nullptr);
}

// A vertical bubble is centred on the anchor's x, with its bottom on the anchor's y and content of
// at least the requested 50 by 20, and points down. For a knob at y = 5 there is no room above, so
// the bubble hangs from the control's bottom at 5 + 67 = 72 and points up. A horizontal bubble is
// vertically centred on the anchor. At 767 its right edge goes to the control's left edge, 700; at
// 400 its left edge is the anchor.
TEST_F(GraphicsLayer, BubbleStandsAboveItsAnchorOrBelowTheControlWhenThereIsNoRoom)
{
  IBubbleControl* bubble = g->GetBubble(0);
  IBKnobControl* dry = AddKnob(552, 65, 0, 0.5);
  g->ShowValueBubble(dry, 585.5f, 65.0f, "-24.9 dB", EDirection::Vertical, Rect{0, 0, 50, 20});
  ASSERT_TRUE(bubble->IsShown());
  EXPECT_FLOAT_EQ(bubble->GetRect().bottom, 65.0f);
  EXPECT_FLOAT_EQ(bubble->GetRect().MW(), 585.5f);
  EXPECT_GE(bubble->GetContentBounds().W(), 50.0f);
  EXPECT_GE(bubble->GetContentBounds().H(), 20.0f);
  EXPECT_TRUE(bubble->PointsDown());

  IBKnobControl* high = AddKnob(300, 5, 1, 0.5);
  g->ShowValueBubble(high, 333.5f, 5.0f, "x", EDirection::Vertical, Rect{0, 0, 50, 20});
  EXPECT_FLOAT_EQ(bubble->GetRect().top, 72.0f); // hangs from the knob's bottom edge
  EXPECT_FALSE(bubble->PointsDown());

  IBKnobControl* right = AddKnob(700, 200, 2, 0.5);
  g->ShowValueBubble(right, 767.0f, 233.5f, "x", EDirection::Horizontal, Rect{0, 0, 50, 30});
  EXPECT_FLOAT_EQ(bubble->GetRect().right, 700.0f);
  g->ShowValueBubble(right, 400.0f, 233.5f, "x", EDirection::Horizontal, Rect{0, 0, 50, 30});
  EXPECT_FLOAT_EQ(bubble->GetRect().left, 400.0f);
  EXPECT_FLOAT_EQ(bubble->GetRect().MH(), 233.5f);
}

// A drag's bubble stays while the button is held, even after the pointer moves away, and hides on
// release. A wheel's bubble stays while the pointer is over the knob, and hides when the pointer
// leaves the knob or when a press happens anywhere else.
TEST_F(GraphicsLayer, DragBubbleHidesOnReleaseWheelBubbleWhenThePointerLeavesOrPresses)
{
  g->mouseOverEnabled = true;
  IBubbleControl* bubble = g->GetBubble(0);
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.5);
  Drag(knob, -10.0f, {}, false);
  EXPECT_TRUE(bubble->IsShown());
  EXPECT_EQ(bubble->GetCaller(), knob);
  g->OnMouseOver(10.0f, 10.0f, {}); // moving away without the button changes nothing
  EXPECT_TRUE(bubble->IsShown());
  g->OnMouseUp(0, 0, {});
  EXPECT_FALSE(bubble->IsShown());

  const float x = knob->GetRect().MW();
  const float y = knob->GetRect().MH();
  g->OnMouseOver(x, y, {});
  g->OnMouseWheel(x, y, {}, 1.0f);
  EXPECT_TRUE(bubble->IsShown());
  g->OnMouseOver(x + 1.0f, y, {});
  EXPECT_TRUE(bubble->IsShown());
  g->OnMouseOver(10.0f, 10.0f, {});
  EXPECT_FALSE(bubble->IsShown());

  g->OnMouseOver(x, y, {});
  g->OnMouseWheel(x, y, {}, 1.0f);
  g->OnMouseDown(10.0f, 10.0f, IMouseMod{true});
  EXPECT_FALSE(bubble->IsShown());
}

// With multi-touch enabled the wheel still changes the value and calls the action once, but shows
// no bubble; a held drag still shows one.
TEST_F(GraphicsLayer, WithMultiTouchTheWheelShowsNoBubbleButADragDoes)
{
  g->multiTouchEnabled = true;
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.5);
  g->OnMouseWheel(knob->GetRect().MW(), knob->GetRect().MH(), {}, 1.0f);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(g->GetBubble(0)->IsShown());
  Drag(knob, -5.0f, {}, false);
  EXPECT_TRUE(g->GetBubble(0)->IsShown());
}

// At scale 1 the handle is 20 by 20 units in the corner. It is drawn in its idle colour until the
// pointer is over it, then in its hover colour with the diagonal resize cursor.
TEST_F(GraphicsLayer, CornerHandleScalesKeepsItsScreenSizeAndDoubleClickRestores)
{
  g->AddCornerResizer(EUIResizerMode::Scale, false, IColor{10, 0, 0, 0}, IColor{255, 0, 0, 0},
                      IColor{255, 0, 0, 0}, 20.0f);
  ICornerResizerControl* handle = g->GetCornerResizer();
  EXPECT_EQ(handle->GetRect(),
            (Rect{kEditorWidth - 20, kEditorHeight - 20, kEditorWidth, kEditorHeight}));
  EXPECT_EQ(handle->CurrentColor(), (IColor{10, 0, 0, 0}));
  g->mouseOverEnabled = true;
  g->OnMouseOver(760, 380, {});
  EXPECT_EQ(handle->CurrentColor(), (IColor{255, 0, 0, 0}));
  EXPECT_EQ(g->cursor, ECursor::SizeNWSE);

  // Device pixels from the press: the editor's width across doubles the scale.
  g->SetMouseDevicePosition(760, 380);
  g->OnMouseDown(760, 380, IMouseMod{true});
  EXPECT_TRUE(handle->IsDragging());
  // Scaling reads the pointer's device position, not the event arguments. Half the editor width
  // from the press gives 1.5, the full width gives 2 even with a small vertical move, and a far
  // move up and left clamps to 0.5.
  g->SetMouseDevicePosition(760 + kEditorWidth / 2.0f, 380);
  g->OnMouseDrag(0, 0, 0, 0, IMouseMod{true});
  EXPECT_FLOAT_EQ(g->GetDrawScale(), 1.5f);
  g->SetMouseDevicePosition(760 + kEditorWidth, 380 + 10);
  g->OnMouseDrag(0, 0, 0, 0, IMouseMod{true});
  EXPECT_FLOAT_EQ(g->GetDrawScale(), 2.0f);
  // At draw scale 2 the handle is 10 units, so it stays 20 device pixels on screen.
  EXPECT_EQ(handle->GetRect(),
            (Rect{kEditorWidth - 10, kEditorHeight - 10, kEditorWidth, kEditorHeight}));
  g->SetMouseDevicePosition(-3000, -3000);
  g->OnMouseDrag(0, 0, 0, 0, IMouseMod{true});
  EXPECT_FLOAT_EQ(g->GetDrawScale(), 0.5f);
  g->OnMouseUp(0, 0, {});
  // The size in units never changes, only the draw scale. The delegate is told the scaled size:
  // kEditorWidth and kEditorHeight times 0.5, truncated to 384 by 193.
  EXPECT_EQ(g->Width(), kEditorWidth);
  EXPECT_EQ(g->Height(), kEditorHeight);
  EXPECT_EQ(delegate.Log().back(), "resize 384 193");

  // A double click on the handle resets the scale to 1 and starts no drag, so the drag after it
  // changes nothing.
  g->OnMouseDblClick(760, 380, IMouseMod{true});
  EXPECT_FALSE(handle->IsDragging());
  EXPECT_FLOAT_EQ(g->GetDrawScale(), 1.0f);
  g->SetMouseDevicePosition(2000, 2000);
  g->OnMouseDrag(0, 0, 0, 0, IMouseMod{true});
  EXPECT_FLOAT_EQ(g->GetDrawScale(), 1.0f);
  g->OnMouseUp(0, 0, {});
}

// The expected greys are the frames FrameForValue gives, 31 at value 0.5 and 61 at 1.0. They fill
// the knob from (553, 66) to (618, 131). Just outside, at (620, 100), the background's 0.2, 0.4,
// 0.6 shows as opaque 0x336699.
TEST_F(GraphicsLayer, DrawsFramesClippedToTheirBoundsInListOrder)
{
  g->AddCornerResizer(EUIResizerMode::Scale, false, IColor{10, 0, 0, 0}, COLOR_BLACK, COLOR_BLACK,
                      20.0f);
  g->AddBackgroundImage("BG.png");
  IBKnobControl* knob = AddKnob(552, 65, 0, 0.5);
  g->RenderFrame();
  EXPECT_EQ(editor_test::GreyAt(*g, 585, 98), 31);
  EXPECT_EQ(editor_test::PixelAt(*g, 10, 10), 0xFF336699u);
  knob->SetValueFromDelegate(1.0);
  g->RenderFrame();
  EXPECT_EQ(editor_test::GreyAt(*g, 553, 66), 61);
  EXPECT_EQ(editor_test::GreyAt(*g, 618, 131), 61);
  EXPECT_EQ(editor_test::PixelAt(*g, 620, 100), 0xFF336699u);

  // At screen scale 2 the drawing has twice the pixels, so knob point (585, 98) is read at (1170,
  // 196).
  g->SetScreenScale(2.0f);
  g->RenderFrame();
  EXPECT_EQ(g->PixelWidth(), 2 * kEditorWidth);
  EXPECT_EQ(editor_test::GreyAt(*g, 1170, 196), 61);
}
