#pragma once
#include <cairo.h>

#include <cstdint>

// Drawing routines shared by the three pictures. All coordinates are in
// editor units; the pictures' contexts are scaled to two pixels per unit.

struct Colour
{
  double r, g, b, a = 1.0;
};

// From 0xRRGGBB.
Colour Hex(std::uint32_t rgb, double alpha = 1.0);
void SetColour(cairo_t* cr, Colour c);
void AddStop(cairo_pattern_t* pattern, double offset, Colour c);

// Unit vector for an angle in degrees measured clockwise from straight up.
struct Direction
{
  double dx, dy;
};
Direction DirectionAt(double degrees);

void RoundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);

// Adds horizontal brushing to an opaque rectangle already painted on the
// surface, in pixels. The same seed gives the same grain.
void BrushPixels(cairo_surface_t* surface, int x0, int y0, int x1, int y1, double strength,
                 std::uint32_t seed);

enum class Align
{
  kLeft,
  kCentre,
  kRight
};

struct TextStyle
{
  double size;
  double tracking; // extra space after each glyph, in units
  Colour colour;
};

double TextWidth(cairo_t* cr, const char* utf8, const TextStyle& style);
double CapHeight(cairo_t* cr, const TextStyle& style);
void DrawText(cairo_t* cr, const char* utf8, double x, double baseline, Align align,
              const TextStyle& style);

// A countersunk slotted screw head.
void DrawScrew(cairo_t* cr, double cx, double cy, double radius, double slotDegrees);
