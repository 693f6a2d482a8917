// Storage of the shared handles, which WinMain fills and the window procedures only read, and
// the step that gives a window the program icon.
#include "app/SkinResources.h"

HINSTANCE ModuleInstance;
HBRUSH BackgroundBrush;
HICON MainIcon;

void SetProgramIcon(HWND window)
{
    // Neither window has a system caption, so nothing it paints changes: the task bar and
    // Alt+Tab show these. A window never destroys the icons it is given.
    SendMessageA(window, WM_SETICON, ICON_BIG, (LPARAM)MainIcon);
    SendMessageA(window, WM_SETICON, ICON_SMALL, (LPARAM)MainIcon);
}
