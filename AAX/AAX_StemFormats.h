/*
 * Packs a stem format as a layout number and a channel count in one 32-bit value and reads the
 * count back. Stereo is (1 << 16) | 2 = 65538, and 65538 & 0xFFFF = 2.
 */
#pragma once

#include <cstdint>

// A stem format carries its channel count in the low 16 bits and a layout number above.
constexpr std::int32_t AAX_StemFormat(std::int32_t layout, std::int32_t channels)
{
  // Shifting as unsigned keeps negative layouts defined: -100 gives -6553600 for None, whose count
  // reads 0. Channels must stay below 65536 or they overlap the layout bits.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(layout) << 16) |
                                   static_cast<std::uint32_t>(channels));
}

enum AAX_EStemFormat : std::int32_t
{
  AAX_eStemFormat_Mono = AAX_StemFormat(0, 1),
  AAX_eStemFormat_Stereo = AAX_StemFormat(1, 2),
  AAX_eStemFormat_LCR = AAX_StemFormat(2, 3),
  AAX_eStemFormat_5_0 = AAX_StemFormat(5, 5),
  AAX_eStemFormat_5_1 = AAX_StemFormat(6, 6),
  AAX_eStemFormat_7_0_DTS = AAX_StemFormat(11, 7),
  AAX_eStemFormat_7_1_DTS = AAX_StemFormat(12, 8),
  AAX_eStemFormat_7_1_2 = AAX_StemFormat(13, 10),
  AAX_eStemFormat_Ambi_1_ACN = AAX_StemFormat(14, 4),
  AAX_eStemFormat_7_0_2 = AAX_StemFormat(18, 9),
  AAX_eStemFormat_Ambi_3_ACN = AAX_StemFormat(19, 16),
  AAX_eStemFormat_None = AAX_StemFormat(-100, 0),
};

constexpr std::int32_t AAX_STEM_FORMAT_CHANNEL_COUNT(std::int32_t stemFormat)
{
  return stemFormat & 0xFFFF;
}
