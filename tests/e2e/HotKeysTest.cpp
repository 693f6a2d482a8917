// The system-wide hot keys, pressed with real input while a window of the driver has the focus,
// and what the program does when another program holds them.
#include "tests/e2e/Harness.h"

#include "resources/ResourceIds.h"

namespace {

using HotKeys = CorvessaTest;

const char F2Text[] = "您是不是按了确认键!";
const char F3Text[] = "您是不是按了222键盘!";

bool IsVisible(const Program &program)
{
    return IsWindowVisible(program.window) != 0;
}

bool WaitForVisible(const Program &program, bool visible)
{
    return WaitUntil([&] { return IsVisible(program) == visible; });
}

TEST_F(HotKeys, F2OpensAnOwnerlessPromptEachTimeAndCtrlF4StillActsMeanwhile)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(PressHotKey(KeyF2));
    HWND first = WaitForMessageBox(program.processId, PromptCaption);
    ASSERT_TRUE(first);
    EXPECT_EQ(F2Text, MessageBoxText(first));
    EXPECT_EQ(nullptr, GetWindow(first, GW_OWNER));

    ASSERT_TRUE(PressHotKey(KeyF2));
    ASSERT_TRUE(WaitUntil([&] {
        return FindMessageBoxes(program.processId, PromptCaption).size() == 2;
    }));
    for (HWND box : FindMessageBoxes(program.processId, PromptCaption)) {
        EXPECT_EQ(F2Text, MessageBoxText(box));
        EXPECT_EQ(nullptr, GetWindow(box, GW_OWNER));
    }

    // The boxes' own loops still hand the window hot key to the main window.
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitForVisible(program, false));
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitForVisible(program, true));
}

TEST_F(HotKeys, F3OpensItsPrompt)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(PressHotKey(KeyF3));
    HWND box = WaitForMessageBox(program.processId, PromptCaption);
    ASSERT_TRUE(box);
    EXPECT_EQ(F3Text, MessageBoxText(box));
    EXPECT_EQ(nullptr, GetWindow(box, GW_OWNER));
    // Its OK button closes it, and the program goes on.
    ASSERT_TRUE(ClickControl(box, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(Answers(program.window));
    EXPECT_TRUE(IsRunning(program));
}

TEST_F(HotKeys, CtrlF4HidesAndShowsTheWindowAlsoAfterTheHideButton)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitForVisible(program, false));
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitForVisible(program, true));

    ASSERT_TRUE(ClickControl(program.window, IDC_MAIN_HIDE));
    ASSERT_TRUE(WaitForVisible(program, false));
    ASSERT_TRUE(IsRunning(program));
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitForVisible(program, true));
}

TEST_F(HotKeys, PlainF4DoesNothing)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(FocusDriverWindow());
    ASSERT_TRUE(PressKey(VK_F4));
    // F3 travels the road a hot key of F4 would: the system posts its message to the program
    // after any that F4 made, whenever its input handling gets to them. Once F3's box shows,
    // the program has handled whatever F4 made.
    ASSERT_TRUE(PressHotKey(KeyF3));
    HWND box = WaitForMessageBox(program.processId, PromptCaption);
    ASSERT_TRUE(box);
    EXPECT_EQ(F3Text, MessageBoxText(box));
    EXPECT_TRUE(IsVisible(program));
    ASSERT_TRUE(CloseMessageBox(box));
    // The same key pressed the same way with Ctrl held does act.
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    EXPECT_TRUE(WaitForVisible(program, false));
}

TEST_F(HotKeys, AreFreeAgainAfterTheCloseButton)
{
    ASSERT_TRUE(StartProgram(program));
    for (const HotKey *key : {&KeyF2, &KeyF3, &KeyCtrlF4})
        EXPECT_FALSE(CanRegisterHotKey(*key)) << key->name << " is not held by the program";

    ASSERT_TRUE(ClickControl(program.window, IDC_MAIN_CLOSE));
    DWORD exitCode;
    ASSERT_TRUE(WaitForExit(program, exitCode));
    EXPECT_EQ(0u, exitCode);
    for (const HotKey *key : {&KeyF2, &KeyF3, &KeyCtrlF4})
        EXPECT_TRUE(CanRegisterHotKey(*key)) << key->name << " is still held";
}

// Each key another program holds is reported in an error box of its own, owned by the main
// window, one after the other; the program registers the rest meanwhile, then ends with 0.
TEST_F(HotKeys, KeysHeldByAnotherProgramAreReportedThenTheProgramEnds)
{
    const struct {
        std::vector<HotKey> taken;
        std::vector<const char *> boxes;             // in the order they must appear
        std::vector<HotKey> heldWhileLastBoxIsOpen;  // by the program
    } cases[] = {
        {{KeyF2}, {"注册热键F2失败!"}, {}},
        {{KeyCtrlF4}, {"注册热键CTRL+F4失败!"}, {KeyF2, KeyF3}},
        {{KeyF2, KeyF3}, {"注册热键F2失败!", "注册热键F3失败!"}, {}},
        {{KeyF2, KeyCtrlF4}, {"注册热键F2失败!", "注册热键CTRL+F4失败!"}, {KeyF3}},
    };
    for (const auto &c : cases) {
        std::string taken;
        for (const HotKey &key : c.taken)
            taken += std::string(" ") + key.name;
        SCOPED_TRACE("taken:" + taken);
        ASSERT_TRUE(StartBlocker(blocker, c.taken));
        ASSERT_TRUE(LaunchProgram(program));

        for (size_t i = 0; i < c.boxes.size(); ++i) {
            HWND box = WaitForMessageBox(program.processId, ErrorCaption);
            ASSERT_TRUE(box) << "box " << i;
            EXPECT_EQ(1u, FindMessageBoxes(program.processId, ErrorCaption).size());
            EXPECT_EQ(c.boxes[i], MessageBoxText(box));
            HWND owner = GetWindow(box, GW_OWNER);
            EXPECT_TRUE(owner && owner == FindMainWindow(program.processId));
            if (i + 1 == c.boxes.size()) {
                for (const HotKey &key : c.heldWhileLastBoxIsOpen)
                    EXPECT_FALSE(CanRegisterHotKey(key)) << key.name << " is not held";
            }
            ASSERT_TRUE(CloseMessageBox(box));
        }

        DWORD exitCode;
        ASSERT_TRUE(WaitForExit(program, exitCode));
        EXPECT_EQ(0u, exitCode);
        // The program's keys are free again; the blocker's are still taken.
        for (const HotKey *key : {&KeyF2, &KeyF3, &KeyCtrlF4}) {
            bool blocked = false;
            for (const HotKey &held : c.taken)
                blocked = blocked || (held.key == key->key && held.modifiers == key->modifiers);
            EXPECT_EQ(!blocked, CanRegisterHotKey(*key)) << key->name;
        }
        EndProgram(program);
        StopBlocker(blocker);
    }
}

}
