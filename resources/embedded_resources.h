#pragma once
#include <cstddef>

// A file built into the module: pictures and the font the editor loads.
struct EmbeddedResource
{
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

// Looks a resource up by name, ignoring ASCII case; null when there is none.
const EmbeddedResource* FindEmbeddedResource(const char* name);
