#pragma once

// Writes what a window shows as a PNG file.
#include <windows.h>

#include <string>

bool WriteWindowPng(HWND window, const std::string& path);
