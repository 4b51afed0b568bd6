#pragma once

// The little of GDI that the editor needs: a window's device context, copying a 32-bit
// top-down bitmap to it, and fonts held in memory.
#include "win32/winuser.h"

struct HDC__;
using HDC = HDC__*;
using HANDLE = void*;

struct BITMAPINFOHEADER
{
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; // negative for rows from top to bottom
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct BITMAPINFO
{
  BITMAPINFOHEADER bmiHeader;
  DWORD bmiColors[1];
};

struct PAINTSTRUCT
{
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Copies 32-bit pixels (blue, green, red, alpha bytes) into the window behind the context.
// Only biBitCount 32 and BI_RGB are understood; other formats copy nothing and give 0.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse);

HANDLE AddFontMemResourceEx(void* fontData, DWORD size, void* reserved, DWORD* fontsAdded);
BOOL RemoveFontMemResourceEx(HANDLE font);
