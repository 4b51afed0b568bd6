/*
 * Checks the bypass lamp's two-frame strip of 120-pixel squares, stacked with the unlit frame
 * first and the lit one second: the lit jewel's centre must be markedly brighter red, both frames
 * red-tinted, and each frame opaque inside the bezel and transparent outside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "resources/decoded_picture.h"

namespace
{

constexpr int kFramePx = 120;
constexpr double kCentrePx = kFramePx / 2.0;

struct MeanColour
{
  double r = 0, g = 0, b = 0;
};

// Over the middle of the jewel, 6 units around the centre.
MeanColour CentreColour(const DecodedPicture& strip, int frame)
{
  MeanColour m;
  int n = 0;
  for (int y = 0; y < kFramePx; ++y)
  {
    for (int x = 0; x < kFramePx; ++x)
    {
      // 12 pixels is 6 units at scale 2; alpha is not weighed, and the centre pixels always fall
      // inside the circle, so n is never zero.
      if (std::hypot(x + 0.5 - kCentrePx, y + 0.5 - kCentrePx) > 12.0)
        continue;
      const std::uint8_t* p = strip.At(x, frame * kFramePx + y);
      m.r += p[0];
      m.g += p[1];
      m.b += p[2];
      ++n;
    }
  }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

TEST(LampStrip, LitFrameIsClearlyBrighterRedThanTheUnlitOne)
{
  const DecodedPicture strip = DecodeEmbeddedPicture("BYPASS@2X.PNG");
  ASSERT_EQ(strip.width, kFramePx);
  ASSERT_EQ(strip.height, 2 * kFramePx);
  const MeanColour unlit = CentreColour(strip, 0);
  const MeanColour lit = CentreColour(strip, 1);
  EXPECT_GT(lit.r, unlit.r + 100.0);
  EXPECT_GT(lit.r, 200.0);
  // Both are red glass: red well above green and blue, lit or not.
  EXPECT_GT(lit.r, lit.g + 60.0);
  EXPECT_GT(lit.r, lit.b + 60.0);
  EXPECT_GT(unlit.r, unlit.g + 20.0);
  EXPECT_GT(unlit.r, unlit.b + 20.0);
  EXPECT_LT(unlit.r, 140.0);
}

TEST(LampStrip, BothFramesAreTransparentOutsideTheBezel)
{
  const DecodedPicture strip = DecodeEmbeddedPicture("BYPASS@2X.PNG");
  ASSERT_EQ(strip.height, 2 * kFramePx);
  for (int frame = 0; frame < 2; ++frame)
  {
    for (int y = 0; y < kFramePx; ++y)
    {
      for (int x = 0; x < kFramePx; ++x)
      {
        const double r = std::hypot(x + 0.5 - kCentrePx, y + 0.5 - kCentrePx);
        const std::uint8_t a = strip.Alpha(x, frame * kFramePx + y);
        // 59.5 pixels is 29.75 units, just inside the 30-unit half-width, so the frame's outer
        // ring must be clear; below 54 pixels, 27 units, every pixel must be opaque.
        if (r > 59.5)
        {
          ASSERT_EQ(a, 0) << "frame " << frame + 1 << " at " << x << "," << y;
        }
        if (r < 54.0)
        {
          ASSERT_EQ(a, 255) << "frame " << frame + 1 << " at " << x << "," << y;
        }
      }
    }
  }
}

} // namespace
