/*
 * Checks that ScaleForWindow gives a window's DPI divided by 96, using the simulated desktop to
 * set each DPI and to count library loads and function lookups. After the first calls have found
 * GetDpiForWindow, later calls must not load or look up anything again. The second test runs in a
 * child process and switches the function off in the simulated user32. There every call must look
 * again and give a scale of 1. Once the function is back, it is found once and kept even after it
 * is switched off again.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "IGraphics/IGraphicsWin.h"
#include "win32/desktop.h"

namespace
{
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  return DefWindowProc(w, m, wp, lp);
}

HWND MakeWindow()
{
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "DpiProbe";
  RegisterClass(&wc);
  return CreateWindow("DpiProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                      nullptr);
}

void DestroyProbe(HWND w)
{
  DestroyWindow(w);
  UnregisterClass("DpiProbe", nullptr);
}
} // namespace

TEST(ScaleForWindow, DpiOver96ExactlyAndTheFunctionLookedUpOnce)
{
  HWND w = MakeWindow();
  struct Row
  {
    UINT dpi;
    float scale;
  };
  // The 100 row needs the float quotient 100/96 itself under EXPECT_EQ, so the scale must be the
  // division and not a value rounded to a nearby step.
  const Row rows[] = {{96, 1.0f},  {120, 1.25f}, {144, 1.5f},          {192, 2.0f},
                      {288, 3.0f}, {480, 5.0f},  {100, 100.0f / 96.0f}};
  for (const Row& r : rows)
  {
    desktop::SetWindowDpi(w, r.dpi);
    EXPECT_EQ(ScaleForWindow(w), r.scale) << r.dpi;
  }
  // The counts are taken after the table has already made the lookups; two more calls must leave
  // both counts unchanged.
  const int loads = desktop::LoadLibraryCallCount();
  const int lookups = desktop::GetProcAddressCallCount();
  ScaleForWindow(w);
  ScaleForWindow(w);
  EXPECT_EQ(desktop::LoadLibraryCallCount(), loads);
  EXPECT_EQ(desktop::GetProcAddressCallCount(), lookups);
  DestroyProbe(w);
}

// The cache lives as long as the module, so the system without the function is tried in a
// process of its own.
TEST(ScaleForWindowDeathTest, WithoutGetDpiForWindowEveryCallLooksAgainAndGivesOne)
{
  // The threadsafe style re-runs the test binary for the death test, so the child starts with a
  // cache that has never found the function.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        desktop::SetUser32HasGetDpiForWindow(false);
        HWND w = MakeWindow();
        desktop::SetWindowDpi(w, 192);
        bool ok = true;
        for (int i = 1; i <= 3; ++i)
        {
          // Each failed attempt adds one load and one lookup, so after call i both counters equal
          // i.
          ok = ok && ScaleForWindow(w) == 1.0f;
          ok =
              ok && desktop::LoadLibraryCallCount() == i && desktop::GetProcAddressCallCount() == i;
        }
        // Once the system has the function, it is found and kept.
        desktop::SetUser32HasGetDpiForWindow(true);
        ok = ok && ScaleForWindow(w) == 2.0f;
        desktop::SetUser32HasGetDpiForWindow(false);
        ok = ok && ScaleForWindow(w) == 2.0f && desktop::GetProcAddressCallCount() == 4;
        DestroyProbe(w);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
