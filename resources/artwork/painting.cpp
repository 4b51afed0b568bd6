/*
 * Supplies the Cairo helpers that the pictures share: packed-RGB colours, rounded rectangles, text
 * laid out glyph by glyph with tracking, a screw head, and a pass that adds brushed grain straight
 * into image-surface memory. TextWidth and DrawText both go through Shape, so a measured width
 * matches what is drawn. Shape and SetColour change the context's font size and source and leave
 * them set. DrawScrew saves and restores the context. BrushPixels edits pixel memory directly, so
 * it brackets its work with a flush and a mark-dirty.
 */
#include "resources/artwork/painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

Colour Hex(std::uint32_t rgb, double alpha)
{
  // Each byte is scaled to 0..1. For example, 0x8b8882 gives r = 139/255 ≈ 0.545.
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

void SetColour(cairo_t* cr, Colour c)
{
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void AddStop(cairo_pattern_t* pattern, double offset, Colour c)
{
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

Direction DirectionAt(double degrees)
{
  const double radians = degrees * M_PI / 180.0;
  // Cairo's y axis points down, so 0° gives (0, -1), pointing up, and 90° gives (1, 0), pointing
  // right.
  return {std::sin(radians), -std::cos(radians)};
}

void RoundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius)
{
  // Starting a new sub-path keeps Cairo from joining the first arc to any current point. The
  // corners are traced clockwise from the top-right, and close_path joins the last arc to the
  // first.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace
{

// A fixed generator rather than std::rand, so every build draws the same grain.
struct Grain
{
  std::uint32_t state;
  double Next()
  {
    // These are xorshift32 steps. A non-zero state never becomes zero, which is why the seed is
    // ORed with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits are mapped onto [-1, 1]: 0 gives -1 and 0xffffff gives 1.
    return (state & 0xffffff) / double(0xffffff) * 2.0 - 1.0;
  }
};

} // namespace

void BrushPixels(cairo_surface_t* surface, int x0, int y0, int x1, int y1, double strength,
                 std::uint32_t seed)
{
  // The flush puts pending Cairo drawing into the buffer before it is read. The mark_dirty at the
  // end tells Cairo the memory changed behind its back.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // ORing with 1 keeps the state non-zero. A zero state would make Next return -1 for ever.
  Grain grain{seed | 1u};
  // Each row gets its own shade, drifting slowly along x. Brushing runs along
  // rows only, which also keeps the PNG small: neighbours in a row differ little.
  const int width = x1 - x0;
  std::vector<double> row(width);
  for (int y = y0; y < y1; ++y)
  {
    // Shade lies in [-strength, strength], drift swings by 0.35·strength, and the period lies
    // between 180 and 400 pixels. For example, strength 0.04 shifts a channel by up to about ±10
    // of 255 from the shade alone.
    const double shade = grain.Next() * strength;
    const double drift = 0.35 * strength;
    const double period = 180.0 + 220.0 * std::abs(grain.Next());
    const double phase = grain.Next() * M_PI;
    for (int x = 0; x < width; ++x)
    {
      row[x] = shade + drift * std::sin(x / period + phase);
    }
    // Rows are found through the stride, which can be larger than 4·width.
    std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = x0; x < x1; ++x)
    {
      const std::uint32_t p = pixels[x];
      // Alpha is kept unchanged. Each of the three colour bytes gets the same offset.
      std::uint32_t out = p & 0xff000000u;
      for (int shift = 0; shift < 24; shift += 8)
      {
        const double v = ((p >> shift) & 0xff) + row[x - x0] * 255.0;
        // The value is rounded, then clamped. For example, 250 + 0.04·255 = 260.2 rounds to 260
        // and is clamped to 255.
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
      }
      pixels[x] = out;
    }
  }
  cairo_surface_mark_dirty(surface);
}

namespace
{

struct Glyphs
{
  std::vector<cairo_glyph_t> glyphs;
  double width = 0.0;
};

// Glyphs are placed from the origin at the style's size. If shaping fails, the result is empty
// with width 0, so DrawText then draws nothing.
Glyphs Shape(cairo_t* cr, const char* utf8, const TextStyle& style)
{
  cairo_set_font_size(cr, style.size);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* raw = nullptr;
  int count = 0;
  Glyphs out;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8, -1, &raw, &count, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS)
  {
    return out;
  }
  out.glyphs.assign(raw, raw + count);
  cairo_glyph_free(raw);
  for (int i = 0; i < count; ++i)
    out.glyphs[i].x += i * style.tracking;
  if (count > 0)
  {
    cairo_text_extents_t last;
    cairo_scaled_font_glyph_extents(font, &out.glyphs[count - 1], 1, &last);
    // The width ends at the last glyph's advance, without tracking after it.
    out.width = out.glyphs[count - 1].x + last.x_advance;
  }
  return out;
}

} // namespace

double TextWidth(cairo_t* cr, const char* utf8, const TextStyle& style)
{
  return Shape(cr, utf8, style).width;
}

double CapHeight(cairo_t* cr, const TextStyle& style)
{
  cairo_set_font_size(cr, style.size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "H", &extents);
  // y_bearing is negative for ink above the baseline, so negating it gives the cap height.
  return -extents.y_bearing;
}

void DrawText(cairo_t* cr, const char* utf8, double x, double baseline, Align align,
              const TextStyle& style)
{
  Glyphs shaped = Shape(cr, utf8, style);
  double start = x;
  // For centring, the text starts half a width to the left. A width of 40 at x 100 starts at 80.
  if (align == Align::kCentre)
    start -= shaped.width / 2;
  if (align == Align::kRight)
    start -= shaped.width;
  for (cairo_glyph_t& g : shaped.glyphs)
  {
    g.x += start;
    g.y += baseline;
  }
  SetColour(cr, style.colour);
  cairo_show_glyphs(cr, shaped.glyphs.data(), static_cast<int>(shaped.glyphs.size()));
}

void DrawScrew(cairo_t* cr, double cx, double cy, double radius, double slotDegrees)
{
  // Saving here lets restore undo the line cap, the width and the source set below.
  cairo_save(cr);
  // Countersink: a dark ring a little wider than the head.
  cairo_pattern_t* sink = cairo_pattern_create_radial(cx, cy, radius * 0.8, cx, cy, radius * 1.45);
  AddStop(sink, 0.0, Hex(0x000000, 0.65));
  AddStop(sink, 1.0, Hex(0x000000, 0.0));
  cairo_set_source(cr, sink);
  // The ring fades from 65% black at 0.8·radius to clear at 1.45·radius. Its inner part is then
  // covered by the head.
  cairo_arc(cr, cx, cy, radius * 1.45, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(sink);

  cairo_pattern_t* head =
      cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
  AddStop(head, 0.0, Hex(0xc9c6c0));
  AddStop(head, 0.5, Hex(0x8b8882));
  AddStop(head, 1.0, Hex(0x4d4b47));
  cairo_set_source(cr, head);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(head);

  const Direction d = DirectionAt(slotDegrees);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, radius * 0.34);
  SetColour(cr, Hex(0x25231f, 0.9));
  // The slot runs 0.82·radius either side of the centre along the given angle, and is 0.34·radius
  // wide.
  cairo_move_to(cr, cx - d.dx * radius * 0.82, cy - d.dy * radius * 0.82);
  cairo_line_to(cr, cx + d.dx * radius * 0.82, cy + d.dy * radius * 0.82);
  cairo_stroke(cr);
  cairo_restore(cr);
}
