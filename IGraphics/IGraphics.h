#pragma once

// The editor's graphics context, apart from drawing and the platform: its size in units,
// draw scale and screen scale, the controls, the corner handle and value bubbles, the
// routing of mouse events, and the loading of picture strips and fonts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IGraphics/IControl.h"
#include "IGraphics/IGraphicsStructs.h"
#include "IGraphics/ImageStrip.h"

namespace iplug::igraphics
{
class IBubbleControl;
class ICornerResizerControl;
class IGEditorDelegate;

enum class EUIResizerMode : int
{
  Scale = 0,
  Size = 1
};

class IGraphics
{
public:
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // The size the context was made with, before any remembered or restored size was applied.
  int BuiltWidth() const { return mBuiltWidth; }
  int BuiltHeight() const { return mBuiltHeight; }
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  float GetScreenScale() const { return mScreenScale; }
  float GetTotalScale() const { return mDrawScale * mScreenScale; }
  // The view's size as the host sees it: units times the draw scale.
  int WindowWidth() const { return static_cast<int>(static_cast<float>(mWidth) * mDrawScale); }
  int WindowHeight() const { return static_cast<int>(static_cast<float>(mHeight) * mDrawScale); }
  // Device pixels of the window: the view's size times the screen scale.
  int PixelWidth() const
  {
    return static_cast<int>(static_cast<float>(WindowWidth()) * mScreenScale);
  }
  int PixelHeight() const
  {
    return static_cast<int>(static_cast<float>(WindowHeight()) * mScreenScale);
  }

  // Opens the platform window inside the parent and runs the layout; gives the window.
  virtual void* OpenEditorWindow(void* parent) = 0;
  virtual void CloseWindow() = 0;

  virtual void SetScreenScale(float scale);
  // New size in units and draw scale; tells the delegate the view's new size.
  void Resize(int w, int h, float scale);

  IGEditorDelegate* GetDelegate() const { return mDelegate; }

  // Controls. The context owns every control handed to it.
  IControl* AddControl(IControl* control, int tag = -1, const char* group = "");
  IControl* AddBackgroundImage(const char* name);
  void AddCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                        const IColor& mouseOverColor, const IColor& dragColor, float size);
  void AddValueBubble(const TextStyle& style);
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  int NBubbles() const { return static_cast<int>(mBubbles.size()); }
  IBubbleControl* GetBubble(int idx) const;
  EUIResizerMode GetResizerMode() const { return mResizerMode; }
  bool GetLayoutOnResize() const { return mLayoutOnResize; }

  // Shows a value beside the caller in a bubble (see the choice of bubble in the .cpp).
  void ShowValueBubble(IControl* caller, float x, float y, const std::string& text,
                       EDirection direction, const Rect& minimumContentBounds);

  ImageStrip LoadImageStrip(const char* name, int frames, bool framesAreHorizontal = false,
                            int targetScale = 0);
  virtual bool RegisterFont(const char* fontId, const char* fileName) = 0;
  virtual bool SupportsMultiTouch() const { return false; }

  bool mouseOverEnabled = false;
  bool multiTouchEnabled = false;

  // Something changed that should be drawn at the next display tick.
  void MarkDirty() { mDirty = true; }
  bool IsDirty() const { return mDirty; }

  // Mouse events in editor units, from the platform layer. devX and devY keep the device
  // pixels of the event for controls that must work in them.
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float notches);
  void SetMouseDevicePosition(float x, float y)
  {
    mMouseDeviceX = x;
    mMouseDeviceY = y;
  }
  float MouseDeviceX() const { return mMouseDeviceX; }
  float MouseDeviceY() const { return mMouseDeviceY; }

  // The corner handle first, then the controls from the last to the first.
  IControl* GetMouseControl(float x, float y) const;
  IControl* GetCapturedControl() const { return mCapturedControl; }

  // Hides the pointer while a control drags it; with lock it stays where it was pressed.
  virtual void HideMouseCursor(bool hide, bool lock) = 0;
  virtual void SetMouseCursor(ECursor cursor) = 0;

  // Sends a value from the delegate to every control bound to the parameter.
  void SetControlValuesFromDelegate(int paramIdx, double normalized);

  // Draws the controls from first to last, then the corner handle, then the bubbles.
  void DrawControls();

  // Drawing primitives, in editor units.
  virtual void DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds) = 0;
  virtual void FillRect(const IColor& color, const Rect& bounds) = 0;
  virtual void FillPolygon(const IColor& color, const float* xs, const float* ys, int n) = 0;
  virtual void StrokePolygon(const IColor& color, const float* xs, const float* ys, int n,
                             float thickness) = 0;
  virtual void DrawText(const TextStyle& style, const std::string& text, const Rect& bounds) = 0;
  // The width and height of a text in units, (0, 0, w, h).
  virtual Rect MeasureText(const TextStyle& style, const std::string& text) = 0;

protected:
  // Looks a picture up by its resource name; null when the module has none by that name.
  virtual const LoadedImage* LoadImageResource(const char* resourceName, int* pixelWidth,
                                               int* pixelHeight) = 0;
  virtual void PlatformResize() {}
  void ClearDirty() { mDirty = false; }

private:
  void HideBubblesShownByWheel();
  // Captures the control under the pointer for a press and tells the host a gesture begins.
  IControl* PressControlAt(float x, float y);
  void HideBubblesShownByDrag();

  IGEditorDelegate* mDelegate;
  int mBuiltWidth;
  int mBuiltHeight;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mScreenScale = 1.0f;
  bool mDirty = true;
  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  std::vector<std::unique_ptr<IBubbleControl>> mBubbles;
  EUIResizerMode mResizerMode = EUIResizerMode::Scale;
  bool mLayoutOnResize = false;
  IControl* mCapturedControl = nullptr;
  IControl* mMouseOverControl = nullptr;
  float mMouseDeviceX = 0.0f;
  float mMouseDeviceY = 0.0f;
  // With multi-touch: the bubble last shown for the mouse, and the next one to hand out.
  IBubbleControl* mMouseBubble = nullptr;
  int mNextBubble = 0;
};

// The name under which a picture of scale s is looked for: the name itself for 1, else the
// name with "@<s>x" before its extension.
std::string ScaledResourceName(const char* name, int scale);
// The next scale to try after a miss at s when searching from target (0 ends the search).
int NextScaleToTry(int s, int target);
} // namespace iplug::igraphics
