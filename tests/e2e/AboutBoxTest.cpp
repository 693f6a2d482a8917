// The About box as a user meets it: opened by a click on "关于", its texts, how it closes, its
// rolling credits, its own drag, and the main window's hot key while it is open.
#include "tests/e2e/AboutBoxDriver.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/MouseDrag.h"
#include "tests/e2e/ScreenPixels.h"

#include "resources/ResourceIds.h"

#include <string.h>

namespace {

using AboutBox = CorvessaTest;

const char VersionText[] = "版本 1.0";
const char AuthorText[] = "『由[Kestrin!]编写』";
const int ScrollerHeight = 204;   // 17 line feeds at 12 pixels
const int FewTicks = 3;           // the credits may have moved this far by the time it shows

// A real click on the main window's "关于", then the box once it shows whole.
HWND ClickAbout(const Program &program)
{
    return ClickControl(program.window, IDC_MAIN_ABOUT) ? WaitForAboutBox(program) : NULL;
}

bool IsPushed(HWND button)
{
    DWORD_PTR state = 0;
    return SendMessageTimeoutA(button, BM_GETSTATE, 0, 0, SMTO_NORMAL, WaitTimeoutMs, &state)
           && (state & BST_PUSHED);
}

// The credits start just below the frame's visible area.
void ExpectCreditsAtTheBottom(const CreditsView &credits)
{
    ASSERT_EQ(1u, credits.children.size());
    EXPECT_LE(credits.scrollerPlace.top, credits.frameClient.cy);
    EXPECT_GE(credits.scrollerPlace.top, credits.frameClient.cy - FewTicks);
}

TEST_F(AboutBox, AClickOnAboutOpensItOwnedByTheMainWindowWithItsTextsAndCaption)
{
    ASSERT_TRUE(StartProgram(program));
    HWND about = ClickAbout(program);
    ASSERT_TRUE(about);
    EXPECT_EQ(program.window, GetWindow(about, GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(program.window));   // a modal box
    EXPECT_EQ(VersionText, ControlText(about, IDC_ABOUT_VERSION));
    EXPECT_EQ(AuthorText, ControlText(about, IDC_ABOUT_AUTHOR));
    ASSERT_TRUE(MoveMouseTo(MouseParking));
    EXPECT_EQ("", WaitForCaptionOnScreen(about, AboutBoxTitle));
}

// Enter and Escape reach the box as IDOK and IDCANCEL, which it ignores.
TEST_F(AboutBox, EnterAndEscapeLeaveItOpenWhileOkAndTheCloseLabelCloseIt)
{
    const struct {
        const char *name;
        int closer;
    } cases[] = {{"OK button", IDC_ABOUT_OK}, {"close label", IDC_ABOUT_CLOSE}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartProgram(program));
        HWND about = ClickAbout(program);
        ASSERT_TRUE(about);
        ASSERT_TRUE(BringToForeground(about));
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        ASSERT_TRUE(PressKey(VK_RETURN));

        // A press on OK follows the keys in the same input queue: once the button is held
        // down, the keys have been handled. It is off the button's centre, far enough from
        // the click there that follows to make no double click.
        HWND ok = GetDlgItem(about, IDC_ABOUT_OK);
        RECT okPlace;
        GetWindowRect(ok, &okPlace);
        POINT hold = {okPlace.left + (okPlace.right - okPlace.left) / 5, CentreOf(ok).y};
        ASSERT_EQ(ok, WindowFromPoint(hold));
        ASSERT_TRUE(PressMouseAt(hold));
        ASSERT_TRUE(WaitUntil([&] { return IsPushed(ok); }));
        EXPECT_TRUE(IsWindow(about) && IsWindowVisible(about));
        // Let go off the button: no click.
        POINT away = CentreOf(GetDlgItem(about, IDC_ABOUT_CREDITS));
        ASSERT_TRUE(MoveMouseTo(away));
        ASSERT_TRUE(WaitUntil([&] { return !IsPushed(ok); }));
        ASSERT_TRUE(ReleaseMouseAt(away));

        ASSERT_TRUE(ClickControl(about, c.closer));
        EXPECT_TRUE(WaitUntilClosed(about));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(program.window) != 0; }));
        EXPECT_TRUE(IsRunning(program));
        EXPECT_TRUE(Answers(program.window));
        EndProgram(program);
    }
}

// Ticks come every 80 ms and each step sleeps 20 ms: about ten pixels a second. Only the
// direction and a loose rate are checked, over a time that is measured.
TEST_F(AboutBox, CreditsRollUpFromTheBottomOfTheirFrameAndStartThereAgainOnReopening)
{
    ASSERT_TRUE(StartProgram(program));
    HWND about = ClickAbout(program);
    ASSERT_TRUE(about);
    CreditsView credits = ReadCredits(about);
    ASSERT_TRUE(credits.frame);
    ExpectCreditsAtTheBottom(credits);
    ASSERT_FALSE(credits.children.empty());
    char className[16] = "";
    GetClassNameA(credits.children[0], className, sizeof className);
    EXPECT_STRCASEEQ("Static", className);
    const RECT &place = credits.scrollerPlace;
    EXPECT_EQ(0, place.left);
    EXPECT_EQ(credits.frameClient.cx, place.right - place.left);
    EXPECT_EQ(ScrollerHeight, place.bottom - place.top);

    DWORD start = GetTickCount();
    int startTop = ScrollerTop(about);
    ASSERT_TRUE(WaitUntil([&] { return GetTickCount() - start >= 1500; }, 3000));
    int endTop = ScrollerTop(about);
    double seconds = (GetTickCount() - start) / 1000.0;
    double rate = (startTop - endTop) / seconds;
    EXPECT_LT(endTop, startTop);
    EXPECT_GE(rate, 3.0) << startTop << " to " << endTop << " in " << seconds << " s";
    EXPECT_LE(rate, 20.0) << startTop << " to " << endTop << " in " << seconds << " s";
    CreditsView later = ReadCredits(about);
    EXPECT_EQ(0, later.scrollerPlace.left);
    EXPECT_EQ(ScrollerHeight, later.scrollerPlace.bottom - later.scrollerPlace.top);

    ASSERT_TRUE(CloseAboutBoxByCommand(about));
    about = ClickAbout(program);
    ASSERT_TRUE(about);
    ExpectCreditsAtTheBottom(ReadCredits(about));
}

TEST_F(AboutBox, ItsCaptionStripDragsItAndNotTheMainWindow)
{
    ASSERT_TRUE(StartProgram(program));
    HWND about = ClickAbout(program);
    ASSERT_TRUE(about);
    RECT aboutBefore, mainBefore, client;
    GetWindowRect(about, &aboutBefore);
    GetWindowRect(program.window, &mainBefore);
    GetClientRect(about, &client);
    POINT press = ScreenPoint(about, client.right / 2, 10);
    ASSERT_EQ(about, WindowFromPoint(press));
    const POINT move = {80, 60};
    POINT to = {press.x + move.x, press.y + move.y};

    ASSERT_TRUE(PressMouseAt(press));
    ASSERT_TRUE(WaitUntil([&] { return MovingWindow(program) == about; }));
    ASSERT_TRUE(DragWindowInSteps(about, press, to));
    ASSERT_TRUE(ReleaseMouseAt(to));
    ASSERT_TRUE(WaitUntil([&] { return MovingWindow(program) == NULL; }));

    RECT aboutAfter, mainAfter;
    GetWindowRect(about, &aboutAfter);
    GetWindowRect(program.window, &mainAfter);
    EXPECT_EQ(aboutBefore.left + move.x, aboutAfter.left);
    EXPECT_EQ(aboutBefore.top + move.y, aboutAfter.top);
    EXPECT_EQ(aboutBefore.right - aboutBefore.left, aboutAfter.right - aboutAfter.left);
    EXPECT_TRUE(EqualRect(&mainBefore, &mainAfter));
}

// The box's modal loop hands the main window its hot keys.
TEST_F(AboutBox, CtrlF4HidesAndShowsTheMainWindowWhileItIsOpen)
{
    ASSERT_TRUE(StartProgram(program));
    HWND about = ClickAbout(program);
    ASSERT_TRUE(about);
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(program.window); }));
    EXPECT_TRUE(IsWindowVisible(about));
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(program.window) != 0; }));
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_TRUE(CloseAboutBoxByCommand(about));
    EXPECT_TRUE(IsRunning(program));
    EXPECT_TRUE(Answers(program.window));
}

}
