// Held mouse presses and stepwise moves by SendInput.
#include "tests/e2e/MouseDrag.h"

#include <stdio.h>

bool PressMouseAt(POINT point)
{
    return MoveMouseTo(point) && SendMouseAt(point, MOUSEEVENTF_LEFTDOWN);
}

static POINT StepPoint(POINT from, POINT to, int step, int steps)
{
    POINT point = {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
    return point;
}

bool MoveMouseInSteps(POINT from, POINT to, int steps)
{
    for (int step = 1; step <= steps; ++step) {
        if (!MoveMouseTo(StepPoint(from, to, step, steps)))
            return false;
    }
    return true;
}

bool DragWindowInSteps(HWND window, POINT from, POINT to, int steps)
{
    RECT before;
    GetWindowRect(window, &before);
    for (int step = 1; step <= steps; ++step) {
        POINT point = StepPoint(from, to, step, steps);
        bool followed = SendMouseAt(point, 0) && WaitUntil([&] {
            RECT now;
            GetWindowRect(window, &now);
            return now.left - before.left == point.x - from.x
                   && now.top - before.top == point.y - from.y;
        });
        if (!followed) {
            fprintf(stderr, "the window did not follow the mouse to (%ld, %ld)\n", point.x, point.y);
            return false;
        }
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
