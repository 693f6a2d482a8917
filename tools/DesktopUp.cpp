// Brings up the desktop of the Wine prefix it runs in and keeps it up. Wine starts the desktop's
// process the first time a program asks for the desktop window, and ends it about a second
// after the last program that uses the desktop has ended; a program that starts the next one
// hands it whatever it inherited. This one uses the desktop until it is ended itself.
// Usage: DesktopUp.exe READY_FILE. Once the desktop is up it writes the desktop's process id
// into READY_FILE and waits; exit code 1 when the desktop did not come up.
#include "platform/Win32.h"

#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: DesktopUp READY_FILE\n");
        return 2;
    }
    HWND desktop = GetDesktopWindow();
    DWORD processId = 0;
    if (desktop)
        GetWindowThreadProcessId(desktop, &processId);
    // Without its process the desktop window is only a placeholder: the start failed.
    if (!desktop || !IsWindow(desktop) || processId == 0 || processId == GetCurrentProcessId()) {
        fprintf(stderr, "DesktopUp: the desktop did not come up\n");
        return 1;
    }
    FILE *ready = fopen(argv[1], "w");
    if (!ready || fprintf(ready, "%lu\n", processId) < 0 || fclose(ready) != 0) {
        fprintf(stderr, "DesktopUp: cannot write %s\n", argv[1]);
        return 1;
    }
    Sleep(INFINITE);
    return 0;
}
