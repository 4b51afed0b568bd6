#pragma once

// The part of the Windows API that the plug-in and its framework use, on top of POSIX. As with
// the real header, everything comes along: the base, the user-interface part (windows,
// messages, timers, cursors, DPI; a library of its own, jask_win32_user), GDI and a module's
// resources.
#include "win32/winbase.h"
#include "win32/winuser.h"
#include "win32/wingdi.h"
#include "win32/winres.h"
