// Backbuffer (examples/backbuffer), double buffering through a memory DC, via its real binary:
// every frame covers the whole client area, and the ball is where the timer moved it.
#include <gtest/gtest.h>

#include "support/program.h"

TEST(Backbuffer, EachFrameIsWholeAndTheBallFollowsTheTimer) {
    auto run = suite::runScenes("backbuffer");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Backbuffer"));
    const auto& start = run.snapshots["start.png"];
    const auto& bounced = run.snapshots["bounced.png"];
    ASSERT_EQ(start.width, 400);
    ASSERT_EQ(start.height, 280);
    ASSERT_EQ(bounced.width, 400);
    const uint32_t cream = 0xF5F2E6, grid = 0xD2CDBE;
    struct {
        const suite::Image* img;
        int x, y;
        uint32_t rgb;
        const char* what;
    } cases[] = {
        {&start, 390, 270, cream, "background"},
        {&start, 80, 270, grid, "a vertical grid line"},
        {&start, 390, 120, grid, "a horizontal grid line"},
        {&bounced, 44, 54, cream, "where the ball started: redrawn, no trace left"},
        {&bounced, 390, 270, cream, "background"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.img->rgb(c.x, c.y), c.rgb) << c.what;
    // The ball's middle is orange, at (20, 30) + 24 before the first tick and at (324, 194) + 24
    // after forty: it went right and down, bounced off both edges, and came back.
    auto orange = [](uint32_t rgb) { return (rgb >> 16) > 0xC0 && ((rgb >> 8) & 0xFF) > 0x50 && (rgb & 0xFF) < 0x60; };
    EXPECT_TRUE(orange(start.rgb(44, 54))) << std::hex << start.rgb(44, 54);
    EXPECT_TRUE(orange(bounced.rgb(348, 218))) << std::hex << bounced.rgb(348, 218);
    EXPECT_FALSE(orange(start.rgb(348, 218)));
}
