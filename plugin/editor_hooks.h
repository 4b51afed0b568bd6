#pragma once

namespace iplug::igraphics
{
class IGraphics;
}

class Jask;

// The two editor functions the plug-in installs in its editor delegate: the graphics factory,
// called for the plug-in that installed it, and the layout of a new graphics context.
iplug::igraphics::IGraphics* CreateEditorGraphics(Jask& plugin);
void LayoutEditor(iplug::igraphics::IGraphics* graphics);
