/*
 * Maps a control's normalised value to one frame of a picture strip, draws that frame, and steps a
 * switch through the frames on each press.
 */
#include "IGraphics/IBitmapControls.h"

#include <algorithm>

#include "IGraphics/IGraphics.h"

namespace iplug::igraphics
{
int FrameForValue(double normalized, int frames)
{
  // A strip of one frame, or of none, still answers frame 1.
  if (frames <= 1)
    return 1;
  // Frames are 1-based and the value rounds to the nearest: with 5 frames, 0.4 gives 1 + int(1.6 +
  // 0.5) = 3.
  const int frame = 1 + static_cast<int>(normalized * static_cast<double>(frames - 1) + 0.5);
  return std::clamp(frame, 1, frames);
}

Rect FrameBounds(float x, float y, const ImageStrip& strip)
{
  return Rect{x, y, x + static_cast<float>(strip.FrameWidth()),
              y + static_cast<float>(strip.FrameHeight())};
}

IBitmapControl::IBitmapControl(float x, float y, const ImageStrip& strip, int paramIdx)
    : IControl(FrameBounds(x, y, strip), paramIdx), mStrip(strip)
{
}

void IBitmapControl::Draw(IGraphics& g)
{
  g.DrawImageFrame(mStrip, CurrentFrame(), mRect);
}

IBSwitchControl::IBSwitchControl(float x, float y, const ImageStrip& strip, int paramIdx)
    : IBitmapControl(x, y, strip, paramIdx)
{
}

void IBSwitchControl::OnMouseDown(float, float, const IMouseMod&)
{
  // Each press adds 1/(frames-1); with 3 frames the value goes 0, 0.5, 1.0, then 1.5 passes 1.001
  // and wraps to 0.
  const int steps = std::max(mStrip.frames - 1, 1);
  mValue += 1.0 / static_cast<double>(steps);
  // The allowance keeps a value that is 1 after rounding from wrapping early.
  if (mValue > 1.001)
    mValue = 0.0;
  MarkDirty(true);
}
} // namespace iplug::igraphics
