#pragma once

// The base Windows types. The user interface, GDI and resources are in winuser.h, wingdi.h
// and winres.h, which include this header.
#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using LPVOID = void*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HWND__;
using HWND = HWND__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
