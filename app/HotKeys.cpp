// Register, dispatch and release the hot keys F2, F3 and Ctrl+F4.
#include "app/HotKeys.h"

namespace {
struct HotKey {
    int id;
    UINT modifiers;
    UINT key;
    const char *failureText;
};
}

static const HotKey HotKeys[] = {
    {HotKeyF2, 0, VK_F2, "注册热键F2失败!"},
    {HotKeyF3, 0, VK_F3, "注册热键F3失败!"},
    {HotKeyCtrlF4, MOD_CONTROL, VK_F4, "注册热键CTRL+F4失败!"},
};

static const char PromptCaption[] = "提示";
static const char F2Text[] = "您是不是按了确认键!";
static const char F3Text[] = "您是不是按了222键盘!";

void RegisterHotKeys(HWND mainWindow)
{
    bool anyFailed = false;
    for (const HotKey &hotKey : HotKeys) {
        if (!RegisterHotKey(mainWindow, hotKey.id, hotKey.modifiers, hotKey.key)) {
            MessageBoxA(mainWindow, hotKey.failureText, "Error", MB_ICONERROR);
            anyFailed = true;
        }
    }
    // The quit is posted once, after every box has been shown: a pending WM_QUIT would make
    // the platform close any later box at once. It ends the dialog once initialisation returns.
    if (anyFailed)
        PostQuitMessage(0);
}

void OnHotKey(HWND mainWindow, LPARAM lParam)
{
    // The boxes have no owner and run their own loops: further presses open further boxes.
    switch (HIWORD(lParam)) {
    case VK_F2: MessageBoxA(NULL, F2Text, PromptCaption, MB_ICONINFORMATION); break;
    case VK_F3: MessageBoxA(NULL, F3Text, PromptCaption, MB_ICONINFORMATION); break;
    case VK_F4: ShowWindow(mainWindow, IsWindowVisible(mainWindow) ? SW_HIDE : SW_SHOW); break;
    }
}

void ReleaseHotKeys(HWND mainWindow)
{
    // Results deliberately not tested: a key that was never registered is simply not released.
    for (const HotKey &hotKey : HotKeys)
        UnregisterHotKey(mainWindow, hotKey.id);
}
