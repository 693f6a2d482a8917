// Real mouse presses that are held, moves in steps and releases, and the system's move loop
// they may start in the program.
#pragma once
#include "tests/e2e/Harness.h"

// Moves the mouse there (screen coordinates) and presses the left button there, which stays down.
bool PressMouseAt(POINT point);

// Moves the mouse in steps from one point to another, the last one included, without waiting
// for the cursor at each: while a window is moved, Wine also feeds in the pointer positions of
// its X display, which lag behind, so the cursor may stand at an earlier step for a while.
bool MoveMouseInSteps(POINT from, POINT to, int steps = 10);

// Releases the left button there, moving the mouse there in the same input: whatever earlier
// positions came in between, the press ends with the mouse at that point.
bool ReleaseMouseAt(POINT point);

// The window the program's thread is moving or sizing in the system's loop, or NULL.
HWND MovingWindow(const Program &program);

// The screen point of a point of the window's client area.
POINT ScreenPoint(HWND window, int x, int y);
