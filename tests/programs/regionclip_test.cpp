// Regionclip (examples/regionclip) via its real binary: the four region combinations and the
// drawing clipped to an ellipse.
#include <gtest/gtest.h>

#include "support/program.h"

TEST(Regionclip, FillsEachCombinationAndKeepsTheDrawingInsideTheEllipse) {
    auto run = suite::runScenes("regionclip");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& img = run.snapshots["regions.png"];
    ASSERT_EQ(img.width, 480);
    constexpr uint32_t blue = 0x286EC8, white = 0xFFFFFF;
    // Cell i starts at x = 10 + 118 i; its left ellipse's centre is 35 in, the right one's 70 in,
    // and they overlap around 52 in.
    struct {
        int x, y;
        uint32_t rgb;
        const char* what;
    } cases[] = {
        {20, 45, blue, "union: the left ellipse"},       {62, 45, blue, "union: the overlap"},
        {105, 45, blue, "union: the right ellipse"},     {143, 45, white, "intersect: the left one alone"},
        {180, 45, blue, "intersect: the overlap"},       {261, 45, blue, "xor: the left one alone"},
        {298, 45, white, "xor: the overlap"},            {335, 45, blue, "xor: the right one alone"},
        {379, 45, blue, "exclude: the left one alone"},  {416, 45, white, "exclude: the overlap"},
        {454, 45, white, "exclude: the right one alone"}, {125, 140, white, "outside the clip ellipse"},
        {355, 295, white, "outside the clip ellipse, lower right"},
    };
    for (const auto& c : cases) EXPECT_EQ(img.rgb(c.x, c.y), c.rgb) << c.what;
    // Inside the ellipse the stripes and rings cover most pixels.
    int painted = 0;
    for (int x = 150; x < 330; ++x) painted += img.rgb(x, 215) != white;
    EXPECT_GT(painted, 90);
}
