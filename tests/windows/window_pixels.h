/*
 * Copies a window's client area, as it currently shows, into a 32-bit DIB section with `BitBlt`
 * and returns its pixels as a vector of width × height values, row by row from the top.
 */
#pragma once

// A window's pixels as it shows them, for the checks that compare what is on the screen.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace windows_test
{

inline std::vector<std::uint32_t> Pixels(HWND window)
{
  RECT r{};
  GetClientRect(window, &r);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  // A negative height makes the rows run top-down, so pixel (x, y) is at index y × width + x.
  info.bmiHeader.biHeight = -r.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const HDC windowDc = GetDC(window);
  const HDC copyDc = CreateCompatibleDC(windowDc);
  void* bits = nullptr;
  const HBITMAP copy = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, r.right, r.bottom, windowDc, 0, 0, SRCCOPY);
  // Makes sure the `BitBlt` has finished before the bits are read.
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                    static_cast<const std::uint32_t*>(bits) + r.right * r.bottom);
  SelectObject(copyDc, previous);
  DeleteObject(copy);
  DeleteDC(copyDc);
  ReleaseDC(window, windowDc);
  return pixels;
}

} // namespace windows_test
