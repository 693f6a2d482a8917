// The owner-drawn button painted with real GDI onto a memory DC, its label cut, and the colours
// given to the dialogs and their static controls.
#include "skin/ControlSkin.h"

#include "PaintTestSupport.h"
#include "app/SkinResources.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

namespace {

const COLORREF Marker = RGB(1, 2, 3);   // a colour the button never paints
const COLORREF Black = RGB(0, 0, 0);
const COLORREF Gold = RGB(255, 221, 0);
const RECT Face = {8, 4, 108, 28};      // the item's rectangle, away from the canvas's corner

TEST(ButtonLabelLength, CutsToNineBytesWithoutSplittingACharacter)
{
    ASSERT_EQ(936u, GetACP()) << "the cut follows the ANSI code page's double-byte characters";
    const struct {
        const char *text;
        const char *label;   // the part that shows
    } cases[] = {
        {"", ""},
        {"关于", "关于"},                          // 4 bytes, in full
        {"确定", "确定"},
        {"abcdefghi", "abcdefghi"},               // exactly 9
        {"abcdefghijkl", "abcdefghi"},
        {"5我很好,非常好!!!\r\n", "5我很好,"},    // 8 bytes: 非 would take bytes 9 and 10
        {"5我很好非常好", "5我很好非"},            // 非 ends exactly at byte 9
        {"关于连接器", "关于连接"},
        {"a关于连接器", "a关于连接"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(0, strncmp(c.text, c.label, strlen(c.label))) << "bad case " << c.label;
        EXPECT_EQ((int)strlen(c.label), ButtonLabelLength(c.text, ButtonLabelBytes)) << c.text;
    }
}

class SkinButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramSkinResources();
        ASSERT_TRUE(OpenCanvas(canvas, Face.right + 8, Face.bottom + 6));
        // The label is read from the item's window, as from the real button.
        button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 100, 24,
                                 HWND_MESSAGE, NULL, ModuleInstance, NULL);
        ASSERT_NE(nullptr, button);
        // The painter draws in the DC's font. An unsmoothed one makes every glyph pixel the
        // label colour itself, so label pixels can be told from face and edge exactly.
        font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                           NONANTIALIASED_QUALITY, 0, "宋体");
        oldFont = SelectObject(canvas.Dc, font);
    }
    void TearDown() override
    {
        if (oldFont)
            SelectObject(canvas.Dc, oldFont);
        DeleteObject(font);
        DestroyWindow(button);
        CloseCanvas(canvas);
    }
    std::vector<DWORD> Paint(const char *label, UINT state)
    {
        SetWindowTextA(button, label);
        FillCanvas(canvas, Marker);
        DRAWITEMSTRUCT item = {ODT_BUTTON, 1009, 0, ODA_DRAWENTIRE, state, button, canvas.Dc,
                               Face, 0};
        DrawSkinButton(&item);
        return Snapshot(canvas);
    }
    // The face and edges the button should show, drawn by hand, without a label.
    std::vector<DWORD> Unlabelled(UINT state)
    {
        FillCanvas(canvas, Marker);
        RECT face = Face;
        FillRect(canvas.Dc, &face, BackgroundBrush);
        DrawEdge(canvas.Dc, &face, BDR_RAISEDOUTER, BF_RECT);
        if (state & ODS_SELECTED)
            DrawEdge(canvas.Dc, &face, BDR_SUNKENOUTER, BF_RECT);
        return Snapshot(canvas);
    }
    Canvas canvas = {};
    HWND button = NULL;
    HFONT font = NULL;
    HGDIOBJ oldFont = NULL;
};

COLORREF ColourOf(DWORD pixel)
{
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

// The first pixel where the painting is neither the unlabelled button nor, inside the edge,
// the label colour, or ""; counts the label's pixels.
std::string FirstFault(const std::vector<DWORD> &painted, const std::vector<DWORD> &unlabelled,
                       int width, COLORREF label, int &labelPixels)
{
    labelPixels = 0;
    for (size_t at = 0; at < painted.size(); ++at) {
        if (painted[at] == unlabelled[at])
            continue;
        int x = at % width, y = at / width;
        bool inside = x > Face.left && x < Face.right - 1 && y > Face.top && y < Face.bottom - 1;
        if (inside && ColourOf(painted[at]) == label) {
            ++labelPixels;
            continue;
        }
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               ColourText(ColourOf(painted[at])) + ", expected " +
               ColourText(ColourOf(unlabelled[at]));
    }
    return "";
}

// Flat azure face, the one-pixel raised edge (sunken while pressed), the label in black (gold
// over it while pressed), and nothing outside the item's rectangle.
TEST_F(SkinButton, PaintsFaceEdgeAndLabelOfEachState)
{
    const std::vector<DWORD> raised = Unlabelled(0);
    const std::vector<DWORD> sunken = Unlabelled(ODS_SELECTED);
    int leftEdge = (Face.top + 5) * canvas.Width + Face.left;
    int bottomEdge = (Face.bottom - 1) * canvas.Width + Face.left + 5;
    ASSERT_NE(raised[leftEdge], sunken[leftEdge]) << "the two edges look alike";
    ASSERT_NE(raised[bottomEdge], sunken[bottomEdge]) << "the two edges look alike";

    const struct {
        UINT state;
        COLORREF label;
        const std::vector<DWORD> &unlabelled;
    } cases[] = {
        {0, Black, raised},
        {ODS_SELECTED, Gold, sunken},
        {ODS_FOCUS, Black, raised},                 // no focus rectangle
        {ODS_SELECTED | ODS_FOCUS, Gold, sunken},
        {ODS_DISABLED, Black, raised},              // no disabled look
    };
    for (const auto &c : cases) {
        std::vector<DWORD> painted = Paint("关于", c.state);
        EXPECT_EQ(ColourText(RGB(240, 255, 255)),
                  ColourText(ColourOf(painted[(Face.top + 2) * canvas.Width + Face.left + 2])));
        int labelPixels = 0;
        EXPECT_EQ("", FirstFault(painted, c.unlabelled, canvas.Width, c.label, labelPixels))
            << "state " << c.state;
        EXPECT_GT(labelPixels, 20) << "state " << c.state << ": no label";
    }
}

// Whatever follows the first 9 bytes, and a character that would end at byte 10, never shows.
TEST_F(SkinButton, ShowsOnlyTheLabelsWholeCharacters)
{
    const struct {
        const char *text, *other;
        bool alike;
    } cases[] = {
        {"关于", "关", false},
        {"确定", "确", false},
        {"abcdefghi", "abcdefgh", false},
        {"abcdefghijkl", "abcdefghi", true},
        {"5我很好,非常好!!!\r\n", "5我很好,", true},
        {"5我很好非常好", "5我很好非", true},
        {"5我很好非", "5我很好", false},
    };
    for (UINT state : {0u, (UINT)ODS_SELECTED})
        for (const auto &c : cases)
            EXPECT_EQ(c.alike, Paint(c.text, state) == Paint(c.other, state))
                << "\"" << c.text << "\" and \"" << c.other << "\", state " << state;
}

// A paint creates nothing that outlives it: after 70,000 paints GDI still works and the button
// still looks as it did at first.
TEST_F(SkinButton, LeavesNothingBehindAfterManyPaints)
{
    const char label[] = "5我很好,非常好!!!";
    const std::vector<DWORD> first = Paint(label, ODS_SELECTED);
    DRAWITEMSTRUCT item = {ODT_BUTTON, 1008, 0, ODA_DRAWENTIRE, 0, button, canvas.Dc, Face, 0};
    for (int paint = 0; paint < 70000; ++paint) {
        item.itemState = paint % 2 ? ODS_SELECTED : 0;   // pressed and released alike
        DrawSkinButton(&item);
    }

    HBRUSH probe = CreateSolidBrush(Marker);
    EXPECT_NE(nullptr, probe) << "GDI has no objects left";
    DeleteObject(probe);
    EXPECT_TRUE(first == Paint(label, ODS_SELECTED));
}

TEST(SkinControlColour, GivesBlackTransparentTextOnTheBackgroundBrush)
{
    UseProgramSkinResources();
    HDC dc = CreateCompatibleDC(NULL);
    ASSERT_NE(nullptr, dc);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    EXPECT_EQ(BackgroundBrush, SkinControlColour(dc));
    EXPECT_EQ(Black, GetTextColor(dc));
    EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
    DeleteDC(dc);
}

} // namespace
