// AboutDialogProc, its initialisation and its closing.
#include "about/AboutDialog.h"

#include "about/CreditsScroller.h"
#include "app/SkinResources.h"
#include "resources/ResourceIds.h"
#include "skin/CaptionBar.h"
#include "skin/ControlSkin.h"
#include "skin/OpenAnimation.h"

const char AboutTitle[] = "关于 CorvessaSSH连接器!";
static const char VersionText[] = "版本 1.0";
static const char AuthorText[] = "『由[Kestrin!]编写』";
static const char SongTi[] = "宋体";

// Only one About box can be open at a time: it is modal.
static RECT AboutCaptionStrip;
static HFONT VersionFont;   // lives as long as the box: control 2003 paints with it

void OpenAboutBox(HWND owner)
{
    DialogBoxParamA(ModuleInstance, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutDialogProc, 0);
}

static void InitAboutDialog(HWND window)
{
    AboutCaptionStrip = CaptionStripOf(window);
    HWND creditsFrame = GetDlgItem(window, IDC_ABOUT_CREDITS);
    VersionFont = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, SongTi);
    SendMessageA(GetDlgItem(window, IDC_ABOUT_VERSION), WM_SETFONT, (WPARAM)VersionFont, 0);
    SetDlgItemTextA(window, IDC_ABOUT_VERSION, VersionText);
    SetDlgItemTextA(window, IDC_ABOUT_AUTHOR, AuthorText);
    SetWindowTextA(window, AboutTitle);
    StartCredits(creditsFrame);
    AnimateOpen(window);
    SetTimer(window, ScrollTimer, ScrollPeriod, NULL);
}

static void OnAboutCommand(HWND window, WPARAM wParam)
{
    // Whole wParam: only a click acts; IDOK and IDCANCEL (Enter, Escape) leave the box open.
    if (wParam == IDC_ABOUT_OK || wParam == IDC_ABOUT_CLOSE) {
        KillTimer(window, ScrollTimer);
        EndDialog(window, 0);
    }
}

// The last message of the box: its controls are gone, so nothing can paint with the font.
static void ReleaseVersionFont()
{
    DeleteObject(VersionFont);
    VersionFont = NULL;
}

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     InitAboutDialog(window);                             return 1;
    case WM_TIMER:          StepCredits();                                       return 1;
    case WM_PAINT:          PaintCaption(window, AboutCaptionStrip, AboutTitle); return 1;
    case WM_LBUTTONDOWN:    DragByCaption(window, AboutCaptionStrip, lParam);    return 1;
    case WM_DRAWITEM:       DrawSkinButton((const DRAWITEMSTRUCT *)lParam);      return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return (INT_PTR)SkinControlColour((HDC)wParam);
    case WM_COMMAND:        OnAboutCommand(window, wParam);                      return 0;
    case WM_NCDESTROY:      ReleaseVersionFont();                                return 0;
    }
    return 0;
}
