// A DLL linked as the plug-in's module is, with the plug-in's own DllMain, whose static objects
// tell the test program what they saw of the module handle that DllMain records.
#include <windows.h>

#include "editor/module_handle.h"

namespace
{

using Record = void (*)(const char*);

// The test program exports its recorder; the loader lock allows finding it.
void Tell(const char* event)
{
  if (auto record = reinterpret_cast<Record>(reinterpret_cast<void (*)()>(
          GetProcAddress(GetModuleHandleW(nullptr), "RecordLoadEvent"))))
    record(event);
}

struct Watcher
{
  Watcher() { Tell(moduleInstanceHandle ? "built with a handle" : "built without a handle"); }
  ~Watcher()
  {
    Tell(moduleInstanceHandle ? "destroyed with a handle" : "destroyed without a handle");
  }
};

Watcher watcher;

} // namespace

extern "C" __declspec(dllexport) HINSTANCE RecordedHandle()
{
  return moduleInstanceHandle;
}

// So that the detach's DllMain shows: the handle is there again only if it ran.
extern "C" __declspec(dllexport) void ForgetHandle()
{
  moduleInstanceHandle = nullptr;
}
