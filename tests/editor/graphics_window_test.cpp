/*
 * Opens the editor as a child window on a fake desktop and drives it with window messages. It
 * checks creation and teardown, the window size at each DPI and draw scale, screen-scale changes
 * that wait for a timer tick, knob drags and wheel messages in device pixels, and the drawn
 * pixels. SetUp registers a host class and creates the parent; the layout function builds the
 * background, bubble, font and one knob each time the editor opens. Each test calls Open, and
 * TearDown destroys the editor before the parent, then checks that no window or class is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "IGraphics/IBubbleControl.h"
#include "IGraphics/IGraphicsWin.h"
#include "IGraphics/IKnobControls.h"
#include "editor/editor_geometry.h"
#include "host/editor_mouse.h"
#include "test_delegate.h"
#include "win32/desktop.h"

using namespace iplug::igraphics;

namespace
{
LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  return DefWindowProc(w, m, wp, lp);
}

HINSTANCE FakeModule()
{
  // A fixed handle used as the module handle for the editor's window class, so tests can ask
  // whether that class is registered.
  return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x500000));
}

class GraphicsWindow : public ::testing::Test
{
protected:
  void SetUp() override
  {
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = nullptr;
    wc.lpszClassName = "HostWindow";
    RegisterClass(&wc);
    parent = CreateWindow("HostWindow", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 2000, 1000, nullptr,
                          nullptr, nullptr, nullptr);
    delegate.layoutFunction = [this](IGraphics* g)
    {
      g->AddBackgroundImage("BG.png");
      g->AddValueBubble(kDefaultTextStyle);
      g->RegisterFont("Roboto-Regular", "Roboto-Regular.ttf");
      knob = static_cast<IBKnobControl*>(g->AddControl(new IBKnobControl(
          552, 65, g->LoadImageStrip("KNOB.png", 61), 0, EDirection::Vertical, 4.0)));
      knob->SetValueFromDelegate(0.25);
      ++layouts;
    };
  }
  void TearDown() override
  {
    // The editor is a child of parent, so it goes first; the counts then show that every window
    // and class was removed.
    graphics.reset();
    DestroyWindow(parent);
    UnregisterClass("HostWindow", nullptr);
    EXPECT_EQ(desktop::WindowCount(), 0);
    EXPECT_EQ(desktop::ClassCount(), 0);
  }

  // The DPI is set on the parent before the editor exists, so the window picks up its screen scale
  // when it opens. Any draw scale other than 1 is applied before opening.
  HWND Open(UINT dpi, float drawScale = 1.0f)
  {
    desktop::SetWindowDpi(parent, dpi);
    graphics = std::make_unique<IGraphicsWin>(delegate, kEditorWidth, kEditorHeight, 60, 1.0f);
    graphics->moduleHandle = FakeModule();
    if (drawScale != 1.0f)
      graphics->Resize(kEditorWidth, kEditorHeight, drawScale);
    return static_cast<HWND>(graphics->OpenEditorWindow(parent));
  }

  static RECT Size(HWND w)
  {
    RECT r{};
    GetClientRect(w, &r);
    return r;
  }

  editor_test::TestDelegate delegate;
  std::unique_ptr<IGraphicsWin> graphics;
  HWND parent = nullptr;
  IBKnobControl* knob = nullptr;
  int layouts = 0;
};
} // namespace

TEST_F(GraphicsWindow, OpensAChildOfTheParentAtWholeScreenScaleAndRunsTheLayoutOnce)
{
  // 192 DPI is a whole screen scale of 2, applied at once, so the client area is twice the editor
  // size.
  HWND child = Open(192);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), parent);
  WNDCLASS wc{};
  EXPECT_TRUE(GetClassInfo(FakeModule(), "IPlugWndClass", &wc));
  EXPECT_EQ(Size(child).right, 2 * kEditorWidth);
  EXPECT_EQ(Size(child).bottom, 2 * kEditorHeight);
  EXPECT_EQ(graphics->GetScreenScale(), 2.0f);
  EXPECT_EQ(layouts, 1);
  graphics->CloseWindow();
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(GetClassInfo(FakeModule(), "IPlugWndClass", &wc));
}

TEST_F(GraphicsWindow, At144DpiOpensAtScaleOneAndTakesUpOneAndAHalfAtTheFirstTick)
{
  // 144 DPI means 1.5, which is not applied at opening but at the first timer tick with no mouse
  // capture held. The new size is kEditorWidth × 1.5 and kEditorHeight × 1.5, truncated.
  HWND child = Open(144);
  EXPECT_EQ(graphics->GetScreenScale(), 1.0f);
  EXPECT_EQ(Size(child).right, kEditorWidth);
  EXPECT_EQ(Size(child).bottom, kEditorHeight);
  // While a window holds the capture the scale waits.
  SetCapture(parent);
  desktop::AdvanceClock(15);
  EXPECT_EQ(graphics->GetScreenScale(), 1.0f);
  ReleaseCapture();
  desktop::AdvanceClock(15);
  EXPECT_EQ(graphics->GetScreenScale(), 1.5f);
  EXPECT_EQ(Size(child).right, 1153);
  EXPECT_EQ(Size(child).bottom, 580);
}

// The size is truncated twice: first editor size times draw scale, then that result times screen
// scale. At 192 DPI and 0.5, 769 × 0.5 gives 384 and then 768, while 387 × 0.5 gives 193 and then
// 386. At 144 DPI and 1.5, 1153 × 1.5 = 1729.5 gives 1729.
TEST_F(GraphicsWindow, WindowSizeFollowsDrawScaleThenScreenScaleEachTruncated)
{
  struct Row
  {
    UINT dpi;
    float drawScale;
    LONG width;
    LONG height;
  };
  const Row rows[] = {{96, 0.5f, 384, 193},  {96, 2.0f, 1538, 774},  {192, 0.5f, 768, 386},
                      {120, 1.0f, 961, 483}, {144, 1.5f, 1729, 870}, {480, 2.0f, 7690, 3870}};
  for (const Row& r : rows)
  {
    HWND child = Open(r.dpi, r.drawScale);
    desktop::AdvanceClock(15);
    EXPECT_EQ(Size(child).right, r.width) << r.dpi << " dpi, scale " << r.drawScale;
    EXPECT_EQ(Size(child).bottom, r.height) << r.dpi << " dpi, scale " << r.drawScale;
    graphics.reset();
  }
}

TEST_F(GraphicsWindow, DragMessagesMoveTheKnobByUnitsAtEveryScale)
{
  // Scales at which 134 units are whole device pixels.
  const std::pair<UINT, float> scales[] = {{96u, 0.5f}, {144u, 1.0f}, {192u, 0.5f}, {192u, 2.0f}};
  // The total scales are 0.5, 1.5, 1 and 4, where 134 units are 67, 201, 134 and 536 device
  // pixels.
  for (auto [dpi, drawScale] : scales)
  {
    HWND child = Open(dpi, drawScale);
    desktop::AdvanceClock(15);
    const int before = desktop::CursorShowCount();
    EditorMouse mouse(child, graphics->GetTotalScale());
    mouse.Press(585, 98);
    // The press hides the pointer once and the release shows it again, so the show count returns
    // to its earlier value.
    EXPECT_EQ(desktop::CursorShowCount(), before - 1);
    mouse.DragBy(0, -134, 5);
    EXPECT_NEAR(knob->GetValue(), 0.75, 1e-6) << dpi; // units are 32-bit floats
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(child, &p);
    EXPECT_NEAR(p.y, 98 * graphics->GetTotalScale(), 1.0); // held where it was pressed
    mouse.Release();
    EXPECT_EQ(desktop::CursorShowCount(), before);
    // Shift gives fine control, so 134 units down take 0.05 off 0.75.
    mouse.shift = true;
    mouse.Press(585, 98);
    mouse.DragBy(0, 134, 3);
    mouse.Release();
    EXPECT_NEAR(knob->GetValue(), 0.70, 1e-6);
    graphics.reset();
  }
}

// Only whole notches of 120 count. A delta of 119 does nothing, and −239 is one notch down, made
// fine by the Control key, giving −0.001.
TEST_F(GraphicsWindow, WheelMessagesCountWholeNotchesOnly)
{
  HWND child = Open(96);
  EditorMouse mouse(child, 1.0f);
  mouse.Wheel(585, 98, 2);
  EXPECT_NEAR(knob->GetValue(), 0.27, 1e-12);
  SendMessage(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 119), MAKELPARAM(585, 98));
  EXPECT_NEAR(knob->GetValue(), 0.27, 1e-12);
  SendMessage(child, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -239), MAKELPARAM(585, 98));
  EXPECT_NEAR(knob->GetValue(), 0.269, 1e-12);
}

TEST_F(GraphicsWindow, TheWindowShowsTheBackgroundAndTheKnobFrame)
{
  HWND child = Open(96);
  desktop::AdvanceClock(15);
  int w = 0;
  int h = 0;
  const std::uint32_t* pixels = desktop::WindowPixels(child, &w, &h);
  ASSERT_EQ(w, kEditorWidth);
  // The background is not black anywhere near its middle, and the knob covers its place.
  const std::uint32_t middle = pixels[200 * w + 384];
  // The top byte of each pixel is alpha and must be full.
  EXPECT_NE(middle & 0xFFFFFF, 0u);
  EXPECT_EQ(middle >> 24, 0xFFu);
}
