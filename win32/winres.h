#pragma once

// Resources of a module. A module's resources are the ones linked into it: the embedded
// pictures and the font, found by name without regard to case.
#include "win32/winuser.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

inline const LPCSTR RT_RCDATA = MAKEINTRESOURCE(10);

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
