#pragma once

// A TrueType font read in place from memory with stb_truetype: text measured in units of an
// em size and drawn into an 8-bit coverage mask. The font's bytes must outlive it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace iplug::igraphics
{
class TrueTypeFont
{
public:
  // Null when the bytes hold no font.
  static std::unique_ptr<TrueTypeFont> FromMemory(const unsigned char* data, std::size_t size);
  ~TrueTypeFont();

  // A code point of a text and where the pen stands before it.
  struct GlyphPen
  {
    int codePoint;
    float x;
  };
  // The text's code points with the pen before each, with kerning, at an em size, the pen
  // starting at startX; *end gets where it stands after the last.
  std::vector<GlyphPen> PenPositions(const std::string& text, float size, float startX,
                                     float* end) const;

  // The pen's advance over the text, with kerning, at an em size.
  float Advance(const std::string& text, float size) const;
  // Above and below the baseline, both positive, at an em size.
  float Ascent(float size) const;
  float Descent(float size) const;

  // Adds the text's coverage to the mask, its baseline starting at (x, y) in mask pixels.
  void Rasterize(const std::string& text, float size, float x, float y, unsigned char* mask,
                 int width, int height, int stride) const;

private:
  struct Face;
  explicit TrueTypeFont(std::unique_ptr<Face> face);
  std::unique_ptr<Face> mFace;
};
} // namespace iplug::igraphics
