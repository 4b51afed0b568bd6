#pragma once
#include <cairo.h>

// Writes an ARGB32 surface as an 8-bit RGBA PNG (colour type 6). Cairo's own
// writer drops the alpha channel from a fully opaque picture, and the editor's
// loader expects every picture with one.
bool WriteRgbaPng(cairo_surface_t* surface, const char* path);
