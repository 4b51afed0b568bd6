/*
 * Reads the PNG header of each embedded picture directly and then decodes the picture, checking
 * that both agree on the size the editor expects and on 8-bit RGBA.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "resources/decoded_picture.h"
#include "win32/resource_section.h"

namespace
{

struct PictureCase
{
  const char* name;
  int width;
  int height;

  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class EmbeddedPicture : public testing::TestWithParam<PictureCase>
{
};

// PNG stores its integers with the most significant byte first.
std::uint32_t BigEndian32(const unsigned char* p)
{
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

TEST_P(EmbeddedPicture, HeaderSaysEightBitRgbaOfTheExpectedSize)
{
  const PictureCase& c = GetParam();
  const EmbeddedResource* r = FindEmbeddedResource(c.name);
  ASSERT_NE(r, nullptr);
  // 33 bytes is the 8-byte signature plus the whole IHDR chunk: 4 for length, 4 for type, 13 of
  // data and 4 of CRC.
  ASSERT_GE(r->size, 33u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_EQ(std::memcmp(r->data, signature, 8), 0);
  const unsigned char* ihdr = r->data + 8;
  // Offsets run from the chunk's start: width at 8, height at 12, then bit depth, colour type,
  // compression and filter, and the interlace method at 20.
  EXPECT_EQ(BigEndian32(ihdr), 13u);
  EXPECT_EQ(std::memcmp(ihdr + 4, "IHDR", 4), 0);
  EXPECT_EQ(BigEndian32(ihdr + 8), static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(BigEndian32(ihdr + 12), static_cast<std::uint32_t>(c.height));
  EXPECT_EQ(ihdr[16], 8) << "bit depth";
  EXPECT_EQ(ihdr[17], 6) << "colour type: RGB with alpha";
  EXPECT_EQ(ihdr[20], 0) << "not interlaced";
}

TEST_P(EmbeddedPicture, DecodesToTheExpectedSizeWithFourChannels)
{
  const PictureCase& c = GetParam();
  const DecodedPicture p = DecodeEmbeddedPicture(c.name);
  EXPECT_EQ(p.width, c.width);
  EXPECT_EQ(p.height, c.height);
  // channelsInFile is stb's count for the file itself, not the 4 requested, so this checks that
  // the file carries alpha.
  EXPECT_EQ(p.channelsInFile, 4);
}

// Measured in units as pixels / 2, truncated: the editor's size, 61 frames of 67, 2 of 60.
INSTANTIATE_TEST_SUITE_P(Pictures, EmbeddedPicture,
                         testing::Values(PictureCase{"BG@2X.PNG", 1539, 775},
                                         PictureCase{"KNOB@2X.PNG", 134, 8174},
                                         PictureCase{"BYPASS@2X.PNG", 120, 240}),
                         [](const testing::TestParamInfo<PictureCase>& info)
                         {
                           const std::string name = info.param.name;
                           // Names each case by the text before '@', such as BG.
                           return name.substr(0, name.find('@'));
                         });

} // namespace
