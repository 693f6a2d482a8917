// MainDialogProc, its initialisation and its commands.
#include "app/MainDialog.h"

#include "about/AboutDialog.h"
#include "app/HotKeys.h"
#include "app/SkinResources.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsReader.h"
#include "skin/CaptionBar.h"
#include "skin/ControlSkin.h"
#include "skin/OpenAnimation.h"

const char MainTitle[] = "CorvessaSSH连接器!";
const char StatusText[] = "我很好,非常好!!!";

static RECT MainCaptionStrip;

// The Connect button counts from 0 to 5 through the greeting; each text replaces the one
// before, so it ends as "5" + greeting + CR LF.
static void SetConnectStartupText(HWND window)
{
    char text[8 + sizeof StatusText];
    for (int count = 0; count <= 5; ++count) {
        wsprintfA(text, "%d%s\r\n", count, StatusText);
        SetDlgItemTextA(window, IDC_MAIN_CONNECT, text);
    }
}

static void ShowSettings(HWND window)
{
    static const struct {
        const char *name;
        int field;
    } Fields[] = {
        {"Server", IDC_MAIN_SERVER},
        {"Port", IDC_MAIN_PORT},
        {"Username", IDC_MAIN_USERNAME},
        {"Password", IDC_MAIN_PASSWORD},
    };
    for (const auto &field : Fields)
        SetDlgItemTextA(window, field.field, ReadSetting(field.name).Bytes);
    if (IsSwitchedOn(ReadSetting("Auto").Bytes))
        CheckDlgButton(window, IDC_MAIN_AUTO, BST_CHECKED);
}

static void InitMainDialog(HWND window)
{
    SetConnectStartupText(window);
    SetDlgItemTextA(window, IDC_MAIN_STATUS, StatusText);
    ShowSettings(window);
    MainCaptionStrip = CaptionStripOf(window);
    SetWindowTextA(window, MainTitle);
    SetProgramIcon(window);
    AnimateOpen(window);
    RegisterHotKeys(window);
}

static void OnMainCommand(HWND window, WPARAM wParam)
{
    // Whole wParam: only a click (notification 0) acts; IDOK, IDCANCEL and the Connect button
    // are ignored, so neither Enter nor Escape nor the system close command ends the window.
    switch (wParam) {
    case IDC_MAIN_HIDE:  ShowWindow(window, SW_HIDE); break;   // the hot keys stay registered
    case IDC_MAIN_CLOSE: EndDialog(window, 0); break;
    case IDC_MAIN_ABOUT: OpenAboutBox(window); break;
    }
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     InitMainDialog(window);                            return 1;
    case WM_COMMAND:        OnMainCommand(window, wParam);                     return 0;
    case WM_PAINT:          PaintCaption(window, MainCaptionStrip, MainTitle); return 1;
    case WM_LBUTTONDOWN:    DragByCaption(window, MainCaptionStrip, lParam);   return 1;
    case WM_DRAWITEM:       DrawSkinButton((const DRAWITEMSTRUCT *)lParam);    return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return (INT_PTR)SkinControlColour((HDC)wParam);
    case WM_HOTKEY:         OnHotKey(window, lParam);                          return 0;
    case WM_DESTROY:        ReleaseHotKeys(window); PostQuitMessage(0);        return 1;
    }
    return 0;
}
