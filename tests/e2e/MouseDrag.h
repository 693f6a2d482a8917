// Real mouse presses that are held, moves in steps and releases, and the system's move loop
// they may start in the program.
#pragma once
#include "tests/e2e/Harness.h"

// Moves the mouse there (screen coordinates) and presses the left button, which stays down.
bool PressMouseAt(POINT point);

// Releases the left button where the mouse is.
bool ReleaseMouse();

// Moves the mouse from one point to another in steps, waiting at each until the cursor is there.
bool MoveMouseInSteps(POINT from, POINT to, int steps = 10);

// Waits until the window's top-left corner lies `by` from where `before` had it: the system's
// move loop has caught up with every move sent so far. Answers whether it got there in time.
bool WaitUntilMovedBy(HWND window, const RECT &before, POINT by);

// The window the program's thread is moving or sizing in the system's loop, or NULL.
HWND MovingWindow(const Program &program);

// The screen point of a point of the window's client area.
POINT ScreenPoint(HWND window, int x, int y);
