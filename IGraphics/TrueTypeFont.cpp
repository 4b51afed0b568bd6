/*
 * Wraps stb_truetype for one font read from memory. Text is split into code points from UTF-8,
 * PenPositions places each glyph by scaled advance plus kerning, and Advance, Ascent and Descent
 * give sizes in the same pixels per em. Rasterize draws each glyph at its sub-pixel pen position
 * and adds its coverage into a caller's 8-bit mask, clipped to the mask.
 */
#include "IGraphics/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace iplug::igraphics
{
struct TrueTypeFont::Face
{
  // Points into the caller's font bytes, which must outlive the font.
  stbtt_fontinfo info{};
};

namespace
{
// The code points of UTF-8 text; a broken sequence stands for itself byte by byte.
std::vector<int> CodePoints(const std::string& text)
{
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size();)
  {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length: below 0x80 is one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxxx four; anything else, such as a stray continuation byte, gives 0.
    const int length = c < 0x80           ? 1
                       : (c >> 5) == 0x6  ? 2
                       : (c >> 4) == 0xE  ? 3
                       : (c >> 3) == 0x1E ? 4
                                          : 0;
    // A lone byte or a sequence cut off by the text's end is pushed as the byte value.
    if (length <= 1 || i + length > text.size())
    {
      out.push_back(c);
      ++i;
      continue;
    }
    // Example: bytes C3 A9 keep 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    int cp = c & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}
} // namespace

TrueTypeFont::TrueTypeFont(std::unique_ptr<Face> face) : mFace(std::move(face)) {}
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromMemory(const unsigned char* data, std::size_t size)
{
  // Null or under 12 bytes is refused before stb_truetype reads it.
  if (!data || size < 12)
    return nullptr;
  auto face = std::make_unique<Face>();
  // Only the first face of a collection is used; a negative offset means the data was not
  // recognised.
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, data, offset))
    return nullptr;
  return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(std::move(face)));
}

std::vector<TrueTypeFont::GlyphPen> TrueTypeFont::PenPositions(const std::string& text, float size,
                                                               float startX, float* end) const
{
  // Scale maps font units to pixels so that one em is size pixels.
  const float scale = stbtt_ScaleForMappingEmToPixels(&mFace->info, size);
  const std::vector<int> cps = CodePoints(text);
  std::vector<GlyphPen> pens;
  pens.reserve(cps.size());
  float pen = startX;
  for (std::size_t i = 0; i < cps.size(); ++i)
  {
    // Each glyph records where its pen starts, before its own advance.
    pens.push_back(GlyphPen{cps[i], pen});
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&mFace->info, cps[i], &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    // Kerning is added only between a glyph and the next one.
    if (i + 1 < cps.size())
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&mFace->info, cps[i], cps[i + 1])) *
             scale;
  }
  *end = pen;
  return pens;
}

float TrueTypeFont::Advance(const std::string& text, float size) const
{
  float end = 0.0f;
  PenPositions(text, size, 0.0f, &end);
  return end;
}

float TrueTypeFont::Ascent(float size) const
{
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&mFace->info, &ascent, &descent, &gap);
  return static_cast<float>(ascent) * stbtt_ScaleForMappingEmToPixels(&mFace->info, size);
}

float TrueTypeFont::Descent(float size) const
{
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&mFace->info, &ascent, &descent, &gap);
  // The font's descent is negative below the baseline; negating it makes Descent positive.
  return static_cast<float>(-descent) * stbtt_ScaleForMappingEmToPixels(&mFace->info, size);
}

void TrueTypeFont::Rasterize(const std::string& text, float size, float x, float y,
                             unsigned char* mask, int width, int height, int stride) const
{
  const float scale = stbtt_ScaleForMappingEmToPixels(&mFace->info, size);
  float end = 0.0f;
  std::vector<unsigned char> glyph;
  for (const GlyphPen& pen : PenPositions(text, size, x, &end))
  {
    // Each glyph starts at its own fraction of a pixel, so spacing stays even when small.
    const float originX = std::floor(pen.x);
    const float shiftX = pen.x - originX;
    const float originY = std::floor(y);
    const float shiftY = y - originY;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen and baseline, so y0 is negative for parts above the baseline.
    stbtt_GetCodepointBitmapBoxSubpixel(&mFace->info, pen.codePoint, scale, scale, shiftX, shiftY,
                                        &x0, &y0, &x1, &y1);
    const int gw = x1 - x0;
    const int gh = y1 - y0;
    if (gw <= 0 || gh <= 0)
      continue;
    // One buffer is reused for every glyph.
    glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
    stbtt_MakeCodepointBitmapSubpixel(&mFace->info, glyph.data(), gw, gh, gw, scale, scale, shiftX,
                                      shiftY, pen.codePoint);
    for (int row = 0; row < gh; ++row)
    {
      const int my = static_cast<int>(originY) + y0 + row;
      // Rows and columns outside the mask are skipped, so text may run past its edges.
      if (my < 0 || my >= height)
        continue;
      for (int col = 0; col < gw; ++col)
      {
        const int mx = static_cast<int>(originX) + x0 + col;
        if (mx < 0 || mx >= width)
          continue;
        unsigned char& dst = mask[static_cast<std::size_t>(my) * stride + mx];
        // Coverage adds and saturates at 255: overlapping 200 and 100 give 255, not a wrapped 44.
        dst = static_cast<unsigned char>(
            std::min(255, dst + glyph[static_cast<std::size_t>(row) * gw + col]));
      }
    }
  }
}
} // namespace iplug::igraphics
