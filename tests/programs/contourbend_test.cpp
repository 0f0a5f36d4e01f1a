// Contourbend through its real binary: the outline of "한글" stroked, widened, flattened at two
// flatnesses, rotated and warped, each scene checked against the plain outline of scene 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/program.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    int count = 0;
};

// The pixels of one colour: their number and bounding box.
Box pixelsOf(const suite::Image& img, uint32_t rgb) {
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgb(x, y) == rgb) {
                ++b.count;
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Whether a pixel of colour `rgb` lies within `d` pixels (across or along the axes) of (x, y).
bool near(const suite::Image& img, int x, int y, int d, uint32_t rgb) {
    for (int v = std::max(0, y - d); v <= std::min(img.height - 1, y + d); ++v)
        for (int u = std::max(0, x - d); u <= std::min(img.width - 1, x + d); ++u)
            if (img.rgb(u, v) == rgb) return true;
    return false;
}

// How many pixels of `rgb` in `img` have no pixel of `refRgb` in `ref` within `d`.
int strays(const suite::Image& img, uint32_t rgb, const suite::Image& ref, uint32_t refRgb, int d) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgb(x, y) == rgb && !near(ref, x, y, d, refRgb)) ++n;
    return n;
}

// How many pixels are neither white nor `rgb`: aliased drawing in one colour leaves none.
int otherColours(const suite::Image& img, uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.rgb(x, y) != kWhite && img.rgb(x, y) != rgb;
    return n;
}

// Pixels black in both.
int shared(const suite::Image& a, const suite::Image& b, uint32_t rgbA, uint32_t rgbB) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.rgb(x, y) == rgbA && b.rgb(x, y) == rgbB;
    return n;
}

class ContourbendScenes : public testing::Test {
protected:
    static void SetUpTestSuite() { run = new suite::Run(suite::runScenes("contourbend")); }
    static void TearDownTestSuite() { delete run; }
    static const suite::Image& scene(const std::string& id) { return run->snapshots[id + ".png"]; }
    static suite::Run* run;
};
suite::Run* ContourbendScenes::run = nullptr;

// Scene 1 before any key and after the key 1: the black outline, one pixel wide, where the
// text is laid out (origin (10, 30), em 100: the glyphs within about 35 to 225 across and 45
// to 145 down).
TEST_F(ContourbendScenes, OutlineBeforeAnyKey) {
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    EXPECT_TRUE(run->traced("title Contourbend"));
    const suite::Image& start = scene("start");
    ASSERT_TRUE(start.valid());
    EXPECT_EQ(start.pixels, scene("outline").pixels);
    const Box b = pixelsOf(start, kBlack);
    EXPECT_GT(b.count, 500);
    EXPECT_EQ(otherColours(start, kBlack), 0);
    EXPECT_GE(b.x0, 35);
    EXPECT_LE(b.x1, 225);
    EXPECT_GE(b.y0, 45);
    EXPECT_LE(b.y1, 145);
}

// Widened by 3 units: every contour doubled, the two lines 1.5 units each side of it; filled,
// the band between them.
TEST_F(ContourbendScenes, WidenedContoursDoubledAndFilled) {
    const suite::Image& outline = scene("outline");
    const suite::Image& widened = scene("widened");
    const suite::Image& filled = scene("widefill");
    ASSERT_TRUE(widened.valid() && filled.valid());
    EXPECT_EQ(otherColours(widened, kBlack), 0);
    EXPECT_EQ(otherColours(filled, kBlue), 0);
    const int lines = pixelsOf(outline, kBlack).count;
    EXPECT_GT(pixelsOf(widened, kBlack).count, lines * 3 / 2);  // two lines for every contour
    EXPECT_EQ(strays(widened, kBlack, outline, kBlack, 3), 0);  // all of them along the contours
    EXPECT_LT(shared(outline, widened, kBlack, kBlack), lines / 4);  // beside the contours, not on them

    // The band covers the contours (but where two bands cross, which the alternate fill mode
    // leaves empty) and nothing far from them: the glyphs' insides stay white.
    EXPECT_GT(shared(outline, filled, kBlack, kBlue), lines * 95 / 100);
    EXPECT_EQ(strays(filled, kBlue, outline, kBlack, 3), 0);
    EXPECT_GT(pixelsOf(filled, kBlue).count, lines * 2);
}

// Flattened: straight lines within the flatness of the curves; the larger flatness gives the
// coarser polygon, shorter than the finer one, which is shorter than the curves.
TEST_F(ContourbendScenes, FlattenedWithinTheFlatness) {
    const suite::Image& outline = scene("outline");
    const suite::Image& flat12 = scene("flat12");
    const suite::Image& flat50 = scene("flat50");
    ASSERT_TRUE(flat12.valid() && flat50.valid());
    EXPECT_EQ(otherColours(flat12, kBlack), 0);
    EXPECT_EQ(otherColours(flat50, kBlack), 0);
    EXPECT_EQ(strays(flat12, kBlack, outline, kBlack, 12 + 2), 0);
    EXPECT_EQ(strays(flat50, kBlack, outline, kBlack, 50 + 2), 0);
    const int curves = pixelsOf(outline, kBlack).count, fine = pixelsOf(flat12, kBlack).count,
              coarse = pixelsOf(flat50, kBlack).count;
    EXPECT_LT(fine, curves);
    EXPECT_LT(coarse, fine * 4 / 5);
    EXPECT_GT(coarse, 100);  // no figure vanishes
    EXPECT_GT(strays(flat12, kBlack, outline, kBlack, 1), fine / 5);  // the lines cut across the curves
}

// Rotated by -10 degrees about the origin: the word rises to the right by tan(10°) of the way,
// the same after any number of presses.
TEST_F(ContourbendScenes, RotatedCounterClockwise) {
    const suite::Image& rotated = scene("rotated");
    ASSERT_TRUE(rotated.valid());
    EXPECT_EQ(otherColours(rotated, kBlue), 0);
    EXPECT_EQ(rotated.pixels, scene("rotatedagain").pixels);
    // The centroids of the blue in the left and the right half of its extent.
    const Box b = pixelsOf(rotated, kBlue);
    ASSERT_GT(b.count, 1000);
    const int mid = (b.x0 + b.x1) / 2;
    double sx[2] = {0, 0}, sy[2] = {0, 0}, n[2] = {0, 0};
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (rotated.rgb(x, y) == kBlue) {
                const int half = x > mid;
                sx[half] += x, sy[half] += y, n[half] += 1;
            }
    const double slope = (sy[1] / n[1] - sy[0] / n[0]) / (sx[1] / n[1] - sx[0] / n[0]);
    EXPECT_NEAR(slope, -std::tan(10 * M_PI / 180), 0.06);
}

// Warped in perspective: the left edge 40 units shorter, the right 40 longer, the sides where
// the text's bounds were.
TEST_F(ContourbendScenes, WarpedTowardsTheRight) {
    const suite::Image& warped = scene("warped");
    ASSERT_TRUE(warped.valid());
    EXPECT_EQ(otherColours(warped, kBlue), 0);
    const Box outline = pixelsOf(scene("outline"), kBlack), b = pixelsOf(warped, kBlue);
    ASSERT_GT(b.count, 1000);
    EXPECT_NEAR(b.x0, outline.x0, 2);
    EXPECT_NEAR(b.x1, outline.x1, 2);
    EXPECT_GT(b.y1, outline.y1 + 10);  // the right end reaches down to 30 below the bounds
    // The height of the blue in the first and the last fifth of its width.
    auto height = [&](int from, int to) {
        int top = 1 << 30, bottom = -1;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = from; x <= to; ++x)
                if (warped.rgb(x, y) == kBlue) top = std::min(top, y), bottom = std::max(bottom, y);
        return bottom - top;
    };
    const int fifth = (b.x1 - b.x0) / 5;
    EXPECT_LT(height(b.x0, b.x0 + fifth) * 3, height(b.x1 - fifth, b.x1) * 2);
}

TEST_F(ContourbendScenes, KeysOutsideOneToSevenShowNothing) {
    for (const char* id : {"other", "keypad", "shift"}) {
        const suite::Image& img = scene(id);
        ASSERT_TRUE(img.valid()) << id;
        EXPECT_EQ(pixelsOf(img, kWhite).count, img.width * img.height) << id;
    }
}

// Without the family "궁서" no text is added: every scene draws nothing.
TEST(Contourbend, WithoutTheFontEverySceneIsEmpty) {
    suite::RunOptions options;
    options.env["GDIPLUS_FONT_ALIASES"] = "";
    std::string script = "size 300 200\n";
    for (char digit = '1'; digit <= '7'; ++digit)
        script += std::string("key 0x3") + digit + "\nsnapshot " + digit + ".png\n";
    const suite::Run run = suite::runProgram("contourbend", script, options);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.snapshots.size(), 7u);
    for (const auto& [name, img] : run.snapshots) EXPECT_EQ(pixelsOf(img, kWhite).count, img.width * img.height) << name;
}

}  // namespace
