// The credits text, its line count and the scroller's step, as plain functions.
#include "about/CreditsScroller.h"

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

} // namespace
