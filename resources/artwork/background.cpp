/*
 * Paints the editor's background into a PNG at twice the editor's size. WriteBackground makes an
 * ARGB surface and scales it by 2, so every painter works in editor units. It sets an unhinted
 * font, then lays the layers back to front: panels with brushing, side shading and bevels, then
 * screws, dividers, name plate, lamp socket, section titles and knob scales. Positions come from
 * the panel layout's constants and tables. The knob ticks and the lamp socket must line up with
 * the knob and lamp strips, which are drawn at the same scale.
 */
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "resources/artwork/panel_layout.h"
#include "resources/artwork/painting.h"
#include "resources/artwork/pictures.h"
#include "resources/artwork/png_writer.h"

namespace
{

// Twice the editor's size and one pixel more; measured in units at scale 2, truncated, it is
// still the editor's size.
constexpr int kWidthPx = 2 * kEditorWidth + 1;
constexpr int kHeightPx = 2 * kEditorHeight + 1;
// The split in device pixels, truncated; BrushPixels is given pixel bounds on the surface, not
// scaled units.
constexpr int kSplitPx = static_cast<int>(kPanelSplit * 2);

const Colour kLegendInk = Hex(0xece6d8);
const Colour kScaleInk = Hex(0xbdb6a9);
const Colour kAccentInk = Hex(0xdaa65a);

const TextStyle kLegend{10.0, 1.3, kLegendInk};
const TextStyle kScale{7.5, 0.3, kScaleInk};
const TextStyle kSection{9.0, 2.8, kAccentInk};

// Legends are painted with a dark copy half a unit lower, as if engraved.
void DrawEngraved(cairo_t* cr, const char* text, double x, double baseline, Align align,
                  const TextStyle& style)
{
  // The copy leaves the caller's colour alone; the shadow goes down first, so the real text lies
  // over it.
  TextStyle shadow = style;
  shadow.colour = Hex(0x000000, 0.55);
  DrawText(cr, text, x, baseline + 0.5, align, shadow);
  DrawText(cr, text, x, baseline, align, style);
}

void FillPanel(cairo_t* cr, double top, double bottom, Colour upper, Colour lower)
{
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
  AddStop(fill, 0.0, upper);
  AddStop(fill, 1.0, lower);
  cairo_set_source(cr, fill);
  // kWidthPx / 2.0 is the editor width plus half a unit, so at scale 2 the fill covers all 2W + 1
  // pixel columns, the odd last one included.
  cairo_rectangle(cr, 0, top, kWidthPx / 2.0, bottom - top);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

void ShadeSides(cairo_t* cr)
{
  // Darkens the outer 18 percent of each side, at 0.16 alpha, and leaves the middle 64 percent
  // clear; cairo_paint covers both panels at once.
  cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, kWidthPx / 2.0, 0);
  AddStop(sides, 0.0, Hex(0x000000, 0.16));
  AddStop(sides, 0.18, Hex(0x000000, 0.0));
  AddStop(sides, 0.82, Hex(0x000000, 0.0));
  AddStop(sides, 1.0, Hex(0x000000, 0.16));
  cairo_set_source(cr, sides);
  cairo_paint(cr);
  cairo_pattern_destroy(sides);
}

void HorizontalLine(cairo_t* cr, double y, double width, Colour c)
{
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, 0, y);
  cairo_line_to(cr, kWidthPx / 2.0, y);
  cairo_stroke(cr);
}

void PaintPanels(cairo_t* cr, cairo_surface_t* surface)
{
  FillPanel(cr, 0, kPanelSplit, Hex(0x4d4a45), Hex(0x3c3935));
  FillPanel(cr, kPanelSplit, kHeightPx / 2.0, Hex(0x353330), Hex(0x262422));
  // Brushing works on the pixels, so it comes after the fills it textures and before the shading
  // and bevels drawn over it.
  BrushPixels(surface, 0, 0, kWidthPx, kSplitPx, 0.014, 0x5eed1u);
  BrushPixels(surface, 0, kSplitPx, kWidthPx, kHeightPx, 0.011, 0x5eed2u);
  ShadeSides(cr);

  // Bevels: light along the top of each panel, dark along the bottom; the upper
  // panel throws a short shadow onto the lower one.
  HorizontalLine(cr, 0.5, 1.0, Hex(0xffffff, 0.16));
  // Half a unit wide and centred 0.75 above the split, it lights the band from 1.0 to 0.5 units
  // above the split.
  HorizontalLine(cr, kPanelSplit - 0.75, 0.5, Hex(0xffffff, 0.08));
  HorizontalLine(cr, kPanelSplit + 0.5, 1.0, Hex(0x000000, 0.85));
  // The shadow fades from 0.40 alpha to nothing between split + 1 and split + 7, the same span as
  // the rectangle filled below.
  cairo_pattern_t* shadow = cairo_pattern_create_linear(0, kPanelSplit + 1, 0, kPanelSplit + 7);
  AddStop(shadow, 0.0, Hex(0x000000, 0.40));
  AddStop(shadow, 1.0, Hex(0x000000, 0.0));
  cairo_set_source(cr, shadow);
  cairo_rectangle(cr, 0, kPanelSplit + 1, kWidthPx / 2.0, 6);
  cairo_fill(cr);
  cairo_pattern_destroy(shadow);
  // kHeightPx / 2.0 - 0.5 is exactly the editor height H, so the 1-unit line spans H - 0.5 to H +
  // 0.5: the last two pixel rows.
  HorizontalLine(cr, kHeightPx / 2.0 - 0.5, 1.0, Hex(0x000000, 0.6));

  SetColour(cr, Hex(0x000000, 0.5));
  cairo_set_line_width(cr, 1.0);
  // Inset by half a unit, so the 1-unit stroke falls wholly inside the surface and not half off
  // it.
  cairo_rectangle(cr, 0.5, 0.5, kWidthPx / 2.0 - 1.0, kHeightPx / 2.0 - 1.0);
  cairo_stroke(cr);
}

void PaintDivider(cairo_t* cr, const Divider& d)
{
  // A groove that fades out at both ends.
  const Colour dark = Hex(0x000000, 0.6);
  const Colour light = Hex(0xffffff, 0.09);
  // The dark strip covers x - 1 to x and the light one x to x + 1, because each rectangle below
  // starts half a unit left of its centre.
  const double xs[2] = {d.x - 0.5, d.x + 0.5};
  const Colour colours[2] = {dark, light};
  for (int i = 0; i < 2; ++i)
  {
    cairo_pattern_t* line = cairo_pattern_create_linear(0, d.top, 0, d.bottom);
    Colour faded = colours[i];
    // Only alpha changes at the ends, so each strip fades out in its own colour over the first and
    // last 15 percent.
    faded.a = 0.0;
    AddStop(line, 0.0, faded);
    AddStop(line, 0.15, colours[i]);
    AddStop(line, 0.85, colours[i]);
    AddStop(line, 1.0, faded);
    cairo_set_source(cr, line);
    cairo_rectangle(cr, xs[i] - 0.5, d.top, 1.0, d.bottom - d.top);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
  }
}

void PaintNamePlate(cairo_t* cr)
{
  constexpr double x0 = 20, y0 = 16, x1 = 164, y1 = 84;
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(fill, 0.0, Hex(0x1b1a18));
  AddStop(fill, 1.0, Hex(0x262422));
  cairo_set_source(cr, fill);
  // The plate spans (20, 16) to (164, 84) in units, with corners of radius 4.
  RoundedRect(cr, x0, y0, x1, y1, 4.0);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);

  // Sunk into the panel: dark rim above, light rim below.
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(rim, 0.0, Hex(0x000000, 0.8));
  AddStop(rim, 0.5, Hex(0x000000, 0.3));
  AddStop(rim, 1.0, Hex(0xffffff, 0.18));
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 1.0);
  // The rim is inset half a unit with a radius half a unit smaller, so the 1-unit stroke lies
  // along the inside of the fill's edge.
  RoundedRect(cr, x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5, 3.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);

  const double cx = (x0 + x1) / 2;
  DrawEngraved(cr, "JASK", cx, 50, Align::kCentre, {28.0, 7.0, kLegendInk});
  const TextStyle maker{8.0, 4.0, kAccentInk};
  const double half = TextWidth(cr, "DRAVIK", maker) / 2;
  DrawText(cr, "DRAVIK", cx, 70, Align::kCentre, maker);
  SetColour(cr, Hex(0xdaa65a, 0.55));
  cairo_set_line_width(cr, 0.75);
  // Half the cap height above the baseline puts the rules level with the middle of the capitals.
  const double y = 70 - CapHeight(cr, maker) / 2;
  cairo_move_to(cr, x0 + 16, y);
  // Rules run from 36 to 8 units before the word, and from 8 units after it to 148, so the gap
  // follows the measured width.
  cairo_line_to(cr, cx - half - 8, y);
  cairo_move_to(cr, cx + half + 8, y);
  cairo_line_to(cr, x1 - 16, y);
  cairo_stroke(cr);
}

void PaintLampSocket(cairo_t* cr)
{
  // Centred on the lamp's frame as kBypassSwitchX, kBypassSwitchY and kLampFrame give it, so it
  // sits under the lamp strip's bezel.
  const double cx = kBypassSwitchX + kLampFrame / 2;
  const double cy = kBypassSwitchY + kLampFrame / 2;
  // A shadow ring from radius 30 to 37, 1.5 units low, so more of it shows beneath the socket.
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy + 1.5, 30, cx, cy + 1.5, 37);
  AddStop(halo, 0.0, Hex(0x000000, 0.55));
  AddStop(halo, 1.0, Hex(0x000000, 0.0));
  cairo_set_source(cr, halo);
  cairo_arc(cr, cx, cy + 1.5, 37, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);

  // A turned ring, lit from above, around the hole the lamp sits in.
  cairo_pattern_t* ring = cairo_pattern_create_linear(0, cy - 33, 0, cy + 33);
  AddStop(ring, 0.0, Hex(0x9a958d));
  AddStop(ring, 0.5, Hex(0x4a4743));
  AddStop(ring, 1.0, Hex(0x24221f));
  cairo_set_source(cr, ring);
  // The ring has radius 33 and the hole 31, leaving a 2-unit band; the lamp's bezel has radius 29,
  // so 2 units of dark hole show around it.
  cairo_arc(cr, cx, cy, 33, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  cairo_pattern_t* hole = cairo_pattern_create_linear(0, cy - 31, 0, cy + 31);
  AddStop(hole, 0.0, Hex(0x0c0b0a));
  AddStop(hole, 1.0, Hex(0x2a2825));
  cairo_set_source(cr, hole);
  cairo_arc(cr, cx, cy, 31, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(hole);

  // The baseline 178 is fixed and not worked out from kBypassSwitchY, so moving the switch means
  // moving this too.
  DrawEngraved(cr, "ACTIVE", cx, 178, Align::kCentre, {7.5, 2.0, kScaleInk});
}

const KnobLegend& LegendOf(ParamIndex param)
{
  for (const KnobLegend& legend : kKnobLegends)
  {
    if (legend.param == param)
      return legend;
  }
  std::abort(); // every knob has a legend
}

void PaintKnobPlace(cairo_t* cr, const KnobPlace& place)
{
  const KnobLegend& k = LegendOf(place.param);
  const double cx = place.x + kKnobFrame / 2;
  const double cy = place.y + kKnobFrame / 2;

  // Soft shadow, lit from above, so it spreads below the knob.
  cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, cy + 3, 22, cx, cy + 3, 36);
  AddStop(shadow, 0.0, Hex(0x000000, 0.75));
  AddStop(shadow, 0.45, Hex(0x000000, 0.35));
  AddStop(shadow, 1.0, Hex(0x000000, 0.0));
  cairo_set_source(cr, shadow);
  cairo_arc(cr, cx, cy + 3, 36, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(shadow);

  // Eleven ticks over the knob's 270-degree travel; the ends and, where the
  // scale has one, the centre are longer.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i <= 10; ++i)
  {
    // Ticks 0 and 10 are always long; tick 5 is long only when there is a middle label.
    const bool major = i == 0 || i == 10 || (i == 5 && k.midLabel != nullptr);
    // The ticks are 27 degrees apart, from -135 to +135. These are the knob strip's angles for
    // frames 0, 6, …, 60 at 4.5 degrees a frame, so tick 5 meets frame 30's pointer.
    const Direction d = DirectionAt(-135.0 + 27.0 * i);
    const double inner = 35.5;
    // Ticks start at 35.5 units, outside the knob skirt's radius of 29, and reach 40.5 when long
    // and 38.5 otherwise.
    const double outer = major ? 40.5 : 38.5;
    SetColour(cr, major ? kScaleInk : Hex(0xbdb6a9, 0.6));
    cairo_set_line_width(cr, major ? 1.3 : 1.0);
    cairo_move_to(cr, cx + d.dx * inner, cy + d.dy * inner);
    cairo_line_to(cr, cx + d.dx * outer, cy + d.dy * outer);
    cairo_stroke(cr);
  }

  // Scale ends sit past the end ticks, towards the knob's lower corners.
  const double endY = cy + 36.5;
  // End labels sit 31.5 units left and right of centre and 36.5 below it, beyond the ends of the
  // travel.
  DrawEngraved(cr, k.minLabel, cx - 31.5, endY, Align::kCentre, kScale);
  DrawEngraved(cr, k.maxLabel, cx + 31.5, endY, Align::kCentre, kScale);
  if (k.midLabel != nullptr)
  {
    DrawEngraved(cr, k.midLabel, cx, place.y - 9.5, Align::kCentre, kScale);
  }
  DrawEngraved(cr, k.legend, cx, place.y + kKnobFrame + 15, Align::kCentre, kLegend);
}

void PaintSectionTitle(cairo_t* cr, const SectionTitle& t)
{
  const double cx = (t.left + t.right) / 2;
  const double half = TextWidth(cr, t.text, kSection) / 2;
  DrawEngraved(cr, t.text, cx, t.baseline, Align::kCentre, kSection);
  // Rules sit at half cap height, as on the name plate, with a 9-unit gap on each side of the
  // title.
  const double y = t.baseline - CapHeight(cr, kSection) / 2;
  for (double offset : {0.0, 0.75})
  {
    // Two passes: an accent rule, then a dark one 0.75 lower, so the rule reads as cut into the
    // panel.
    SetColour(cr, offset == 0.0 ? Hex(0xdaa65a, 0.5) : Hex(0x000000, 0.5));
    cairo_set_line_width(cr, 0.75);
    cairo_move_to(cr, t.left, y + offset);
    cairo_line_to(cr, cx - half - 9, y + offset);
    cairo_move_to(cr, cx + half + 9, y + offset);
    cairo_line_to(cr, t.right, y + offset);
    cairo_stroke(cr);
  }
}

void PaintScrews(cairo_t* cr)
{
  const double left = 11.5;
  const double right = kEditorWidth - 11.0;
  // Four rows: near the top, just above and just below the split, and near the bottom; each row
  // has a screw on the left and on the right.
  const double rows[4] = {11.5, kPanelSplit - 11.0, kPanelSplit + 12.0, kEditorHeight - 11.0};
  const double slots[8] = {28, 71, 113, 152, 8, 96, 140, 57};
  for (int i = 0; i < 4; ++i)
  {
    DrawScrew(cr, left, rows[i], 4.2, slots[2 * i]);
    DrawScrew(cr, right, rows[i], 4.2, slots[2 * i + 1]);
  }
}

} // namespace

bool WriteBackground(const FontFace& font, const char* path)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidthPx, kHeightPx);
  cairo_t* cr = cairo_create(surface);
  // From here on one unit is two pixels.
  cairo_scale(cr, 2.0, 2.0);
  cairo_set_font_face(cr, font.face());
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey antialiasing with hinting and metric hinting off leaves glyph outlines and advances
  // unsnapped, so measurements follow the outlines at this scale and not a pixel grid.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  // cairo_set_font_options copies the options, so they can be freed at once.
  cairo_font_options_destroy(options);

  // Back to front: each painter draws over what came before, so the screws and legends must follow
  // the panels.
  PaintPanels(cr, surface);
  PaintScrews(cr);
  for (const Divider& d : kDividers)
    PaintDivider(cr, d);
  PaintNamePlate(cr);
  PaintLampSocket(cr);
  for (const SectionTitle& t : kSectionTitles)
    PaintSectionTitle(cr, t);
  for (const KnobPlace& k : kKnobPlaces)
    PaintKnobPlace(cr, k);

  // When cairo is in an error state nothing is written and false comes back; both objects are
  // freed either way.
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && WriteRgbaPng(surface, path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}
