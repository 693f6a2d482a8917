// The three system-wide hot keys of the main window: register, dispatch, release.
#pragma once
#include "platform/Win32.h"

const int HotKeyF2 = 200;
const int HotKeyF3 = 300;
const int HotKeyCtrlF4 = 400;

// Registers all three; reports each one another program holds, then ends the program.
void RegisterHotKeys(HWND mainWindow);

// WM_HOTKEY: acts on the virtual key in the high word of lParam only.
void OnHotKey(HWND mainWindow, LPARAM lParam);

void ReleaseHotKeys(HWND mainWindow);
