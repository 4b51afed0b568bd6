#pragma once

#include "win32/windows.h"

// The library's module instance handle, recorded by DllMain; the editor finds its window class,
// pictures and font through it.
extern HINSTANCE moduleInstanceHandle;
