#pragma once

// The drawing layer: Cairo into a 32-bit image surface, antialiased, with pictures decoded
// by stb_image and text in registered TrueType fonts read by stb_truetype.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "IGraphics/IGraphics.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace iplug::igraphics
{
class TrueTypeFont;

struct LoadedImage
{
  cairo_surface_t* surface = nullptr;
  int pixelWidth = 0;
  int pixelHeight = 0;
  ~LoadedImage();
};

// Decodes a PNG (or any picture stb_image reads) into a premultiplied Cairo surface.
std::unique_ptr<LoadedImage> DecodeImage(const unsigned char* data, std::size_t size);

class IGraphicsCairo : public IGraphics
{
public:
  IGraphicsCairo(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsCairo() override;

  bool RegisterFont(const char* fontId, const char* fileName) override;
  bool HasFont(const char* fontId) const;

  void DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds) override;
  void FillRect(const IColor& color, const Rect& bounds) override;
  void FillPolygon(const IColor& color, const float* xs, const float* ys, int n) override;
  void StrokePolygon(const IColor& color, const float* xs, const float* ys, int n,
                     float thickness) override;
  void DrawText(const TextStyle& style, const std::string& text, const Rect& bounds) override;
  Rect MeasureText(const TextStyle& style, const std::string& text) override;

  // Draws everything into a fresh surface of the window's pixel size, one transform of draw
  // scale times screen scale.
  void RenderFrame();
  // The surface of the last frame, 0xAARRGGBB rows of PixelWidth(), null before the first.
  const std::uint32_t* FramePixels() const;

protected:
  // The bytes of a resource of the module, by name without regard to case.
  virtual bool FindResourceBytes(const char* name, const unsigned char** data,
                                 std::size_t* size) = 0;
  const LoadedImage* LoadImageResource(const char* resourceName, int* pixelWidth,
                                       int* pixelHeight) override;

private:
  // Null when the style's font was never registered; nothing is then measured or drawn.
  const TrueTypeFont* FontOf(const TextStyle& style) const;

  std::mutex mImageStoreLock;
  std::map<std::string, std::unique_ptr<LoadedImage>> mImages; // by name in upper case
  std::map<std::string, std::unique_ptr<TrueTypeFont>> mFonts;
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mContext = nullptr; // drawing into mSurface while a frame is rendered
};
} // namespace iplug::igraphics
