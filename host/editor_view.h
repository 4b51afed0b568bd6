#pragma once

// The host's side of an effect's editor: a window of its own on a display of a chosen DPI,
// offered to the effect's editor object as its view container.
#include "AAX/AAX_IACFEffectParameters.h"
#include "host/registration.h"
#include "win32/winuser.h"

class AAX_IACFEffectGUI;

namespace jaskhost
{

class EditorView
{
public:
  // Creates the effect's editor object with its creation procedure and hands it the view;
  // HostError when the effect has no editor or the editor opens no window.
  EditorView(const EffectRecord& effect, AAX_IACFEffectParameters& parameters, UINT dpi);
  // Takes the view away from the editor, which closes, and releases it.
  ~EditorView();
  EditorView(const EditorView&) = delete;
  EditorView& operator=(const EditorView&) = delete;

  HWND ParentWindow() const { return mParent; }
  // The editor's own window inside the parent.
  HWND EditorWindow() const;
  // The size the editor last asked the view to take, in the host's pixels.
  int ViewWidth() const { return mViewWidth; }
  int ViewHeight() const { return mViewHeight; }
  // Lets the editor's timers run for that long.
  static void Run(UINT milliseconds);

private:
  class Container;
  class GuiController;

  HWND mParent = nullptr;
  AAX_IACFEffectGUI* mGui = nullptr;
  Container* mContainer = nullptr;
  GuiController* mController = nullptr;
  int mViewWidth = 0;
  int mViewHeight = 0;
};

} // namespace jaskhost
