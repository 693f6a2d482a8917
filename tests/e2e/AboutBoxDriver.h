// Finding, opening and closing the program's About box, and reading its rolling credits.
#pragma once
#include "tests/e2e/Harness.h"

extern const char AboutBoxTitle[];   // "关于 CorvessaSSH连接器!" (GBK)

// The process's About box, shown or not, or NULL.
HWND FindAboutBox(DWORD processId);

// Waits until the process shows its About box whole: visible, its region covering it.
HWND WaitForAboutBox(const Program &program);

// Waits until the window is gone.
bool WaitUntilClosed(HWND window);

// Opens the About box by the main window's command 1009, as its button does, and waits for it.
HWND OpenAboutBoxByCommand(const Program &program);

// Closes it by its command 2001, as its OK button does, and waits until it is gone.
bool CloseAboutBoxByCommand(HWND about);

// The credits inside an About box: its frame (control 2005) and the windows in that frame.
struct CreditsView {
    HWND frame = NULL;
    SIZE frameClient = {};          // the frame's client area
    std::vector<HWND> children;     // of the frame
    RECT scrollerPlace = {};        // of the first child, in the frame's client coordinates
};

CreditsView ReadCredits(HWND about);

// The top of the credits scroller in its frame's client coordinates (a large number when none).
int ScrollerTop(HWND about);
