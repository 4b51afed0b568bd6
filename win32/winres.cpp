/*
 * Treats a resource handle as a pointer to the module's EmbeddedResource entry, so LoadResource
 * and SizeofResource read its data and size directly. The type argument is ignored.
 */
#include "win32/resource_section.h"
#include "win32/winres.h"

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR)
{
  // Names at or below 0xFFFF are integer ids, which the lookup by name cannot answer.
  if (!module || !name || reinterpret_cast<UINT_PTR>(name) <= 0xFFFF)
    return nullptr;
  return reinterpret_cast<HRSRC>(const_cast<EmbeddedResource*>(FindEmbeddedResource(name)));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
  if (!module || !resource)
    return nullptr;
  return const_cast<unsigned char*>(reinterpret_cast<const EmbeddedResource*>(resource)->data);
}

const void* LockResource(HGLOBAL data)
{
  return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
  if (!module || !resource)
    return 0;
  return static_cast<DWORD>(reinterpret_cast<const EmbeddedResource*>(resource)->size);
}
