#pragma once

// The host's side of an effect's editor: a window of its own on a display of a chosen DPI,
// offered to the effect's editor object as its view container. The window and its display
// are the platform's (editor_view_desktop.cpp over the stand-in, editor_view_win32.cpp).
#include <windows.h>

#include <optional>

#include "AAX/AAX_IACFEffectParameters.h"
#include "host/registration.h"

class AAX_IACFEffectGUI;

namespace jaskhost
{

class EditorView
{
public:
  // Creates the effect's editor object with its creation procedure and hands it the view;
  // HostError when the effect has no editor or the editor opens no window.
  // Without a DPI the display's; on Windows a DPI other than the display's is a HostError.
  EditorView(const EffectRecord& effect, AAX_IACFEffectParameters& parameters,
             std::optional<UINT> dpi);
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
  // The DPI of the view's display.
  UINT Dpi() const { return mDpi; }
  // Lets the editor's timers run for that long.
  static void Run(UINT milliseconds);

private:
  class Container;
  class GuiController;

  // The platform's part: the view's window on its display, its size, its end.
  static HWND CreateViewWindow(std::optional<UINT> dpi, UINT* actualDpi);
  static void SizeViewWindow(HWND window, int width, int height);
  static void DestroyViewWindow(HWND window);
  void Release();

  HWND mParent = nullptr;
  AAX_IACFEffectGUI* mGui = nullptr;
  Container* mContainer = nullptr;
  GuiController* mController = nullptr;
  int mViewWidth = 0;
  int mViewHeight = 0;
  UINT mDpi = 96;
};

} // namespace jaskhost
