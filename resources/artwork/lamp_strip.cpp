/*
 * Paints the bypass lamp as a two-frame strip: the unlit jewel in frame 0 on top, the lit jewel in
 * frame 1 below. Each frame gets the same chrome bezel and lip. The jewel on top of it changes its
 * body gradient, facet strength, glow and gleam with lit. Drawing is in units at scale 2 around
 * kCentre, and each frame is shifted down by kLampFrame.
 */
#include <cmath>

#include "resources/artwork/panel_layout.h"
#include "resources/artwork/painting.h"
#include "resources/artwork/pictures.h"
#include "resources/artwork/png_writer.h"

namespace
{

constexpr int kFramePx = 120;
constexpr double kCentre = kLampFrame / 2;
constexpr double kBezelRadius = 29.0;
constexpr double kLipRadius = 24.5;
constexpr double kJewelRadius = 20.5;

// Disc fills a circle and destroys the pattern it is given, so every caller passes a fresh one and
// never uses it again.
void Disc(cairo_t* cr, double radius, cairo_pattern_t* pattern)
{
  cairo_set_source(cr, pattern);
  cairo_arc(cr, kCentre, kCentre, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

// The gradient spans the radius passed in, which need not match the disc it fills.
cairo_pattern_t* Vertical(double radius, Colour top, Colour bottom)
{
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kCentre - radius, 0, kCentre + radius);
  AddStop(p, 0.0, top);
  AddStop(p, 1.0, bottom);
  return p;
}

void PaintBezel(cairo_t* cr)
{
  // Chrome: bright above, dark below; the lip inside it turns the other way, so
  // the jewel reads as sunk into the ring.
  Disc(cr, kBezelRadius, Vertical(kBezelRadius, Hex(0xe4e3df), Hex(0x3c3b39)));
  cairo_pattern_t* sheen =
      cairo_pattern_create_radial(kCentre - 8, kCentre - 12, 1, kCentre - 8, kCentre - 12, 20);
  AddStop(sheen, 0.0, Hex(0xffffff, 0.5));
  AddStop(sheen, 1.0, Hex(0xffffff, 0.0));
  Disc(cr, kBezelRadius, sheen);
  // A 25.5 disc under the 24.5 lip leaves a one-unit rim shaded dark above and light below, the
  // reverse of the bezel.
  Disc(cr, kLipRadius + 1.0, Vertical(kLipRadius, Hex(0x2c2b29), Hex(0xb9b7b1)));
  Disc(cr, kLipRadius, Vertical(kLipRadius, Hex(0x5e5c58), Hex(0x9c9a94)));
  // A dark seat 0.9 units wider than the jewel rings it once the jewel is painted over it.
  Disc(cr, kJewelRadius + 0.9, Vertical(kJewelRadius, Hex(0x0a0808), Hex(0x302c2a)));

  cairo_set_line_width(cr, 0.8);
  SetColour(cr, Hex(0x000000, 0.55));
  cairo_arc(cr, kCentre, kCentre, kBezelRadius - 0.4, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void PaintFacets(cairo_t* cr, double strength)
{
  // Sixteen cut facets, alternately catching and losing the light.
  constexpr int kFacets = 16;
  for (int i = 0; i < kFacets; ++i)
  {
    const Direction a = DirectionAt(360.0 * i / kFacets);
    const Direction b = DirectionAt(360.0 * (i + 1) / kFacets);
    // Each facet is a quad from radius 7 to the jewel's edge over 22.5 degrees; even facets
    // lighten and odd ones darken.
    cairo_move_to(cr, kCentre + a.dx * 7.0, kCentre + a.dy * 7.0);
    cairo_line_to(cr, kCentre + a.dx * kJewelRadius, kCentre + a.dy * kJewelRadius);
    cairo_line_to(cr, kCentre + b.dx * kJewelRadius, kCentre + b.dy * kJewelRadius);
    cairo_line_to(cr, kCentre + b.dx * 7.0, kCentre + b.dy * 7.0);
    cairo_close_path(cr);
    // Strength scales the alpha: at 1.6 the facets reach 0.08 and 0.192.
    SetColour(cr, i % 2 == 0 ? Hex(0xffffff, 0.05 * strength) : Hex(0x000000, 0.12 * strength));
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 0.4);
  SetColour(cr, Hex(0xffffff, 0.08 * strength));
  cairo_new_path(cr);
  // An octagon at radius 7, with its corners on every other facet boundary, outlines the central
  // table.
  for (int i = 0; i < 8; ++i)
  {
    const Direction a = DirectionAt(22.5 + 45.0 * i);
    const Direction b = DirectionAt(22.5 + 45.0 * (i + 1));
    if (i == 0)
      cairo_move_to(cr, kCentre + a.dx * 7.0, kCentre + a.dy * 7.0);
    cairo_line_to(cr, kCentre + b.dx * 7.0, kCentre + b.dy * 7.0);
  }
  cairo_close_path(cr);
  cairo_stroke(cr);
}

void PaintJewel(cairo_t* cr, bool lit)
{
  cairo_pattern_t* body =
      cairo_pattern_create_radial(kCentre, kCentre - 1.5, 0, kCentre, kCentre, kJewelRadius);
  if (lit)
  {
    AddStop(body, 0.0, Hex(0xffe2c8));
    AddStop(body, 0.12, Hex(0xff8a5c));
    AddStop(body, 0.4, Hex(0xf2281a));
    AddStop(body, 0.8, Hex(0xb80c06));
    AddStop(body, 1.0, Hex(0x6e0402));
  }
  else
  {
    AddStop(body, 0.0, Hex(0x5c1512));
    AddStop(body, 0.55, Hex(0x3a0907));
    AddStop(body, 1.0, Hex(0x1c0303));
  }
  Disc(cr, kJewelRadius, body);
  PaintFacets(cr, lit ? 1.0 : 1.6);

  if (lit)
  {
    // The glow spills over the lip, never past the bezel.
    cairo_pattern_t* glow = cairo_pattern_create_radial(kCentre, kCentre, kJewelRadius - 3, kCentre,
                                                        kCentre, kBezelRadius - 1.0);
    AddStop(glow, 0.0, Hex(0xff3018, 0.55));
    AddStop(glow, 1.0, Hex(0xff3018, 0.0));
    // ADD brightens whatever lies under the glow; the operator goes back to OVER so the gleam
    // blends normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Radius 28 keeps the glow inside the 29-unit bezel.
    Disc(cr, kBezelRadius - 1.0, glow);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }

  // Reflection of the room light on the dome, upper left.
  cairo_save(cr);
  cairo_translate(cr, kCentre - 6.5, kCentre - 8.0);
  // The scale squashes the gleam to an ellipse of radius 7.5 across and 4.65 high, 6.5 left of and
  // 8 above centre; restore undoes both transforms.
  cairo_scale(cr, 1.0, 0.62);
  cairo_pattern_t* gleam = cairo_pattern_create_radial(0, 0, 0, 0, 0, 7.5);
  AddStop(gleam, 0.0, Hex(0xffffff, lit ? 0.75 : 0.5));
  AddStop(gleam, 1.0, Hex(0xffffff, 0.0));
  cairo_set_source(cr, gleam);
  cairo_arc(cr, 0, 0, 7.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(gleam);
  cairo_restore(cr);
}

} // namespace

bool WriteLampStrip(const char* path)
{
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFramePx, kFramePx * 2);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 2.0, 2.0);
  for (int frame = 0; frame < 2; ++frame)
  {
    cairo_save(cr);
    cairo_translate(cr, 0, kLampFrame * frame);
    PaintBezel(cr);
    PaintJewel(cr, frame == 1);
    cairo_restore(cr);
  }
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && WriteRgbaPng(surface, path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}
