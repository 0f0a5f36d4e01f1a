// Unitscale through its real binary: the rectangle and the text in points, Up and Down, and the
// refused scale at and below zero.
#include <gtest/gtest.h>

#include <cmath>

#include "support/program.h"

namespace {

constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr double kPx = 96.0 / 72.0;  // pixels per point

bool blackish(uint32_t c) { return (c >> 16) < 100 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 100; }

int count(const suite::Image& img, bool (*test)(uint32_t), int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1 && y < img.height; ++y)
        for (int x = x0; x < x1 && x < img.width; ++x) n += test(img.rgb(x, y));
    return n;
}

// The rectangle (50, 90, 150, 50) points at the page scale: blue on its edges' middles, white
// a few pixels inside and outside them.
void expectRectangle(const suite::Image& img, double scale, const char* scene) {
    const double s = scale * kPx;
    const int left = int(std::lround(50 * s)), right = int(std::lround(200 * s));
    const int top = int(std::lround(90 * s)), bottom = int(std::lround(140 * s));
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    EXPECT_EQ(img.rgb(left, midY), kBlue) << scene;
    EXPECT_EQ(img.rgb(right, midY), kBlue) << scene;
    EXPECT_EQ(img.rgb(midX, top), kBlue) << scene;
    EXPECT_EQ(img.rgb(midX, bottom), kBlue) << scene;
    const int pen = int(std::ceil(1.5 * 3 * s / 1.0)) + 2;  // half the 3-point pen, and a margin
    EXPECT_EQ(img.rgb(left - pen, midY), kWhite) << scene;
    EXPECT_EQ(img.rgb(right + pen, midY), kWhite) << scene;
    EXPECT_EQ(img.rgb(midX, top - pen), kWhite) << scene;
    EXPECT_EQ(img.rgb(midX, bottom + pen), kWhite) << scene;
}

}  // namespace

TEST(Unitscale, RectangleAndTextInPointsFollowThePageScale) {
    auto run = suite::runScenes("unitscale");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("title Unitscale"));

    // At scale 1: the rectangle 200 x 66.7 pixels at (66.7, 120); the text from (66.7, 133.3)
    // with an em of 33.3 pixels, inside the rectangle's left part.
    const auto& start = run.snapshots["start.png"];
    expectRectangle(start, 1.0, "start");
    EXPECT_GT(count(start, blackish, 68, 134, 266, 186), 300);
    EXPECT_EQ(count(start, blackish, 0, 0, 640, 125), 0);  // nothing above the text's line

    // Nine presses of Down: the scale is about 0.1, everything ten times smaller.
    const auto& tiny = run.snapshots["tiny.png"];
    EXPECT_GT(count(tiny, [](uint32_t c) { return c == kBlue; }, 5, 10, 30, 22), 10);
    EXPECT_EQ(count(tiny, [](uint32_t c) { return c != kWhite; }, 40, 0, 640, 400), 0);

    // The tenth press makes the scale slightly negative: GDI+ refuses it and keeps the scale of
    // 1, and the negative em size makes no font, so the rectangle is drawn as at the start and
    // the text not at all. Nothing crashes.
    const auto& refused = run.snapshots["refused.png"];
    expectRectangle(refused, 1.0, "refused");
    EXPECT_EQ(count(refused, blackish, 0, 0, 640, 400), 0);

    // Twelve presses of Up from there: about 1.2.
    const auto& larger = run.snapshots["larger.png"];
    expectRectangle(larger, 1.2, "larger");
    EXPECT_GT(count(larger, blackish, 82, 161, 319, 223), 300);
}

TEST(Unitscale, OtherKeysDoNotRepaint) {
    auto run = suite::runProgram("unitscale", "size 400 300\nsnapshot a.png\nkey 0x41\nkey VK_LEFT\nsnapshot b.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int paints = 0;
    for (auto& line : run.trace) paints += line.rfind("paint", 0) == 0;
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(run.snapshots["a.png"].pixels, run.snapshots["b.png"].pixels);
}
