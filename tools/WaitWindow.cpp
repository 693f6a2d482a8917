// Waits until a top-level window of the given title is visible and fully revealed (its region,
// if it has one, covers the whole window) and its program has painted it and waits for input,
// then prints its screen rectangle as "x y w h".
// Usage: WaitWindow.exe TITLE [TIMEOUT_MS]. Exit code 0 when found, 1 on time-out.
#include "tools/WindowReveal.h"

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: WaitWindow TITLE [TIMEOUT_MS]\n");
        return 2;
    }
    DWORD timeout = argc > 2 ? strtoul(argv[2], NULL, 10) : 30000;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeout) {
        HWND window = FindWindowA(NULL, argv[1]);
        if (window && IsWindowVisible(window) && IsFullyRevealed(window)) {
            // The controls paint once the opening has returned to the message loop.
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
            if (process) {
                WaitForInputIdle(process, timeout);
                CloseHandle(process);
            }
            RECT place;
            GetWindowRect(window, &place);
            printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left,
                   place.bottom - place.top);
            return 0;
        }
        Sleep(10);
    }
    fprintf(stderr, "WaitWindow: no window \"%s\" within %lu ms\n", argv[1], timeout);
    return 1;
}
