#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An embedded PNG decoded to straight RGBA, for looking at its pixels.
struct DecodedPicture
{
  int width = 0;
  int height = 0;
  int channelsInFile = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* At(int x, int y) const
  {
    return &rgba[4 * (static_cast<std::size_t>(y) * width + x)];
  }
  std::uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
  double Luminance(int x, int y) const
  {
    const std::uint8_t* p = At(x, y);
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
  }
};

// Empty (width 0) when the resource is missing or does not decode.
DecodedPicture DecodeEmbeddedPicture(const std::string& name);

// Reads a whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::string& path);
