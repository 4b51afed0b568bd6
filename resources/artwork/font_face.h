#pragma once
#include <cairo.h>

// Roboto loaded by FreeType straight from its file, so the pictures come out
// the same whatever fontconfig would pick.
class FontFace
{
public:
  explicit FontFace(const char* path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool ok() const { return face_ != nullptr; }
  cairo_font_face_t* face() const { return face_; }

private:
  void* library_ = nullptr; // FT_Library
  void* ftFace_ = nullptr;  // FT_Face
  cairo_font_face_t* face_ = nullptr;
};
