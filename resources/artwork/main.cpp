// Draws the editor's pictures into a folder at build time.
//
//   jask_artwork OUTPUT_FOLDER ROBOTO_TTF
#include <cstdio>
#include <string>

#include "resources/artwork/font_face.h"
#include "resources/artwork/pictures.h"

int main(int argc, char** argv)
{
  // Exactly two arguments are accepted, the output folder and the font file. Anything else prints
  // the usage line and exits with 2, which keeps it apart from the 1 used when loading or writing
  // fails.
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER ROBOTO_TTF\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = false;
  {
    // The font sits in its own block, so it is destroyed before the final check and exit.
    FontFace font(argv[2]);
    if (!font.ok())
    {
      std::fprintf(stderr, "cannot load font %s\n", argv[2]);
      return 1;
    }
    // The && chain stops at the first picture that fails, so no later picture is written after a
    // failure.
    ok = WriteBackground(font, (folder + "/bg-2x.png").c_str()) &&
         WriteKnobStrip((folder + "/knob-2x.png").c_str()) &&
         WriteLampStrip((folder + "/bypass-2x.png").c_str());
  }
  if (!ok)
  {
    std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
