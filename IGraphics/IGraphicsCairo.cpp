/*
 * Draws the editor's controls with Cairo into an ARGB32 image surface that the class owns and
 * reuses while the pixel size stays the same. RenderFrame makes a context on that surface, paints
 * it opaque black, scales it by draw scale times screen scale and runs DrawControls, which calls
 * the fill, stroke, image and text methods. Those methods return at once when there is no context,
 * so they draw only inside RenderFrame. Decoded pictures live as Cairo surfaces owned by
 * CairoImage, text is rasterized by the TrueType font into an alpha mask in device pixels, and
 * FramePixels exposes the surface memory after a frame.
 */
#include "IGraphics/IGraphicsCairo.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "IGraphics/TrueTypeFont.h"
#include "IGraphics/stb_image_decoder.h"

namespace iplug::igraphics
{
namespace
{
void SetColor(cairo_t* cr, const IColor& c)
{
  // IColor channels run 0 to 255 and Cairo takes 0 to 1, so 128 becomes about 0.502.
  cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0);
}

void PolygonPath(cairo_t* cr, const float* xs, const float* ys, int n)
{
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, xs[i], ys[i]);
  cairo_close_path(cr);
}
} // namespace

CairoImage::~CairoImage()
{
  if (surface)
    cairo_surface_destroy(surface);
}

std::unique_ptr<LoadedImage> IGraphicsCairo::DecodeImage(const unsigned char* data,
                                                         std::size_t size)
{
  int w = 0;
  int h = 0;
  // The decoder reports the size through w and h; an empty vector means the data did not decode.
  const std::vector<std::uint32_t> pixels = DecodePremultiplied(data, size, &w, &h);
  if (pixels.empty())
    return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo hands back an error surface rather than null on failure, and that surface must still be
  // destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  // The decoder's premultiplied 0xAARRGGBB is Cairo's own pixel format; only the stride differs.
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are copied one by one because Cairo's stride may exceed w * 4, while the decoded rows are
  // packed: with w = 3, each copy moves 12 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * stride,
                pixels.data() + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 4);
  // Flush before writing and mark_dirty after are the order Cairo requires when its pixel memory
  // is written directly.
  cairo_surface_mark_dirty(surface);
  auto image = std::make_unique<CairoImage>();
  image->surface = surface;
  image->pixelWidth = w;
  image->pixelHeight = h;
  return image;
}

IGraphicsCairo::IGraphicsCairo(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphicsPathBase(dlg, w, h, fps, scale)
{
}

IGraphicsCairo::~IGraphicsCairo()
{
  if (mContext)
    cairo_destroy(mContext);
  if (mSurface)
    cairo_surface_destroy(mSurface);
}

void IGraphicsCairo::DrawText(const TextStyle& style, const std::string& text, const Rect& bounds)
{
  TextPlacement placed;
  if (!mContext || !PlaceText(style, text, bounds, &placed))
    return;
  // The glyphs are drawn at the device's own resolution, so text stays sharp at every scale.
  const float total = GetDrawScale() * GetScreenScale();
  const float size = style.size * total;
  const float penX = placed.x * total;
  const float baseY = placed.baseline * total;
  constexpr int kMargin = 2;
  const int left = static_cast<int>(std::floor(penX)) - kMargin;
  const int top = static_cast<int>(std::floor(baseY - placed.ascent * total)) - kMargin;
  // The mask is the text box in device pixels plus a 2-pixel margin on each side and 2 pixels
  // spare: an advance of 40 units at total 2 gives 80 + 4 + 2 = 86 pixels.
  const int width = static_cast<int>(std::ceil(placed.advance * total)) + 2 * kMargin + 2;
  const int height =
      static_cast<int>(std::ceil((placed.ascent + placed.descent) * total)) + 2 * kMargin + 2;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_surface_flush(mask);
  // Pen and baseline are passed relative to the mask's top-left corner, where the mask is later
  // placed.
  FontOf(style)->Rasterize(text, size, penX - static_cast<float>(left),
                           baseY - static_cast<float>(top), cairo_image_surface_get_data(mask),
                           width, height, cairo_image_surface_get_stride(mask));
  cairo_surface_mark_dirty(mask);
  cairo_save(mContext);
  // The mask is already in device pixels; without the identity matrix the frame's scale would
  // enlarge it a second time.
  cairo_identity_matrix(mContext);
  SetColor(mContext, style.color);
  cairo_mask_surface(mContext, mask, left, top);
  // Restoring brings back the frame's scale for the controls drawn after this text.
  cairo_restore(mContext);
  cairo_surface_destroy(mask);
}

void IGraphicsCairo::DrawImageFrame(const ImageStrip& strip, int frame, const Rect& bounds)
{
  // strip.scale is the pixel count per unit and is divided by below, so zero or less draws
  // nothing.
  if (!mContext || !strip.image || strip.scale <= 0 || strip.frames <= 0)
    return;
  const FrameArea area = FrameAreaOf(strip, frame);
  // The frame alone, so that filtering never reaches into its neighbours.
  cairo_surface_t* frameSurface =
      cairo_surface_create_for_rectangle(static_cast<const CairoImage*>(strip.image)->surface,
                                         area.x, area.y, area.width, area.height);
  cairo_t* cr = mContext;
  cairo_save(cr);
  cairo_rectangle(cr, bounds.left, bounds.top, bounds.W(), bounds.H());
  // The clip keeps a frame larger than bounds from spilling past it.
  cairo_clip(cr);
  cairo_translate(cr, bounds.left, bounds.top);
  const double unitsPerPixel = 1.0 / static_cast<double>(strip.scale);
  // Drawing then runs in picture pixels: with strip.scale 2, a 100-pixel frame covers 50 units.
  cairo_scale(cr, unitsPerPixel, unitsPerPixel);
  cairo_set_source_surface(cr, frameSurface, 0.0, 0.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // PAD repeats the edge pixels, so smoothing at the frame's border does not fade into
  // transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0.0, 0.0, area.width, area.height);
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
  // Miter joins match the GDI+ back end's strokes.
  cairo_set_line_join(mContext, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(mContext);
}

void IGraphicsCairo::RenderFrame()
{
  // The surface is kept at least 1×1 even when the window reports no pixels.
  const int w = std::max(PixelWidth(), 1);
  const int h = std::max(PixelHeight(), 1);
  // The surface is reused unless the pixel size changed, so FramePixels keeps pointing at the same
  // memory between frames of one size.
  if (!mSurface || cairo_image_surface_get_width(mSurface) != w ||
      cairo_image_surface_get_height(mSurface) != h)
  {
    if (mSurface)
      cairo_surface_destroy(mSurface);
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  }
  // A fresh context each frame means no clip, transform or source carries over from the last one.
  mContext = cairo_create(mSurface);
  cairo_set_antialias(mContext, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_source_rgb(mContext, 0.0, 0.0, 0.0);
  cairo_paint(mContext);
  const double total = static_cast<double>(GetDrawScale()) * static_cast<double>(GetScreenScale());
  cairo_scale(mContext, total, total);
  DrawControls();
  cairo_destroy(mContext);
  // Cleared so draw calls made outside a frame do nothing.
  mContext = nullptr;
  // Flushing makes all pending drawing land in memory before FramePixels reads it.
  cairo_surface_flush(mSurface);
  ClearDirty();
}

const std::uint32_t* IGraphicsCairo::FramePixels() const
{
  return mSurface ? reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(mSurface))
                  : nullptr;
}
} // namespace iplug::igraphics
