// The arithmetic of the opening animation's squares, checked against real GDI regions.
#include "skin/OpenAnimation.h"

#include <gtest/gtest.h>

namespace {

// Whether the square region of step k around the centre shows every corner of a window
// width x height, and so the whole window (right and bottom edges lie outside a region).
bool SquareCoversWindow(POINT centre, int k, int width, int height)
{
    HRGN square = CreateRectRgn(centre.x - k, centre.y - k, centre.x + k, centre.y + k);
    bool covers = PtInRegion(square, 0, 0) && PtInRegion(square, width - 1, 0) &&
                  PtInRegion(square, 0, height - 1) && PtInRegion(square, width - 1, height - 1);
    DeleteObject(square);
    return covers;
}

TEST(OpenAnimation, EndsWithTheSmallestSquareThatShowsTheWholeWindow)
{
    const struct {
        int width, height;
        POINT centre;
        int lastStep;
    } cases[] = {
        {446, 267, {223, 133}, 223},   // the height alone would need 134
        {447, 268, {223, 134}, 224},   // the right half of an odd width is a pixel wider
        {522, 314, {261, 157}, 261},
        {100, 301, {50, 150}, 151},    // taller than wide: the height decides
        {2, 3, {1, 1}, 2},
        {1, 1, {0, 0}, 1},
        {0, 0, {0, 0}, 0},
    };
    for (const auto &c : cases) {
        POINT centre = AnimationCentre(c.width, c.height);
        EXPECT_EQ(c.centre.x, centre.x) << c.width << " x " << c.height;
        EXPECT_EQ(c.centre.y, centre.y) << c.width << " x " << c.height;
        EXPECT_EQ(c.lastStep, AnimationLastStep(c.width, c.height)) << c.width << " x " << c.height;
    }
}

// For every small size and a few window-like ones: the last square shows the whole window and the
// one before it does not.
TEST(OpenAnimation, LastSquareCoversTheWindowAndTheOneBeforeDoesNot)
{
    auto check = [](int width, int height) {
        POINT centre = AnimationCentre(width, height);
        int last = AnimationLastStep(width, height);
        EXPECT_TRUE(SquareCoversWindow(centre, last, width, height)) << width << " x " << height;
        EXPECT_FALSE(SquareCoversWindow(centre, last - 1, width, height))
            << width << " x " << height;
    };
    for (int width = 1; width <= 24; ++width)
        for (int height = 1; height <= 24; ++height)
            check(width, height);
    check(446, 267);
    check(522, 314);
    check(336, 260);
    check(100, 301);
}

} // namespace
