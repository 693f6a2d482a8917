// Held mouse presses and stepwise moves by SendInput.
#include "tests/e2e/MouseDrag.h"

static bool SendButton(DWORD flag)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    return SendInput(1, &input, sizeof input) == 1;
}

bool PressMouseAt(POINT point)
{
    return MoveMouseTo(point) && SendButton(MOUSEEVENTF_LEFTDOWN);
}

bool ReleaseMouse()
{
    return SendButton(MOUSEEVENTF_LEFTUP);
}

bool MoveMouseInSteps(POINT from, POINT to, int steps)
{
    for (int step = 1; step <= steps; ++step) {
        POINT point = {from.x + (to.x - from.x) * step / steps,
                       from.y + (to.y - from.y) * step / steps};
        if (!MoveMouseTo(point))
            return false;
    }
    return true;
}

bool WaitUntilMovedBy(HWND window, const RECT &before, POINT by)
{
    return WaitUntil([&] {
        RECT now;
        GetWindowRect(window, &now);
        return now.left == before.left + by.x && now.top == before.top + by.y;
    });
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
