#pragma once

// stb_image behind one function, so that its implementation is compiled in one place only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace iplug::igraphics
{
// The decoded picture as alpha-premultiplied 0xAARRGGBB, rows from the top, each channel
// rounded to nearest: what both drawing back ends draw from. Empty when the bytes hold none.
std::vector<std::uint32_t> DecodePremultiplied(const unsigned char* data, std::size_t size,
                                               int* width, int* height);
} // namespace iplug::igraphics
