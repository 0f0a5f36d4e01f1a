// Turnpetal (examples/turnpetal), built through the kit, via its real binary: petals turned about
// the centre with the world transform between Save and Restore, a container that shrinks the
// flower into a box, and the arrow keys that turn both.
#include <gtest/gtest.h>

#include "support/program.h"

TEST(Turnpetal, TurnsItsPetalsAboutTheCentreAndDrawsTheSmallCopyInItsBox) {
    auto run = suite::runScenes("turnpetal");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("title Turning petals"));
    const auto& flower = run.snapshots["flower.png"];
    const auto& turned = run.snapshots["turned.png"];
    ASSERT_EQ(flower.width, 480);
    ASSERT_EQ(flower.height, 360);
    const uint32_t orange = 0xFA8C00, heart = 0xFAC800, white = 0xFFFFFF;
    struct {
        const suite::Image* img;
        int x, y;
        uint32_t rgb;
        bool same;  // the pixel is rgb, or is not
        const char* what;
    } cases[] = {
        {&flower, 240, 180, heart, true, "heart at the centre"},
        {&flower, 320, 180, orange, true, "first petal pointing right"},
        {&flower, 240, 250, orange, false, "a pink petal below"},
        {&flower, 240, 250, white, false, "a petal below at all"},
        {&flower, 88, 60, orange, true, "small first petal pointing right, inside its box"},
        {&flower, 130, 60, white, true, "nothing right of the box"},
        {&turned, 240, 250, orange, true, "first petal turned to point down"},
        {&turned, 320, 180, orange, false, "no longer pointing right"},
        {&turned, 320, 180, white, false, "a pink petal pointing right"},
        {&turned, 60, 32, orange, true, "small first petal turned the other way, pointing up"},
        {&turned, 240, 180, heart, true, "heart where it was"},
    };
    for (const auto& c : cases) {
        if (c.same) EXPECT_EQ(c.img->rgb(c.x, c.y), c.rgb) << c.what;
        else EXPECT_NE(c.img->rgb(c.x, c.y), c.rgb) << c.what;
    }
}
