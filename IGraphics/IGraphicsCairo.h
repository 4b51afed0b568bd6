#pragma once

// The Cairo drawing back end: Cairo into a 32-bit image surface, antialiased, with pictures
// decoded by stb_image and text in registered TrueType fonts read by stb_truetype.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "IGraphics/IGraphicsPathBase.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace iplug::igraphics
{
struct CairoImage final : LoadedImage
{
  cairo_surface_t* surface = nullptr;
  ~CairoImage() override;
};

class IGraphicsCairo : public IGraphicsPathBase
{
public:
  IGraphicsCairo(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsCairo() override;

  void DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds) override;
  void FillRect(const IColor& color, const Rect& bounds) override;
  void FillPolygon(const IColor& color, const float* xs, const float* ys, int n) override;
  void StrokePolygon(const IColor& color, const float* xs, const float* ys, int n,
                     float thickness) override;
  void DrawText(const TextStyle& style, const std::string& text, const Rect& bounds) override;

  // Draws everything into a fresh surface of the window's pixel size, one transform of draw
  // scale times screen scale.
  void RenderFrame();
  // The surface of the last frame, premultiplied 0xAARRGGBB rows of PixelWidth(), null before
  // the first.
  const std::uint32_t* FramePixels() const;

protected:
  // A premultiplied Cairo surface.
  std::unique_ptr<LoadedImage> DecodeImage(const unsigned char* data, std::size_t size) override;

private:
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mContext = nullptr; // drawing into mSurface while a frame is rendered
};
} // namespace iplug::igraphics
