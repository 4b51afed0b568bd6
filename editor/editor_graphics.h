#pragma once

// The editor's graphics factory: a Win32 graphics context for the fixed 769 × 387 editor,
// on the module's resources.
namespace iplug::igraphics
{
class IGraphics;
class IGEditorDelegate;
} // namespace iplug::igraphics

struct CreateEditorGraphics
{
  // The factory's own constants; the configuration record says the same but is not read.
  static constexpr int kWidth = 769;
  static constexpr int kHeight = 387;
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kInitialScale = 1.0f;

  // The plug-in that installed the factory, as the editor's delegate.
  iplug::igraphics::IGEditorDelegate* plugin;

  // The caller owns the new context.
  iplug::igraphics::IGraphics* operator()() const;
};
