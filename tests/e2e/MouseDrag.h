// Held mouse presses, stepwise moves and releases by SendInput, and the system's move loop they
// may start in the program.
//
// While a window is moved in the system's loop, Wine holds the X pointer grab for it, so the X
// pointer cannot follow a SendInput move (Wine warps it after each one) and stays where the
// press was. A GetCursorPos that finds the cursor unchanged for 100 ms takes the X pointer's
// place for the cursor's, which sends the cursor back there; and a move sent while the loop is
// taking the one before can merge into that one and be lost. So a drag never asks for the
// cursor: it waits at each step until the window has followed, then sends the next. And the
// press that starts it goes only once the program has caught up with its X events: one that
// came before, taken after the press, would put the cursor back to the pointer's earlier place.
#pragma once
#include "tests/e2e/Harness.h"

// Moves the mouse there (screen coordinates), waits until the program under it has taken that
// move from X, and presses the left button there, which stays down.
bool PressMouseAt(POINT point);

// Moves the mouse from one point to another in steps, waiting at each until the cursor is there:
// for a press that moves no window.
bool MoveMouseInSteps(POINT from, POINT to, int steps = 10);

// Moves the mouse from one point to another in steps while the window is being moved by it,
// waiting at each until the window has followed.
bool DragWindowInSteps(HWND window, POINT from, POINT to, int steps = 10);

// Releases the left button there, moving the mouse there in the same input.
bool ReleaseMouseAt(POINT point);

// The window the program's thread is moving or sizing in the system's loop, or NULL.
HWND MovingWindow(const Program &program);

// The screen point of a point of the window's client area.
POINT ScreenPoint(HWND window, int x, int y);
