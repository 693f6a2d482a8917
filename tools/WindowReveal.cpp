// IsFullyRevealed, shared by the waiting tool, the benchmark and the end-to-end tests.
#include "tools/WindowReveal.h"

bool IsFullyRevealed(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int kind = GetWindowRgn(window, region);
    RECT box = {};
    GetRgnBox(region, &box);
    DeleteObject(region);
    if (kind == ERROR)   // no region: the whole window shows
        return true;
    return box.left <= 0 && box.top <= 0 && box.right >= place.right - place.left
           && box.bottom >= place.bottom - place.top;
}
