#pragma once

#include <atomic>
#include <cstdint>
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
  // one fails too. Three values that are not an editor record read as 0, 0, 0.0. An open
  // editor takes a record and keeps its size otherwise; with none open the values are
  // remembered for the next opening, zeros included. Gives the position after the scale, or -1.
  int ReadEditorState(const StateChunk& chunk, int startPos);
  // True for a size and scale the editor can have: its built size, at a draw scale the corner
  // handle reaches. The handle rescales and never resizes, so nothing else is the editor's.
  bool IsEditorRecord(int width, int height, float scale) const;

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

  // What the next opening applies when they are an editor record; 0, 0, 0.0 at first.
  int GetRememberedWidth() const { return rememberedWidth.load(std::memory_order_relaxed); }
  int GetRememberedHeight() const { return rememberedHeight.load(std::memory_order_relaxed); }
  float GetRememberedScale() const { return rememberedScale.load(std::memory_order_relaxed); }

protected:
  void RememberEditorState(int width, int height, float scale);
  // The size the factory builds the editor at, from the configuration record.
  void SetBuiltEditorSize(int width, int height);

private:
  // With an editor open, these give its size or resize it and answer true.
  bool OpenEditorState(int& width, int& height, float& scale) const;
  bool ResizeOpenEditor(int width, int height, float scale);

  // The open editor's context, owned from the opening to the closing.
  IGraphics* graphics = nullptr;
  std::uintptr_t paramTimer = 0;
  int builtEditorWidth = 0;
  int builtEditorHeight = 0;

  // Written by a restore on the host thread and by an editor closing on the UI thread.
  std::atomic<int> rememberedWidth{0};
  std::atomic<int> rememberedHeight{0};
  std::atomic<float> rememberedScale{0.0f};
};

} // namespace iplug::igraphics
