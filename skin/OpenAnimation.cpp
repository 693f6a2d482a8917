// AnimateOpen and the arithmetic of its squares.
#include "skin/OpenAnimation.h"

POINT AnimationCentre(int width, int height)
{
    POINT centre = {width / 2, height / 2};
    return centre;
}

int AnimationLastStep(int width, int height)
{
    // The region's right and bottom edges lie outside it, so the far half-sizes round up.
    POINT centre = AnimationCentre(width, height);
    int across = width - centre.x;
    int down = height - centre.y;
    return across > down ? across : down;
}

void AnimateOpen(HWND window)
{
    ShowWindow(window, SW_HIDE);
    RECT place;
    GetWindowRect(window, &place);
    int width = place.right - place.left;
    int height = place.bottom - place.top;
    POINT centre = AnimationCentre(width, height);
    int lastStep = AnimationLastStep(width, height);
    for (int k = 0; k <= lastStep; ++k) {
        HRGN square = CreateRectRgn(centre.x - k, centre.y - k, centre.x + k, centre.y + k);
        SetWindowRgn(window, square, TRUE);   // the region now belongs to the window
        ShowWindow(window, SW_SHOW);
    }
    // Same place and size, no flags: the window also comes to the top and is activated.
    SetWindowPos(window, HWND_TOP, place.left, place.top, width, height, 0);
    if (IsNtFamily())
        SetProcessWorkingSetSize(GetCurrentProcess(), (SIZE_T)-1, (SIZE_T)-1);
}
