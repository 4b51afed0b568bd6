/*
 * Exercises the simulated Win32 desktop that the editor tests run on. It covers case-insensitive
 * class registration, parent and child windows with inherited DPI, destruction order, timers
 * driven by an advanced clock, mouse message packing, capture, coordinate mapping, cursors, and
 * the system hooks for user32 lookups and the digitizer metric. The fixture registers a class
 * whose procedure appends every message to gMessages, then creates a parent window. Teardown
 * destroys what is left, unregisters the class and expects no window or timer to remain, which
 * catches children or timers a test leaves behind.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <windowsx.h>

#include <vector>

#include "win32/desktop.h"

namespace
{
struct Recorded
{
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Shared by every window of the recording class. Tests clear it just before the step they observe,
// so creation messages are not counted.
std::vector<Recorded> gMessages;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  gMessages.push_back({window, message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

HINSTANCE TestModule()
{
  // The same handle must be passed to register, create, look up and unregister, because classes
  // are kept per module.
  return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x400000));
}

class Win32Desktop : public ::testing::Test
{
protected:
  void SetUp() override
  {
    gMessages.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = TestModule();
    wc.lpszClassName = "TestClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    // The lower-case name is on purpose: creation must find the class registered as "TestClass",
    // because class names match without regard to case.
    parent = CreateWindow("testclass", "Parent", WS_OVERLAPPEDWINDOW, 10, 20, 800, 400, nullptr,
                          nullptr, TestModule(), nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override
  {
    // A test may already have destroyed the parent, and IsWindow keeps teardown from destroying it
    // twice.
    if (IsWindow(parent))
      DestroyWindow(parent);
    EXPECT_TRUE(UnregisterClass("TestClass", TestModule()));
    EXPECT_EQ(desktop::WindowCount(), 0);
    EXPECT_EQ(desktop::TimerCount(), 0);
  }
  HWND parent = nullptr;
};
} // namespace

TEST_F(Win32Desktop, ClassNamesIgnoreCaseAndRegisterOncePerModule)
{
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = TestModule();
  wc.lpszClassName = "TESTCLASS";
  // A name that differs only in case counts as the same class, so a second registration in the
  // same module fails with 0.
  EXPECT_EQ(RegisterClass(&wc), 0);
  WNDCLASS found{};
  EXPECT_TRUE(GetClassInfo(TestModule(), "testClass", &found));
  EXPECT_EQ(found.lpfnWndProc, &RecordingProc);
  EXPECT_FALSE(UnregisterClass("TestClass", TestModule())); // the parent still uses it
}

TEST_F(Win32Desktop, ChildWindowsInheritTheDpiTheHostSets)
{
  HWND child = CreateWindow("TestClass", "Child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, parent,
                            nullptr, TestModule(), nullptr);
  ASSERT_NE(child, nullptr);
  // A child with no DPI of its own reports the parent's DPI, 96 before the host sets any; a DPI
  // set on the child itself then overrides the inherited one.
  EXPECT_EQ(GetDpiForWindow(child), 96u);
  desktop::SetWindowDpi(parent, 144);
  EXPECT_EQ(GetDpiForWindow(child), 144u);
  desktop::SetWindowDpi(child, 192);
  EXPECT_EQ(GetDpiForWindow(child), 192u);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
  EXPECT_EQ(GetParent(child), parent);
}

TEST_F(Win32Desktop, DestroyingTheParentDestroysChildrenAfterIt)
{
  HWND child = CreateWindow("TestClass", "Child", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                            TestModule(), nullptr);
  gMessages.clear();
  DestroyWindow(parent);
  // Exactly two messages are expected: the parent's WM_DESTROY first, then the child's.
  ASSERT_EQ(gMessages.size(), 2u);
  EXPECT_EQ(gMessages[0].window, parent);
  EXPECT_EQ(gMessages[0].message, WM_DESTROY);
  EXPECT_EQ(gMessages[1].window, child);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(Win32Desktop, TimersFireInTimeOrderWhenTheClockAdvances)
{
  SetTimer(parent, 1, 15, nullptr);
  SetTimer(parent, 2, 20, nullptr);
  gMessages.clear();
  desktop::AdvanceClock(60);
  std::vector<WPARAM> ids;
  for (const auto& m : gMessages)
    if (m.message == WM_TIMER)
      ids.push_back(m.wParam);
  // 15, 20, 30, 40, 45, 60 (both fall due at 60; the older timer goes first).
  EXPECT_EQ(ids, (std::vector<WPARAM>{1, 2, 1, 2, 1, 1, 2}));
  EXPECT_TRUE(KillTimer(parent, 1));
  EXPECT_TRUE(KillTimer(parent, 2));
  // Timer 2 is already gone, so a second kill reports failure.
  EXPECT_FALSE(KillTimer(parent, 2));
}

TEST_F(Win32Desktop, MouseMessagesCarryPositionKeysAndWheelDelta)
{
  // MAKELPARAM stores -5 in a 16-bit word as 0xFFFB; GET_X_LPARAM sign-extends it back to -5,
  // where LOWORD would give 65531.
  const LPARAM at = MAKELPARAM(-5, 300);
  EXPECT_EQ(GET_X_LPARAM(at), -5);
  EXPECT_EQ(GET_Y_LPARAM(at), 300);
  // The wheel delta goes in the high word and the key flags in the low word; -240 is two notches
  // of 120 toward the user.
  const WPARAM wheel = MAKEWPARAM(MK_SHIFT | MK_CONTROL, -240);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel), -240);
  EXPECT_EQ(GET_KEYSTATE_WPARAM(wheel), MK_SHIFT | MK_CONTROL);
}

TEST_F(Win32Desktop, CaptureCursorAndScreenPositions)
{
  HWND child = CreateWindow("TestClass", "Child", WS_CHILD, 5, 6, 10, 10, parent, nullptr,
                            TestModule(), nullptr);
  // SetCapture returns the window that held the capture before, and here no window did.
  EXPECT_EQ(SetCapture(child), nullptr);
  EXPECT_EQ(GetCapture(), child);
  gMessages.clear();
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_EQ(gMessages[0].message, WM_CAPTURECHANGED);

  POINT p{1, 2};
  ClientToScreen(child, &p);
  // The child sits at (5, 6) in a parent placed at (10, 20), and the parent's client origin is
  // taken at its window position: 1+5+10 = 16 and 2+6+20 = 28.
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 28);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 1);

  HCURSOR sizing = LoadCursor(nullptr, IDC_SIZENWSE);
  ASSERT_NE(sizing, nullptr);
  EXPECT_NE(sizing, LoadCursor(nullptr, IDC_ARROW));
  SetCursor(sizing);
  EXPECT_EQ(GetCursor(), sizing);
  const int before = desktop::CursorShowCount();
  // ShowCursor returns the display counter after the change, so hiding and then showing again
  // steps it down by one and back.
  EXPECT_EQ(ShowCursor(FALSE), before - 1);
  EXPECT_EQ(ShowCursor(TRUE), before);
}

TEST(Win32System, User32CanLackGetDpiForWindow)
{
  HMODULE user32 = LoadLibraryA("USER32.DLL");
  ASSERT_NE(user32, nullptr);
  // Loading a module the desktop does not know fails with null.
  EXPECT_EQ(LoadLibraryA("gdi99.dll"), nullptr);
  EXPECT_NE(GetProcAddress(user32, "GetDpiForWindow"), nullptr);
  desktop::SetUser32HasGetDpiForWindow(false);
  EXPECT_EQ(GetProcAddress(user32, "GetDpiForWindow"), nullptr);
  // The switch is process-wide, so it is turned back on for the tests that run after this one.
  desktop::SetUser32HasGetDpiForWindow(true);
}

TEST(Win32System, DigitizerMetricAsSet)
{
  EXPECT_EQ(GetSystemMetrics(SM_DIGITIZER), 0);
  desktop::SetDigitizerMetric(0xC1);
  EXPECT_EQ(GetSystemMetrics(SM_DIGITIZER), 0xC1);
  // Reset to 0, the value the test found, so later tests see the default metric.
  desktop::SetDigitizerMetric(0);
}
