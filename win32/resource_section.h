#pragma once
#include <cstddef>

// A module's resource section. Windows reads it from the module's file; the stand-in has no
// resource compiler, so the module's own build links in its files and the lookup over them
// (resources/), and FindResource asks that lookup.
struct EmbeddedResource
{
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

// The module's resource of that name, ignoring ASCII case; null when there is none.
const EmbeddedResource* FindEmbeddedResource(const char* name);
