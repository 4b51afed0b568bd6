/*
 * Looks up a named embedded resource and decodes it with stb_image into RGBA for the picture
 * tests; also reads whole files for byte comparisons.
 */
#include "resources/decoded_picture.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>

#include "win32/resource_section.h"

DecodedPicture DecodeEmbeddedPicture(const std::string& name)
{
  DecodedPicture picture;
  const EmbeddedResource* resource = FindEmbeddedResource(name.c_str());
  if (resource == nullptr)
    return picture;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes rgba four bytes per pixel whatever the file holds, while channels
  // still reports the file's own count.
  stbi_uc* pixels =
      stbi_load_from_memory(resource->data, static_cast<int>(resource->size), &w, &h, &channels, 4);
  if (pixels == nullptr)
    return picture;
  picture.width = w;
  picture.height = h;
  picture.channelsInFile = channels;
  picture.rgba.assign(pixels, pixels + 4 * static_cast<std::size_t>(w) * h);
  stbi_image_free(pixels);
  return picture;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
