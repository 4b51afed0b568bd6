/*
 * Opens the editor layout through the OpenEditor fixture and checks what it builds. That covers
 * the controls with their parameters, bounds and actions, the bubble, the corner handle and flags,
 * the strips chosen at each DPI, multi-touch from the digitizer metric, the frames shown for
 * defaults, and knobs following host automation.
 */
#include <gtest/gtest.h>

#include "IGraphics/IBitmapControls.h"
#include "IGraphics/IBubbleControl.h"
#include "IGraphics/ICornerResizerControl.h"
#include "IGraphics/IGraphicsCairo.h"
#include "IGraphics/IKnobControls.h"
#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
#include "editor/value_bubble_actions.h"
#include "editor_fixture.h"

using namespace iplug::igraphics;
using editor_test::OpenEditor;

namespace
{
struct ExpectedKnob
{
  int param;
  Rect bounds;
};

// The layout's eleven knobs, in the order they are added as controls 1 to 11. Each is 67 by 67
// units, and the decay knob sits one unit higher than its row.
const ExpectedKnob kExpectedKnobs[] = {
    {kDryGain, {552, 65, 619, 132}},
    {kWetGain, {655, 65, 722, 132}},
    {kStereoSeparation, {212, 65, 279, 132}},
    {kDecayTime, {424, 64, 491, 131}},
    {kPreDelay, {319, 65, 386, 132}},
    {kDrive, {46, 256, 113, 323}},
    {kHPF, {152, 256, 219, 323}},
    {kLowFrequency, {423, 256, 490, 323}},
    {kHighFrequency, {552, 256, 619, 323}},
    {kLowGain, {319, 256, 386, 323}},
    {kHighGain, {655, 256, 722, 323}},
};

using Layout = OpenEditor;
} // namespace

TEST_F(Layout, ThirteenControlsInOrderWithTheirBounds)
{
  Open();
  IGraphics* g = UI();
  ASSERT_EQ(g->NControls(), 13);
  auto* background = dynamic_cast<IBitmapControl*>(g->GetControl(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetRect(), (Rect{0, 0, kEditorWidth, kEditorHeight}));
  EXPECT_EQ(background->GetParamIdx(), -1);
  for (int i = 0; i < 11; ++i)
  {
    auto* knob = dynamic_cast<IBKnobControl*>(g->GetControl(1 + i));
    ASSERT_NE(knob, nullptr) << i;
    EXPECT_EQ(knob->GetParamIdx(), kExpectedKnobs[i].param) << i;
    EXPECT_EQ(knob->GetRect(), kExpectedKnobs[i].bounds) << i;
    EXPECT_EQ(knob->GetDirection(), EDirection::Vertical);
    EXPECT_EQ(knob->GetGearing(), 4.0);
    EXPECT_EQ(knob->GetStrip().frames, 61);
    EXPECT_EQ(knob->GetTag(), -1);
    EXPECT_EQ(knob->GetGroup(), "");
    ASSERT_TRUE(knob->actionFunction);
    using Action = void (*)(IControl*);
    // target<Action>() returns null unless the std::function holds exactly a plain function
    // pointer. So this proves the action is ShowValueBubbleTopSmall itself and not a lambda.
    const Action* target = knob->actionFunction.target<Action>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(*target, &ShowValueBubbleTopSmall);
  }
  auto* sw = dynamic_cast<IBSwitchControl*>(g->GetControl(12));
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->GetRect(), (Rect{62, 100, 122, 160}));
  EXPECT_EQ(sw->GetParamIdx(), kBypass);
  EXPECT_FALSE(sw->actionFunction);

  EXPECT_EQ(g->NBubbles(), 1);
  ASSERT_NE(g->GetCornerResizer(), nullptr);
  EXPECT_EQ(g->GetCornerResizer()->GetRect(),
            (Rect{kEditorWidth - 20, kEditorHeight - 20, kEditorWidth, kEditorHeight}));
  EXPECT_EQ(g->GetCornerResizer()->CurrentColor(), (IColor{10, 0, 0, 0}));
  EXPECT_EQ(g->GetResizerMode(), EUIResizerMode::Scale);
  EXPECT_FALSE(g->GetLayoutOnResize());
  EXPECT_TRUE(g->mouseOverEnabled);
  EXPECT_FALSE(g->multiTouchEnabled);
  EXPECT_TRUE(dynamic_cast<IGraphicsCairo*>(g)->HasFont("Roboto-Regular"));
  const TextStyle& style = g->GetBubble(0)->GetStyle();
  EXPECT_STREQ(style.fontId, "Roboto-Regular");
  EXPECT_EQ(style.size, 14.0f);
  EXPECT_EQ(style.align, EAlign::Center);
  EXPECT_EQ(style.valign, EVAlign::Middle);
}

TEST_F(Layout, TheSameScaleTwoPicturesAtEveryScreenScale)
{
  // At 96, 192 and 288 DPI the knob still uses the scale-two picture, 67 units wide.
  for (UINT dpi : {96u, 192u, 288u})
  {
    Open(dpi);
    auto* knob = dynamic_cast<IBKnobControl*>(UI()->GetControl(1));
    EXPECT_EQ(knob->GetStrip().scale, 2) << dpi;
    EXPECT_EQ(knob->GetStrip().width, 67);
    EXPECT_EQ(knob->GetStrip().height, 4087);
    EXPECT_EQ(dynamic_cast<IBitmapControl*>(UI()->GetControl(0))->GetStrip().width, kEditorWidth);
    Close();
  }
}

TEST_F(Layout, AReadyDigitizerTurnsOnMultiTouchAndTheWindowTakesTouches)
{
  struct Row
  {
    int metric;
    bool multiTouch;
  };
  // In these rows the metric turns multi-touch on exactly when its 0x40 bit is set, and the window
  // is then registered for touch input.
  for (const Row& r : {Row{0x00, false}, Row{0x40, true}, Row{0xC1, true}, Row{0x80, false}})
  {
    desktop::SetDigitizerMetric(r.metric);
    Open();
    EXPECT_EQ(UI()->multiTouchEnabled, r.multiTouch) << r.metric;
    EXPECT_EQ(IsTouchWindow(window, nullptr) != FALSE, r.multiTouch) << r.metric;
    Close();
  }
}

TEST_F(Layout, OpeningShowsEveryParameterAndAFreshInstanceLightsTheLamp)
{
  Open();
  auto* sw = dynamic_cast<IBSwitchControl*>(UI()->GetControl(12));
  // Frame 2 of the two-frame switch means the default bypass value is 1.
  EXPECT_EQ(sw->CurrentFrame(), 2);
  // Defaults: dry and wet at the top, decay at (1 - 0.1) / (6 - 0.1), drive in the middle.
  EXPECT_EQ(dynamic_cast<IBKnobControl*>(UI()->GetControl(1))->CurrentFrame(), 61);
  // 0.9 / 5.9 × 60 = 9.15, and adding 0.5 then truncating gives 9, so the frame is 10.
  EXPECT_EQ(dynamic_cast<IBKnobControl*>(UI()->GetControl(4))->CurrentFrame(),
            1 + int(0.9 / 5.9 * 60 + 0.5));
  EXPECT_EQ(dynamic_cast<IBKnobControl*>(UI()->GetControl(6))->CurrentFrame(), 31);
  // Control 5 is pre-delay, shown at frame 1, the bottom of its range.
  EXPECT_EQ(dynamic_cast<IBKnobControl*>(UI()->GetControl(5))->CurrentFrame(), 1);
}

TEST_F(Layout, HostAutomationMovesAKnobAtTheNextTimerTickAndShowsNoBubble)
{
  Open();
  auto* decay = dynamic_cast<IBKnobControl*>(UI()->GetControl(4));
  struct Row
  {
    double normalized;
    int frame;
  };
  for (const Row& r : {Row{0.0, 1}, Row{0.25, 16}, Row{0.5, 31}, Row{1.0, 61}})
  {
    // Automation changes only the parameter. The knob shows the matching frame after the timer
    // tick, and since no user action ran, no bubble appears.
    host.Automate(kDecayTime, r.normalized);
    Tick(20);
    EXPECT_EQ(decay->CurrentFrame(), r.frame) << r.normalized;
    EXPECT_FALSE(UI()->GetBubble(0)->IsShown());
  }
}
