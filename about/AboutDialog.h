// The About box: icon, bold version line, author line and the rolling credits.
#pragma once
#include "platform/Win32.h"

const UINT_PTR ScrollTimer = 168;
const UINT ScrollPeriod = 80;   // milliseconds

extern const char AboutTitle[];

// Runs the About box modally, owned by the main window; returns when it has closed.
void OpenAboutBox(HWND owner);

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
