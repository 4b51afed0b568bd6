#pragma once

// The editor's graphics factory: a Win32 graphics context for the fixed 769 × 387 editor,
// on the module's resources.
namespace iplug::igraphics
{
class IGraphics;
class IGEditorDelegate;
}  // namespace iplug::igraphics

inline constexpr int kEditorWidth = 769;
inline constexpr int kEditorHeight = 387;
inline constexpr int kEditorFramesPerSecond = 60;
inline constexpr float kEditorInitialScale = 1.0f;

struct CreateEditorGraphics
{
  // The plug-in that installed the factory, as the editor's delegate.
  iplug::igraphics::IGEditorDelegate* plugin;

  // The caller owns the new context.
  iplug::igraphics::IGraphics* operator()() const;
};
