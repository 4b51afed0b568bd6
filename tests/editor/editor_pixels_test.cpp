/*
 * Reads the editor window's rendered pixels through desktop::WindowPixels to check that the lamp,
 * a knob's pointer and the value bubble draw as they should. Regions are given in editor units and
 * multiplied by the window's total scale. Redness, Brightness and Differing reduce pixel lists to
 * numbers the tests compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor_fixture.h"

using editor_test::OpenEditor;

namespace
{
// The window's pixels inside a rectangle of editor units, at the window's total scale.
struct Region
{
  float left, top, right, bottom;
};

// Coordinates are multiplied by scale and truncated, and rows and columns past the window's size
// are dropped. Pixels are read row by row, so the index is y * w + x. At scale 2, kLamp covers x
// 154 to 213 and y 230 to 289.
std::vector<std::uint32_t> Pixels(HWND window, float scale, const Region& r)
{
  int w = 0;
  int h = 0;
  const std::uint32_t* all = desktop::WindowPixels(window, &w, &h);
  std::vector<std::uint32_t> out;
  for (int y = static_cast<int>(r.top * scale); y < static_cast<int>(r.bottom * scale) && y < h;
       ++y)
    for (int x = static_cast<int>(r.left * scale); x < static_cast<int>(r.right * scale) && x < w;
         ++x)
      out.push_back(all[static_cast<std::size_t>(y) * w + x]);
  return out;
}

// Mean of red minus the mean of green and blue: how red a region looks.
double Redness(const std::vector<std::uint32_t>& px)
{
  // Each pixel is taken as 0x..RRGGBB. Pure red scores 255 and any grey scores 0.
  double sum = 0.0;
  for (std::uint32_t p : px)
    sum += ((p >> 16) & 0xFF) - 0.5 * (((p >> 8) & 0xFF) + (p & 0xFF));
  return sum / static_cast<double>(px.size());
}

double Brightness(const std::vector<std::uint32_t>& px)
{
  double sum = 0.0;
  for (std::uint32_t p : px)
    sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  return sum / (3.0 * static_cast<double>(px.size()));
}

// Compares only up to the shorter list's length.
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    n += a[i] != b[i];
  return n;
}

using EditorPixels = OpenEditor;

// Rectangles in editor units: the lamp, the knob for kDryGain, and the space above that knob where
// its bubble appears.
const Region kLamp{77, 115, 107, 145};
const Region kDryKnob{552, 65, 619, 132};
const Region kAboveDry{560, 30, 611, 62};
} // namespace

TEST_F(EditorPixels, TheLampIsLitWhileTheEffectIsActiveAndDarkAfterAClick)
{
  for (UINT dpi : {96u, 192u})
  {
    Open(dpi);
    // The region is scaled by the editor's total scale, so at 192 dpi it covers twice as many
    // pixels.
    const float scale = UI()->GetTotalScale();
    const auto lit = Pixels(window, scale, kLamp);
    EditorMouse mouse = Mouse();
    // Clicking the switch turns the lamp dark. Automating bypass back to 1.0 must bring back
    // exactly the lit pixels.
    mouse.Press(92, 130);
    mouse.Release();
    Tick(20);
    const auto unlit = Pixels(window, scale, kLamp);
    EXPECT_GT(Redness(lit), 60.0) << dpi;
    EXPECT_GT(Brightness(lit), Brightness(unlit) + 30.0) << dpi;
    host.Automate(kBypass, 1.0);
    Tick(40);
    EXPECT_EQ(Pixels(window, scale, kLamp), lit) << dpi;
    Close();
  }
}

TEST_F(EditorPixels, AKnobsPointerMovesAfterADragAndComesBackWithItsValue)
{
  Open();
  host.Automate(kDryGain, 0.5);
  Tick();
  const auto before = Pixels(window, 1.0f, kDryKnob);
  EditorMouse mouse = Mouse();
  mouse.Press(585.5f, 98.5f);
  mouse.DragBy(0, -67, 3);
  mouse.Release();
  Tick(20);
  const auto after = Pixels(window, 1.0f, kDryKnob);
  // More than 100 pixels must change once the pointer moves.
  EXPECT_GT(Differing(before, after), 100);
  host.Automate(kDryGain, 0.5);
  Tick();
  // Back at 0.5, the knob must draw exactly as before the drag.
  EXPECT_EQ(Pixels(window, 1.0f, kDryKnob), before);
}

TEST_F(EditorPixels, TheBubbleShowsAboveTheDraggedKnobOnlyWhileTheButtonIsDown)
{
  Open();
  const auto empty = Pixels(window, 1.0f, kAboveDry);
  EditorMouse mouse = Mouse();
  mouse.Press(585.5f, 98.5f);
  mouse.DragBy(0, -10, 2);
  Tick(20);
  const auto shown = Pixels(window, 1.0f, kAboveDry);
  // White box with black text: much brighter than the panel behind it.
  EXPECT_GT(Brightness(shown), Brightness(empty) + 80.0);
  mouse.Release();
  Tick(20);
  // Once the button is released, the area above the knob must be exactly as it was before.
  EXPECT_EQ(Pixels(window, 1.0f, kAboveDry), empty);
}
