/*
 * Holds what the drawing back ends share: a store of decoded pictures keyed by upper-cased
 * resource name and guarded by an exclusive SRW lock, and a map of fonts read from module
 * resources. Text is measured and placed only through registered fonts, so RegisterFont must come
 * before MeasureText or PlaceText can give anything but an empty rect or false. FrameAreaOf turns
 * a strip and a frame number into the pixels one frame covers. The back end supplies resource
 * lookup and decoding through the pure virtual hooks.
 */
#include "IGraphics/IGraphicsPathBase.h"

#include <algorithm>
#include <cctype>

#include "IGraphics/TrueTypeFont.h"

namespace iplug::igraphics
{
namespace
{
std::string UpperCase(const char* s)
{
  // A null name becomes the empty string, so the key is always a valid string.
  std::string out = s ? s : "";
  for (char& ch : out)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

class ExclusiveGuard
{
public:
  explicit ExclusiveGuard(SRWLOCK& lock) : lock(lock) { AcquireSRWLockExclusive(&lock); }
  ~ExclusiveGuard() { ReleaseSRWLockExclusive(&lock); }
  ExclusiveGuard(const ExclusiveGuard&) = delete;
  ExclusiveGuard& operator=(const ExclusiveGuard&) = delete;

private:
  SRWLOCK& lock;
};
} // namespace

FrameArea FrameAreaOf(const ImageStrip& strip, int frame)
{
  const LoadedImage& image = *strip.image;
  FrameArea area;
  // Example: a 64x320 vertical strip of 5 frames gives 64x64 frames; frame 7 clamps to 5, index 4,
  // so y is 256.
  area.width = strip.framesAreHorizontal ? image.pixelWidth / strip.frames : image.pixelWidth;
  area.height = strip.framesAreHorizontal ? image.pixelHeight : image.pixelHeight / strip.frames;
  const int index = std::clamp(frame, 1, strip.frames) - 1;
  area.x = strip.framesAreHorizontal ? index * area.width : 0;
  area.y = strip.framesAreHorizontal ? 0 : index * area.height;
  return area;
}

IGraphicsPathBase::IGraphicsPathBase(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphics(dlg, w, h, fps, scale)
{
}

IGraphicsPathBase::~IGraphicsPathBase() = default;

const LoadedImage* IGraphicsPathBase::LoadImageResource(const char* resourceName, int* pixelWidth,
                                                        int* pixelHeight)
{
  // The lock is held across lookup, resource read and decode, so two callers asking for the same
  // new name decode it once.
  const ExclusiveGuard guard(mImageStoreLock);
  const std::string key = UpperCase(resourceName);
  auto it = mImages.find(key);
  if (it == mImages.end())
  {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // A failed lookup or decode stores nothing and leaves both out parameters untouched, so a
    // later call tries again.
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

bool IGraphicsPathBase::RegisterFont(const char* fontId, const char* fileName)
{
  if (!fontId)
    return false;
  // A second registration under the same id succeeds without reading fileName; the first font
  // stays.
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
  OnFontRegistered(fontId, data, size);
  return true;
}

bool IGraphicsPathBase::HasFont(const char* fontId) const
{
  return fontId && mFonts.count(fontId) != 0;
}

const TrueTypeFont* IGraphicsPathBase::FontOf(const TextStyle& style) const
{
  // Only registered fonts: the system's font lookup is not ours to depend on.
  const auto it = mFonts.find(style.fontId);
  return it == mFonts.end() ? nullptr : it->second.get();
}

Rect IGraphicsPathBase::MeasureText(const TextStyle& style, const std::string& text)
{
  const TrueTypeFont* font = FontOf(style);
  if (!font)
    return Rect{};
  // Height is ascent plus descent, both positive, so the line gap is left out.
  return Rect{0.0f, 0.0f, font->Advance(text, style.size),
              font->Ascent(style.size) + font->Descent(style.size)};
}

bool IGraphicsPathBase::PlaceText(const TextStyle& style, const std::string& text,
                                  const Rect& bounds, TextPlacement* placement) const
{
  const TrueTypeFont* font = FontOf(style);
  if (text.empty() || !font)
    return false;
  TextPlacement& p = *placement;
  p.advance = font->Advance(text, style.size);
  p.ascent = font->Ascent(style.size);
  p.descent = font->Descent(style.size);
  p.x = bounds.left;
  // Example: bounds 0..100 and advance 40 put Center at x 30 and Far at x 60.
  if (style.align == EAlign::Center)
    p.x = bounds.MW() - p.advance * 0.5f;
  else if (style.align == EAlign::Far)
    p.x = bounds.right - p.advance;
  p.baseline = bounds.top + p.ascent;
  // Middle centres the ascent-to-descent band: bounds 0..20, ascent 12, descent 4 give baseline 10
  // + 4 = 14, so the band spans 2..18.
  if (style.valign == EVAlign::Middle)
    p.baseline = bounds.MH() + (p.ascent - p.descent) * 0.5f;
  else if (style.valign == EVAlign::Bottom)
    p.baseline = bounds.bottom - p.descent;
  return true;
}
} // namespace iplug::igraphics
