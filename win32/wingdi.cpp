/*
 * Draws into the window records. A device context is the window handle itself, so GetDC,
 * BeginPaint and SetDIBitsToDevice all resolve to the same Window. EndPaint clears the window's
 * invalid flag. The font calls only check their arguments and hand the data pointer back as the
 * handle.
 */
#include <algorithm>
#include <cstring>

#include "win32/desktop_state.h"
#include "win32/wingdi.h"

using namespace desktop::detail;

// A window's device context is the window's handle in disguise.
HDC GetDC(HWND window)
{
  return Find(window) ? reinterpret_cast<HDC>(window) : nullptr;
}

int ReleaseDC(HWND window, HDC dc)
{
  return (Find(window) && dc == reinterpret_cast<HDC>(window)) ? 1 : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
  Window* w = Find(window);
  if (!w)
    return nullptr;
  if (paint)
    *paint = PAINTSTRUCT{reinterpret_cast<HDC>(window), FALSE, RECT{0, 0, w->width, w->height}};
  return reinterpret_cast<HDC>(window);
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*)
{
  Window* w = Find(window);
  if (!w)
    return FALSE;
  w->invalid = false;
  return TRUE;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info, UINT)
{
  Window* w = Find(reinterpret_cast<HWND>(dc));
  if (!w || !bits || !info || info->bmiHeader.biBitCount != 32 ||
      info->bmiHeader.biCompression != BI_RGB || info->bmiHeader.biHeight >= 0 || startScan != 0)
    return 0;
  const int srcWidth = info->bmiHeader.biWidth;
  const int srcHeight = std::min<int>(-info->bmiHeader.biHeight, static_cast<int>(lines));
  const auto* src = static_cast<const std::uint32_t*>(bits);
  int copied = 0;
  for (int row = 0; row < static_cast<int>(height); ++row)
  {
    const int sy = ySrc + row;
    const int dy = yDest + row;
    // Pixels outside either the source or the window are skipped one by one, so a partly offscreen
    // copy writes only the part that overlaps.
    if (sy < 0 || sy >= srcHeight || dy < 0 || dy >= w->height)
      continue;
    for (int col = 0; col < static_cast<int>(width); ++col)
    {
      const int sx = xSrc + col;
      const int dx = xDest + col;
      if (sx < 0 || sx >= srcWidth || dx < 0 || dx >= w->width)
        continue;
      w->pixels[static_cast<std::size_t>(dy) * w->width + dx] =
          src[static_cast<std::size_t>(sy) * srcWidth + sx];
    }
    // The count includes a row whose columns all fell outside, as long as the row itself was in
    // range.
    ++copied;
  }
  return copied;
}

HANDLE AddFontMemResourceEx(void* fontData, DWORD size, void*, DWORD* fontsAdded)
{
  if (!fontData || size < 12)
    return nullptr;
  if (fontsAdded)
    *fontsAdded = 1;
  return fontData;
}

BOOL RemoveFontMemResourceEx(HANDLE font)
{
  return font ? TRUE : FALSE;
}
