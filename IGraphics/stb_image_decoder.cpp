#include "IGraphics/stb_image_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace iplug::igraphics
{
unsigned char* DecodeRgba(const unsigned char* data, std::size_t size, int* width, int* height)
{
  if (!data || size == 0 || size > 0x7FFFFFFF)
    return nullptr;
  int channels = 0;
  return stbi_load_from_memory(data, static_cast<int>(size), width, height, &channels, 4);
}

void FreeRgba(unsigned char* pixels)
{
  stbi_image_free(pixels);
}
} // namespace iplug::igraphics
