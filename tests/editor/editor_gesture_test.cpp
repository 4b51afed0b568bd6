/*
 * Drives the open editor with simulated mouse input through EditorMouse and checks what follows:
 * parameter values, the host's automation events, the value bubble and the corner handle. Most
 * tests first set a parameter through host automation and run the clock so the editor shows that
 * value. They then press, drag, wheel or double-click at points given in editor units. Results are
 * read from the plug-in's parameters, the host controller's event list and the editor's bubble and
 * resizer controls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "IGraphics/IBitmapControls.h"
#include "IGraphics/IBubbleControl.h"
#include "IGraphics/ICornerResizerControl.h"
#include "IGraphics/IKnobControls.h"
#include "editor/editor_geometry.h"
#include "editor/value_bubble_actions.h"
#include "editor_fixture.h"

using namespace iplug::igraphics;
using editor_test::OpenEditor;

namespace
{
using Gestures = OpenEditor;

// The point pressed to grab the knob that moves kDryGain, in editor units; the bubble tests expect
// the bubble centred on this x.
constexpr float kDryX = 585.5f;
constexpr float kDryY = 98.5f;

// Reads the value from the plug-in's own parameter, not from what the host was told.
double Normalized(const test_host::HostedJask& host, int idx)
{
  return host.plugin->ParamAt(idx)->GetNormalized();
}
} // namespace

TEST_F(Gestures, Dragging134UnitsUpMovesHalfTheRangeAndAShiftedDragATenth)
{
  Open();
  // Automating and then running the clock puts a known start value under the knob before any drag.
  host.Automate(kDryGain, 0.25);
  Tick(20);
  EditorMouse mouse = Mouse();
  mouse.Press(kDryX, kDryY);
  mouse.DragBy(0, -134, 4);
  mouse.Release();
  // From 0.25, the 134-unit drag adds half the range: 0.25 + 0.5 = 0.75.
  EXPECT_DOUBLE_EQ(Normalized(host, kDryGain), 0.75);
  mouse.Press(kDryX, kDryY);
  mouse.DragBy(0, -134, 4);
  mouse.Release();
  // The same drag again would reach 1.25, but the value stops at the top of the range.
  EXPECT_DOUBLE_EQ(Normalized(host, kDryGain), 1.0);

  host.Automate(kDryGain, 0.25);
  Tick(20);
  mouse.shift = true;
  mouse.Press(kDryX, kDryY);
  mouse.DragBy(0, -134, 4);
  mouse.Release();
  // With shift the drag adds a tenth as much, 0.25 + 0.05; the check allows for floating-point
  // rounding in that sum.
  EXPECT_NEAR(Normalized(host, kDryGain), 0.30, 1e-12);
}

TEST_F(Gestures, TheHostHearsTheDragAsATouchedGesture)
{
  Open();
  // Only events after this snapshot belong to the drag, since opening and automating may already
  // have left some.
  const std::size_t before = host.controller.Events().size();
  EditorMouse mouse = Mouse();
  mouse.Press(kDryX, kDryY);
  mouse.DragBy(0, 20, 2);
  mouse.Release();
  const auto events = host.controller.Events();
  // At least four new events are required: the run must open with a touch and end with a release
  // on the same id, with a value set in between.
  ASSERT_GE(events.size(), before + 4);
  EXPECT_EQ(events[before].kind, test_host::AutomationEvent::Touch);
  EXPECT_EQ(events[before].id, "1");
  EXPECT_EQ(events[before + 1].kind, test_host::AutomationEvent::SetValue);
  EXPECT_EQ(events.back().kind, test_host::AutomationEvent::Release);
  EXPECT_EQ(events.back().id, "1");
}

// A press whose button-up never comes, as the capture goes another way, ends all the same: the
// host hears the release once and the bubble goes.
TEST_F(Gestures, LosingTheCaptureEndsTheGestureAsAButtonUpWould)
{
  // Each row ends a live drag without a button-up, in a different way.
  const struct
  {
    const char* how;
    std::function<void()> lose;
  } rows[] = {
      {"the host's window takes the capture", [this] { SetCapture(parent); }},
      {"the capture is released", [] { ReleaseCapture(); }},
      {"the editor closes", [this] { Close(); }},
      {"the editor's window is destroyed", [this] { DestroyWindow(window); }},
  };
  for (const auto& row : rows)
  {
    Open();
    const std::size_t before = host.controller.Events().size();
    EditorMouse mouse = Mouse();
    mouse.Press(kDryX, kDryY);
    mouse.DragBy(0, -20, 2);
    // Asserting the bubble first makes sure the capture is lost in the middle of a gesture the
    // editor knows about.
    ASSERT_TRUE(UI()->GetBubble(0)->IsShown()) << row.how;
    row.lose();
    const auto events = host.controller.Events();
    // Counts only the events that came after the press, so earlier rows and the opening don't
    // count.
    const auto count = [&](test_host::AutomationEvent::Kind kind)
    {
      return std::count_if(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                           [&](const test_host::AutomationEvent& e) { return e.kind == kind; });
    };
    EXPECT_EQ(count(test_host::AutomationEvent::Touch), 1) << row.how;
    EXPECT_EQ(count(test_host::AutomationEvent::Release), 1) << row.how;
    EXPECT_EQ(events.back().kind, test_host::AutomationEvent::Release) << row.how;
    EXPECT_EQ(events.back().id, "1") << row.how;
    // After the editor closes or its window is destroyed there may be no editor left, so the
    // bubble and capture checks run only when one remains.
    if (UI())
    {
      EXPECT_FALSE(UI()->GetBubble(0)->IsShown()) << row.how;
      EXPECT_EQ(UI()->GetCapturedControl(), nullptr) << row.how;
    }
    // Each row opens a fresh editor, so the loop closes it before moving on.
    Close();
  }
}

TEST_F(Gestures, WheelNotchesAddHundredthsOrThousandthsWithShiftOrCtrl)
{
  Open();
  host.Automate(kDrive, 0.5);
  Tick(20);
  // The point used for the knob that moves kDrive.
  const float x = 79.5f;
  const float y = 289.5f;
  EditorMouse mouse = Mouse();
  // One plain notch up adds a hundredth: 0.5 to 0.51.
  mouse.Wheel(x, y, 1);
  EXPECT_NEAR(Normalized(host, kDrive), 0.51, 1e-12);
  mouse.shift = true;
  mouse.Wheel(x, y, 1);
  EXPECT_NEAR(Normalized(host, kDrive), 0.511, 1e-12);
  mouse.shift = false;
  mouse.control = true;
  // Ctrl also steps in thousandths: two notches down from 0.511 give 0.509.
  mouse.Wheel(x, y, -2);
  EXPECT_NEAR(Normalized(host, kDrive), 0.509, 1e-12);
}

TEST_F(Gestures, TheSwitchTogglesBypassShowsNoBubbleAndADoubleClickLeavesIt)
{
  Open();
  // Control 12 is the switch on kBypass; the frame it shows follows its value.
  auto* sw = dynamic_cast<IBSwitchControl*>(UI()->GetControl(12));
  EditorMouse mouse = Mouse();
  // From the start value, a first click gives bypass 0 and frame 1, and a second gives 1 and frame
  // 2.
  mouse.Press(92, 130);
  mouse.Release();
  EXPECT_EQ(host.Value(kBypass), 0.0);
  EXPECT_EQ(sw->CurrentFrame(), 1);
  EXPECT_FALSE(UI()->GetBubble(0)->IsShown());
  mouse.Press(92, 130);
  mouse.Release();
  EXPECT_EQ(host.Value(kBypass), 1.0);
  EXPECT_EQ(sw->CurrentFrame(), 2);
  // The double-click neither resets nor toggles the switch, and the switch never shows a bubble.
  mouse.DoubleClick(92, 130);
  EXPECT_EQ(host.Value(kBypass), 1.0);
  EXPECT_FALSE(UI()->GetBubble(0)->IsShown());
}

TEST_F(Gestures, TheBubbleComesWithTheFirstDragMovementAboveTheKnobAndGoesOnRelease)
{
  Open();
  host.Automate(kDryGain, 0.5);
  Tick(20);
  IBubbleControl* bubble = UI()->GetBubble(0);
  EditorMouse mouse = Mouse();
  mouse.Press(kDryX, kDryY);
  // A press alone shows nothing; the bubble waits for movement.
  EXPECT_FALSE(bubble->IsShown());
  mouse.DragBy(0, -1, 1);
  ASSERT_TRUE(bubble->IsShown());
  // The bubble is centred on the knob's x, and its bottom edge sits at y 65, above the knob.
  EXPECT_FLOAT_EQ(bubble->GetRect().MW(), 585.5f);
  EXPECT_FLOAT_EQ(bubble->GetRect().bottom, 65.0f);
  EXPECT_GE(bubble->GetContentBounds().W(), 50.0f);
  EXPECT_GE(bubble->GetContentBounds().H(), 20.0f);
  EXPECT_EQ(bubble->GetText(), host.plugin->ParamAt(kDryGain)->DisplayTextWithLabel());
  // At the top of the range every movement renews the text all the same.
  mouse.DragBy(0, -400, 2);
  EXPECT_EQ(bubble->GetText(), "0.0 dB");
  mouse.Release();
  EXPECT_FALSE(bubble->IsShown());
}

TEST_F(Gestures, TheWheelShowsTheBubbleUntilThePointerLeavesUnlessMultiTouchIsOn)
{
  Open();
  IBubbleControl* bubble = UI()->GetBubble(0);
  EditorMouse mouse = Mouse();
  mouse.Wheel(kDryX, kDryY, -1);
  EXPECT_TRUE(bubble->IsShown());
  // A move of 10 units keeps the pointer in the control, so the bubble stays.
  mouse.MoveTo(kDryX + 10, kDryY);
  EXPECT_TRUE(bubble->IsShown());
  mouse.MoveTo(300, 200);
  EXPECT_FALSE(bubble->IsShown());

  // With multi-touch on, the wheel shows no bubble but a drag still does.
  UI()->multiTouchEnabled = true;
  mouse.Wheel(kDryX, kDryY, -1);
  EXPECT_FALSE(bubble->IsShown());
  mouse.Press(kDryX, kDryY);
  mouse.DragBy(0, 3, 1);
  EXPECT_TRUE(bubble->IsShown());
  mouse.Release();
}

TEST_F(Gestures, BubbleTextIsTheDisplayTextAndTheLabelOnlyWhenThereIsOne)
{
  Open();
  host.Automate(kDryGain, 0.5);
  Tick(20);
  IControl* dry = UI()->GetControl(1);
  // At 0.5 the display text is "-24.9 dB", the number followed by the unit label.
  ShowValueBubbleTopSmall(dry);
  EXPECT_EQ(UI()->GetBubble(0)->GetText(), "-24.9 dB");

  // A control on "Bypass", whose label is empty: no blank after the number.
  IControl* sw = UI()->GetControl(12);
  ShowValueBubbleTopSmall(sw);
  EXPECT_EQ(UI()->GetBubble(0)->GetText(), "1");
  // For the switch the bubble's bottom is at 100, so it is placed against that control's own
  // rectangle.
  EXPECT_FLOAT_EQ(UI()->GetBubble(0)->GetRect().bottom, 100.0f);

  struct Row
  {
    void (*action)(IControl*);
    float anchorX;
    float anchorY;
    float minH;
  };
  // The top variants anchor the bubble's bottom at 65, centred on 585.5; the right variants anchor
  // its left edge at 619, centred on 98.5. The small variants allow a content height of 20 rather
  // than 30.
  const Row rows[] = {{ShowValueBubbleTop, 585.5f, 65.0f, 30.0f},
                      {ShowValueBubbleTopSmall, 585.5f, 65.0f, 20.0f},
                      {ShowValueBubbleRight, 619.0f, 98.5f, 30.0f},
                      {ShowValueBubbleRightSmall, 619.0f, 98.5f, 20.0f}};
  for (const Row& r : rows)
  {
    r.action(dry);
    const IBubbleControl* bubble = UI()->GetBubble(0);
    // The rows are told apart by their y anchor: 65 marks a bubble above the knob.
    const bool vertical = r.anchorY == 65.0f;
    EXPECT_FLOAT_EQ(vertical ? bubble->GetRect().MW() : bubble->GetRect().left, r.anchorX);
    EXPECT_FLOAT_EQ(vertical ? bubble->GetRect().bottom : bubble->GetRect().MH(), r.anchorY);
    EXPECT_GE(bubble->GetContentBounds().W(), 50.0f);
    EXPECT_GE(bubble->GetContentBounds().H(), r.minH);
  }
}

TEST_F(Gestures, TheCornerHandleRescalesAndADoubleClickGoesBackToOne)
{
  Open();
  EditorMouse mouse = Mouse();
  // Hovering over the handle is enough to change its colour and the cursor.
  mouse.MoveTo(760, 380);
  ICornerResizerControl* handle = UI()->GetCornerResizer();
  EXPECT_EQ(handle->CurrentColor(), (IColor{255, 0, 0, 0}));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENWSE));
  mouse.Press(760, 380);
  // The editor's width in device pixels across adds one whole scale; the larger of the two
  // ways counts.
  mouse.DragBy(kEditorWidth, 100, 3);
  mouse.Release();
  EXPECT_FLOAT_EQ(UI()->GetDrawScale(), 2.0f);
  // The editor keeps its size in units and the window doubles in pixels. The host is told the
  // pixel width, and the handle's rectangle stays in editor units.
  EXPECT_EQ(UI()->Width(), kEditorWidth);
  EXPECT_EQ(ClientSize(window).right, 2 * kEditorWidth);
  EXPECT_EQ(ClientSize(window).bottom, 2 * kEditorHeight);
  EXPECT_EQ(host.plugin->GetEditorWidth(), 2 * kEditorWidth);
  EXPECT_EQ(UI()->GetCornerResizer()->GetRect(),
            (Rect{kEditorWidth - 10, kEditorHeight - 10, kEditorWidth, kEditorHeight}));

  // The mouse turns editor units into pixels at the scale it was made with, so after the rescale
  // it must be given the new one.
  mouse.SetTotalScale(2.0f);
  // The point (765, 383) lies inside the handle's 10-unit square at the bottom-right corner.
  mouse.DoubleClick(765, 383);
  EXPECT_FLOAT_EQ(UI()->GetDrawScale(), 1.0f);
  EXPECT_EQ(ClientSize(window).right, kEditorWidth);
  EXPECT_FALSE(handle->IsDragging());
}

// The scale restored or remembered before the layout is not the built one: the handle must not
// take it for that.
TEST_F(Gestures, ADoubleClickOnTheHandleGoesBackToTheBuiltSizeWhateverWasAppliedAtOpening)
{
  struct Row
  {
    const char* how;
    int width;
    int height;
    float scale;
    // True: the state is restored while the editor is closed; false: the scale is set on an open
    // editor and kept when it closes.
    bool whileClosed; // restored before opening, or left by the last closing
  };
  const Row rows[] = {
      {"restored", 769, 387, 1.5f, true},
      {"restored", 769, 387, 0.5f, true},
      {"restored", 769, 387, 2.0f, true},
      {"remembered", 769, 387, 0.75f, false},
  };
  for (const Row& r : rows)
  {
    if (r.whileClosed)
    {
      host.Restore(test_host::StateBytes(r.width, r.height, r.scale, test_host::kDefaults));
    }
    else
    {
      Open();
      UI()->Resize(r.width, r.height, r.scale);
      Close();
    }
    Open();
    ASSERT_EQ(UI()->Width(), r.width) << r.how;
    ASSERT_EQ(UI()->GetDrawScale(), r.scale) << r.how;
    EditorMouse mouse = Mouse();
    const Rect handle = UI()->GetCornerResizer()->GetRect();
    // Whatever scale was applied, a double-click on the handle's centre must return to 769 × 387
    // at 1.0.
    mouse.DoubleClick(handle.MW(), handle.MH());
    EXPECT_EQ(UI()->Width(), 769) << r.how << " " << r.width << "x" << r.height;
    EXPECT_EQ(UI()->Height(), 387) << r.how << " " << r.width << "x" << r.height;
    EXPECT_EQ(UI()->GetDrawScale(), 1.0f) << r.how << " " << r.width << "x" << r.height;
    EXPECT_EQ(ClientSize(window).right, 769);
    EXPECT_EQ(ClientSize(window).bottom, 387);
    Close();
  }
}
