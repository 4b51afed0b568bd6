#pragma once

// Knobs turned by dragging and by the mouse wheel, and the film-strip knob.
#include "IGraphics/IBitmapControls.h"
#include "IGraphics/IControl.h"

namespace iplug::igraphics
{
class IKnobControlBase : public IControl
{
public:
  IKnobControlBase(const Rect& bounds, int paramIdx, EDirection direction, double gearing);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  // A double click opens no value entry; it is a press like any other.
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float notches) override;

  EDirection GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }

private:
  EDirection mDirection;
  double mGearing;
};

class IBKnobControl : public IKnobControlBase
{
public:
  IBKnobControl(float x, float y, const ImageStrip& strip, int paramIdx,
                EDirection direction = EDirection::Vertical, double gearing = 4.0);
  void Draw(IGraphics& g) override;
  const ImageStrip& GetStrip() const { return mStrip; }
  int CurrentFrame() const { return FrameForValue(mValue, mStrip.frames); }

private:
  ImageStrip mStrip;
};
} // namespace iplug::igraphics
