#include "win32/resource_section.h"

#include "resources/embedded_table.h"

namespace
{

// Only ASCII letters fold: the framework compares resource names the same way,
// whatever the locale.
char FoldCase(char c)
{
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNameIgnoringCase(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
  {
    if (FoldCase(*a) != FoldCase(*b))
      return false;
  }
  return *a == *b;
}

} // namespace

const EmbeddedResource* FindEmbeddedResource(const char* name)
{
  if (name == nullptr)
    return nullptr;
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i)
  {
    if (SameNameIgnoringCase(kEmbeddedResources[i].name, name))
      return &kEmbeddedResources[i];
  }
  return nullptr;
}
