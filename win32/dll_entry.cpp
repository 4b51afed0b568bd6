#include <dlfcn.h>

#include <atomic>

#include "win32/windows.h"

// The loader here knows nothing of DllMain, so the library calls it from its own load and unload
// hooks, in the order the Windows runtime keeps: static objects first, then DLL_PROCESS_ATTACH;
// DLL_PROCESS_DETACH, then the static objects' destruction.
//
// Attach: static initialisers run in link order, so this object must be the last one linked (an
// INTERFACE target that lists jask_dll_entry after everything else, as jask_plugin_module does,
// arranges that); its constructor then runs after every other one.
// Detach: an unload (dlclose) runs the library's destructor functions before the runtime destroys
// its static objects, function-local ones included. At process exit the runtime destroys static
// objects first; the destructor of moduleEntry is the earliest point there, after function-local
// static objects made since the load and before all others. Whichever comes first detaches, once.

namespace
{

HINSTANCE ThisModule()
{
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ThisModule), &info) == 0)
    return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

std::atomic<bool> detached{false};

} // namespace

extern "C" __attribute__((destructor)) void Win32ProcessDetach()
{
  if (!detached.exchange(true))
    DllMain(ThisModule(), DLL_PROCESS_DETACH, nullptr);
}

namespace
{

struct ModuleEntry
{
  ModuleEntry() { DllMain(ThisModule(), DLL_PROCESS_ATTACH, nullptr); }
  ~ModuleEntry() { Win32ProcessDetach(); }
};

ModuleEntry moduleEntry;

} // namespace
