#pragma once
#include "resources/artwork/font_face.h"

// Each draws one of the editor's pictures and writes it as an RGBA PNG; false
// when drawing or writing failed.

// 1539 x 775 pixels: panels, legends, scales and the knobs' shadows.
bool WriteBackground(const FontFace& font, const char* path);

// 134 x 8174 pixels: 61 frames of 134 x 134, lowest value at the top.
bool WriteKnobStrip(const char* path);

// 120 x 240 pixels: the unlit lamp above the lit one.
bool WriteLampStrip(const char* path);
