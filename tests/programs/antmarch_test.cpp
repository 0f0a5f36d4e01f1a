// Antmarch through its real binary: the dashes crawl 2 pixels along the outline per timer tick and
// come back to the same picture every four ticks.
#include <gtest/gtest.h>

#include "support/program.h"

namespace {

constexpr uint32_t kBlack = 0x000000;

TEST(Antmarch, DashesCrawlTwoPixelsPerTick) {
    auto run = suite::runScenes("antmarch");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("title Antmarch"));
    const suite::Image* ticks[5];
    for (int k = 0; k < 5; ++k) {
        ticks[k] = &run.snapshots["tick" + std::to_string(k) + ".png"];
        ASSERT_TRUE(ticks[k]->valid()) << k;
    }
    // Offset 0 before the first tick: the pattern starts at the top-left corner, 6 pixels on and
    // 2 off, on rows 9 and 10 (the 2-pixel pen on y = 10).
    for (int x = 10; x < 16; ++x) EXPECT_EQ(ticks[0]->rgb(x, 10), kBlack) << x;
    for (int x = 16; x < 18; ++x) EXPECT_NE(ticks[0]->rgb(x, 10), kBlack) << x;
    EXPECT_EQ(ticks[0]->rgb(18, 9), kBlack);
    // Each tick moves the pattern 2 pixels along the outline, in the direction of drawing: to the
    // right along the top, down the right side, to the left along the bottom, up the left side.
    for (int k = 1; k < 5; ++k) {
        const suite::Image &now = *ticks[k], &before = *ticks[k - 1];
        for (int x = 20; x < 200; ++x) {
            ASSERT_EQ(now.rgb(x, 10), before.rgb(x - 2, 10)) << "tick " << k << ", top, x " << x;
            ASSERT_EQ(now.rgb(x, 160), before.rgb(x + 2, 160)) << "tick " << k << ", bottom, x " << x;
        }
        for (int y = 20; y < 150; ++y) {
            ASSERT_EQ(now.rgb(210, y), before.rgb(210, y - 2)) << "tick " << k << ", right, y " << y;
            ASSERT_EQ(now.rgb(10, y), before.rgb(10, y + 2)) << "tick " << k << ", left, y " << y;
        }
        EXPECT_NE(now.pixels, before.pixels) << "tick " << k;
    }
    // Four ticks make a full round: 0, 3, 2, 1, 0.
    EXPECT_EQ(ticks[4]->pixels, ticks[0]->pixels);
}

TEST(Antmarch, OnlyTheTimerMovesTheDashes) {
    // A repaint for a resize redraws with the current offset, at the same place.
    auto run = suite::runProgram("antmarch",
                                 "size 320 240\ntick\nsnapshot a.png\nresize 300 220\nsnapshot b.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto &a = run.snapshots["a.png"], &b = run.snapshots["b.png"];
    ASSERT_TRUE(a.valid() && b.valid());
    int differences = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) differences += a.at(x, y) != b.at(x, y);
    EXPECT_EQ(differences, 0);
}

}  // namespace
