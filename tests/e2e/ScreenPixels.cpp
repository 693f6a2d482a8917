// Screen copies through the desktop's device context, and the caption bar's expected pixels.
#include "tests/e2e/ScreenPixels.h"

#include "skin/CaptionBar.h"
#include "tests/e2e/Harness.h"

#include <stdio.h>

// The caption bar's colours, written out here so that a wrong constant in the program shows.
static const COLORREF FrameColour = 0x009E6A54;
static const COLORREF GradientBase = 0x0000FFBF;
static const COLORREF GradientStep = 0x00808080;
static const int StripHeight = 20;
static const int TitleLeft = 20;     // the title starts right of the 16 x 16 icon at (2, 2)
static const int GlyphOverhang = 4;  // room for bold glyphs beyond their measured advance

bool CaptureScreen(const RECT &area, ScreenImage &image)
{
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = NULL;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    bool copied = false;
    if (bitmap) {
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != 0;
        GdiFlush();
        if (copied) {
            image.area = area;
            image.pixels.resize(width * height);
            const DWORD *row = (const DWORD *)bits;
            // A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
            for (int i = 0; i < width * height; ++i)
                image.pixels[i] = RGB((row[i] >> 16) & 0xFF, (row[i] >> 8) & 0xFF, row[i] & 0xFF);
        }
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return copied;
}

COLORREF PixelAt(const ScreenImage &image, POINT screenPoint)
{
    int width = image.area.right - image.area.left;
    return image.pixels[(screenPoint.y - image.area.top) * width + screenPoint.x - image.area.left];
}

COLORREF CaptionPixelColour(int x, int y, int width)
{
    if (x == 0 || x == width - 1 || y == 0 || y == StripHeight - 1)
        return FrameColour;
    // Pass i paints column i and its mirror, width - 1 - i; a column both reach keeps the
    // colour of the later pass.
    int half = width / 2;
    int pass = x <= half ? x : -1;
    if (width - 1 - x <= half && width - 1 - x > pass)
        pass = width - 1 - x;
    return CaptionColumnColour(pass, half, GradientBase, GradientStep);
}

// The right edge of the title as the caption bar draws it: bold 12-pixel "宋体" (or the font
// that stands in for it), from x = 20.
static int TitleRight(const char *title)
{
    HDC screen = GetDC(NULL);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    HGDIOBJ oldFont = SelectObject(screen, font);
    SIZE extent = {};
    GetTextExtentPoint32A(screen, title, lstrlenA(title), &extent);
    SelectObject(screen, oldFont);
    DeleteObject(font);
    ReleaseDC(NULL, screen);
    return TitleLeft + extent.cx + GlyphOverhang;
}

// The rectangles of the window's visible child windows, in its client coordinates.
static std::vector<RECT> ChildPlaces(HWND window)
{
    std::vector<RECT> places;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place;
        GetWindowRect(child, &place);
        MapWindowPoints(NULL, window, (POINT *)&place, 2);
        if (IsWindowVisible(child))
            places.push_back(place);
    }
    return places;
}

// Whether the caption bar alone paints this client pixel: it lies outside the icon and the
// title, and no child window covers it.
static bool IsCaptionOwned(int x, int y, int width, int titleRight,
                           const std::vector<RECT> &children)
{
    bool ring = x == 0 || x == width - 1 || y == 0 || y == StripHeight - 1;
    // Rows 1 and 18 and column 1 lie inside the frame but outside the icon (2..17) and the
    // title, which is drawn within rows 2 to 17.
    bool clear = ring || y == 1 || y == StripHeight - 2 || x == 1 || x >= titleRight;
    if (!clear)
        return false;
    POINT point = {x, y};
    for (const RECT &child : children)
        if (PtInRect(&child, point))
            return false;
    return true;
}

std::string CaptionMismatches(HWND window, const char *title)
{
    RECT client;
    if (!GetClientRect(window, &client))
        return "no window";
    int width = client.right;
    RECT strip = {0, 0, width, StripHeight};
    MapWindowPoints(window, NULL, (POINT *)&strip, 2);
    ScreenImage image;
    if (!CaptureScreen(strip, image))
        return "cannot copy the screen";

    int titleRight = TitleRight(title);
    std::vector<RECT> children = ChildPlaces(window);
    int checked = 0, wrong = 0;
    std::string differences;
    for (int y = 0; y < StripHeight; ++y)
        for (int x = 0; x < width; ++x) {
            if (!IsCaptionOwned(x, y, width, titleRight, children))
                continue;
            ++checked;
            POINT point = {strip.left + x, strip.top + y};
            COLORREF shown = PixelAt(image, point);
            COLORREF painted = CaptionPixelColour(x, y, width);
            if (shown != painted && ++wrong <= 5) {
                char line[96];
                snprintf(line, sizeof line, "(%d, %d) shows %s, the caption paints %s; ", x, y,
                         ColourName(shown).c_str(), ColourName(painted).c_str());
                differences += line;
            }
        }
    if (checked < 4 * width)   // the ring and rows 1 and 18 at the least, less the labels
        return "only " + std::to_string(checked) + " caption pixels to compare";
    if (wrong)
        differences += std::to_string(wrong) + " of " + std::to_string(checked) + " differ";
    return differences;
}

std::string WaitForCaptionOnScreen(HWND window, const char *title)
{
    std::string mismatches;
    WaitUntil([&] {
        mismatches = CaptionMismatches(window, title);
        return mismatches.empty();
    });
    return mismatches;
}

COLORREF ClientPixel(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    RECT area = {client.x, client.y, client.x + 1, client.y + 1};
    ScreenImage image;
    return CaptureScreen(area, image) ? image.pixels[0] : CLR_INVALID;
}

std::string ColourName(COLORREF colour)
{
    char name[16];
    snprintf(name, sizeof name, "%02X%02X%02X", GetRValue(colour), GetGValue(colour),
             GetBValue(colour));
    return name;
}
