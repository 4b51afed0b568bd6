#include "resources/artwork/font_face.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

FontFace::FontFace(const char* path)
{
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return;
  library_ = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path, 0, &face) != 0)
    return;
  ftFace_ = face;
  face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS)
  {
    cairo_font_face_destroy(face_);
    face_ = nullptr;
  }
}

FontFace::~FontFace()
{
  // Cairo may still hold the face in its font cache after our last reference,
  // so it is told to let go before FreeType frees the face under it.
  if (face_ != nullptr)
    cairo_font_face_destroy(face_);
  cairo_debug_reset_static_data();
  if (ftFace_ != nullptr)
    FT_Done_Face(static_cast<FT_Face>(ftFace_));
  if (library_ != nullptr)
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}
