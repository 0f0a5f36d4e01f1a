// Pinwheel (examples/pinwheel), built through the kit, via its real binary: the wheel turns about
// the centre of the window by five degrees a timer tick, the stick stays put, Space stops the
// wind (the timer is killed, so ticks change nothing) and starts it again.
#include <gtest/gtest.h>

#include "support/program.h"

TEST(Pinwheel, TurnsFiveDegreesATickAboutTheCentreAndStopsWithoutWind) {
    auto run = suite::runScenes("pinwheel");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("title Pinwheel in the wind"));
    const auto& still = run.snapshots["still.png"];
    const auto& turned = run.snapshots["turned.png"];
    const auto& calm = run.snapshots["calm.png"];
    const auto& again = run.snapshots["windagain.png"];
    for (const auto* img : {&still, &turned, &calm, &again}) {
        ASSERT_EQ(img->width, 480);
        ASSERT_EQ(img->height, 360);
    }
    // A point of the red vane's unfolded face, 0.3 and 0.45 radii right of and above the hub
    // (radius 0.38 of 360) at (240, 180), then that point turned 30 and 90 degrees clockwise.
    const uint32_t red = 0xDC2832, wood = 0x966432;
    struct {
        const suite::Image* img;
        int x, y;
        uint32_t rgb;
        bool same;  // the pixel is rgb, or is not
        const char* what;
    } cases[] = {
        {&still, 281, 118, red, true, "red vane up, before any tick"},
        {&still, 306, 147, red, false, "not yet turned 30 degrees"},
        {&turned, 306, 147, red, true, "red vane turned 30 degrees after 6 ticks"},
        {&turned, 281, 118, red, false, "no longer straight up"},
        {&again, 302, 221, red, true, "red vane pointing right after 18 ticks"},
        {&still, 240, 320, wood, true, "the stick below the hub"},
        {&turned, 240, 320, wood, true, "the stick stands still while the wheel turns"},
        {&again, 240, 320, wood, true, "the stick after 18 ticks"},
    };
    for (const auto& c : cases) {
        if (c.same) EXPECT_EQ(c.img->rgb(c.x, c.y), c.rgb) << c.what;
        else EXPECT_NE(c.img->rgb(c.x, c.y), c.rgb) << c.what;
    }
    // Without wind the ticks change nothing: below the caption, the picture is the one after 6
    // ticks, pixel for pixel; the caption says so.
    int moved = 0, captionChanged = 0;
    for (int y = 0; y < 360; y++)
        for (int x = 0; x < 480; x++) {
            if (calm.rgb(x, y) == turned.rgb(x, y)) continue;
            (y < 30 ? captionChanged : moved)++;
        }
    EXPECT_EQ(moved, 0) << "pixels of the wheel changed while the wind was stopped";
    EXPECT_GT(captionChanged, 0) << "the caption did not say the wind stopped";
}
