#pragma once

// The editor's graphics factory: a Win32 graphics context for the fixed editor of the
// geometry's size, on the module's resources.
#include "editor/editor_geometry.h"

namespace iplug::igraphics
{
class IGraphics;
class IGEditorDelegate;
} // namespace iplug::igraphics

struct CreateEditorGraphics
{
  // The size comes from the editor's geometry, as the configuration record's does; the factory
  // does not read the record.
  static constexpr int kWidth = kEditorWidth;
  static constexpr int kHeight = kEditorHeight;
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kInitialScale = 1.0f;

  // The plug-in that installed the factory, as the editor's delegate.
  iplug::igraphics::IGEditorDelegate* plugin;

  // The caller owns the new context.
  iplug::igraphics::IGraphics* operator()() const;
};
