/*
 * Draws the editor's controls with GDI+ into a premultiplied 32-bit pixel vector owned by the
 * class. RenderFrame fills the vector with opaque black, wraps it in a Bitmap and a Graphics for
 * that frame only, sets antialiasing and half-pixel offsets, scales by draw scale times screen
 * scale and runs DrawControls. The draw methods return at once without that Graphics, so they draw
 * only inside RenderFrame. GDI+ is started and stopped by the GdiPlusLifetime base through a
 * module-wide count, and each registered font becomes a private collection keyed by its id, which
 * DrawText needs together with the shared TrueType layout.
 */
#include "IGraphics/IGraphicsGdiPlus.h"

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>

#include "IGraphics/TrueTypeFont.h"
#include "IGraphics/stb_image_decoder.h"

namespace iplug::igraphics
{
namespace
{
// Contexts of this module alive now; GDI+ runs while there is one. All on the UI thread.
int gLiveContexts = 0;
// The token from startup, which shutdown needs.
ULONG_PTR gToken = 0;

Gdiplus::Color ColorOf(const IColor& c)
{
  // GDI+ takes alpha first, then red, green and blue.
  return Gdiplus::Color(static_cast<BYTE>(c.A), static_cast<BYTE>(c.R), static_cast<BYTE>(c.G),
                        static_cast<BYTE>(c.B));
}

std::vector<Gdiplus::PointF> PointsOf(const float* xs, const float* ys, int n)
{
  // One point per vertex; the callers have already checked n.
  std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    points[static_cast<std::size_t>(i)] = Gdiplus::PointF(xs[i], ys[i]);
  return points;
}
} // namespace

GdiPlusLifetime::GdiPlusLifetime()
{
  // The post-increment sees 0 only for the first live context, so only that one starts GDI+.
  if (gLiveContexts++ == 0)
  {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gToken, &input, nullptr);
  }
}

GdiPlusLifetime::~GdiPlusLifetime()
{
  // The last context to go shuts GDI+ down with the token from startup.
  if (--gLiveContexts == 0)
    Gdiplus::GdiplusShutdown(gToken);
}

GdiPlusImage::GdiPlusImage() = default;
GdiPlusImage::~GdiPlusImage() = default;

IGraphicsGdiPlus::Typeface::Typeface() = default;
IGraphicsGdiPlus::Typeface::~Typeface() = default;

IGraphicsGdiPlus::IGraphicsGdiPlus(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphicsPathBase(dlg, w, h, fps, scale)
{
}

IGraphicsGdiPlus::~IGraphicsGdiPlus() = default;

std::unique_ptr<LoadedImage> IGraphicsGdiPlus::DecodeImage(const unsigned char* data,
                                                           std::size_t size)
{
  auto image = std::make_unique<GdiPlusImage>();
  // The decoder writes the picture's width and height into the image.
  image->pixels = DecodePremultiplied(data, size, &image->pixelWidth, &image->pixelHeight);
  if (image->pixels.empty())
    return nullptr;
  const int w = image->pixelWidth;
  const int h = image->pixelHeight;
  // The bitmap reads straight from the pixel vector, with a row stride of w * 4, so pixels must
  // outlive it; pixels is declared first and is destroyed after the bitmap.
  image->bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, w * 4, PixelFormat32bppPARGB,
                                                    reinterpret_cast<BYTE*>(image->pixels.data()));
  // Returning here frees the half-built image through its unique_ptr.
  if (image->bitmap->GetLastStatus() != Gdiplus::Ok)
    return nullptr;
  return image;
}

void IGraphicsGdiPlus::OnFontRegistered(const char* fontId, const unsigned char* data,
                                        std::size_t size)
{
  auto face = std::make_unique<Typeface>();
  face->collection = std::make_unique<Gdiplus::PrivateFontCollection>();
  // A font GDI+ rejects, or one without a family, is not stored, and DrawText then draws nothing
  // in it.
  if (face->collection->AddMemoryFont(data, static_cast<INT>(size)) != Gdiplus::Ok ||
      face->collection->GetFamilyCount() < 1)
    return;
  face->family = std::make_unique<Gdiplus::FontFamily>();
  INT found = 0;
  // Only the first family of the collection is taken.
  face->collection->GetFamilies(1, face->family.get(), &found);
  if (found == 1)
    mTypefaces[fontId] = std::move(face);
}

void IGraphicsGdiPlus::DrawText(const TextStyle& style, const std::string& text, const Rect& bounds)
{
  TextPlacement placed;
  const auto face = mTypefaces.find(style.fontId);
  if (!mContext || face == mTypefaces.end() || !PlaceText(style, text, bounds, &placed))
    return;
  // The glyphs stand where the shared layout puts them, at the device's own resolution, so text
  // stays sharp at every scale and lines up with the Cairo back end's.
  const float total = GetDrawScale() * GetScreenScale();
  float end = 0.0f;
  std::vector<UINT16> units;
  std::vector<Gdiplus::PointF> origins;
  for (const TrueTypeFont::GlyphPen& pen :
       FontOf(style)->PenPositions(text, style.size * total, placed.x * total, &end))
  {
    if (pen.codePoint > 0xFFFF)
      continue; // outside the basic plane: none of the editor's texts
    units.push_back(static_cast<UINT16>(pen.codePoint));
    // Every glyph sits on the one baseline, scaled to device pixels.
    origins.emplace_back(pen.x, placed.baseline * total);
  }
  // The size is in pixels at the device scale, matching the pen positions.
  const Gdiplus::Font font(face->second->family.get(), style.size * total,
                           Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  const Gdiplus::SolidBrush brush(ColorOf(style.color));
  const Gdiplus::GraphicsState state = mContext->Save();
  // The positions are already device pixels, so the frame's scale must not apply again.
  mContext->ResetTransform();
  mContext->DrawDriverString(units.data(), static_cast<INT>(units.size()), &font, &brush,
                             origins.data(), Gdiplus::DriverStringOptionsCmapLookup, nullptr);
  mContext->Restore(state);
}

void IGraphicsGdiPlus::DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds)
{
  if (!mContext || !strip.image || strip.scale <= 0 || strip.frames <= 0)
    return;
  const FrameArea area = FrameAreaOf(strip, frame);
  const float unitsPerPixel = 1.0f / static_cast<float>(strip.scale);
  // Edge pixels repeat outwards, so that the frame's border is not blended with nothing.
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  const Gdiplus::GraphicsState state = mContext->Save();
  // SetClip replaces any earlier clip; Restore brings the old one back.
  mContext->SetClip(Gdiplus::RectF(bounds.left, bounds.top, bounds.W(), bounds.H()));
  // The source rectangle picks the frame out of the strip in pixels; the destination is the
  // frame's size in units, so with strip.scale 2, a 100-pixel frame spans 50 units.
  mContext->DrawImage(
      static_cast<const GdiPlusImage*>(strip.image)->bitmap.get(),
      Gdiplus::RectF(bounds.left, bounds.top, static_cast<float>(area.width) * unitsPerPixel,
                     static_cast<float>(area.height) * unitsPerPixel),
      static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
      static_cast<float>(area.height), Gdiplus::UnitPixel, &attributes);
  mContext->Restore(state);
}

void IGraphicsGdiPlus::FillRect(const IColor& color, const Rect& bounds)
{
  if (!mContext)
    return;
  const Gdiplus::SolidBrush brush(ColorOf(color));
  mContext->FillRectangle(&brush, Gdiplus::RectF(bounds.left, bounds.top, bounds.W(), bounds.H()));
}

void IGraphicsGdiPlus::FillPolygon(const IColor& color, const float* xs, const float* ys, int n)
{
  if (!mContext || n < 3)
    return;
  const Gdiplus::SolidBrush brush(ColorOf(color));
  const std::vector<Gdiplus::PointF> points = PointsOf(xs, ys, n);
  // Cairo's fill rule.
  mContext->FillPolygon(&brush, points.data(), n, Gdiplus::FillModeWinding);
}

void IGraphicsGdiPlus::StrokePolygon(const IColor& color, const float* xs, const float* ys, int n,
                                     float thickness)
{
  if (!mContext || n < 2)
    return;
  Gdiplus::Pen pen(ColorOf(color), thickness);
  pen.SetLineJoin(Gdiplus::LineJoinMiter);
  const std::vector<Gdiplus::PointF> points = PointsOf(xs, ys, n);
  // DrawPolygon closes the outline back to the first point.
  mContext->DrawPolygon(&pen, points.data(), n);
}

void IGraphicsGdiPlus::RenderFrame()
{
  // The bitmap is kept at least 1×1 even when the window reports no pixels.
  mPixelWidth = std::max(PixelWidth(), 1);
  mPixelHeight = std::max(PixelHeight(), 1);
  // Every frame starts opaque black, the premultiplied 0xFF000000, as the Cairo back end paints
  // it.
  mPixels.assign(static_cast<std::size_t>(mPixelWidth) * static_cast<std::size_t>(mPixelHeight),
                 0xFF000000u);
  {
    // The bitmap draws straight into mPixels, so no copy is needed after the frame.
    Gdiplus::Bitmap target(mPixelWidth, mPixelHeight, mPixelWidth * 4, PixelFormat32bppPARGB,
                           reinterpret_cast<BYTE*>(mPixels.data()));
    Gdiplus::Graphics graphics(&target);
    // Pixel centres at half coordinates and antialiased edges, as Cairo draws.
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const float total = GetDrawScale() * GetScreenScale();
    graphics.ScaleTransform(total, total);
    // mContext points at a local object and is cleared before that object goes out of scope.
    mContext = &graphics;
    DrawControls();
    mContext = nullptr;
    // A synchronous flush makes all drawing land in mPixels before the Graphics and bitmap are
    // destroyed.
    graphics.Flush(Gdiplus::FlushIntentionSync);
  }
  ClearDirty();
}

const std::uint32_t* IGraphicsGdiPlus::FramePixels() const
{
  // Null until the first frame has filled the vector.
  return mPixels.empty() ? nullptr : mPixels.data();
}
} // namespace iplug::igraphics
