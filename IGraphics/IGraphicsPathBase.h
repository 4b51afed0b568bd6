#pragma once

// What the two drawing back ends (Cairo, GDI+) share: the registered fonts, read with
// stb_truetype, which measures text alike for both, the store of decoded pictures, and where
// a text and a strip's frame go. A back end adds the drawing itself.
#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "IGraphics/IGraphics.h"

namespace iplug::igraphics
{
class TrueTypeFont;

// A decoded picture in the store; each back end derives its own, holding its library's image.
struct LoadedImage
{
  virtual ~LoadedImage() = default;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// The part of a strip's picture that one frame takes, in picture pixels.
struct FrameArea
{
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Frames count from 1; a frame outside 1..frames is the nearest one.
FrameArea FrameAreaOf(const ImageStrip& strip, int frame);

// A text laid out in its bounds, in units: the pen starts at (x, baseline).
struct TextPlacement
{
  float x = 0.0f;
  float baseline = 0.0f;
  float advance = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
};

class IGraphicsPathBase : public IGraphics
{
public:
  IGraphicsPathBase(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsPathBase() override;

  bool RegisterFont(const char* fontId, const char* fileName) override;
  bool HasFont(const char* fontId) const;
  Rect MeasureText(const TextStyle& style, const std::string& text) override;

protected:
  // The bytes of a resource of the module, by name without regard to case.
  virtual bool FindResourceBytes(const char* name, const unsigned char** data,
                                 std::size_t* size) = 0;
  // The back end's picture of a PNG (or what else stb_image reads), or null.
  virtual std::unique_ptr<LoadedImage> DecodeImage(const unsigned char* data, std::size_t size) = 0;
  // A font was registered under fontId from these bytes, which stay as long as the module.
  virtual void OnFontRegistered(const char* /*fontId*/, const unsigned char* /*data*/,
                                std::size_t /*size*/)
  {
  }
  const LoadedImage* LoadImageResource(const char* resourceName, int* pixelWidth,
                                       int* pixelHeight) override;

  // False when there is nothing to draw: no text, or a font that was never registered.
  bool PlaceText(const TextStyle& style, const std::string& text, const Rect& bounds,
                 TextPlacement* placement) const;
  // Null when the style's font was never registered; nothing is then measured or drawn.
  const TrueTypeFont* FontOf(const TextStyle& style) const;

private:
  // The platform's slim lock: it needs no tearing down, so nothing of it outlives the module.
  SRWLOCK mImageStoreLock = SRWLOCK_INIT;
  std::map<std::string, std::unique_ptr<LoadedImage>> mImages; // by name in upper case
  std::map<std::string, std::unique_ptr<TrueTypeFont>> mFonts;
};
} // namespace iplug::igraphics
