// Textframe (examples/textframe), trimming and measuring through the wrapper classes, via its real
// binary: each trimming mode ends its last line its own way, and the alignment keys move the lines.
#include <gtest/gtest.h>

#include "support/program.h"

namespace {

// The leftmost and rightmost columns of dark ink in rows [top, bottom) between x0 and x1.
std::pair<int, int> inkColumns(const suite::Image& img, int x0, int x1, int top, int bottom) {
    int left = x1, right = x0 - 1;
    for (int y = top; y < bottom; ++y)
        for (int x = x0; x < x1; ++x)
            if ((img.rgb(x, y) & 0xFF) < 0x80) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

}  // namespace

TEST(Textframe, TrimmingModesAndAlignmentShowInTheBoxes) {
    auto run = suite::runScenes("textframe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& near = run.snapshots["near.png"];
    const auto& centre = run.snapshots["centre.png"];
    const auto& far = run.snapshots["far.png"];
    ASSERT_EQ(near.width, 480);
    // The first box's first line ("The picture") starts at its left edge, is centred, then ends at
    // its right edge: the box spans x 12..228, the line y 29..41.
    const auto [nl, nr] = inkColumns(near, 13, 228, 29, 41);
    const auto [cl, cr] = inkColumns(centre, 13, 228, 29, 41);
    const auto [fl, fr] = inkColumns(far, 13, 228, 29, 41);
    EXPECT_LT(nl, 18);
    EXPECT_NEAR((cl + cr) / 2.0, 120, 4);
    EXPECT_GT(fr, 222);
    EXPECT_NEAR(nr - nl, cr - cl, 1);
    EXPECT_NEAR(nr - nl, fr - fl, 1);
    // An ellipsis mode's last line reaches further right than Word trimming's, which stops after
    // a whole word ("yesterday"): boxes at x 12 (Word, third row) and x 244 (EllipsisCharacter).
    const auto [wl, wr] = inkColumns(near, 13, 228, 153, 165);
    const auto [el, er] = inkColumns(near, 245, 460, 153, 165);
    EXPECT_GT(er - 232, wr);
}
