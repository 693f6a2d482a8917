// What the display shows: copies of the screen, and the program's caption bar compared with it
// pixel by pixel. The test display is 24-bit, so painted colours come back exactly.
#pragma once
#include "platform/Win32.h"

#include <string>
#include <vector>

// Where the mouse waits while the screen is read: a corner clear of the program's centred windows.
const POINT MouseParking = {4, 4};

// A copy of a rectangle of the screen, as the display shows it.
struct ScreenImage {
    RECT area = {};                  // in screen coordinates
    std::vector<COLORREF> pixels;    // row by row
};

bool CaptureScreen(const RECT &area, ScreenImage &image);

// The colour at a screen point inside the image's area.
COLORREF PixelAt(const ScreenImage &image, POINT screenPoint);

// The colour the caption bar paints at (x, y) of its strip, width pixels wide and 20 tall:
// the frame on the outer ring, inside it the mirrored gradient of the column.
COLORREF CaptionPixelColour(int x, int y, int width);

// Compares the window's caption strip on screen with the caption bar at every pixel no glyph
// of the title, no icon and no child control can cover. Describes the first differences, or
// answers "" when all match.
std::string CaptionMismatches(HWND window, const char *title);

// Waits until the window's caption shows on screen (windows reach the display a little after
// they paint); answers the differences that remained, "" when it showed.
std::string WaitForCaptionOnScreen(HWND window, const char *title);

// The colour on screen at a point of the window's client area.
COLORREF ClientPixel(HWND window, POINT client);

// A colour as "RRGGBB", for messages.
std::string ColourName(COLORREF colour);
