// The About box from outside: found by its title, driven by its commands.
#include "tests/e2e/AboutBoxDriver.h"

#include "resources/ResourceIds.h"

const char AboutBoxTitle[] = "关于 CorvessaSSH连接器!";

HWND FindAboutBox(DWORD processId)
{
    std::vector<HWND> found = FindTopLevelWindows(processId, "#32770", AboutBoxTitle, false);
    return found.empty() ? NULL : found[0];
}

// The opening ends by bringing the box to the top. Until then, under Wine, the main window can
// lie above it (activated by the click that opened the box), and input meant for the box
// would land on the main window.
static bool IsOpened(HWND about)
{
    if (!about || !IsWindowVisible(about) || !IsFullyRevealed(about))
        return false;
    HWND atCentre = WindowFromPoint(CentreOf(about));
    return atCentre && GetAncestor(atCentre, GA_ROOT) == about;
}

HWND WaitForAboutBox(const Program &program)
{
    HWND about = NULL;
    WaitUntil([&] { return IsOpened(about = FindAboutBox(program.processId)); });
    return IsOpened(about) ? about : NULL;
}

bool WaitUntilClosed(HWND window)
{
    return WaitUntil([&] { return !IsWindow(window); });
}

HWND OpenAboutBoxByCommand(const Program &program)
{
    if (!PostMessageA(program.window, WM_COMMAND, IDC_MAIN_ABOUT, 0))
        return NULL;
    return WaitForAboutBox(program);
}

bool CloseAboutBoxByCommand(HWND about)
{
    return PostMessageA(about, WM_COMMAND, IDC_ABOUT_OK, 0) && WaitUntilClosed(about);
}

CreditsView ReadCredits(HWND about)
{
    CreditsView view;
    view.frame = GetDlgItem(about, IDC_ABOUT_CREDITS);
    if (!view.frame)
        return view;
    RECT client;
    GetClientRect(view.frame, &client);
    view.frameClient.cx = client.right;
    view.frameClient.cy = client.bottom;
    for (HWND child = GetWindow(view.frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        view.children.push_back(child);
    if (!view.children.empty()) {
        GetWindowRect(view.children[0], &view.scrollerPlace);
        MapWindowPoints(NULL, view.frame, (POINT *)&view.scrollerPlace, 2);
    }
    return view;
}

int ScrollerTop(HWND about)
{
    CreditsView view = ReadCredits(about);
    return view.children.empty() ? 0x7FFFFFFF : view.scrollerPlace.top;
}
