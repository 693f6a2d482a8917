// The caption bar painted with real GDI onto a memory DC, and the colour of its gradient columns.
#include "skin/CaptionBar.h"

#include "PaintTestSupport.h"
#include "app/SkinResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const COLORREF Marker = RGB(1, 2, 3);   // a colour the caption bar never paints
const COLORREF Frame = RGB(84, 106, 158);
const int BarHeight = 20;
const int Margin = 24;                  // canvas beyond the bar's right and bottom edges

// MulDiv's rounding for non-negative operands: halves go up.
int RoundedShare(int i, int step, int half)
{
    return (2 * i * step + half) / (2 * half);
}

// Column x of a bar width pixels wide (inside the frame): the colour of the last gradient pass
// that reaches it. Pass i paints column i and column width - 1 - i.
COLORREF GradientColumn(int x, int width)
{
    int half = width / 2;
    int pass = x <= half ? x : -1;
    if (width - 1 - x <= half)
        pass = std::max(pass, width - 1 - x);
    int red = std::min(255, 191 + RoundedShare(pass, 128, half));
    int green = std::min(255, 255 + RoundedShare(pass, 128, half));
    int blue = std::min(255, 0 + RoundedShare(pass, 128, half));
    return RGB(red, green, blue);
}

// What a bar with no icon and no title shows at (x, y) of the canvas.
COLORREF PlainBarPixel(int x, int y, int width)
{
    if (x >= width || y >= BarHeight)
        return Marker;
    if (x == 0 || x == width - 1 || y == 0 || y == BarHeight - 1)
        return Frame;
    return GradientColumn(x, width);
}

bool IsPlainBarPixel(const Canvas &canvas, int x, int y, int width)
{
    return PixelAt(canvas, x, y) == PlainBarPixel(x, y, width);
}

// The first pixel of the canvas (row by row) that differs from the plain bar, outside the
// square skipped (left, top, right, bottom; exclusive), or "" when there is none.
std::string FirstDifference(const Canvas &canvas, int width, RECT skipped = RECT())
{
    for (int y = 0; y < canvas.Height; ++y)
        for (int x = 0; x < canvas.Width; ++x) {
            POINT point = {x, y};
            if (PtInRect(&skipped, point) || IsPlainBarPixel(canvas, x, y, width))
                continue;
            return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                   ColourText(PixelAt(canvas, x, y)) + ", expected " +
                   ColourText(PlainBarPixel(x, y, width));
        }
    return "";
}

// The leftmost column from x = from on with a pixel of the title band (rows 2 to 17) that is
// not the plain bar's, or -1.
int FirstInkColumn(const Canvas &canvas, int width, int from)
{
    for (int x = from; x < width - 1; ++x)
        for (int y = 2; y < BarHeight - 2; ++y)
            if (!IsPlainBarPixel(canvas, x, y, width))
                return x;
    return -1;
}

class CaptionBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramSkinResources();
        ASSERT_NE(nullptr, MainIcon);
    }
    void TearDown() override { CloseCanvas(canvas); }
    void Paint(int width, HICON icon, const char *title)
    {
        if (!canvas.Dc) {
            ASSERT_TRUE(OpenCanvas(canvas, 512 + Margin, BarHeight + Margin));
        }
        FillCanvas(canvas, Marker);
        RECT bar = {0, 0, width, BarHeight};
        DrawCaptionBar(canvas.Dc, icon, title, bar, CaptionBaseColour, CaptionStepColour);
    }
    Canvas canvas = {};
};

TEST(CaptionColumnColour, AddsRoundedShareOfStepAndClampsAt255)
{
    const struct {
        int i, half;
        COLORREF expected;
    } cases[] = {
        {0, 200, RGB(191, 255, 0)},     // the base colour, under the frame
        {1, 200, RGB(192, 255, 1)},     // 0.64 rounds to 1
        {99, 200, RGB(254, 255, 63)},   // 63.36: the last column before red clamps
        {100, 200, RGB(255, 255, 64)},  // 64: red reaches 255
        {199, 200, RGB(255, 255, 127)},
        {200, 200, RGB(255, 255, 128)}, // the middle: base + step, clamped
        {1, 256, RGB(192, 255, 1)},     // 0.5 rounds away from zero
        {3, 256, RGB(193, 255, 2)},     // 1.5 as well
        {126, 256, RGB(254, 255, 63)},
        {127, 256, RGB(255, 255, 64)},  // 63.5 rounds to 64
        {256, 256, RGB(255, 255, 128)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColourText(c.expected),
                  ColourText(CaptionColumnColour(c.i, c.half, CaptionBaseColour, CaptionStepColour)))
            << "i " << c.i << ", half " << c.half;
}

// Frame ring, mirrored gradient inside it, nothing outside the rectangle; a bar 0 or 1 pixel
// wide gets no gradient column at all.
TEST_F(CaptionBar, PaintsFramedMirroredGradientAndNothingOutside)
{
    for (int width : {0, 1, 2, 3, 400, 401, 512}) {
        Paint(width, NULL, "");
        EXPECT_EQ("", FirstDifference(canvas, width)) << "width " << width;
    }
}

TEST_F(CaptionBar, ColumnsFromBothEdgesMeetInTheMiddle)
{
    const struct {
        int width, x;
        COLORREF expected;
    } cases[] = {
        {400, 0, Frame},
        {400, 399, Frame},
        {400, 1, RGB(192, 255, 1)},
        {400, 398, RGB(192, 255, 1)},
        {400, 99, RGB(254, 255, 63)},
        {400, 300, RGB(254, 255, 63)},
        {400, 100, RGB(255, 255, 64)},   // red is 255 from here to its mirror, column 299
        {400, 299, RGB(255, 255, 64)},
        {400, 198, RGB(255, 255, 127)},
        {400, 199, RGB(255, 255, 128)},  // both middle columns: the last pass paints them
        {400, 200, RGB(255, 255, 128)},
        {400, 201, RGB(255, 255, 127)},
        {401, 1, RGB(192, 255, 1)},
        {401, 399, RGB(192, 255, 1)},
        {401, 199, RGB(255, 255, 127)},
        {401, 200, RGB(255, 255, 128)},  // painted by both halves alike
        {401, 201, RGB(255, 255, 127)},
        {512, 1, RGB(192, 255, 1)},      // 0.5 rounds up
        {512, 510, RGB(192, 255, 1)},
        {512, 126, RGB(254, 255, 63)},
        {512, 127, RGB(255, 255, 64)},
        {512, 384, RGB(255, 255, 64)},
        {512, 385, RGB(254, 255, 63)},
        {512, 255, RGB(255, 255, 128)},
        {512, 256, RGB(255, 255, 128)},
    };
    for (const auto &c : cases) {
        Paint(c.width, NULL, "");
        for (int y : {1, 10, 18})
            EXPECT_EQ(ColourText(c.expected), ColourText(PixelAt(canvas, c.x, y)))
                << "width " << c.width << ", column " << c.x << ", row " << y;
        EXPECT_EQ(ColourText(Frame), ColourText(PixelAt(canvas, c.x, 0))) << c.x;
        EXPECT_EQ(ColourText(Frame), ColourText(PixelAt(canvas, c.x, 19))) << c.x;
        EXPECT_EQ(ColourText(Marker), ColourText(PixelAt(canvas, c.x, 20))) << c.x;
    }
}

// The icon is drawn at 16 x 16 from (2, 2): exactly as the platform draws it there over the
// plain bar. Without an icon that square shows the gradient (the plain bar test above).
TEST_F(CaptionBar, DrawsIconAtSixteenPixelsFromTwoTwo)
{
    const int width = 400;
    Paint(width, NULL, "");
    DrawIconEx(canvas.Dc, 2, 2, MainIcon, 16, 16, 0, NULL, DI_NORMAL);
    const std::vector<DWORD> expected = Snapshot(canvas);
    bool iconShows = false;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            iconShows = iconShows || !IsPlainBarPixel(canvas, x, y, width);
    ASSERT_TRUE(iconShows) << "the icon looks like the gradient";

    Paint(width, MainIcon, "");
    EXPECT_TRUE(expected == Snapshot(canvas));
}

// The title starts at x = 2 without an icon and 18 pixels further right, at x = 20, with one;
// its glyphs stay inside the title band and the bar. Only the offset is compared, since the
// glyphs themselves depend on the substituted font.
TEST_F(CaptionBar, PutsTitleAfterIconOrAtTheLeftWithout)
{
    const int width = 400;
    RECT titleBand = {2, 2, width - 1, 18};
    Paint(width, NULL, "W");
    int plainStart = FirstInkColumn(canvas, width, 1);
    EXPECT_EQ("", FirstDifference(canvas, width, titleBand));

    Paint(width, MainIcon, "W");
    int iconStart = FirstInkColumn(canvas, width, 18);
    EXPECT_EQ("", FirstDifference(canvas, width, titleBand));

    ASSERT_NE(-1, plainStart) << "no title painted";
    EXPECT_GE(plainStart, 2);
    EXPECT_LT(plainStart, 2 + 4) << "a glyph's left bearing is a pixel or two";
    EXPECT_EQ(plainStart + 18, iconStart);
}

TEST_F(CaptionBar, GivesTheDcItsFontBack)
{
    Paint(400, NULL, "");
    HGDIOBJ before = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(canvas.Dc, before);
    RECT bar = {0, 0, 400, BarHeight};
    DrawCaptionBar(canvas.Dc, MainIcon, "CorvessaSSH连接器!", bar, CaptionBaseColour,
                   CaptionStepColour);
    EXPECT_EQ(before, GetCurrentObject(canvas.Dc, OBJ_FONT));
}

// Each paint releases its brushes and font: 70,000 paints would otherwise use up the process's
// GDI objects (about 65,400 under Wine), after which no brush can be made and nothing painted.
// A narrow bar without icon and title keeps the loop to a few seconds; the font is still made.
TEST_F(CaptionBar, ReleasesWhatEachPaintCreates)
{
    Paint(8, NULL, "");
    RECT strip = {0, 0, 4, BarHeight};
    for (int paint = 0; paint < 70000; ++paint)
        DrawCaptionBar(canvas.Dc, NULL, "", strip, CaptionBaseColour, CaptionStepColour);

    HBRUSH probe = CreateSolidBrush(Marker);
    EXPECT_NE(nullptr, probe) << "GDI has no objects left";
    DeleteObject(probe);
    Paint(8, NULL, "");
    EXPECT_EQ("", FirstDifference(canvas, 8));
}

} // namespace
