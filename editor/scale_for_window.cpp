#include "IGraphics/IGraphicsWin.h"

namespace
{
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Found once per module and kept until it unloads; a miss is not remembered, so a system
// without the function is asked again every time.
GetDpiForWindowFunction gGetDpiForWindow = nullptr;
} // namespace

float ScaleForWindow(HWND window)
{
  if (!gGetDpiForWindow)
  {
    if (HMODULE user32 = LoadLibraryA("user32.dll"))
      gGetDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
          reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
  }
  if (!gGetDpiForWindow)
    return 1.0f;
  const int dpi = static_cast<int>(gGetDpiForWindow(window));
  // A window that no longer exists reports 0; it is drawn as on a plain display.
  if (dpi == 96 || dpi <= 0)
    return 1.0f;
  return static_cast<float>(dpi) / 96.0f;
}
