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
    const char* reason = dlerror();
    throw HostError("cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason"));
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
