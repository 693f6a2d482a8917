// Long runs of the real program: many repaints, many About boxes, many prompts, and every kind
// of stored value the settings reader meets. Each checks that the program lives, keeps its
// memory and still paints.
#include "tests/e2e/AboutBoxDriver.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/ProcessMemory.h"
#include "tests/e2e/RawSettings.h"
#include "tests/e2e/ScreenPixels.h"

#include "resources/ResourceIds.h"

#include <stdio.h>

#include <algorithm>

namespace {

using Soak = CorvessaTest;

const long long MemoryGrowthLimit = 1 << 20;   // bytes of private memory
const int Repaints = 20000;
const int AboutCycles = 300;
const int Prompts = 30;

const char VersionText[] = "版本 1.0";
const char AuthorText[] = "『由[Kestrin!]编写』";
const char F2Text[] = "您是不是按了确认键!";

// Runs the window's paint handler count times, in batches. Each sent WM_PAINT runs it once
// (the queue's own WM_PAINT comes once for any number of invalidations), and sent messages
// are handled in order: once the message sent after a batch is answered, the batch has run.
// The caption strip is invalidated before each, so the runs that follow a fresh invalidation
// paint it on screen; every run makes and releases all that the painter uses.
bool Repaint(HWND window, int count)
{
    RECT strip;
    GetClientRect(window, &strip);
    strip.bottom = 20;
    const int batch = 250;
    for (int done = 0; done < count; done += batch) {
        for (int i = 0; i < batch && done + i < count; ++i) {
            InvalidateRect(window, &strip, TRUE);
            if (!SendNotifyMessageA(window, WM_PAINT, 0, 0))
                return false;
        }
        if (!Answers(window))
            return false;
    }
    return true;
}

// The memory of a process at one moment.
struct Memory {
    SIZE_T privateBytes;
    SIZE_T workingSet;
};

Memory MemoryOf(HANDLE process)
{
    return {PrivateMemoryOf(process), WorkingSetOf(process)};
}

// Growth of the private memory since before, in bytes; both figures are printed for the
// record. The working set also holds the windows' images, which under Wine swing by a third
// of a megabyte with each About box, so the private memory is what must stay flat.
long long GrowthSince(HANDLE process, const Memory &before, const char *what)
{
    Memory after = MemoryOf(process);
    printf("%s: private memory %lu -> %lu bytes, working set %lu -> %lu bytes\n", what,
           (unsigned long)before.privateBytes, (unsigned long)after.privateBytes,
           (unsigned long)before.workingSet, (unsigned long)after.workingSet);
    return (long long)after.privateBytes - (long long)before.privateBytes;
}

bool AnswersWithinASecond(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
}

// Under Wine a hidden window keeps no image of itself: shown again by the hot key, it shows
// only what it paints now, so a painter that has run out of GDI objects shows.
void ExpectCaptionPaintedAfresh(const Program &program)
{
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(program.window); }));
    ASSERT_TRUE(PressHotKey(KeyCtrlF4));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(program.window) != 0; }));
    ASSERT_TRUE(MoveMouseTo(MouseParking));
    EXPECT_EQ("", WaitForCaptionOnScreen(program.window, MainWindowTitle));
}

TEST_F(Soak, TwentyThousandRepaintsKeepTheMemoryFlatAndTheCaptionPainting)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(Repaint(program.window, 500));   // heaps and caches settle first
    Memory before = MemoryOf(program.process);
    ASSERT_NE(0u, before.privateBytes);

    DWORD start = GetTickCount();
    ASSERT_TRUE(Repaint(program.window, Repaints));
    printf("%d repaints in %lu ms\n", Repaints, GetTickCount() - start);
    EXPECT_TRUE(IsRunning(program));
    EXPECT_LT(GrowthSince(program.process, before, "repaints"), MemoryGrowthLimit);
    ExpectCaptionPaintedAfresh(program);
}

TEST_F(Soak, AboutBoxOpenedAndClosedThreeHundredTimesLeaksNothing)
{
    ASSERT_TRUE(StartProgram(program));
    for (int i = 0; i < 10; ++i) {   // its resources, fonts and surfaces are loaded once
        HWND about = OpenAboutBoxByCommand(program);
        ASSERT_TRUE(about);
        ASSERT_TRUE(CloseAboutBoxByCommand(about));
    }
    Memory before = MemoryOf(program.process);
    ASSERT_NE(0u, before.privateBytes);

    DWORD start = GetTickCount();
    for (int i = 0; i < AboutCycles; ++i) {
        HWND about = OpenAboutBoxByCommand(program);
        ASSERT_TRUE(about) << "opening " << i + 1;
        ASSERT_TRUE(CloseAboutBoxByCommand(about)) << "closing " << i + 1;
    }
    printf("%d About boxes in %lu ms\n", AboutCycles, GetTickCount() - start);
    EXPECT_TRUE(IsRunning(program));
    EXPECT_LT(GrowthSince(program.process, before, "About boxes"), MemoryGrowthLimit);

    ASSERT_TRUE(ClickControl(program.window, IDC_MAIN_ABOUT));
    HWND about = WaitForAboutBox(program);
    ASSERT_TRUE(about);
    EXPECT_EQ(VersionText, ControlText(about, IDC_ABOUT_VERSION));
    EXPECT_EQ(AuthorText, ControlText(about, IDC_ABOUT_AUTHOR));
    ASSERT_TRUE(MoveMouseTo(MouseParking));
    EXPECT_EQ("", WaitForCaptionOnScreen(about, AboutBoxTitle));
    CreditsView credits = ReadCredits(about);
    ASSERT_EQ(1u, credits.children.size());
    int firstTop = credits.scrollerPlace.top;
    EXPECT_TRUE(WaitUntil([&] { return ScrollerTop(about) <= firstTop - 3; }))
        << "the credits stay at " << ScrollerTop(about);
}

TEST_F(Soak, ThirtyF2PromptsKeepTheMainWindowAnswering)
{
    ASSERT_TRUE(StartProgram(program));
    std::vector<HWND> boxes;   // in the order they opened
    for (int i = 0; i < Prompts; ++i) {
        ASSERT_TRUE(PressHotKey(KeyF2));
        HWND added = NULL;
        ASSERT_TRUE(WaitUntil([&] {
            for (HWND box : FindMessageBoxes(program.processId, PromptCaption))
                if (std::find(boxes.begin(), boxes.end(), box) == boxes.end())
                    added = box;
            return added != NULL;
        })) << "prompt " << i + 1;
        boxes.push_back(added);
    }
    EXPECT_EQ((size_t)Prompts, FindMessageBoxes(program.processId, PromptCaption).size());
    for (HWND box : boxes)
        EXPECT_EQ(F2Text, MessageBoxText(box));
    EXPECT_TRUE(AnswersWithinASecond(program.window));

    // Each box runs its loop inside the one before it: the newest ends first.
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
        ASSERT_TRUE(CloseMessageBox(*box));
    EXPECT_TRUE(FindMessageBoxes(program.processId, PromptCaption).empty());
    EXPECT_TRUE(IsRunning(program));
    EXPECT_TRUE(IsWindowVisible(program.window));
    EXPECT_TRUE(AnswersWithinASecond(program.window));
}

std::string Digits(size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += (char)('0' + i % 10);
    return text;
}

std::string Characters(size_t count)   // two GBK bytes each
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += "字";
    return text;
}

std::string Terminated(const std::string &text)
{
    return text + '\0';
}

// The reader gives a string value of at most 255 bytes whole, with or without its terminating
// zero, and the empty text for anything else.
TEST_F(Soak, EveryKindOfStoredServerValueShowsAsTheReaderPromises)
{
    const std::string gbk = "ssh.服务器.example.cn";
    const struct {
        const char *name;
        bool key;                         // whether the settings key exists at all
        std::vector<RawSetting> stored;
        std::string shown;                // in the Server field
    } cases[] = {
        {"no settings key", false, {}, ""},
        {"no Server value", true, {{"Port", REG_SZ, Terminated("22")}}, ""},
        {"empty string", true, {{"Server", REG_SZ, Terminated("")}}, ""},
        {"no data at all", true, {{"Server", REG_SZ, ""}}, ""},
        {"255 bytes", true, {{"Server", REG_SZ, Terminated(Digits(255))}}, Digits(255)},
        {"256 bytes", true, {{"Server", REG_SZ, Terminated(Digits(256))}}, ""},
        {"255 bytes of GBK", true, {{"Server", REG_SZ, Terminated("a" + Characters(127))}},
         "a" + Characters(127)},
        {"256 bytes of GBK", true, {{"Server", REG_SZ, Terminated(Characters(128))}}, ""},
        {"no terminator", true, {{"Server", REG_SZ, "host.example"}}, "host.example"},
        {"255 bytes, no terminator", true, {{"Server", REG_SZ, Digits(255)}}, Digits(255)},
        {"256 bytes, no terminator", true, {{"Server", REG_SZ, Digits(256)}}, ""},
        {"REG_DWORD", true, {{"Server", REG_DWORD, "1234"}}, ""},
        {"REG_BINARY", true, {{"Server", REG_BINARY, Terminated("host.example")}}, ""},
        {"GBK text", true, {{"Server", REG_SZ, Terminated(gbk)}}, gbk},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key)
            ASSERT_TRUE(SeedRawSettings(c.stored));
        else
            ASSERT_TRUE(ClearSettings());
        for (const RawSetting &setting : c.stored)   // stored exactly, no zero added
            ASSERT_EQ((long)setting.bytes.size(), StoredSize(setting.name));

        ASSERT_TRUE(StartProgram(program));
        EXPECT_EQ(c.shown, ControlText(program.window, IDC_MAIN_SERVER));
        EXPECT_TRUE(IsRunning(program));
        EXPECT_TRUE(Answers(program.window));
        EndProgram(program);
    }
}

}
