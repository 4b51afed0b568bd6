/*
 * Records the order of load events inside a module: the building of statics, attach and detach,
 * and the first use of a function-local static. It also keeps the handle given at attach.
 */
#include "load_order_events.h"
#include "win32/windows.h"

extern "C" int ArchiveAnchor();

namespace
{

RecordedObject moduleStatic("module static");
// Calling the archive's function makes the linker include its object file, and with it that file's
// static RecordedObject.
const int pulledIn = ArchiveAnchor();
HINSTANCE attachedWith = nullptr;

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
  {
    attachedWith = instance;
    RecordLoadEvent("attach");
  }
  else if (reason == DLL_PROCESS_DETACH)
  {
    RecordLoadEvent("detach");
  }
  return TRUE;
}

extern "C" HINSTANCE HandleGivenAtAttach()
{
  return attachedWith;
}

// Built on first use, after the load, like the factory's lock.
extern "C" void TouchFunctionLocal()
{
  static RecordedObject local("function-local static");
  (void)pulledIn;
}
