#include "IGraphics/IGraphicsCairo.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "IGraphics/TrueTypeFont.h"
#include "IGraphics/stb_image_decoder.h"

namespace iplug::igraphics
{
namespace
{
void SetColor(cairo_t* cr, const IColor& c)
{
  cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0);
}

std::string UpperCase(const char* s)
{
  std::string out = s ? s : "";
  for (char& ch : out)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

void PolygonPath(cairo_t* cr, const float* xs, const float* ys, int n)
{
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, xs[i], ys[i]);
  cairo_close_path(cr);
}
} // namespace

LoadedImage::~LoadedImage()
{
  if (surface)
    cairo_surface_destroy(surface);
}

std::unique_ptr<LoadedImage> DecodeImage(const unsigned char* data, std::size_t size)
{
  int w = 0;
  int h = 0;
  std::unique_ptr<unsigned char[], void (*)(unsigned char*)> rgba(DecodeRgba(data, size, &w, &h),
                                                                  FreeRgba);
  if (!rgba)
    return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
  {
    auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
    const unsigned char* src = rgba.get() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, src += 4)
    {
      // Cairo wants alpha-premultiplied colour, rounded to nearest.
      const unsigned a = src[3];
      const unsigned r = (src[0] * a + 127) / 255;
      const unsigned g = (src[1] * a + 127) / 255;
      const unsigned b = (src[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  auto image = std::make_unique<LoadedImage>();
  image->surface = surface;
  image->pixelWidth = w;
  image->pixelHeight = h;
  return image;
}

IGraphicsCairo::IGraphicsCairo(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphics(dlg, w, h, fps, scale)
{
}

IGraphicsCairo::~IGraphicsCairo()
{
  if (mContext)
    cairo_destroy(mContext);
  if (mSurface)
    cairo_surface_destroy(mSurface);
}

const LoadedImage* IGraphicsCairo::LoadImageResource(const char* resourceName, int* pixelWidth,
                                                     int* pixelHeight)
{
  std::lock_guard<std::mutex> lock(mImageStoreLock);
  const std::string key = UpperCase(resourceName);
  auto it = mImages.find(key);
  if (it == mImages.end())
  {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindResourceBytes(resourceName, &data, &size))
      return nullptr;
    std::unique_ptr<LoadedImage> image = DecodeImage(data, size);
    if (!image)
      return nullptr;
    it = mImages.emplace(key, std::move(image)).first;
  }
  *pixelWidth = it->second->pixelWidth;
  *pixelHeight = it->second->pixelHeight;
  return it->second.get();
}

bool IGraphicsCairo::RegisterFont(const char* fontId, const char* fileName)
{
  if (!fontId)
    return false;
  if (HasFont(fontId))
    return true;
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  if (!FindResourceBytes(fileName, &data, &size))
    return false;
  // The module's resource stays mapped as long as the module, so the font reads it in place.
  std::unique_ptr<TrueTypeFont> font = TrueTypeFont::FromMemory(data, size);
  if (!font)
    return false;
  mFonts.emplace(fontId, std::move(font));
  return true;
}

bool IGraphicsCairo::HasFont(const char* fontId) const
{
  return fontId && mFonts.count(fontId) != 0;
}

const TrueTypeFont* IGraphicsCairo::FontOf(const TextStyle& style) const
{
  // Only registered fonts: the system's font lookup is not ours to depend on.
  const auto it = mFonts.find(style.fontId);
  return it == mFonts.end() ? nullptr : it->second.get();
}

Rect IGraphicsCairo::MeasureText(const TextStyle& style, const std::string& text)
{
  const TrueTypeFont* font = FontOf(style);
  if (!font)
    return Rect{};
  return Rect{0.0f, 0.0f, font->Advance(text, style.size),
              font->Ascent(style.size) + font->Descent(style.size)};
}

void IGraphicsCairo::DrawText(const TextStyle& style, const std::string& text, const Rect& bounds)
{
  const TrueTypeFont* font = FontOf(style);
  if (!mContext || text.empty() || !font)
    return;
  const float advance = font->Advance(text, style.size);
  const float ascent = font->Ascent(style.size);
  const float descent = font->Descent(style.size);
  float x = bounds.left;
  if (style.align == EAlign::Center)
    x = bounds.MW() - advance * 0.5f;
  else if (style.align == EAlign::Far)
    x = bounds.right - advance;
  float y = bounds.top + ascent;
  if (style.valign == EVAlign::Middle)
    y = bounds.MH() + (ascent - descent) * 0.5f;
  else if (style.valign == EVAlign::Bottom)
    y = bounds.bottom - descent;

  // The glyphs are drawn at the device's own resolution, so text stays sharp at every scale.
  const float total = GetDrawScale() * GetScreenScale();
  const float size = style.size * total;
  const float penX = x * total;
  const float baseY = y * total;
  constexpr int kMargin = 2;
  const int left = static_cast<int>(std::floor(penX)) - kMargin;
  const int top = static_cast<int>(std::floor(baseY - ascent * total)) - kMargin;
  const int width = static_cast<int>(std::ceil(advance * total)) + 2 * kMargin + 2;
  const int height = static_cast<int>(std::ceil((ascent + descent) * total)) + 2 * kMargin + 2;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_surface_flush(mask);
  font->Rasterize(text, size, penX - static_cast<float>(left), baseY - static_cast<float>(top),
                  cairo_image_surface_get_data(mask), width, height,
                  cairo_image_surface_get_stride(mask));
  cairo_surface_mark_dirty(mask);
  cairo_save(mContext);
  cairo_identity_matrix(mContext);
  SetColor(mContext, style.color);
  cairo_mask_surface(mContext, mask, left, top);
  cairo_restore(mContext);
  cairo_surface_destroy(mask);
}

void IGraphicsCairo::DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds)
{
  if (!mContext || !strip.image || strip.scale <= 0 || strip.frames <= 0)
    return;
  const LoadedImage& image = *strip.image;
  const int framePixelsW =
      strip.framesAreHorizontal ? image.pixelWidth / strip.frames : image.pixelWidth;
  const int framePixelsH =
      strip.framesAreHorizontal ? image.pixelHeight : image.pixelHeight / strip.frames;
  const int index = std::clamp(frame, 1, strip.frames) - 1;
  const double offsetX =
      strip.framesAreHorizontal ? static_cast<double>(index) * framePixelsW : 0.0;
  const double offsetY =
      strip.framesAreHorizontal ? 0.0 : static_cast<double>(index) * framePixelsH;
  // The frame alone, so that filtering never reaches into its neighbours.
  cairo_surface_t* frameSurface = cairo_surface_create_for_rectangle(
      image.surface, offsetX, offsetY, framePixelsW, framePixelsH);
  cairo_t* cr = mContext;
  cairo_save(cr);
  cairo_rectangle(cr, bounds.left, bounds.top, bounds.W(), bounds.H());
  cairo_clip(cr);
  cairo_translate(cr, bounds.left, bounds.top);
  const double unitsPerPixel = 1.0 / static_cast<double>(strip.scale);
  cairo_scale(cr, unitsPerPixel, unitsPerPixel);
  cairo_set_source_surface(cr, frameSurface, 0.0, 0.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0.0, 0.0, framePixelsW, framePixelsH);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(frameSurface);
}

void IGraphicsCairo::FillRect(const IColor& color, const Rect& bounds)
{
  if (!mContext)
    return;
  SetColor(mContext, color);
  cairo_rectangle(mContext, bounds.left, bounds.top, bounds.W(), bounds.H());
  cairo_fill(mContext);
}

void IGraphicsCairo::FillPolygon(const IColor& color, const float* xs, const float* ys, int n)
{
  if (!mContext || n < 3)
    return;
  SetColor(mContext, color);
  PolygonPath(mContext, xs, ys, n);
  cairo_fill(mContext);
}

void IGraphicsCairo::StrokePolygon(const IColor& color, const float* xs, const float* ys, int n,
                                   float thickness)
{
  if (!mContext || n < 2)
    return;
  SetColor(mContext, color);
  PolygonPath(mContext, xs, ys, n);
  cairo_set_line_width(mContext, thickness);
  cairo_set_line_join(mContext, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(mContext);
}

void IGraphicsCairo::RenderFrame()
{
  const int w = std::max(PixelWidth(), 1);
  const int h = std::max(PixelHeight(), 1);
  if (!mSurface || cairo_image_surface_get_width(mSurface) != w ||
      cairo_image_surface_get_height(mSurface) != h)
  {
    if (mSurface)
      cairo_surface_destroy(mSurface);
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  }
  mContext = cairo_create(mSurface);
  cairo_set_antialias(mContext, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_source_rgb(mContext, 0.0, 0.0, 0.0);
  cairo_paint(mContext);
  const double total = static_cast<double>(GetDrawScale()) * static_cast<double>(GetScreenScale());
  cairo_scale(mContext, total, total);
  DrawControls();
  cairo_destroy(mContext);
  mContext = nullptr;
  cairo_surface_flush(mSurface);
  ClearDirty();
}

const std::uint32_t* IGraphicsCairo::FramePixels() const
{
  return mSurface ? reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(mSurface))
                  : nullptr;
}
} // namespace iplug::igraphics
