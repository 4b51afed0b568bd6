/*
 * Decodes PNG bytes with stb_image into alpha-premultiplied 0xAARRGGBB pixels, rows from the top.
 * The build keeps only the PNG decoder and decodes from memory alone, with no file access. On
 * success the picture's size is written through width and height; on failure those are left
 * untouched and the vector comes back empty.
 */
#include "IGraphics/stb_image_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// No thread-local storage in the module: a host that unloads it leaves nothing behind.
#define STBI_NO_THREAD_LOCALS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace iplug::igraphics
{
std::vector<std::uint32_t> DecodePremultiplied(const unsigned char* data, std::size_t size,
                                               int* width, int* height)
{
  std::vector<std::uint32_t> pixels;
  // stb_image takes its length as an int, so any size above the largest int is refused rather than
  // truncated.
  if (!data || size == 0 || size > 0x7FFFFFFF)
    return pixels;
  int w = 0;
  int h = 0;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, so src always steps by 4
  // below; channels only receives the file's own count.
  unsigned char* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!rgba)
    return pixels;
  // The pixel count is multiplied in size_t so that a large width times height cannot overflow
  // int.
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const unsigned char* src = rgba;
  for (std::uint32_t& pixel : pixels)
  {
    const unsigned a = src[3];
    // Rounded to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100, and at alpha
    // 255 every channel comes back unchanged.
    const unsigned r = (src[0] * a + 127) / 255;
    const unsigned g = (src[1] * a + 127) / 255;
    const unsigned b = (src[2] * a + 127) / 255;
    pixel = (a << 24) | (r << 16) | (g << 8) | b;
    src += 4;
  }
  stbi_image_free(rgba);
  *width = w;
  *height = h;
  return pixels;
}
} // namespace iplug::igraphics
