#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "IPlug/IPlugEditorDelegate.h"
#include "IPlug/IPlugStateChunk.h"

namespace iplug::igraphics
{

class IGraphics;

// The limits an opening or a restore puts on a remembered size and scale before applying
// them. False when any of the three is zero, or the scale is no finite number: then none
// is applied.
bool LimitEditorState(int& width, int& height, float& scale, int minWidth, int maxWidth,
                      int minHeight, int maxHeight);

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

  // Opens the editor in the host's parent window: makes a graphics context when there is
  // none, applies the remembered size and scale, and opens its window. Gives the window, or
  // null without a context.
  void* OpenEditor(void* parent);
  // The factory's new context, or null when there is no factory.
  IGraphics* InstantiateGraphics();
  // Runs the layout function on a new context, from the context's window opening.
  void RunLayout(IGraphics* graphics);
  // Remembers the context's size and scale, closes its window and deletes it.
  void CloseEditor();
  IGraphics* GetUI() const { return graphics; }

  // A value for the controls of the open editor; a real value is normalised first.
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;
  // Every parameter's normalised value, in index order, to the controls.
  void SendAllParameterValuesToControls();
  // Run by the editor's 20 ms timer while an editor is open: the plug-in sends the changes
  // the host made since the last tick.
  virtual void ForwardParamChangesToEditor() {}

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

  // LimitEditorState with the configured size limits.
  bool LimitToEditorSizes(int& width, int& height, float& scale) const;

  // The open editor's context, owned from the opening to the closing.
  IGraphics* graphics = nullptr;
  std::uintptr_t paramTimer = 0;

  // Written by a restore on the host thread and by an editor closing on the UI thread.
  std::atomic<int> rememberedWidth{0};
  std::atomic<int> rememberedHeight{0};
  std::atomic<float> rememberedScale{0.0f};
};

} // namespace iplug::igraphics
