// The program's own dialog procedures on its own templates, run in the test process: the About
// box's version font, and the icons both windows carry (asked from the window's own thread).
#include "about/AboutDialog.h"
#include "app/MainDialog.h"
#include "app/SkinResources.h"
#include "resources/ResourceIds.h"

#include "PaintTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A window of the program's template and procedure, created modeless so that the test decides
// when it ends and when it is destroyed, as the window's modal loop would.
HWND OpenDialog(int templateId, DLGPROC procedure)
{
    UseProgramSkinResources();
    return CreateDialogParamA(ModuleInstance, MAKEINTRESOURCEA(templateId), NULL, procedure, 0);
}

HFONT VersionLineFont(HWND aboutBox)
{
    return (HFONT)SendDlgItemMessageA(aboutBox, IDC_ABOUT_VERSION, WM_GETFONT, 0, 0);
}

// The font's weight, or -1 when it is no font.
LONG WeightOf(HFONT font)
{
    LOGFONTA logFont = {};
    return GetObjectA(font, sizeof logFont, &logFont) == sizeof logFont ? logFont.lfWeight : -1;
}

// "确定" ends a box, but its window stays until its modal loop returns. A message box opened
// inside that loop (F2) holds it up, while the main window takes clicks again and "关于" opens
// a second box, which ends and is destroyed first.
TEST(AboutBoxFont, EachOfTwoNestedBoxesReleasesItsOwnFont)
{
    HWND first = OpenDialog(IDD_ABOUT, AboutDialogProc);
    ASSERT_TRUE(first);
    HFONT firstFont = VersionLineFont(first);
    EXPECT_EQ(FW_BOLD, WeightOf(firstFont));
    SendMessageA(first, WM_COMMAND, IDC_ABOUT_OK, 0);

    HWND second = OpenDialog(IDD_ABOUT, AboutDialogProc);
    ASSERT_TRUE(second);
    HFONT secondFont = VersionLineFont(second);
    EXPECT_EQ(FW_BOLD, WeightOf(secondFont));
    EXPECT_NE(firstFont, secondFont);
    SendMessageA(second, WM_COMMAND, IDC_ABOUT_OK, 0);
    DestroyWindow(second);
    EXPECT_EQ(0u, GetObjectType(secondFont)) << "the second box's font is left behind";
    EXPECT_EQ(firstFont, VersionLineFont(first));
    EXPECT_EQ(FW_BOLD, WeightOf(firstFont)) << "the first box lost its font while it lives";

    DestroyWindow(first);
    EXPECT_EQ(0u, GetObjectType(firstFont)) << "the first box's font is left behind";
}

// The big icon a window has when it is first shown, recorded by a hook on this thread.
HICON IconAtFirstShow;
bool Shown;

LRESULT CALLBACK RecordIconAtFirstShow(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT &call = *(const CWPSTRUCT *)lParam;
    if (code == HC_ACTION && call.message == WM_SHOWWINDOW && call.wParam && !Shown
        && !(GetWindowLongA(call.hwnd, GWL_STYLE) & WS_CHILD)) {
        Shown = true;
        IconAtFirstShow = (HICON)SendMessageA(call.hwnd, WM_GETICON, ICON_BIG, 0);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

TEST(WindowIcons, BothWindowsCarryTheProgramIconInBothSizesFromTheirFirstShow)
{
    UseProgramSkinResources();
    ASSERT_TRUE(MainIcon);
    const struct {
        const char *name;
        int templateId;
        DLGPROC procedure;
    } windows[] = {
        {"main window", IDD_MAIN, MainDialogProc},
        {"About box", IDD_ABOUT, AboutDialogProc},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        Shown = false;
        IconAtFirstShow = NULL;
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordIconAtFirstShow, NULL,
                                       GetCurrentThreadId());
        ASSERT_TRUE(hook);
        HWND window = OpenDialog(w.templateId, w.procedure);
        UnhookWindowsHookEx(hook);
        ASSERT_TRUE(window);
        EXPECT_EQ(MainIcon, (HICON)SendMessageA(window, WM_GETICON, ICON_BIG, 0));
        EXPECT_EQ(MainIcon, (HICON)SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
        EXPECT_TRUE(Shown);
        EXPECT_EQ(MainIcon, IconAtFirstShow) << "the window shows before it has its icon";
        DestroyWindow(window);
    }
    // The main window's end posts the quit that WinMain never fetches: take it, so that it
    // closes nothing this process opens later.
    MSG quit;
    PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
}

} // namespace
