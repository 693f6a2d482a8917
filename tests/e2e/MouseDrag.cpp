// Held mouse presses and stepwise moves by SendInput.
#include "tests/e2e/MouseDrag.h"

#include <stdio.h>

// Whether the newest move to the point in the system's cursor history is not the harness's own
// but one that a program's X driver made from the X pointer's move there.
static bool ProgramHasTakenMoveTo(POINT point)
{
    MOUSEMOVEPOINT at = {};
    at.x = point.x;
    at.y = point.y;
    MOUSEMOVEPOINT newest = {};
    return GetMouseMovePointsEx(sizeof at, &at, &newest, 1, GMMP_USE_DISPLAY_POINTS) == 1
           && newest.dwExtraInfo != HarnessInputMark;
}

bool PressMouseAt(POINT point)
{
    // The program under the point takes its X events only when its thread waits, and it may
    // still hold some from before the move there: the crossings of a window that opened under
    // the pointer's earlier place. Its driver makes the place each carries the cursor's, and
    // a move loop that the press starts takes the cursor's place for the press point. X hands
    // a program its events in order, so once the program has taken the X pointer's move to the
    // point it has taken all those before; only then does the press go. The move to one pixel
    // beside first makes sure that the X pointer does move to the point.
    POINT beside = {point.x - 1, point.y};
    if (!MoveMouseTo(beside) || !MoveMouseTo(point))
        return false;
    if (!WaitUntil([&] { return ProgramHasTakenMoveTo(point); })) {
        fprintf(stderr, "no program took the mouse's move to (%ld, %ld)\n", point.x, point.y);
        return false;
    }
    return SendMouseAt(point, MOUSEEVENTF_LEFTDOWN);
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
    auto moved = [&] {
        RECT now;
        GetWindowRect(window, &now);
        POINT offset = {now.left - before.left, now.top - before.top};
        return offset;
    };
    for (int step = 1; step <= steps; ++step) {
        POINT point = StepPoint(from, to, step, steps);
        POINT wanted = {point.x - from.x, point.y - from.y};
        if (!SendMouseAt(point, 0)) {
            fprintf(stderr, "step %d: the move to (%ld, %ld) was not sent\n", step, point.x, point.y);
            return false;
        }
        if (!WaitUntil([&] { POINT now = moved(); return now.x == wanted.x && now.y == wanted.y; })) {
            POINT now = moved();
            fprintf(stderr, "step %d: the window did not follow the mouse to (%ld, %ld): it moved "
                    "by (%ld, %ld), not (%ld, %ld)\n", step, point.x, point.y, now.x, now.y,
                    wanted.x, wanted.y);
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
