#pragma once

// Controls that show one frame of a picture strip: a plain picture and the two-state switch.
#include "IGraphics/IControl.h"
#include "IGraphics/ImageStrip.h"

namespace iplug::igraphics
{
// The frame, 1 to N, that a normalised value shows on a strip of N frames.
int FrameForValue(double normalized, int frames);

// Bounds of one frame of the strip with its top-left corner at (x, y).
Rect FrameBounds(float x, float y, const ImageStrip& strip);

class IBitmapControl : public IControl
{
public:
  IBitmapControl(float x, float y, const ImageStrip& strip, int paramIdx = -1);
  void Draw(IGraphics& g) override;
  const ImageStrip& GetStrip() const { return mStrip; }
  int CurrentFrame() const { return FrameForValue(mValue, mStrip.frames); }

protected:
  ImageStrip mStrip;
};

// Each press moves to the next frame and wraps after the last; with two frames it toggles.
class IBSwitchControl : public IBitmapControl
{
public:
  IBSwitchControl(float x, float y, const ImageStrip& strip, int paramIdx = -1);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
};
} // namespace iplug::igraphics
