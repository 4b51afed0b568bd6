/*
 * Writes a Cairo ARGB32 image surface as an 8-bit RGBA PNG through libpng. Each row is converted
 * from Cairo's premultiplied 32-bit pixels into straight R, G, B, A bytes in one reused buffer. An
 * error inside libpng jumps back to the setjmp, which leaves ok false. Cleanup and fclose then
 * still run.
 */
#include "resources/artwork/png_writer.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{

// Cairo keeps colours premultiplied by alpha; PNG stores them straight.
void UnpremultiplyRow(const std::uint32_t* in, int width, std::vector<png_byte>& out)
{
  for (int x = 0; x < width; ++x)
  {
    const std::uint32_t p = in[x];
    const std::uint32_t a = p >> 24;
    png_byte* rgba = &out[4 * x];
    for (int c = 0; c < 3; ++c)
    {
      const std::uint32_t v = (p >> (16 - 8 * c)) & 0xff;
      // Rounded division undoes the premultiplication. For example, a = 128 and v = 64 give (16320
      // + 64) / 128 = 128. Fully transparent pixels get zero colour.
      rgba[c] = a == 0 ? 0 : static_cast<png_byte>((v * 255 + a / 2) / a);
    }
    rgba[3] = static_cast<png_byte>(a);
  }
}

} // namespace

bool WriteRgbaPng(cairo_surface_t* surface, const char* path)
{
  cairo_surface_flush(surface);
  // Other formats are rejected before the file is opened, so no empty file is left behind.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    return false;
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<png_byte> row(4 * static_cast<std::size_t>(width));
  // libpng reports errors by longjmp; nothing with a destructor is made between
  // here and the end of the writing.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0)
  {
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
    {
      UnpremultiplyRow(reinterpret_cast<const std::uint32_t*>(data + y * stride), width, row);
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
    ok = true;
  }
  // This line is reached both after success and after a longjmp out of the writing.
  png_destroy_write_struct(&png, &info);
  // fclose is checked as well, so a failed final flush also gives false.
  return std::fclose(file) == 0 && ok;
}
