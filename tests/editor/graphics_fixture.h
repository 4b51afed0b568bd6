#pragma once

// A graphics context whose module resources are pictures made by the test, and functions to
// make such pictures and to read back what was drawn.
#include <cairo.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "IGraphics/IGraphicsCairo.h"

namespace editor_test
{
inline std::string Upper(std::string s)
{
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Encodes a w × h picture painted by paint as PNG bytes.
inline std::vector<unsigned char> MakePng(int w, int h, const std::function<void(cairo_t*)>& paint)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  std::vector<unsigned char> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length)
      {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

// A strip of frames stacked top to bottom, frame f (from 1) filled with grey level f.
inline std::vector<unsigned char> MakeNumberedStrip(int w, int frameH, int frames)
{
  return MakePng(w, frameH * frames,
                 [&](cairo_t* cr)
                 {
                   for (int f = 1; f <= frames; ++f)
                   {
                     cairo_set_source_rgb(cr, f / 255.0, f / 255.0, f / 255.0);
                     cairo_rectangle(cr, 0, (f - 1) * frameH, w, frameH);
                     cairo_fill(cr);
                   }
                 });
}

inline std::vector<unsigned char> MakeFilled(int w, int h, double r, double g, double b)
{
  return MakePng(w, h,
                 [&](cairo_t* cr)
                 {
                   cairo_set_source_rgb(cr, r, g, b);
                   cairo_paint(cr);
                 });
}

template <class Base> class ResourceGraphics : public Base
{
public:
  using Base::Base;

  void* OpenEditorWindow(void*) override { return nullptr; }
  void CloseWindow() override {}

  void AddResource(const std::string& name, std::vector<unsigned char> bytes)
  {
    resources[Upper(name)] = std::move(bytes);
  }
  void HideMouseCursor(bool hide, bool lock) override
  {
    cursorHidden = hide;
    cursorLocked = lock;
  }
  void SetMouseCursor(iplug::igraphics::ECursor cursor) override { this->cursor = cursor; }

  std::map<std::string, std::vector<unsigned char>> resources;
  std::vector<std::string> lookups;
  bool cursorHidden = false;
  bool cursorLocked = false;
  iplug::igraphics::ECursor cursor = iplug::igraphics::ECursor::Arrow;

protected:
  bool FindResourceBytes(const char* name, const unsigned char** data, std::size_t* size) override
  {
    lookups.push_back(name);
    auto it = resources.find(Upper(name));
    if (it == resources.end())
      return false;
    *data = it->second.data();
    *size = it->second.size();
    return true;
  }
};

using TestGraphics = ResourceGraphics<iplug::igraphics::IGraphicsCairo>;

// The pixel at device position (x, y) of the last rendered frame, as 0xAARRGGBB.
inline std::uint32_t PixelAt(const iplug::igraphics::IGraphicsCairo& g, int x, int y)
{
  return g
      .FramePixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.PixelWidth()) + x];
}

inline int GreyAt(const iplug::igraphics::IGraphicsCairo& g, int x, int y)
{
  return PixelAt(g, x, y) & 0xFF;
}
} // namespace editor_test
