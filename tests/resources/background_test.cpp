#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/editor_geometry.h"
#include "resources/decoded_picture.h"

namespace
{

// Control places in editor units, as the editor lays them out: the knobs from its geometry, each
// a 67-unit frame, and the 60-unit lamp.
struct Place
{
  int param;
  int left;
  int top;
  int size;
};

Place PlaceOf(const KnobPlace& k)
{
  return {k.param, static_cast<int>(k.x), static_cast<int>(k.y), 67};
}

std::vector<Place> Knobs()
{
  std::vector<Place> knobs;
  for (const KnobPlace& k : kKnobPlaces)
    knobs.push_back(PlaceOf(k));
  return knobs;
}

Place KnobAt(ParamIndex param)
{
  for (const KnobPlace& k : kKnobPlaces)
  {
    if (k.param == param)
      return PlaceOf(k);
  }
  ADD_FAILURE() << "no knob for parameter " << param;
  return {};
}

const Place kLamp = {kBypass, static_cast<int>(kBypassSwitchX), static_cast<int>(kBypassSwitchY),
                     60};

// Legends are light paint on dark panels: well above anything the panels
// themselves reach.
constexpr double kInk = 150.0;

class Background : public testing::Test
{
protected:
  static void SetUpTestSuite() { bg_ = new DecodedPicture(DecodeEmbeddedPicture("BG@2X.PNG")); }
  static void TearDownTestSuite() { delete bg_; }
  void SetUp() override
  {
    ASSERT_EQ(bg_->width, 1539);
    ASSERT_EQ(bg_->height, 775);
  }

  // Over a rectangle in units.
  static double MeanLuminance(double x0, double y0, double x1, double y1)
  {
    double sum = 0;
    int n = 0;
    for (int y = int(y0 * 2); y < int(y1 * 2); ++y)
    {
      for (int x = int(x0 * 2); x < int(x1 * 2); ++x)
      {
        sum += bg_->Luminance(x, y);
        ++n;
      }
    }
    return sum / n;
  }
  static int InkPixels(double x0, double y0, double x1, double y1)
  {
    int n = 0;
    for (int y = int(y0 * 2); y < int(y1 * 2); ++y)
    {
      for (int x = int(x0 * 2); x < int(x1 * 2); ++x)
        n += bg_->Luminance(x, y) >= kInk;
    }
    return n;
  }
  static DecodedPicture* bg_;
};
DecodedPicture* Background::bg_ = nullptr;

TEST_F(Background, IsOpaqueEverywhere)
{
  for (int y = 0; y < bg_->height; ++y)
  {
    for (int x = 0; x < bg_->width; ++x)
      ASSERT_EQ(bg_->Alpha(x, y), 255) << x << "," << y;
  }
}

TEST_F(Background, UpperPanelIsLighterThanTheLowerWithADarkEdgeBetween)
{
  // Plain stretches of panel, away from every legend and knob.
  const double upper = MeanLuminance(230, 20, 500, 45);
  const double lower = MeanLuminance(230, 360, 500, 380);
  EXPECT_GT(upper, lower + 15.0);
  EXPECT_LT(upper, kInk - 50.0);
  EXPECT_LT(lower, kInk - 50.0);
  // The edge lies between 185 and 200; its darkest row is darker than both panels.
  double darkest = 255.0;
  for (double y = 185; y < 200; y += 0.5)
    darkest = std::min(darkest, MeanLuminance(230, y, 500, y + 0.5));
  EXPECT_LT(darkest, lower - 10.0);
}

TEST_F(Background, EveryKnobHasItsLegendBelowIt)
{
  for (const Place& k : Knobs())
  {
    const double bottom = k.top + k.size;
    EXPECT_GT(InkPixels(k.left + 4, bottom + 4, k.left + k.size - 4, bottom + 18), 40)
        << "parameter " << k.param;
  }
}

TEST_F(Background, NothingIsPaintedWhereAControlCoversTheMiddle)
{
  std::vector<Place> places = Knobs();
  places.push_back(kLamp);
  for (const Place& p : places)
  {
    const double cx = (p.left + p.size / 2.0) * 2, cy = (p.top + p.size / 2.0) * 2;
    const double radius = (p.size / 2.0 - 6.0) * 2;
    int ink = 0;
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
    {
      for (int x = int(cx - radius); x <= int(cx + radius); ++x)
      {
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius)
          ink += bg_->Luminance(x, y) >= kInk;
      }
    }
    EXPECT_EQ(ink, 0) << "parameter " << p.param;
  }
}

TEST_F(Background, CentredScalesHaveTheirMarkAboveTheKnob)
{
  // DRIVE and both GAINs have a 0 above; HPF and the FREQs have none.
  const struct
  {
    Place knob;
    bool mark;
  } rows[] = {{KnobAt(kDrive), true},         {KnobAt(kLowGain), true},
              {KnobAt(kHighGain), true},      {KnobAt(kHPF), false},
              {KnobAt(kLowFrequency), false}, {KnobAt(kHighFrequency), false}};
  for (const auto& row : rows)
  {
    const double cx = row.knob.left + row.knob.size / 2.0;
    const int ink = InkPixels(cx - 4, row.knob.top - 17, cx + 4, row.knob.top - 8);
    if (row.mark)
    {
      EXPECT_GT(ink, 10) << "parameter " << row.knob.param;
    }
    else
    {
      EXPECT_EQ(ink, 0) << "parameter " << row.knob.param;
    }
  }
}

} // namespace
