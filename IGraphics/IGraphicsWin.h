#pragma once

// The Win32 graphics context: a child window of the host's parent, sized in device pixels,
// its display timer, its mouse messages and the module's resources.
#include <windows.h>

#include <vector>

// The drawing back end is chosen at build time: GDI+ on Windows, Cairo over the stand-in.
#if defined(IGRAPHICS_GDIPLUS)
#include "IGraphics/IGraphicsGdiPlus.h"
#elif defined(IGRAPHICS_CAIRO)
#include "IGraphics/IGraphicsCairo.h"
#else
#error "no drawing back end chosen: define IGRAPHICS_GDIPLUS or IGRAPHICS_CAIRO"
#endif

// Device pixels per editor unit on the display of a window. Supplied by the plug-in (its editor),
// as the window code's only call into it; the binary that links the plug-in resolves it.
float ScaleForWindow(HWND window);

namespace iplug::igraphics
{
#if defined(IGRAPHICS_GDIPLUS)
using IGraphicsDrawing = IGraphicsGdiPlus;
#else
using IGraphicsDrawing = IGraphicsCairo;
#endif

class IGraphicsWin : public IGraphicsDrawing
{
public:
  static constexpr const char* kWindowClassName = "IPlugWndClass";
  static constexpr const char* kWindowName = "IPlug";
  static constexpr UINT_PTR kDisplayTimerId = 2;

  IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsWin() override;

  // Opens the child window in the parent and runs the layout; returns the child window.
  void* OpenEditorWindow(void* parent) override;
  void CloseWindow() override;
  // Once per redraw tick: follows the window's DPI while no window holds the capture, then
  // redraws what changed.
  void HandleDisplayTimer();

  HWND GetWindowHandle() const { return mPlugWnd; }
  HWND GetParentWindow() const { return mParentWnd; }
  bool SupportsMultiTouch() const override;
  // The font goes to the system as well as to the drawing layer, for as long as the context.
  bool RegisterFont(const char* fontId, const char* fileName) override;
  void HideMouseCursor(bool hide, bool lock) override;
  void SetMouseCursor(ECursor cursor) override;

  // The module's instance handle, for the window class, the window and the resources.
  HINSTANCE moduleHandle = nullptr;

protected:
  bool FindResourceBytes(const char* name, const unsigned char** data, std::size_t* size) override;
  void PlatformResize() override;

private:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  // A press whose button-up will never come ends as a button-up at the last pointer position.
  void EndHeldGesture();
  IMouseMod ModifiersOf(WPARAM wParam) const;
  void SetMousePosition(int deviceX, int deviceY, float* x, float* y);

  HWND mParentWnd = nullptr;
  HWND mPlugWnd = nullptr;
  HCURSOR mCursor = nullptr;
  float mLastX = 0.0f;
  float mLastY = 0.0f;
  bool mCursorHidden = false;
  bool mCursorLocked = false;
  POINT mHoldPoint{0, 0}; // client pixels where a locked pointer stays
  std::vector<void*> mSystemFonts;
};
} // namespace iplug::igraphics
