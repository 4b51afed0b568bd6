#include "host/module_loader.h"

#include <windows.h>

#include "host/host_error.h"
#include "host/windows_text.h"

namespace jaskhost::module_loader
{

namespace
{

// The name as the loader must see it to open that one file: its full path, which no search goes
// through (a relative one is tried in every folder of the search, the program's first), and a
// final dot where the name has none, without which LoadLibrary reads ".dll" into it. Windows
// drops the dot again as it opens the file.
std::wstring ExactFile(const std::string& path)
{
  std::size_t name = 0;
  std::wstring full = FullPath(Utf16(path), &name);
  if (full.empty())
    throw HostError("cannot load " + path + ": " + SystemErrorText(GetLastError()));
  if (full.find(L'.', name) == std::wstring::npos)
    full += L'.';
  return full;
}

// The loader's failures in the host's words; its own sentences leave out the file ("%1").
std::string LoadFailure(DWORD error)
{
  switch (error)
  {
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: return "it is not a DLL for 64-bit Windows";
    case ERROR_MOD_NOT_FOUND: return "a DLL it needs is missing";
    case ERROR_PROC_NOT_FOUND: return "a function it needs is missing from this Windows";
    case ERROR_DLL_INIT_FAILED: return "its DllMain failed";
    default: return SystemErrorText(error);
  }
}

} // namespace

void* Load(const std::string& path)
{
  const std::wstring file = ExactFile(path);
  // No dialog box for a file that is not a DLL: the host reports it.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const HMODULE library = LoadLibraryW(file.c_str());
  const DWORD error = GetLastError();
  SetErrorMode(previous);
  if (library == nullptr)
    throw HostError("cannot load " + path + ": " + LoadFailure(error));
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
