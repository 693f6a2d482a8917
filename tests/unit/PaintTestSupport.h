// Painting onto memory for the painter tests: a 32-bit top-down DIB section selected into a
// memory DC, read back straight from its bits, and the shared handles the painters read.
#pragma once
#include "platform/Win32.h"

#include <string>
#include <vector>

struct Canvas {
    HDC Dc;
    HBITMAP Bitmap;
    HGDIOBJ OldBitmap;
    DWORD *Bits;   // rows top-down, each pixel 0x00RRGGBB
    int Width;
    int Height;
};

// False when GDI hands out no DC or bitmap.
bool OpenCanvas(Canvas &canvas, int width, int height);
void CloseCanvas(Canvas &canvas);

// Fills and reads the bits directly, so they work even when GDI has no objects left to give.
void FillCanvas(Canvas &canvas, COLORREF colour);
COLORREF PixelAt(const Canvas &canvas, int x, int y);
std::vector<DWORD> Snapshot(const Canvas &canvas);

// "(r, g, b)", for failure messages.
std::string ColourText(COLORREF colour);

// ModuleInstance, BackgroundBrush and MainIcon as WinMain makes them; the test program
// carries the program's resources, so MAINICON comes from it.
void UseProgramSkinResources();
