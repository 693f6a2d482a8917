// Held mouse presses and stepwise moves by SendInput.
#include "tests/e2e/MouseDrag.h"

bool PressMouseAt(POINT point)
{
    return MoveMouseTo(point) && SendMouseAt(point, MOUSEEVENTF_LEFTDOWN);
}

bool MoveMouseInSteps(POINT from, POINT to, int steps)
{
    for (int step = 1; step <= steps; ++step) {
        POINT point = {from.x + (to.x - from.x) * step / steps,
                       from.y + (to.y - from.y) * step / steps};
        if (!SendMouseAt(point, 0))
            return false;
    }
    return true;
}

bool ReleaseMouseAt(POINT point)
{
    return SendMouseAt(point, MOUSEEVENTF_LEFTUP);
}

HWND MovingWindow(const Program &program)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(program.threadId, &info) || !(info.flags & GUI_INMOVESIZE))
        return NULL;
    return info.hwndMoveSize;
}

POINT ScreenPoint(HWND window, int x, int y)
{
    POINT point = {x, y};
    ClientToScreen(window, &point);
    return point;
}
