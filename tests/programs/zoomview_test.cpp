// Zoomview (examples/zoomview), interpolation modes and saving through an encoder, via its real
// binary: nearest neighbour keeps hard blocks where the others blend, and File > Save writes the
// same picture as a PNG.
#include <gtest/gtest.h>

#include "support/program.h"

TEST(Zoomview, EachModeSamplesItsWayAndTheMenuSavesThePicture) {
    auto run = suite::runScenes("zoomview");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("menu bar &File (&Save as zoomview.png 1001, -, E&xit 1002)"));
    const auto& modes = run.snapshots["modes.png"];
    ASSERT_EQ(modes.width, 540);
    // Across the border between the white frame's texel and the ramp (x 10 + 8 in the picture's
    // first column of pixels), nearest neighbour jumps from white to colour in one pixel; bilinear
    // (the second picture, 106 pixels on) passes through a blend.
    const int y = 26 + 8 * 6 + 4;
    EXPECT_EQ(modes.rgb(17, y), 0xFFFFFFu);
    EXPECT_NE(modes.rgb(18, y), 0xFFFFFFu);
    EXPECT_EQ(modes.rgb(18, y), modes.rgb(25, y)) << "a nearest-neighbour texel is one colour";
    EXPECT_NE(modes.rgb(106 + 18, y), modes.rgb(106 + 25, y)) << "bilinear blends across a texel";

    auto saved = suite::runProgram("zoomview", "size 540 132\nmenu 1001\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.stderrText;
    EXPECT_TRUE(saved.traced("title Interpolation modes - saved as zoomview.png"));
    ASSERT_TRUE(saved.snapshots.count("zoomview.png"));
    const auto& file = saved.snapshots["zoomview.png"];
    ASSERT_EQ(file.width, 540);
    ASSERT_EQ(file.height, 132);
    for (int x : {17, 18, 124, 131, 300, 500}) EXPECT_EQ(file.rgb(x, y), modes.rgb(x, y)) << x;
}
