#pragma once

// The system's loader, as the host uses it for a plug-in module: map a library file, find its
// exported functions, unmap it. POSIX and Windows each supply these (module_loader_posix.cpp,
// module_loader_win32.cpp).
#include <string>

namespace jaskhost::module_loader
{

// The mapped library, always the file the path names; HostError "cannot load PATH: REASON"
// otherwise.
void* Load(const std::string& path);
// The address of an exported function, or null.
void* Find(void* library, const char* name);
void Unload(void* library);

} // namespace jaskhost::module_loader
