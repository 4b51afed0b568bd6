#include "host/module_loader.h"

#include <dlfcn.h>

#include "host/host_error.h"

namespace jaskhost::module_loader
{

void* Load(const std::string& path)
{
  // A name without a slash would send the loader searching the library path; a module is
  // always the file the user named.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
  {
    const char* text = dlerror();
    std::string reason = text != nullptr ? text : "the loader gave no reason";
    // The loader's text starts with the file's name again.
    if (reason.rfind(file + ": ", 0) == 0)
      reason.erase(0, file.size() + 2);
    if (reason == "invalid ELF header" || reason == "file too short" ||
        reason.rfind("wrong ELF class", 0) == 0)
      reason = "it is not a shared library for this system (" + reason + ")";
    throw HostError("cannot load " + path + ": " + reason);
  }
  return library;
}

void* Find(void* library, const char* name)
{
  return dlsym(library, name);
}

void Unload(void* library)
{
  dlclose(library);
}

} // namespace jaskhost::module_loader
