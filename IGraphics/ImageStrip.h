#pragma once

// A picture, or a film strip of frames, that a control draws. The picture belongs to the
// graphics context's image store; the strip carries its own copy of the name.
#include <string>

namespace iplug::igraphics
{
struct LoadedImage;

struct ImageStrip
{
  const LoadedImage* image = nullptr;
  int width = 0; // whole units: the picture's pixels divided by its scale, truncated
  int height = 0;
  int frames = 0;
  bool framesAreHorizontal = false;
  int scale = 0; // the scale of the picture found, 0 when none was
  std::string name;

  // A strip that was not found has no frames; its frame is then the whole (empty) picture.
  int FrameWidth() const { return (framesAreHorizontal && frames > 0) ? width / frames : width; }
  int FrameHeight() const
  {
    return (!framesAreHorizontal && frames > 0) ? height / frames : height;
  }
};
} // namespace iplug::igraphics
