#pragma once

// stb_image behind two functions, so that its implementation is compiled in one place only.
#include <cstddef>

namespace iplug::igraphics
{
// Eight-bit RGBA rows of the decoded picture, or null; free with FreeRgba.
unsigned char* DecodeRgba(const unsigned char* data, std::size_t size, int* width, int* height);
void FreeRgba(unsigned char* pixels);
} // namespace iplug::igraphics
