// Memory canvases for the painter tests and the shared handles the painters read.
#include "PaintTestSupport.h"

#include "app/SkinResources.h"
#include "resources/ResourceIds.h"

#include <stdio.h>

// GDI paints through the canvas's DC while the functions below read and write the same pixels
// through Bits, so a canvas must be opened before any of them uses it. After a failed open,
// CloseCanvas still releases whatever was made.
bool OpenCanvas(Canvas &canvas, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // negative: top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = NULL;
    canvas.Dc = CreateCompatibleDC(NULL);
    canvas.Bitmap = canvas.Dc ? CreateDIBSection(canvas.Dc, &info, DIB_RGB_COLORS, &bits, NULL, 0)
                              : NULL;
    canvas.Bits = (DWORD *)bits;
    canvas.Width = width;
    canvas.Height = height;
    canvas.OldBitmap = canvas.Bitmap ? SelectObject(canvas.Dc, canvas.Bitmap) : NULL;
    return canvas.Dc && canvas.Bitmap;
}

void CloseCanvas(Canvas &canvas)
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    if (canvas.OldBitmap)
        SelectObject(canvas.Dc, canvas.OldBitmap);
    if (canvas.Bitmap)
        DeleteObject(canvas.Bitmap);
    if (canvas.Dc)
        DeleteDC(canvas.Dc);
    // With the handles cleared, a second close does nothing.
    canvas = Canvas();
}

void FillCanvas(Canvas &canvas, COLORREF colour)
{
    // GDI may batch drawing calls; without the flush, pending ones could land on top of the fill.
    GdiFlush();
    // COLORREF holds red in its low byte, the DIB blue: RGB(1, 2, 3) is 0x00030201 but is stored
    // as 0x00010203.
    DWORD pixel = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    for (int i = 0; i < canvas.Width * canvas.Height; ++i)
        canvas.Bits[i] = pixel;
}

COLORREF PixelAt(const Canvas &canvas, int x, int y)
{
    GdiFlush();
    DWORD pixel = canvas.Bits[y * canvas.Width + x];
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

std::vector<DWORD> Snapshot(const Canvas &canvas)
{
    GdiFlush();
    return std::vector<DWORD>(canvas.Bits, canvas.Bits + canvas.Width * canvas.Height);
}

std::string ColourText(COLORREF colour)
{
    char text[32];
    snprintf(text, sizeof text, "(%d, %d, %d)", GetRValue(colour), GetGValue(colour),
             GetBValue(colour));
    return text;
}

void UseProgramSkinResources()
{
    // The brush marks the set-up as done, so repeated calls from different tests share one set of
    // handles.
    if (BackgroundBrush)
        return;
    ModuleInstance = GetModuleHandleA(NULL);
    BackgroundBrush = CreateSolidBrush(BackgroundColour);
    MainIcon = LoadIconA(ModuleInstance, IDI_MAIN);
}
