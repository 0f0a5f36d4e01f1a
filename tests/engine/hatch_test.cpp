// Hatch patterns: 53 different styles, anchored at the surface origin, premultiplied colours.
#include <gtest/gtest.h>

#include <set>

#include "paint/hatch.h"

using namespace gfx;

namespace {

uint64_t bits(int style) {
    uint64_t v = 0;
    for (uint8_t row : hatchPattern(style)) v = v << 8 | row;
    return v;
}

int foregroundCount(int style) {
    int n = 0;
    for (uint8_t row : hatchPattern(style)) n += __builtin_popcount(row);
    return n;
}

uint32_t at(HatchPaint& paint, int x, int y) {
    uint32_t c = 0;
    paint.fetch(x, y, 1, &c);
    return c;
}

}  // namespace

TEST(HatchPattern, EveryStyleIsDifferentAndNoneIsPlain) {
    std::set<uint64_t> seen;
    for (int s = 0; s < kHatchStyleCount; ++s) {
        EXPECT_TRUE(seen.insert(bits(s)).second) << "style " << s << " repeats another";
        EXPECT_NE(bits(s), 0u) << s;
        EXPECT_NE(bits(s), ~uint64_t(0)) << s;
    }
    EXPECT_EQ(bits(-1), 0u);
    EXPECT_EQ(bits(kHatchStyleCount), 0u);
}

TEST(HatchPattern, PercentScreensGrowDarker) {
    // Styles 6 to 17: 5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80 and 90 percent.
    for (int s = 6; s < 17; ++s) EXPECT_LT(foregroundCount(s), foregroundCount(s + 1)) << s;
    EXPECT_EQ(foregroundCount(12), 32);  // 50 percent is half of the cell
}

TEST(HatchPattern, LinesLieWhereTheirNamesSay) {
    struct { int style; int x, y; bool fore; } cases[] = {
        {0, 5, 0, true},  {0, 5, 1, false},   // horizontal: the top row
        {1, 0, 5, true},  {1, 1, 5, false},   // vertical: the left column
        {2, 3, 3, true},  {2, 4, 3, false},   // forward diagonal falls to the right
        {3, 4, 3, true},  {3, 3, 3, false},   // backward diagonal rises to the right
        {4, 0, 3, true},  {4, 4, 0, true},  {4, 4, 4, false},
        {24, 4, 2, true}, {24, 2, 2, false},  // light vertical: every 4 pixels
        {26, 2, 1, true}, {26, 1, 1, false},  // narrow vertical: every 2 pixels
        {28, 1, 6, true}, {28, 2, 6, false},  // dark vertical: 2 pixels wide
        {50, 3, 3, true}, {50, 4, 3, false}, {50, 4, 4, true},  // large checker board: 4 by 4
    };
    for (auto& c : cases)
        EXPECT_EQ((hatchPattern(c.style)[c.y] >> (7 - c.x)) & 1, c.fore ? 1 : 0)
            << "style " << c.style << " at " << c.x << "," << c.y;
}

TEST(HatchPaint, RepeatsEveryEightPixelsFromTheOriginAlsoAtNegativeCoordinates) {
    HatchPaint paint(2, 0xFF000000, 0xFFFFFFFF);  // forward diagonal
    struct { int x, y; uint32_t expected; } cases[] = {
        {0, 0, 0xFF000000},  {1, 0, 0xFFFFFFFF},  {9, 9, 0xFF000000},   {17, 1, 0xFF000000},
        {-8, 0, 0xFF000000}, {-1, -1, 0xFF000000}, {-1, 0, 0xFFFFFFFF}, {-3, 5, 0xFF000000},
    };
    for (auto& c : cases) EXPECT_EQ(at(paint, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_TRUE(paint.isOpaque());

    // A long row is the 8-pixel pattern row repeated, whatever the start.
    uint32_t row[40];
    paint.fetch(-13, 3, 40, row);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(row[i], at(paint, -13 + i, 3)) << i;
}

TEST(HatchPaint, ColoursArePremultiplied) {
    HatchPaint paint(0, 0x80FF0000, 0x00FFFFFF);
    EXPECT_EQ(at(paint, 0, 0), 0x80800000u);
    EXPECT_EQ(at(paint, 0, 1), 0x00000000u);
    EXPECT_FALSE(paint.isOpaque());
}
