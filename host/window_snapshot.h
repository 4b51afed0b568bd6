#pragma once

// Writes what a window shows as a PNG file.
#include <string>

#include "win32/winuser.h"

bool WriteWindowPng(HWND window, const std::string& path);
