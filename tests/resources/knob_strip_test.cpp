/*
 * Checks the knob's film strip, 61 square frames of 134 pixels stacked top to bottom: each frame
 * is a round knob on a transparent square, and its white pointer sweeps evenly from lower left
 * through the top to lower right. PointerDegrees finds the pointer in one frame, and both angle
 * tests rely on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "resources/decoded_picture.h"

namespace
{

constexpr int kFrames = 61;
// 134 pixels is a 67-unit frame at scale 2; the strip is 134 wide and 134 * 61 = 8174 tall.
constexpr int kFramePx = 134;
// Centre of a frame in pixel coordinates, 67.0; pixel centres sit at x + 0.5.
constexpr double kCentrePx = kFramePx / 2.0;

class KnobStrip : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    strip_ = new DecodedPicture(DecodeEmbeddedPicture("KNOB@2X.PNG"));
  }
  static void TearDownTestSuite() { delete strip_; }
  void SetUp() override
  {
    ASSERT_EQ(strip_->width, kFramePx);
    ASSERT_EQ(strip_->height, kFramePx * kFrames);
  }
  static DecodedPicture* strip_;
};
DecodedPicture* KnobStrip::strip_ = nullptr;

// The pointer is the only near-white, opaque paint on the knob. Its direction
// is that of the centroid of those pixels, in degrees clockwise from straight up.
bool PointerDegrees(const DecodedPicture& strip, int frame, double& degrees, int& count)
{
  double sx = 0, sy = 0;
  count = 0;
  for (int y = 0; y < kFramePx; ++y)
  {
    for (int x = 0; x < kFramePx; ++x)
    {
      const std::uint8_t* p = strip.At(x, frame * kFramePx + y);
      if (p[3] == 255 && std::min({p[0], p[1], p[2]}) >= 225)
      {
        // Sums the offsets of pixel centres from the frame centre; atan2 uses only their signs and
        // ratio, so the sums need no averaging.
        sx += x + 0.5 - kCentrePx;
        sy += y + 0.5 - kCentrePx;
        ++count;
      }
    }
  }
  if (count == 0)
    return false;
  // Image y grows downward, so -sy points up: straight up gives atan2(0, +) = 0, straight right
  // gives 90 and straight left -90.
  degrees = std::atan2(sx, -sy) * 180.0 / M_PI;
  return true;
}

TEST_F(KnobStrip, PointerTurnsFromLowerLeftThroughTopToLowerRight)
{
  for (int frame = 0; frame < kFrames; ++frame)
  {
    double degrees = 0;
    int count = 0;
    ASSERT_TRUE(PointerDegrees(*strip_, frame, degrees, count)) << "frame " << frame + 1;
    // A line some 20 units long and 2 wide: a few hundred pixels at scale 2.
    EXPECT_GT(count, 100) << "frame " << frame + 1;
    // 270 degrees over 60 steps is 4.5 each: frame 0 at -135, frame 30 at 0, frame 60 at +135.
    const double expected = -135.0 + 4.5 * frame;
    EXPECT_NEAR(degrees, expected, 2.0) << "frame " << frame + 1;
  }
}

TEST_F(KnobStrip, EndsAndMiddleAreWhereTheValueSays)
{
  const struct
  {
    int frame;
    int signX; // pointer tip to the left (-1), centred (0) or right (+1)
    int signY; // above (-1) or below (+1) the centre
  } rows[] = {{1, -1, +1}, {31, 0, -1}, {61, +1, +1}};
  for (const auto& row : rows)
  {
    double degrees = 0;
    int count = 0;
    // Row frames are one-based, as in the messages, hence the - 1.
    ASSERT_TRUE(PointerDegrees(*strip_, row.frame - 1, degrees, count));
    const double radians = degrees * M_PI / 180.0;
    // Unit vector of the pointer in image axes; frame 1 at -135 degrees gives dx = -0.71 and dy =
    // +0.71, left and below, past the 0.6 bound.
    const double dx = std::sin(radians), dy = -std::cos(radians);
    if (row.signX == 0)
    {
      EXPECT_LT(std::abs(dx), 0.05) << "frame " << row.frame;
    }
    else
    {
      EXPECT_GT(dx * row.signX, 0.6) << "frame " << row.frame;
    }
    EXPECT_GT(dy * row.signY, 0.6) << "frame " << row.frame;
  }
}

TEST_F(KnobStrip, EachFrameIsARoundKnobOnATransparentSquare)
{
  for (int frame = 0; frame < kFrames; ++frame)
  {
    const int top = frame * kFramePx;
    int opaqueLeft = kFramePx, opaqueRight = -1, opaqueTop = kFramePx, opaqueBottom = -1;
    for (int y = 0; y < kFramePx; ++y)
    {
      for (int x = 0; x < kFramePx; ++x)
      {
        const double r = std::hypot(x + 0.5 - kCentrePx, y + 0.5 - kCentrePx);
        const std::uint8_t a = strip_->Alpha(x, top + y);
        // 30.5 units out there is only background; 27 units in, only knob.
        if (r > 61.0)
        {
          ASSERT_EQ(a, 0) << "frame " << frame + 1 << " at " << x << "," << y;
        }
        if (r < 54.0)
        {
          ASSERT_EQ(a, 255) << "frame " << frame + 1 << " at " << x << "," << y;
        }
        if (a >= 128)
        {
          opaqueLeft = std::min(opaqueLeft, x);
          opaqueRight = std::max(opaqueRight, x);
          opaqueTop = std::min(opaqueTop, y);
          opaqueBottom = std::max(opaqueBottom, y);
        }
      }
    }
    // 56 to 60 units across, both ways.
    EXPECT_GE(opaqueRight - opaqueLeft + 1, 112) << "frame " << frame + 1;
    EXPECT_LE(opaqueRight - opaqueLeft + 1, 120) << "frame " << frame + 1;
    EXPECT_GE(opaqueBottom - opaqueTop + 1, 112) << "frame " << frame + 1;
    EXPECT_LE(opaqueBottom - opaqueTop + 1, 120) << "frame " << frame + 1;
  }
}

} // namespace
