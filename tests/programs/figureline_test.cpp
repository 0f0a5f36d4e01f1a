// Figureline through its real binary: separate lines against one path, and the filled open V.
#include <gtest/gtest.h>

#include <cmath>

#include "support/program.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;

// The pixel at distance d from (x0, y0) towards (x1, y1).
uint32_t along(const suite::Image& img, double x0, double y0, double x1, double y1, double d) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const int x = int(std::lround(x0 + (x1 - x0) * d / len)), y = int(std::lround(y0 + (y1 - y0) * d / len));
    return img.rgb(x, y);
}

class FigurelineScene : public testing::Test {
protected:
    static void SetUpTestSuite() { run = new suite::Run(suite::runScenes("figureline")); }
    static void TearDownTestSuite() { delete run; }
    static const suite::Image& img() { return run->snapshots["figures.png"]; }
    static suite::Run* run;
};
suite::Run* FigurelineScene::run = nullptr;

TEST_F(FigurelineScene, SeparateLinesEachStartTheirPattern) {
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    EXPECT_TRUE(run->traced("title Figureline"));
    // Dash-dot-dot with a 5-pixel pen: dash 15, gap 5, dot 5, gap 5, dot 5, gap 5.
    struct Case {
        double d;
        uint32_t rgb;
    } cases[] = {{7.5, kBlack}, {17.5, kWhite}, {22.5, kBlack}, {27.5, kWhite}, {32.5, kBlack}, {47.5, kBlack}};
    for (const Case& c : cases) {
        EXPECT_EQ(along(img(), 10, 10, 70, 100, c.d), c.rgb) << "first line at " << c.d;
        EXPECT_EQ(along(img(), 70, 100, 130, 10, c.d), c.rgb) << "second line at " << c.d;
    }
    // Each ends flat at (70, 100): nothing below the meeting point.
    EXPECT_EQ(img().rgb(70, 104), kWhite);
}

TEST_F(FigurelineScene, PathRunsOnePatternRoundTheCorner) {
    // The first arm is drawn as the first separate line is, 100 pixels lower (leaving out the
    // start point, whose pixel centre lies exactly on the flat end).
    for (int y = 12; y <= 90; ++y)
        for (int x = 0; x <= 64; ++x) ASSERT_EQ(img().rgb(x, y + 100), img().rgb(x, y)) << x << "," << y;
    // The corner comes 108.2 px along, 28.2 px into the 40-px pattern: the second arm goes on
    // from there (gap to 30, dot 30-35, gap 35-40, dash 40-55), not from a fresh start.
    struct Case {
        double d;
        uint32_t rgb;
    } cases[] = {{0.8, kWhite}, {4.3, kBlack}, {9.3, kWhite}, {19.3, kBlack}, {29.3, kWhite}};
    for (const Case& c : cases) EXPECT_EQ(along(img(), 70, 200, 130, 110, c.d), c.rgb) << "second arm at " << c.d;
}

TEST_F(FigurelineScene, FilledOpenVIsASolidTriangle) {
    const suite::Image& im = img();
    int blue = 0;
    for (int y = 100; y < 210; ++y)
        for (int x = 135; x < 266; ++x) {
            const uint32_t c = im.rgb(x, y);
            ASSERT_TRUE(c == kBlue || c == kWhite) << "no outline, no dashes: " << x << "," << y;
            blue += c == kBlue;
        }
    // The triangle (140,110), (200,200), (260,110) has area 5400.
    EXPECT_NEAR(blue, 5400, 150);
    EXPECT_EQ(im.rgb(200, 111), kBlue);  // the closing edge along the top is filled up to
    EXPECT_EQ(im.rgb(200, 195), kBlue);
    EXPECT_EQ(im.rgb(200, 109), kWhite);
    EXPECT_EQ(im.rgb(145, 130), kWhite);
}

}  // namespace
