/*
 * Paints the knob film strip: 61 square frames stacked top to bottom. From one frame to the next
 * the pointer and grip ridges turn 4.5 degrees, while the spun cap's shading stays fixed.
 * WriteKnobStrip scales by 2 and draws each frame in editor units around kCentre, shifted down
 * kKnobFrame units per frame. The surface is kFramePx wide and 61 frames tall. Skirt, cap and
 * pointer paint in that order, each over the one before.
 */
#include <cmath>

#include "resources/artwork/panel_layout.h"
#include "resources/artwork/painting.h"
#include "resources/artwork/pictures.h"
#include "resources/artwork/png_writer.h"

namespace
{

constexpr int kFrames = 61;
constexpr int kFramePx = 134;
constexpr double kCentre = kKnobFrame / 2;
// The skirt's ridges fill the band from 25.8 to 28.7 units; the cap covers everything out to 20.
constexpr double kSkirtRadius = 29.0;
constexpr double kCapRadius = 20.0;

// Light comes from above, so the spun cap's sheen stays put while the knob turns:
// the mesh is built in the picture's frame, not the knob's.
void PaintSpunCap(cairo_t* cr)
{
  constexpr int kWedges = 72;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  auto shade = [](double degrees)
  {
    const double a = degrees * M_PI / 180.0;
    // The cos 2a term gives two highlights a turn and the last term a faint sixfold ripple. At 0
    // degrees v is 0.55 + 0.092 + 0.022 ≈ 0.66, and v always stays between 0.34 and 0.76.
    const double v = 0.55 + 0.17 * std::cos(2.0 * (a + 0.5)) + 0.04 * std::cos(6.0 * a + 1.0);
    return Colour{v * 0.97, v * 0.98, v, 1.0};
  };
  for (int i = 0; i < kWedges; ++i)
  {
    // 72 wedges of 5 degrees each; every wedge is a triangular patch from the centre out to the
    // rim.
    const double a0 = 360.0 * i / kWedges;
    const double a1 = 360.0 * (i + 1) / kWedges;
    const Direction d0 = DirectionAt(a0);
    const Direction d1 = DirectionAt(a1);
    const Colour c0 = shade(a0);
    const Colour c1 = shade(a1);
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, kCentre, kCentre);
    cairo_mesh_pattern_line_to(mesh, kCentre + d0.dx * kCapRadius, kCentre + d0.dy * kCapRadius);
    cairo_mesh_pattern_line_to(mesh, kCentre + d1.dx * kCapRadius, kCentre + d1.dy * kCapRadius);
    const Colour mid = shade((a0 + a1) / 2);
    // Corner 0 is the centre and gets the wedge's middle shade. Corners 1 and 2 on the rim get the
    // shades for their own angles, so neighbouring wedges meet in the same colour.
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 0, mid.r, mid.g, mid.b);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 1, c0.r, c0.g, c0.b);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 2, c1.r, c1.g, c1.b);
    cairo_mesh_pattern_end_patch(mesh);
  }
  cairo_set_source(cr, mesh);
  cairo_arc(cr, kCentre, kCentre, kCapRadius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(mesh);

  // Fine turning rings.
  cairo_set_line_width(cr, 0.25);
  // Rings every 0.75 units from 1.5 to 18.75, inside the raised edge.
  for (double r = 1.5; r < kCapRadius - 0.5; r += 0.75)
  {
    const bool darker = static_cast<int>(r * 4) % 3 == 0;
    SetColour(cr, darker ? Hex(0x000000, 0.05) : Hex(0xffffff, 0.035));
    cairo_arc(cr, kCentre, kCentre, r, 0, 2 * M_PI);
    cairo_stroke(cr);
  }

  // Raised edge: bright above, dark below.
  cairo_pattern_t* edge =
      cairo_pattern_create_linear(0, kCentre - kCapRadius, 0, kCentre + kCapRadius);
  AddStop(edge, 0.0, Hex(0xffffff, 0.55));
  AddStop(edge, 0.5, Hex(0x000000, 0.15));
  AddStop(edge, 1.0, Hex(0x000000, 0.6));
  cairo_set_source(cr, edge);
  cairo_set_line_width(cr, 0.8);
  // Radius 19.6 with width 0.8 puts the edge between 19.2 and 20.0, just inside the cap.
  cairo_arc(cr, kCentre, kCentre, kCapRadius - 0.4, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);
}

void PaintSkirt(cairo_t* cr, double degrees)
{
  cairo_pattern_t* body =
      cairo_pattern_create_linear(0, kCentre - kSkirtRadius, 0, kCentre + kSkirtRadius);
  AddStop(body, 0.0, Hex(0x3e3e42));
  AddStop(body, 1.0, Hex(0x111113));
  cairo_set_source(cr, body);
  cairo_arc(cr, kCentre, kCentre, kSkirtRadius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  // Grip ridges around the rim turn with the knob.
  constexpr int kRidges = 48;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int i = 0; i < kRidges; ++i)
  {
    const double a = degrees + 360.0 * i / kRidges;
    const Direction light = DirectionAt(a);
    const Direction dark = DirectionAt(a + 180.0 / kRidges);
    // A light.dy of -1 gives 0.17 alpha; +1 gives 0.05.
    const double lit = 0.05 + 0.12 * (1.0 - light.dy) / 2.0; // brighter towards the top
    cairo_set_line_width(cr, 1.1);
    SetColour(cr, Hex(0xffffff, lit));
    cairo_move_to(cr, kCentre + light.dx * (kSkirtRadius - 3.2),
                  kCentre + light.dy * (kSkirtRadius - 3.2));
    cairo_line_to(cr, kCentre + light.dx * (kSkirtRadius - 0.3),
                  kCentre + light.dy * (kSkirtRadius - 0.3));
    cairo_stroke(cr);
    SetColour(cr, Hex(0x000000, 0.45));
    cairo_move_to(cr, kCentre + dark.dx * (kSkirtRadius - 3.2),
                  kCentre + dark.dy * (kSkirtRadius - 3.2));
    cairo_line_to(cr, kCentre + dark.dx * (kSkirtRadius - 0.3),
                  kCentre + dark.dy * (kSkirtRadius - 0.3));
    cairo_stroke(cr);
  }

  cairo_pattern_t* rim =
      cairo_pattern_create_linear(0, kCentre - kSkirtRadius, 0, kCentre + kSkirtRadius);
  AddStop(rim, 0.0, Hex(0xffffff, 0.35));
  AddStop(rim, 0.45, Hex(0xffffff, 0.04));
  AddStop(rim, 1.0, Hex(0x000000, 0.5));
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 0.9);
  cairo_arc(cr, kCentre, kCentre, kSkirtRadius - 0.45, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);

  // The cap throws a little shadow onto the skirt's top face.
  cairo_pattern_t* shadow = cairo_pattern_create_radial(kCentre, kCentre + 1.0, kCapRadius - 1,
                                                        kCentre, kCentre + 1.0, kCapRadius + 3.5);
  AddStop(shadow, 0.0, Hex(0x000000, 0.7));
  AddStop(shadow, 1.0, Hex(0x000000, 0.0));
  cairo_set_source(cr, shadow);
  cairo_arc(cr, kCentre, kCentre, kSkirtRadius - 3.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(shadow);
}

void PaintPointer(cairo_t* cr, double degrees)
{
  const Direction d = DirectionAt(degrees);
  constexpr double inner = 6.0;
  // The pointer runs from radius 6 on the cap out to 25.4, just short of the ridges.
  constexpr double outer = kSkirtRadius - 3.6;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A dark border keeps the line clear on the light cap as well as the dark skirt.
  const struct
  {
    double width;
    Colour colour;
  } strokes[] = {{3.6, Hex(0x000000, 0.55)}, {2.2, Hex(0xf6f3ec)}};
  for (const auto& s : strokes)
  {
    cairo_set_line_width(cr, s.width);
    SetColour(cr, s.colour);
    cairo_move_to(cr, kCentre + d.dx * inner, kCentre + d.dy * inner);
    cairo_line_to(cr, kCentre + d.dx * outer, kCentre + d.dy * outer);
    cairo_stroke(cr);
  }
}

} // namespace

bool WriteKnobStrip(const char* path)
{
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFramePx, kFramePx * kFrames);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 2.0, 2.0);
  for (int frame = 0; frame < kFrames; ++frame)
  {
    // Frame 1 is the lowest value, pointer at lower left; 4.5 degrees a frame.
    const double degrees = -135.0 + 270.0 * frame / (kFrames - 1);
    // save and restore keep each frame's translation from adding onto the next.
    cairo_save(cr);
    cairo_translate(cr, 0, kKnobFrame * frame);
    PaintSkirt(cr, degrees);
    PaintSpunCap(cr);
    PaintPointer(cr, degrees);
    cairo_restore(cr);
  }
  // When cairo is in an error state no file is written; the surface and context are freed either
  // way.
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && WriteRgbaPng(surface, path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}
