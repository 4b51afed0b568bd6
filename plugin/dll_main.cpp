#include "editor/module_handle.h"

HINSTANCE moduleInstanceHandle = nullptr;

// Whatever the notification, only the handle is recorded.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID)
{
  moduleInstanceHandle = instance;
  return TRUE;
}
