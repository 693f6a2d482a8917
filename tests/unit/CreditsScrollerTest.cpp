// The credits text, its line count and the scroller's step, as plain functions.
#include "about/CreditsScroller.h"

#include "PaintTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string &text)
{
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

TEST(CountCreditLines, CountsLineFeedsOrOneWhenThereIsNone)
{
    const struct {
        const char *text;
        int lines;
    } cases[] = {
        {"", 1},
        {"abc", 1},
        {"a\n", 1},
        {"a\nb\nc", 2},
        {"\n\n\n", 3},
        {"关于\n确定\n", 2},   // GBK trail bytes are never taken for line feeds
        {CreditsText, 17},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.lines, CountCreditLines(c.text)) << c.text;
}

TEST(CreditsText, HoldsEighteenLinesJoinedByLineFeedsOnly)
{
    const std::string text = CreditsText;
    EXPECT_EQ(std::string::npos, text.find('\r'));
    const std::vector<std::string> lines = LinesOf(text);
    ASSERT_EQ(18u, lines.size());
    const struct {
        int line;
        const char *text;
    } fixed[] = {
        {1, "本软件由Kestrin制作"},
        {3, ""},
        {4, "〖联系方式〗"},
        {5, ""},
        {7, ""},
        {8, "〖快捷键〗"},
        {9, ""},
        {10, "F2: 开始 / 停止"},
        {11, "F3: 显示 / 隐藏"},
        {12, "CTRL+F4:显示/隐藏窗口"},
        {13, ""},
        {14, "〖特别感谢〗"},
        {15, ""},
        {16, "各位朋友,我的哥们"},
        {17, "以及所有曾帮助过我的人"},
        {18, " "},   // below the scroller's 17 x 12 pixels, never seen
    };
    for (const auto &f : fixed)
        EXPECT_EQ(f.text, lines[f.line - 1]) << "line " << f.line;
    EXPECT_NE("", lines[1]) << "the web address";
    EXPECT_NE(std::string::npos, lines[5].find('@')) << "the e-mail address";
}

TEST(CreditsScroll, StepsUpAPixelAndWrapsOnceAllLinesHaveLeft)
{
    EXPECT_EQ(99, NextCreditsY(100));   // the first step after the set-up at the frame's height
    EXPECT_EQ(-205, NextCreditsY(-204));
    const struct {
        short y, height, lines, after;
    } wraps[] = {
        {99, 100, 17, 99},
        {0, 100, 17, 0},
        {-204, 100, 17, -204},   // the text's bottom row is at the frame's top: not yet gone
        {-205, 100, 17, 100},    // gone: back to the frame's height
        {-12, 50, 1, -12},
        {-13, 50, 1, 50},
    };
    for (const auto &w : wraps)
        EXPECT_EQ(w.after, WrapCreditsY(w.y, w.height, w.lines))
            << "y " << w.y << ", height " << w.height << ", lines " << w.lines;
}

// From the frame's height back to it: one step per pixel down to y = -205, whose step resets.
TEST(CreditsScroll, CycleTakesHeightPlus205Steps)
{
    for (short height : {100, 1, 0, 95}) {
        short y = height;
        short lowest = y;
        int steps = 0;
        do {
            y = NextCreditsY(y);
            lowest = std::min(lowest, y);
            y = WrapCreditsY(y, height, 17);
            ++steps;
        } while (y != height && steps < 10000);
        EXPECT_EQ(height + 205, steps) << "height " << height;
        EXPECT_EQ(-205, lowest) << "height " << height;
    }
}

TEST(CreditsBand, TakesTheLinesThatMeetTheRows)
{
    const char text[] = "a\nbb\n\nccc";   // lines at rows 0, 10, 20 and 30 for a height of 10
    const struct {
        int top, bottom;
        CreditsBand band;
    } cases[] = {
        {0, 10, {0, 0, 1}},     // exactly line 0
        {9, 10, {0, 0, 1}},     // its last row
        {10, 11, {1, 2, 2}},    // the first row of line 1
        {15, 25, {1, 2, 3}},    // lines 1 and 2, the empty one: "bb\n"
        {35, 36, {3, 6, 3}},    // the last line, which has no line feed
        {0, 100, {0, 0, 9}},    // everything
        {40, 50, {0, 0, 0}},    // below the text: nothing to draw
    };
    for (const auto &c : cases) {
        CreditsBand band = CreditsBandOf(text, 10, c.top, c.bottom);
        SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
        EXPECT_EQ(c.band.FirstLine, band.FirstLine);
        EXPECT_EQ(c.band.Start, band.Start);
        EXPECT_EQ(c.band.Length, band.Length);
    }
}

// The band drawn from its first line's place gives the very pixels the whole text gives there.
TEST(CreditsBand, DrawsWhatTheWholeTextDrawsInThoseRows)
{
    const int width = 240, height = 17 * 12;
    Canvas whole, part;
    ASSERT_TRUE(OpenCanvas(whole, width, height));
    ASSERT_TRUE(OpenCanvas(part, width, height));
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    HGDIOBJ oldWholeFont = SelectObject(whole.Dc, font);
    HGDIOBJ oldPartFont = SelectObject(part.Dc, font);
    TEXTMETRICA metrics;
    GetTextMetricsA(part.Dc, &metrics);
    RECT client = {0, 0, width, height};
    FillCanvas(whole, RGB(255, 255, 255));
    DrawTextA(whole.Dc, CreditsText, -1, &client, DT_CENTER);
    for (int top : {0, 5, 13, 40, 100, 150, height - 1}) {
        SCOPED_TRACE("row " + std::to_string(top));
        FillCanvas(part, RGB(255, 255, 255));
        CreditsBand band = CreditsBandOf(CreditsText, metrics.tmHeight, top, top + 1);
        RECT bandRect = client;
        bandRect.top += band.FirstLine * metrics.tmHeight;
        DrawTextA(part.Dc, CreditsText + band.Start, band.Length, &bandRect, DT_CENTER);
        int inked = 0;
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(PixelAt(whole, x, top), PixelAt(part, x, top)) << "column " << x;
            inked += PixelAt(whole, x, top) != RGB(255, 255, 255);
        }
        if (top == 5) {
            EXPECT_GT(inked, 0) << "the first line shows in its middle row";
        }
    }
    SelectObject(whole.Dc, oldWholeFont);
    SelectObject(part.Dc, oldPartFont);
    DeleteObject(font);
    CloseCanvas(whole);
    CloseCanvas(part);
}

} // namespace
