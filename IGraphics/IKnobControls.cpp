/*
 * Turns drags and wheel notches into the control's value, kept in 0..1, and marks the control
 * dirty after each change. A press hides and locks the pointer through the graphics context until
 * release; Shift or Ctrl makes both inputs ten times finer; the film-strip knob draws the frame
 * for its value.
 */
#include "IGraphics/IKnobControls.h"

#include <algorithm>
#include <cmath>

#include "IGraphics/IGraphics.h"

namespace iplug::igraphics
{
namespace
{
bool IsFineControl(const IMouseMod& mod)
{
  return mod.S || mod.C;
}
} // namespace

IKnobControlBase::IKnobControlBase(const Rect& bounds, int paramIdx, EDirection direction,
                                   double gearing)
    : IControl(bounds, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IKnobControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  if (GetUI())
    GetUI()->HideMouseCursor(true, true);
}

void IKnobControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (GetUI())
    GetUI()->HideMouseCursor(false, false);
}

void IKnobControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  // Example: vertical, 100 units high, gearing 4: a drag of dY -10 (upward) adds -10 / -100 / 4 =
  // 0.025; with Shift it adds 0.0025.
  const double gearing = IsFineControl(mod) ? mGearing * 10.0 : mGearing;
  // A full sweep takes the knob's own height (or width) times the gearing; up is more.
  if (mDirection == EDirection::Vertical)
    mValue += static_cast<double>(dY) / static_cast<double>(mRect.top - mRect.bottom) / gearing;
  else
    mValue += static_cast<double>(dX) / static_cast<double>(mRect.right - mRect.left) / gearing;
  mValue = std::clamp(mValue, 0.0, 1.0);
  MarkDirty(true);
}

void IKnobControlBase::OnMouseWheel(float, float, const IMouseMod& mod, float notches)
{
  const double step = IsFineControl(mod) ? 0.001 : 0.01;
  const int count = static_cast<int>(std::fabs(notches));
  const double signedStep = notches < 0.0f ? -step : step;
  // Each notch is its own clamped step with its own MarkDirty call: -3 notches step down by 0.01
  // three times.
  for (int i = 0; i < count; ++i)
  {
    mValue = std::clamp(mValue + signedStep, 0.0, 1.0);
    MarkDirty(true);
  }
}

IBKnobControl::IBKnobControl(float x, float y, const ImageStrip& strip, int paramIdx,
                             EDirection direction, double gearing)
    : IKnobControlBase(FrameBounds(x, y, strip), paramIdx, direction, gearing), mStrip(strip)
{
}

void IBKnobControl::Draw(IGraphics& g)
{
  g.DrawImageFrame(mStrip, CurrentFrame(), mRect);
}
} // namespace iplug::igraphics
