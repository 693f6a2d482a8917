// Whether a window that opens through a growing region has finished opening.
#pragma once
#include "platform/Win32.h"

// The window shows whole: it has no region, or its region covers the whole window.
bool IsFullyRevealed(HWND window);
