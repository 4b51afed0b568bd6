#pragma once

#include <windows.h>

// The library's module instance handle. The plug-in's DllMain defines and records it; the
// editor finds its window class, pictures and font through it.
extern HINSTANCE moduleInstanceHandle;

// The library's DLL entry, which the C runtime calls by this name once the library's static
// objects are built and before they are destroyed.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
