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

// Every About box has the same template, so one strip serves them all.
static RECT AboutCaptionStrip;

// The box's window property that holds the bold font its version line (control 2003) paints
// with. Each box keeps its own: a box that has ended stays until its loop returns, which a
// message box opened inside that loop can hold up while a second About box opens and closes.
static const char VersionFontProperty[] = "Corvessa.VersionFont";

void OpenAboutBox(HWND owner)
{
    DialogBoxParamA(ModuleInstance, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutDialogProc, 0);
}

static void SetVersionFont(HWND window)
{
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, SongTi);
    SetPropA(window, VersionFontProperty, font);
    SendMessageA(GetDlgItem(window, IDC_ABOUT_VERSION), WM_SETFONT, (WPARAM)font, 0);
}

static void InitAboutDialog(HWND window)
{
    AboutCaptionStrip = CaptionStripOf(window);
    HWND creditsFrame = GetDlgItem(window, IDC_ABOUT_CREDITS);
    SetVersionFont(window);
    SetDlgItemTextA(window, IDC_ABOUT_VERSION, VersionText);
    SetDlgItemTextA(window, IDC_ABOUT_AUTHOR, AuthorText);
    SetWindowTextA(window, AboutTitle);
    SetProgramIcon(window);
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
static void ReleaseVersionFont(HWND window)
{
    DeleteObject(RemovePropA(window, VersionFontProperty));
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
    case WM_NCDESTROY:      ReleaseVersionFont(window);                          return 0;
    }
    return 0;
}
