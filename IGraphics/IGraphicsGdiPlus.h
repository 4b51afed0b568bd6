#pragma once

// The GDI+ drawing back end, Windows' own 2D library: antialiased paths into a 32-bit bitmap,
// pictures decoded by stb_image and drawn with high-quality scaling, text in the registered
// TrueType fonts through a private font collection. The same operations, and the same
// picture, as the Cairo back end.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IGraphics/IGraphicsPathBase.h"

namespace Gdiplus
{
class Bitmap;
class FontFamily;
class Graphics;
class PrivateFontCollection;
} // namespace Gdiplus

namespace iplug::igraphics
{
struct GdiPlusImage final : LoadedImage
{
  GdiPlusImage();
  ~GdiPlusImage() override;
  std::vector<std::uint32_t> pixels; // premultiplied 0xAARRGGBB, which the bitmap draws from
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

// GDI+ is started while any context of the module lives, from the first to the last; never
// from DllMain, where it must not be.
class GdiPlusLifetime
{
public:
  GdiPlusLifetime();
  ~GdiPlusLifetime();
  GdiPlusLifetime(const GdiPlusLifetime&) = delete;
  GdiPlusLifetime& operator=(const GdiPlusLifetime&) = delete;
};

// GDI+'s lifetime is the first base, so that it ends last, after every GDI+ object of the context,
// the stored pictures among them.
class IGraphicsGdiPlus : private GdiPlusLifetime, public IGraphicsPathBase
{
public:
  IGraphicsGdiPlus(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsGdiPlus() override;

  void DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds) override;
  void FillRect(const IColor& color, const Rect& bounds) override;
  void FillPolygon(const IColor& color, const float* xs, const float* ys, int n) override;
  void StrokePolygon(const IColor& color, const float* xs, const float* ys, int n,
                     float thickness) override;
  void DrawText(const TextStyle& style, const std::string& text, const Rect& bounds) override;

  // Draws everything into a fresh bitmap of the window's pixel size, one transform of draw
  // scale times screen scale.
  void RenderFrame();
  // The bitmap of the last frame, premultiplied 0xAARRGGBB rows of PixelWidth(), null before
  // the first.
  const std::uint32_t* FramePixels() const;

protected:
  // A premultiplied bitmap.
  std::unique_ptr<LoadedImage> DecodeImage(const unsigned char* data, std::size_t size) override;
  // The font joins a private collection of its own; its family draws the text.
  void OnFontRegistered(const char* fontId, const unsigned char* data, std::size_t size) override;

private:
  struct Typeface
  {
    Typeface();
    ~Typeface();
    std::unique_ptr<Gdiplus::PrivateFontCollection> collection;
    std::unique_ptr<Gdiplus::FontFamily> family;
  };

  std::map<std::string, std::unique_ptr<Typeface>> mTypefaces;
  std::vector<std::uint32_t> mPixels;
  int mPixelWidth = 0;
  int mPixelHeight = 0;
  Gdiplus::Graphics* mContext = nullptr; // drawing into mPixels while a frame is rendered
};
} // namespace iplug::igraphics
