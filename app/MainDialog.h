// The main window: the stored settings, the About and Connect buttons, the status line.
#pragma once
#include "platform/Win32.h"

// The main window's title: names the window to the system and heads its caption bar.
extern const char MainTitle[];

// The greeting of the status line, which the Connect button counts through at start.
extern const char StatusText[];

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
