#include "host/module_loader.h"

#include <windows.h>

#include "host/host_error.h"
#include "host/windows_text.h"

namespace jaskhost::module_loader
{

void* Load(const std::string& path)
{
  // A name without a folder would send the loader searching the system's folders; a module is
  // always the file the user named.
  const std::string file = path.find_first_of("/\\:") == std::string::npos ? ".\\" + path : path;
  // No dialog box for a file that is not a DLL: the host reports it.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const HMODULE library = LoadLibraryW(Utf16(file).c_str());
  const DWORD error = GetLastError();
  SetErrorMode(previous);
  if (library == nullptr)
    throw HostError("cannot load " + path + ": " + SystemErrorText(error));
  return library;
}

void* Find(void* library, const char* name)
{
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void Unload(void* library)
{
  FreeLibrary(static_cast<HMODULE>(library));
}

} // namespace jaskhost::module_loader
