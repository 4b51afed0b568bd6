#pragma once

// The function that fills a new graphics context with the editor's controls.
#include "editor/editor_geometry.h"

namespace iplug::igraphics
{
class IGraphics;
}

void LayoutEditor(iplug::igraphics::IGraphics* graphics);
