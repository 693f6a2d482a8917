// Presses the Next button (IDOK) of a wizard COUNT times, each time waiting until the wizard shows
// another page, then waits until its program waits for input and prints the wizard's screen
// rectangle as "x y w h". The wizard is the visible top-level window whose title starts with TITLE
// (its pages may add words to the title).
// Usage: WizardNext.exe TITLE COUNT [TIMEOUT_MS]. Exit code 0 when done, 1 on time-out.
#include "platform/Win32.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct WizardSearch {
    const char *title;
    HWND found;
};

static BOOL CALLBACK MatchWizard(HWND window, LPARAM lParam)
{
    WizardSearch &search = *(WizardSearch *)lParam;
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && strncmp(title, search.title, strlen(search.title)) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The page the wizard shows: its dialog child.
static HWND CurrentPage(HWND wizard)
{
    return FindWindowExA(wizard, NULL, "#32770", NULL);
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: WizardNext TITLE COUNT [TIMEOUT_MS]\n");
        return 2;
    }
    int count = atoi(argv[2]);
    DWORD timeout = argc > 3 ? strtoul(argv[3], NULL, 10) : 30000;
    DWORD start = GetTickCount();
    WizardSearch search = {argv[1], NULL};
    HWND page = NULL;
    while (!search.found || !(page = CurrentPage(search.found))) {
        if (GetTickCount() - start >= timeout) {
            fprintf(stderr, "WizardNext: no wizard \"%s\" within %lu ms\n", argv[1], timeout);
            return 1;
        }
        Sleep(10);
        EnumWindows(MatchWizard, (LPARAM)&search);
    }
    for (int pressed = 0; pressed < count; ++pressed) {
        PostMessageA(search.found, WM_COMMAND, IDOK, 0);
        HWND next;
        while ((next = CurrentPage(search.found)) == page || !next) {
            if (GetTickCount() - start >= timeout) {
                fprintf(stderr, "WizardNext: the wizard stays on its page\n");
                return 1;
            }
            Sleep(10);
        }
        page = next;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(search.found, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (process) {
        WaitForInputIdle(process, timeout);
        CloseHandle(process);
    }
    RECT place;
    GetWindowRect(search.found, &place);
    printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left,
           place.bottom - place.top);
    return 0;
}
