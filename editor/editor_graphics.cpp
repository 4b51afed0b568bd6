/*
 * Builds the editor's Win32 graphics context and gives it the module handle, through which it
 * finds its resources.
 */
#include "editor/editor_graphics.h"

#include "IGraphics/IGraphicsWin.h"
#include "editor/module_handle.h"

iplug::igraphics::IGraphics* CreateEditorGraphics::operator()() const
{
  auto* graphics =
      new iplug::igraphics::IGraphicsWin(*plugin, kWidth, kHeight, kFramesPerSecond, kInitialScale);
  graphics->moduleHandle = moduleInstanceHandle;
  return graphics;
}
