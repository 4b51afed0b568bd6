/*
 * Captures a window's client area and saves it as PNG. BitBlt copies the window's device context
 * into a top-down 32-bit DIB section, and GDI+ encodes those pixels with its PNG encoder, looked
 * up by MIME type. GDI+ is started and shut down around each write.
 */
#include <windows.h>

#include <gdiplus.h>

#include <vector>

#include "host/window_snapshot.h"
#include "host/windows_text.h"

// What the window shows, copied from its device context (PrintWindow gives black for a window
// that paints through GetDC, as the editor does), written by GDI+'s PNG encoder.
namespace
{

bool PngEncoder(CLSID* encoder)
{
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
    return false;
  // The byte size covers the codec array and the strings its entries point to, so the buffer is
  // sized by bytes, not by count.
  std::vector<unsigned char> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok)
    return false;
  for (UINT i = 0; i < count; ++i)
    if (std::wstring(codecs[i].MimeType) == L"image/png")
    {
      *encoder = codecs[i].Clsid;
      return true;
    }
  return false;
}

bool WritePng(const void* pixels, int width, int height, const std::string& path)
{
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
    return false;
  bool written = false;
  {
    CLSID png;
    // A stride of width times four matches the DIB's rows, which need no padding at 32 bits;
    // 32bppRGB ignores the fourth byte.
    Gdiplus::Bitmap bitmap(width, height, width * 4, PixelFormat32bppRGB,
                           static_cast<BYTE*>(const_cast<void*>(pixels)));
    written = PngEncoder(&png) &&
              bitmap.Save(jaskhost::Utf16(path).c_str(), &png, nullptr) == Gdiplus::Ok;
  }
  Gdiplus::GdiplusShutdown(token);
  return written;
}

} // namespace

bool WriteWindowPng(HWND window, const std::string& path)
{
  RECT client{};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
    return false;
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height; // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC windowDc = GetDC(window);
  const HDC copyDc = CreateCompatibleDC(windowDc);
  void* pixels = nullptr;
  const HBITMAP copy = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bool written = false;
  if (copy != nullptr)
  {
    const HGDIOBJ previous = SelectObject(copyDc, copy);
    if (BitBlt(copyDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY))
    {
      // Lets GDI finish drawing into the DIB before its pixels are read directly.
      GdiFlush();
      written = WritePng(pixels, width, height, path);
    }
    // The previous bitmap goes back into the memory DC before the copy is deleted.
    SelectObject(copyDc, previous);
    DeleteObject(copy);
  }
  DeleteDC(copyDc);
  ReleaseDC(window, windowDc);
  return written;
}
