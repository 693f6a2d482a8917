// The handles every window of the program shares, made once at start by WinMain.
#pragma once
#include "platform/Win32.h"

// Light azure (red 240, green 255, blue 255): dialog background and button faces.
const COLORREF BackgroundColour = 0x00FFFFF0;

extern HINSTANCE ModuleInstance;   // the program's own module; not owned
extern HBRUSH BackgroundBrush;     // deleted by WinMain once the main window has ended
extern HICON MainIcon;             // shared icon; may be null, and is never destroyed

// Gives the window MainIcon as its big and small icon, the ones the task bar and Alt+Tab show.
void SetProgramIcon(HWND window);
