#include "plugin/editor_hooks.h"

// No editor can be built yet: without graphics the framework opens no window and lays out nothing.
iplug::igraphics::IGraphics* CreateEditorGraphics(Jask&)
{
  return nullptr;
}

void LayoutEditor(iplug::igraphics::IGraphics*) {}
