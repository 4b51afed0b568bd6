/*
 * Copies a window's pixels row by row into a Cairo image surface and saves it as PNG, returning
 * whether the write succeeded.
 */
#include "host/window_snapshot.h"

#include <cairo.h>

#include <cstring>

#include "win32/desktop.h"

bool WriteWindowPng(HWND window, const std::string& path)
{
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = desktop::WindowPixels(window, &width, &height);
  if (!pixels || width <= 0 || height <= 0)
    return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Flushed before the surface's bytes are written directly, and marked dirty afterwards, as
  // Cairo's direct access requires.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The window holds premultiplied 0xAARRGGBB, which is Cairo's own pixel format.
  for (int y = 0; y < height; ++y)
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                pixels + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width) * 4);
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}
