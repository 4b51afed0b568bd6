/*
 * Implements the context's platform-independent side. It owns the controls, the corner handle and
 * the value bubbles, routes mouse events to them, and loads picture strips at the best scale
 * found. A press captures the control under the pointer and opens a host gesture for its
 * parameter. Drags go to the captured control, and the release closes the gesture and hides the
 * drag bubbles. Hit tests try the corner handle first and then the controls from last to first;
 * drawing runs the other way, so later controls lie on top.
 */
#include "IGraphics/IGraphics.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "IGraphics/IBitmapControls.h"
#include "IGraphics/IBubbleControl.h"
#include "IGraphics/ICornerResizerControl.h"
#include "IGraphics/IGraphicsEditorDelegate.h"

namespace iplug::igraphics
{
IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : mDelegate(&dlg), mBuiltWidth(w), mBuiltHeight(h), mWidth(w), mHeight(h), mFPS(fps),
      mDrawScale(scale)
{
}

// Members go in reverse order: the bubbles and the handle before the controls they point at.
IGraphics::~IGraphics() = default;

void IGraphics::SetScreenScale(float scale)
{
  // The platform resize and the redraw run on every call; only a real change tells the delegate.
  const bool changed = scale != mScreenScale;
  mScreenScale = scale;
  PlatformResize();
  MarkDirty();
  if (changed && mDelegate)
    mDelegate->EditorScreenScaleChanged();
}

void IGraphics::Resize(int w, int h, float scale)
{
  // An unchanged size and scale skip the rescale, the platform resize and the delegate call.
  if (w == mWidth && h == mHeight && scale == mDrawScale)
    return;
  mWidth = w;
  mHeight = h;
  mDrawScale = scale;
  // The controls and the handle rescale before the platform and the delegate hear of the new size.
  for (auto& c : mControls)
    c->OnRescale();
  if (mCornerResizer)
    mCornerResizer->OnRescale();
  PlatformResize();
  MarkDirty();
  // The delegate gets the window size, not units: 300 units at draw scale 1.5 is 450.
  if (mDelegate)
    mDelegate->EditorResizeFromUI(WindowWidth(), WindowHeight(), true);
}

IControl* IGraphics::AddControl(IControl* control, int tag, const char* group)
{
  std::unique_ptr<IControl> owned(control); // ours from here on, even if the list cannot grow
  // Attach comes before OnInit, because OnInit may use GetUI or GetDelegate.
  control->Attach(this, mDelegate, tag, group);
  mControls.push_back(std::move(owned));
  control->OnInit();
  MarkDirty();
  return control;
}

IControl* IGraphics::AddBackgroundImage(const char* name)
{
  // One frame, at the scale chosen from the screen scale (target 0).
  const ImageStrip strip = LoadImageStrip(name, 1, false, 0);
  auto background = std::make_unique<IBitmapControl>(0.0f, 0.0f, strip, -1);
  background->Attach(this, mDelegate, -1, "");
  // The background lies under everything, whatever was added before it.
  mControls.insert(mControls.begin(), std::move(background));
  mControls.front()->OnInit();
  MarkDirty();
  return mControls.front().get();
}

void IGraphics::AddCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                                 const IColor& mouseOverColor, const IColor& dragColor, float size)
{
  if (mCornerResizer)
    return; // one handle per context
  mResizerMode = mode;
  mLayoutOnResize = layoutOnResize;
  // The handle stays out of mControls, so GetMouseControl can test it first and DrawControls can
  // draw it over them.
  mCornerResizer = std::make_unique<ICornerResizerControl>(size, color, mouseOverColor, dragColor);
  mCornerResizer->Attach(this, mDelegate, -1, "");
  mCornerResizer->OnInit();
}

void IGraphics::AddValueBubble(const TextStyle& style)
{
  // Bubbles stay out of mControls, so they never get mouse events and are drawn after everything
  // else.
  auto bubble = std::make_unique<IBubbleControl>(style, COLOR_WHITE, COLOR_BLACK);
  bubble->Attach(this, mDelegate, -1, "");
  mBubbles.push_back(std::move(bubble));
}

IControl* IGraphics::GetControl(int idx) const
{
  // An index out of range gives null.
  return (idx >= 0 && idx < NControls()) ? mControls[static_cast<std::size_t>(idx)].get() : nullptr;
}

IBubbleControl* IGraphics::GetBubble(int idx) const
{
  return (idx >= 0 && idx < NBubbles()) ? mBubbles[static_cast<std::size_t>(idx)].get() : nullptr;
}

void IGraphics::ShowValueBubble(IControl* caller, float x, float y, const std::string& text,
                                EDirection direction, const Rect& minimumContentBounds)
{
  // The mouse is the only touch here: it holds the caller while it drags it.
  const bool heldByMouse = caller && caller == mCapturedControl;
  // With no bubble added, a request to show one does nothing.
  if (mBubbles.empty())
    return;
  IBubbleControl* bubble = nullptr;
  // Without multi-touch, every value goes to the first bubble, whether a drag or the wheel brought
  // it up.
  if (!multiTouchEnabled)
  {
    bubble = mBubbles.front().get();
  }
  else
  {
    if (!heldByMouse)
      return; // a wheel change: no touch holds the caller
    // One bubble per drag: it is picked in turn on the first show and kept until
    // HideBubblesShownByDrag clears it, so with 3 bubbles successive drags use 0, 1, 2, 0.
    if (!mMouseBubble)
      mMouseBubble = mBubbles[static_cast<std::size_t>(mNextBubble++ % NBubbles())].get();
    bubble = mMouseBubble;
  }
  bubble->Show(caller, x, y, text, direction, minimumContentBounds,
               heldByMouse ? IBubbleControl::EShownBy::Drag : IBubbleControl::EShownBy::Wheel);
}

void IGraphics::HideBubblesShownByWheel()
{
  for (auto& b : mBubbles)
    if (b->IsShown() && b->GetShownBy() == IBubbleControl::EShownBy::Wheel)
      b->Hide();
}

void IGraphics::HideBubblesShownByDrag()
{
  for (auto& b : mBubbles)
    if (b->IsShown() && b->GetShownBy() == IBubbleControl::EShownBy::Drag)
      b->Hide();
  // Forgetting the mouse bubble makes the next drag take the next one in turn.
  mMouseBubble = nullptr;
}

IControl* IGraphics::GetMouseControl(float x, float y) const
{
  if (mCornerResizer && mCornerResizer->GetRect().Contains(x, y))
    return mCornerResizer.get();
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
    if ((*it)->GetRect().Contains(x, y))
      return it->get();
  return nullptr;
}

IControl* IGraphics::PressControlAt(float x, float y)
{
  // A press ends any wheel bubble before the hit test.
  HideBubblesShownByWheel();
  IControl* control = GetMouseControl(x, y);
  mCapturedControl = control;
  // Only controls bound to a parameter open a gesture; OnMouseUp closes the same one.
  if (control && control->GetParamIdx() >= 0 && mDelegate)
    mDelegate->BeginInformHostOfParamChangeFromUI(control->GetParamIdx());
  return control;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  if (IControl* control = PressControlAt(x, y))
    control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  if (IControl* control = PressControlAt(x, y))
    control->OnMouseDblClick(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  // The capture is cleared first, so GetCapturedControl is already null while the control's
  // OnMouseUp runs.
  IControl* control = mCapturedControl;
  mCapturedControl = nullptr;
  if (control)
  {
    control->OnMouseUp(x, y, mod);
    if (control->GetParamIdx() >= 0 && mDelegate)
      mDelegate->EndInformHostOfParamChangeFromUI(control->GetParamIdx());
  }
  // Drag bubbles are hidden on every release, even when no control was pressed.
  HideBubblesShownByDrag();
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (mCapturedControl)
    mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  IControl* control = GetMouseControl(x, y);
  // On moving to another control, the wheel bubble that belongs to the control just left is
  // hidden, and that control gets OnMouseOut.
  if (control != mMouseOverControl)
  {
    IControl* left = mMouseOverControl;
    mMouseOverControl = control;
    for (auto& b : mBubbles)
      if (b->IsShown() && b->GetShownBy() == IBubbleControl::EShownBy::Wheel &&
          b->GetCaller() == left)
        b->Hide();
    if (left && mouseOverEnabled)
      left->OnMouseOut();
  }
  // The control under the pointer gets OnMouseOver on every move, not only on entering, and only
  // with mouseOverEnabled.
  if (control && mouseOverEnabled)
    control->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float notches)
{
  if (IControl* control = GetMouseControl(x, y))
    control->OnMouseWheel(x, y, mod, notches);
}

void IGraphics::SetControlValuesFromDelegate(int paramIdx, double normalized)
{
  // SetValueFromDelegate neither sends the value back nor runs the action, so a change from the
  // host causes no loop.
  for (auto& c : mControls)
    if (c->GetParamIdx() == paramIdx)
      c->SetValueFromDelegate(normalized);
}

void IGraphics::DrawControls()
{
  for (auto& c : mControls)
    c->Draw(*this);
  if (mCornerResizer)
    mCornerResizer->Draw(*this);
  for (auto& b : mBubbles)
    b->Draw(*this);
}

ImageStrip IGraphics::LoadImageStrip(const char* name, int frames, bool framesAreHorizontal,
                                     int targetScale)
{
  if (targetScale == 0)
  {
    // The screen scale taken up to a whole number: 1.25 looks for scale 2 pictures.
    targetScale = static_cast<int>(mScreenScale);
    if (static_cast<float>(targetScale) < mScreenScale)
      ++targetScale;
  }
  ImageStrip strip;
  strip.name = name ? name : "";
  strip.framesAreHorizontal = framesAreHorizontal;
  // Scales are tried in the order NextScaleToTry gives until one loads: target 2 tries 2, 3, then
  // 1.
  for (int s = targetScale; s > 0; s = NextScaleToTry(s, targetScale))
  {
    int pixelWidth = 0;
    int pixelHeight = 0;
    const std::string resourceName = ScaledResourceName(strip.name.c_str(), s);
    if (const LoadedImage* image =
            LoadImageResource(resourceName.c_str(), &pixelWidth, &pixelHeight))
    {
      strip.image = image;
      // The size is the whole picture's in units of its scale: a 200-pixel-wide picture at scale 2
      // is 100 wide.
      strip.width = pixelWidth / s;
      strip.height = pixelHeight / s;
      strip.frames = frames;
      strip.scale = s;
      return strip;
    }
  }
  // When no scale loads, the strip has its name and orientation but no image.
  return strip;
}

std::string ScaledResourceName(const char* name, int scale)
{
  std::string base = name ? name : "";
  if (scale == 1)
    return base;
  const std::size_t dot = base.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : base.substr(dot);
  if (dot != std::string::npos)
    base.resize(dot);
  // snprintf cuts a longer result to 511 characters.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%s@%dx%s", base.c_str(), scale, ext.c_str());
  return buffer;
}

int NextScaleToTry(int s, int target)
{
  // Try the target, then 3, then downwards, skipping the target on the way.
  if (s == target && target != 3)
    return 3;
  // One above the target, the next step down would be the target itself, already tried, so it is
  // skipped: target 2 goes 2, 3, 1, then 0 ends the search.
  if (s == target + 1)
    return target - 1;
  return s - 1;
}
} // namespace iplug::igraphics
