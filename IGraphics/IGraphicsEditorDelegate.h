#pragma once

#include <atomic>
#include <functional>

#include "IPlug/IPlugEditorDelegate.h"
#include "IPlug/IPlugStateChunk.h"

namespace iplug::igraphics
{

class IGraphics;

// The editor delegate of a plug-in with a graphics editor: the two functions that build the
// editor, and the editor's size and draw scale as they travel with the saved state.
class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // Creates the editor's graphics context; empty until the plug-in installs one.
  std::function<IGraphics*()> graphicsFactory;
  // Attaches the controls to a new graphics context; empty until the plug-in installs one.
  std::function<void(IGraphics*)> layoutFunction;

  // Appends int32 width, int32 height and float32 draw scale: the open editor's, or the
  // remembered ones. Gives the chunk's new size.
  int WriteEditorState(StateChunk& chunk) const;
  // Reads the three values from startPos; a value that does not fit reads as 0 and every later
  // one fails too. An open editor takes the size when all three are non-zero; with none open
  // they are remembered for the next opening, zeros included. Gives the position after the
  // scale, or -1.
  int ReadEditorState(const StateChunk& chunk, int startPos);

  // What the next opening applies when all three are non-zero; 0, 0, 0.0 at first.
  int GetRememberedWidth() const { return rememberedWidth.load(std::memory_order_relaxed); }
  int GetRememberedHeight() const { return rememberedHeight.load(std::memory_order_relaxed); }
  float GetRememberedScale() const { return rememberedScale.load(std::memory_order_relaxed); }

protected:
  void RememberEditorState(int width, int height, float scale);

private:
  // With an editor open, these give its size or resize it and answer true.
  bool OpenEditorState(int& width, int& height, float& scale) const;
  bool ResizeOpenEditor(int width, int height, float scale);

  // Written by a restore on the host thread and by an editor closing on the UI thread.
  std::atomic<int> rememberedWidth{0};
  std::atomic<int> rememberedHeight{0};
  std::atomic<float> rememberedScale{0.0f};
};

} // namespace iplug::igraphics
