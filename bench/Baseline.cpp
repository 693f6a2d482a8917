// The benchmark's baseline: the main window's own template shown by DialogBoxParamA with a trivial
// dialog procedure, the same title and the same opening square, and nothing else (no skin, no
// settings, no hot keys). What the platform itself costs to show that window with that effect.
// Usage: Baseline.exe [--plain]; --plain shows the window without the opening square.
#include "platform/Win32.h"
#include "resources/ResourceIds.h"
#include "skin/OpenAnimation.h"

#include <string.h>

static const char BaselineTitle[] = "CorvessaSSH连接器!";
static bool Plain;

static INT_PTR CALLBACK BaselineDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextA(window, BaselineTitle);
        // Plain: the dialog manager shows the window itself once its loop runs.
        if (!Plain)
            AnimateOpen(window);
        return 1;
    case WM_COMMAND:
        // Whole wParam, as the program compares it: only a click on " 关 " ends the window.
        if (wParam == IDC_MAIN_CLOSE)
            EndDialog(window, 0);
        return 0;
    }
    return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    // AnimateOpen trims the working set on NT-family systems: the same fact the program reads.
    ReadPlatformFacts();
    Plain = strstr(commandLine, "--plain") != NULL;
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), NULL, BaselineDialogProc, 0);
    ExitProcess(0);
}
