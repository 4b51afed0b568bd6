#pragma once

#include "win32/windows.h"

// The library's module instance handle. The plug-in's DllMain defines and records it; the
// editor finds its window class, pictures and font through it.
extern HINSTANCE moduleInstanceHandle;
