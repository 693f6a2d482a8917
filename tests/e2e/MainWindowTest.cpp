// The main window as a user meets it: its look and place, the stored settings it shows, and
// what its commands and keys do.
#include "tests/e2e/Harness.h"

#include "resources/ResourceIds.h"

#include <stdlib.h>

namespace {

using MainWindow = CorvessaTest;

const std::vector<Setting> StoredSettings = {
    {"Server", "ssh.服务器.example.cn"},
    {"Port", "2222"},
    {"Username", "张三"},
    {"Password", "p@ss 密码"},
    {"Auto", "1"},
};

TEST_F(MainWindow, IsACaptionlessPopupCentredOnTheWorkArea)
{
    ASSERT_TRUE(StartProgram(program));
    EXPECT_EQ(MainWindowTitle, TitleOf(program.window));

    // A popup with a thin border and nothing else: no caption, system menu or sizing frame.
    DWORD style = GetWindowLongA(program.window, GWL_STYLE);
    const DWORD frameBits = WS_POPUP | WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    EXPECT_EQ((DWORD)(WS_POPUP | WS_BORDER), style & frameBits) << std::hex << style;

    // The whole non-client area is that border: one border width on every side.
    RECT place, client;
    GetWindowRect(program.window, &place);
    GetClientRect(program.window, &client);
    EXPECT_EQ(2 * GetSystemMetrics(SM_CXBORDER), place.right - place.left - client.right);
    EXPECT_EQ(2 * GetSystemMetrics(SM_CYBORDER), place.bottom - place.top - client.bottom);

    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_LE(abs((place.left - work.left) - (work.right - place.right)), 2);
    EXPECT_LE(abs((place.top - work.top) - (work.bottom - place.bottom)), 2);
}

TEST_F(MainWindow, ShowsTheStoredSettingsAndItsOwnTexts)
{
    ASSERT_TRUE(SeedSettings(StoredSettings));
    ASSERT_TRUE(StartProgram(program));
    HWND window = program.window;

    EXPECT_EQ(StoredSettings[0].value, ControlText(window, IDC_MAIN_SERVER));
    EXPECT_EQ(StoredSettings[1].value, ControlText(window, IDC_MAIN_PORT));
    EXPECT_EQ(StoredSettings[2].value, ControlText(window, IDC_MAIN_USERNAME));
    // The password is masked on screen only; its text is the stored one.
    EXPECT_EQ(StoredSettings[3].value, ControlText(window, IDC_MAIN_PASSWORD));
    EXPECT_NE(0, SendMessageA(GetDlgItem(window, IDC_MAIN_PASSWORD), EM_GETPASSWORDCHAR, 0, 0));
    EXPECT_TRUE(IsChecked(window, IDC_MAIN_AUTO));

    EXPECT_EQ("我很好,非常好!!!", ControlText(window, IDC_MAIN_STATUS));
    // The button counted from 0 to 5 through the greeting; only the last text stays.
    EXPECT_EQ("5我很好,非常好!!!\r\n", ControlText(window, IDC_MAIN_CONNECT));
    EXPECT_EQ("", ControlText(window, IDC_MAIN_PANE));
}

TEST_F(MainWindow, WithoutSettingsKeyShowsEmptyFields)
{
    ASSERT_TRUE(StartProgram(program));
    for (int field : {IDC_MAIN_SERVER, IDC_MAIN_PORT, IDC_MAIN_USERNAME, IDC_MAIN_PASSWORD})
        EXPECT_EQ("", ControlText(program.window, field)) << "field " << field;
    EXPECT_FALSE(IsChecked(program.window, IDC_MAIN_AUTO));
}

// "1" checks the box (the stored settings above); anything else leaves it clear.
TEST_F(MainWindow, AutoConnectStaysClearForAnythingButExactlyOne)
{
    const char *const cases[] = {"01", "1 ", "true", NULL};   // NULL: no "Auto" value at all
    for (const char *autoConnect : cases) {
        SCOPED_TRACE(autoConnect ? std::string("Auto = \"") + autoConnect + "\"" : "no Auto value");
        std::vector<Setting> settings = {{"Server", "host"}};
        if (autoConnect)
            settings.push_back({"Auto", autoConnect});
        ASSERT_TRUE(SeedSettings(settings));
        ASSERT_TRUE(StartProgram(program));
        EXPECT_EQ("host", ControlText(program.window, IDC_MAIN_SERVER));
        EXPECT_FALSE(IsChecked(program.window, IDC_MAIN_AUTO));
        EndProgram(program);
    }
}

// None of these may change anything. After each, a click moves the focus to another field:
// once the focus is there, the action and whatever it posted in turn have been handled.
TEST_F(MainWindow, EnterEscapeCloseCommandsAndConnectLeaveItOpen)
{
    const struct {
        const char *name;
        std::function<bool(const Program &)> act;
    } actions[] = {
        {"Enter", [](const Program &) { return PressKey(VK_RETURN); }},
        {"Escape", [](const Program &) { return PressKey(VK_ESCAPE); }},
        {"Alt+F4", [](const Program &) { return PressKey(VK_F4, {VK_MENU}); }},
        {"posted SC_CLOSE", [](const Program &p) {
             return PostMessageA(p.window, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
         }},
        {"click on Connect", [](const Program &p) {
             return ClickControl(p.window, IDC_MAIN_CONNECT)
                    && WaitForFocus(p, GetDlgItem(p.window, IDC_MAIN_CONNECT));
         }},
    };
    ASSERT_TRUE(SeedSettings(StoredSettings));
    ASSERT_TRUE(StartProgram(program));
    HWND server = GetDlgItem(program.window, IDC_MAIN_SERVER);
    HWND port = GetDlgItem(program.window, IDC_MAIN_PORT);
    // Keys go to the focus: at first the first tab stop, the server field.
    ASSERT_TRUE(BringToForeground(program.window));
    ASSERT_TRUE(WaitForFocus(program, server));

    for (const auto &action : actions) {
        SCOPED_TRACE(action.name);
        ASSERT_TRUE(action.act(program));
        ASSERT_TRUE(ClickToFocus(program, FocusOf(program) == port ? IDC_MAIN_SERVER
                                                                   : IDC_MAIN_PORT));
        EXPECT_TRUE(IsRunning(program));
        EXPECT_TRUE(IsWindowVisible(program.window));
        EXPECT_EQ(StoredSettings[0].value, ControlText(program.window, IDC_MAIN_SERVER));
        EXPECT_EQ("", ControlText(program.window, IDC_MAIN_PANE));
    }
}

TEST_F(MainWindow, HideButtonHidesItWhileTheProgramKeepsRunning)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(ClickControl(program.window, IDC_MAIN_HIDE));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(program.window); }));
    // Nothing the click posted shows it again.
    ASSERT_TRUE(FlushPostedMessages(GetDlgItem(program.window, IDC_MAIN_SERVER)));
    EXPECT_FALSE(IsWindowVisible(program.window));
    EXPECT_TRUE(IsRunning(program));
    EXPECT_EQ(program.window, FindMainWindow(program.processId));
}

TEST_F(MainWindow, CloseButtonEndsTheProgramWithExitCodeZero)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(ClickControl(program.window, IDC_MAIN_CLOSE));
    DWORD exitCode;
    ASSERT_TRUE(WaitForExit(program, exitCode));
    EXPECT_EQ(0u, exitCode);
}

}
