// The program's own look on the real display: the caption bar, the drag it gives the window,
// and the opening that reveals the window where the dialog manager put it.
#include "tests/e2e/Harness.h"
#include "tests/e2e/MouseDrag.h"
#include "tests/e2e/ScreenPixels.h"

#include "resources/ResourceIds.h"

#include <string>
#include <vector>

namespace {

using Skin = CorvessaTest;

const COLORREF BackgroundColour = 0x00FFFFF0;   // light azure

TEST_F(Skin, CaptionStripShowsItsFrameAndTheGradientOfTheWindowsWidth)
{
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(MoveMouseTo(MouseParking));
    EXPECT_EQ("", WaitForCaptionOnScreen(program.window, MainWindowTitle));

    // Whatever the width, the middle columns get base + step clamped: (255, 255, 128).
    RECT client;
    GetClientRect(program.window, &client);
    POINT middle = {client.right / 2, 10};
    EXPECT_EQ(ColourName(RGB(255, 255, 128)), ColourName(ClientPixel(program.window, middle)));
}

// The drag is the system's own move, which follows the mouse until the button comes up.
TEST_F(Skin, PressOnTheStripsLastRowDragsTheWindowAndOneRowLowerDoesNot)
{
    const POINT move = {-60, 45};
    const struct {
        int y;   // of the press, in client coordinates
        bool drags;
    } cases[] = {{19, true}, {20, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE("press at y = " + std::to_string(c.y));
        ASSERT_TRUE(StartProgram(program));
        RECT before, client;
        GetWindowRect(program.window, &before);
        GetClientRect(program.window, &client);
        POINT press = ScreenPoint(program.window, client.right / 2, c.y);
        // The press lands on the window itself, not on one of its controls.
        ASSERT_EQ(program.window, WindowFromPoint(press));
        POINT to = {press.x + move.x, press.y + move.y};

        ASSERT_TRUE(PressMouseAt(press));
        if (c.drags) {
            ASSERT_TRUE(WaitUntil([&] { return MovingWindow(program) == program.window; }));
        }
        if (c.drags) {
            ASSERT_TRUE(DragWindowInSteps(program.window, press, to));
        } else {
            ASSERT_TRUE(MoveMouseInSteps(press, to));
        }
        ASSERT_TRUE(ReleaseMouseAt(to));
        ASSERT_TRUE(WaitUntil([&] { return MovingWindow(program) == NULL; }));
        // A click that moves the focus follows the press, the moves and the release in the
        // same input queue: once the focus is there, all of them have been handled, and so
        // has anything the press posted.
        ASSERT_TRUE(ClickToFocus(program, IDC_MAIN_PORT));

        RECT after;
        GetWindowRect(program.window, &after);
        int dx = c.drags ? move.x : 0, dy = c.drags ? move.y : 0;
        EXPECT_EQ(before.left + dx, after.left);
        EXPECT_EQ(before.top + dy, after.top);
        EXPECT_EQ(before.right - before.left, after.right - after.left);
        EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);
        EndProgram(program);
    }
}

// Watched from its start: the window never leaves the place the dialog manager gave it
// (centred on the work area), shows through a square around its centre that only grows, and
// ends whole, with every corner of it painted on screen.
TEST_F(Skin, OpensThroughAGrowingSquareAndEndsWholeWhereTheDialogManagerCentredIt)
{
    struct Sample {
        RECT place;
        RECT square;   // the region's box, relative to the window's top-left corner
    };
    std::vector<Sample> samples;
    ASSERT_TRUE(LaunchProgram(program));
    ASSERT_TRUE(WaitUntil([&] {
        HWND window = FindMainWindow(program.processId);
        if (!window || !IsWindowVisible(window))
            return false;
        Sample sample;
        GetWindowRect(window, &sample.place);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        int kind = GetWindowRgn(window, region);
        GetRgnBox(region, &sample.square);
        DeleteObject(region);
        if (kind == SIMPLEREGION)
            samples.push_back(sample);
        program.window = window;
        return IsFullyRevealed(window);
    }));

    RECT place;
    GetWindowRect(program.window, &place);
    int width = place.right - place.left, height = place.bottom - place.top;
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ((work.left + work.right - width) / 2, place.left);
    EXPECT_EQ((work.top + work.bottom - height) / 2, place.top);

    // The opening takes hundreds of milliseconds: it must have been seen part of the way.
    int partial = 0;
    LONG lastSide = 0;
    for (const Sample &sample : samples) {
        EXPECT_TRUE(EqualRect(&sample.place, &place));
        LONG side = sample.square.right - sample.square.left;
        EXPECT_EQ(side, sample.square.bottom - sample.square.top);
        EXPECT_EQ(width / 2 * 2, sample.square.left + sample.square.right);
        EXPECT_EQ(height / 2 * 2, sample.square.top + sample.square.bottom);
        EXPECT_GE(side, lastSide);
        lastSide = side;
        partial += side < height;
    }
    EXPECT_GE(partial, 3) << samples.size() << " samples of the opening";

    // A region short of the whole window would show the desktop at its corners.
    ASSERT_TRUE(MoveMouseTo(MouseParking));
    EXPECT_EQ("", WaitForCaptionOnScreen(program.window, MainWindowTitle));
    RECT client;
    GetClientRect(program.window, &client);
    for (POINT corner : {POINT{0, client.bottom - 1}, POINT{client.right - 1, client.bottom - 1}}) {
        EXPECT_TRUE(WaitUntil([&] {
            return ClientPixel(program.window, corner) == BackgroundColour;
        })) << "(" << corner.x << ", " << corner.y << ") shows "
            << ColourName(ClientPixel(program.window, corner));
    }
}

}
