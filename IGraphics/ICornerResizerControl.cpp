/*
 * Drives the corner handle, which stays square in the context's bottom-right corner. A press
 * records the draw scale and the pointer's device position, and each drag sets a new draw scale
 * from how far the pointer has moved since. A double click goes back to the built size at scale 1.
 * Hover and drag choose the colour of its triangle.
 */
#include "IGraphics/ICornerResizerControl.h"

#include <algorithm>

#include "IGraphics/IGraphics.h"

namespace iplug::igraphics
{
ICornerResizerControl::ICornerResizerControl(float size, const IColor& color,
                                             const IColor& mouseOverColor, const IColor& dragColor)
    : IControl(Rect{}), mSize(size), mColor(color), mMouseOverColor(mouseOverColor),
      mDragColor(dragColor)
{
}

void ICornerResizerControl::OnRescale()
{
  IGraphics* g = GetUI();
  if (!g)
    return;
  const float w = static_cast<float>(g->Width());
  const float h = static_cast<float>(g->Height());
  // Dividing by the draw scale keeps the side at mSize on the window: size 16 at draw scale 2 is 8
  // units.
  const float side = mSize / g->GetDrawScale();
  mRect = Rect{w - side, h - side, w, h};
}

void ICornerResizerControl::OnMouseDown(float, float, const IMouseMod&)
{
  IGraphics* g = GetUI();
  mDragging = true;
  // A press is taken to come through the context, since GetUI is used without a null check.
  mStartScale = g->GetDrawScale();
  mStartDeviceX = g->MouseDeviceX();
  mStartDeviceY = g->MouseDeviceY();
  g->MarkDirty();
}

void ICornerResizerControl::OnMouseUp(float, float, const IMouseMod&)
{
  mDragging = false;
  GetUI()->MarkDirty();
}

void ICornerResizerControl::OnMouseDrag(float, float, float, float, const IMouseMod&)
{
  if (!mDragging)
    return;
  IGraphics* g = GetUI();
  // Device pixels from the press, so that the scale follows the pointer while the units move.
  const float dx = g->MouseDeviceX() - mStartDeviceX;
  const float dy = g->MouseDeviceY() - mStartDeviceY;
  const float sigma = g->GetScreenScale();
  // Moving Width() times the screen scale in device pixels adds 1: with width 400 and screen scale
  // 2, 200 device pixels add 0.25.
  const float byWidth = mStartScale + dx / (static_cast<float>(g->Width()) * sigma);
  const float byHeight = mStartScale + dy / (static_cast<float>(g->Height()) * sigma);
  // The larger of the two lets either axis drive the scale, which is then held within
  // kMinScale..kMaxScale.
  const float scale = std::clamp(std::max(byWidth, byHeight), kMinScale, kMaxScale);
  if (scale != g->GetDrawScale())
    g->Resize(g->Width(), g->Height(), scale);
}

void ICornerResizerControl::OnMouseDblClick(float, float, const IMouseMod&)
{
  mDragging = false;
  IGraphics* g = GetUI();
  // The context's own size, not the one it had when the handle was added: a remembered or
  // restored size is applied before the layout.
  g->Resize(g->BuiltWidth(), g->BuiltHeight(), 1.0f);
}

void ICornerResizerControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  // Redraws only on entering, checked before the base sets the flag, so moves inside the handle do
  // not redraw.
  if (!mMouseIsOver)
    GetUI()->MarkDirty();
  IControl::OnMouseOver(x, y, mod);
  GetUI()->SetMouseCursor(ECursor::SizeNWSE);
}

void ICornerResizerControl::OnMouseOut()
{
  IControl::OnMouseOut();
  GetUI()->SetMouseCursor(ECursor::Arrow);
  GetUI()->MarkDirty();
}

const IColor& ICornerResizerControl::CurrentColor() const
{
  if (mDragging)
    return mDragColor;
  return mMouseIsOver ? mMouseOverColor : mColor;
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  const float xs[3] = {mRect.left, mRect.right, mRect.right};
  // The triangle's right angle sits at the bottom-right corner, and its long side runs from
  // bottom-left to top-right.
  const float ys[3] = {mRect.bottom, mRect.top, mRect.bottom};
  g.FillPolygon(CurrentColor(), xs, ys, 3);
}
} // namespace iplug::igraphics
