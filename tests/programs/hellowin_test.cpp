// Hellowin (examples/hellowin), the textbook example built through the kit, via its real binary:
// its scene, and the client width it follows through WM_SIZE.
#include <gtest/gtest.h>

#include "support/program.h"

TEST(Hellowin, PaintsItsSceneAndFollowsTheWindowWidth) {
    auto run = suite::runScenes("hellowin");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Hellowin"));
    EXPECT_TRUE(run.traced("title Hello, GDI+"));
    // It shuts GDI+ down itself, at the end of wWinMain, before the start-up code traces its exit.
    EXPECT_LT(run.traceIndex("gdiplus shutdown"), run.traceIndex("exit 0"));

    const auto& hello = run.snapshots["hello.png"];
    ASSERT_EQ(hello.width, 480);
    ASSERT_EQ(hello.height, 320);
    const auto& narrow = run.snapshots["narrow.png"];
    ASSERT_EQ(narrow.width, 360);
    ASSERT_EQ(narrow.height, 240);
    struct {
        const suite::Image* img;
        int x, y;
        uint32_t rgb;
        const char* what;
    } cases[] = {
        {&hello, 65, 55, 0xFFC800, "sun"},
        {&hello, 31, 55, 0xE67800, "sun's rim"},
        {&hello, 350, 150, 0xF0E6C8, "wall"},
        {&hello, 300, 140, 0x000000, "wall's outline"},
        {&hello, 350, 90, 0xC81E1E, "roof"},
        {&hello, 479, 195, 0x3CA03C, "meadow at the right edge"},
        {&hello, 240, 300, 0xFFFFFF, "below the text"},
        {&narrow, 359, 195, 0x3CA03C, "meadow at the new right edge"},
        {&narrow, 350, 150, 0xF0E6C8, "wall, where it was"},
        {&narrow, 65, 55, 0xFFC800, "sun, where it was"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.img->rgb(c.x, c.y), c.rgb) << c.what;
    // The sky's gradient runs from blue at the top to pale blue at its foot, across the whole width.
    for (const auto* img : {&hello, &narrow}) {
        const int right = img->width - 1;
        EXPECT_LT(img->rgb(right, 2) & 0xFF0000, img->rgb(right, 150) & 0xFF0000) << img->width;
        EXPECT_EQ(img->rgb(right, 2), img->rgb(5, 2)) << img->width;
    }
}
