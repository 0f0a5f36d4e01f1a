// Coordshift through its real binary: the curve, the curve through the points doubled about the
// origin, and "End" written by GDI at the last mapped point.
#include <gtest/gtest.h>

#include "support/program.h"

namespace {
constexpr uint32_t kBlack = 0x000000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
}

TEST(Coordshift, CurvesAndTheLabel) {
    auto run = suite::runScenes("coordshift");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("title Coordshift"));
    const auto& img = run.snapshots["curves.png"];
    ASSERT_EQ(img.width, 640);
    // Each curve passes through its inner points; the blue one is the black one doubled about
    // the origin, not moved by the matrix's translation (nothing is drawn near (120, 300)).
    struct { int x, y; uint32_t rgb; const char* what; } cases[] = {
        {50, 10, kBlack, "black through P1"},   {100, 150, kBlack, "black through P2"},
        {11, 99, kBlack, "black from P0"},      {199, 100, kBlack, "black to P3"},
        {100, 20, kBlue, "blue through 2 P1"},  {200, 300, kBlue, "blue through 2 P2"},
        {21, 198, kBlue, "blue from 2 P0"},     {120, 300, kWhite, "no translation"},
        {0, 479, kWhite, "corner"},
    };
    for (auto& c : cases) EXPECT_EQ(img.rgb(c.x, c.y), c.rgb) << c.what;
    // "End": black glyphs on an opaque white cell whose top-left corner is (400, 200), 16
    // pixels high; nothing of the text above or left of that corner.
    int black = 0;
    for (int y = 200; y < 216; ++y)
        for (int x = 401; x < 440; ++x) black += img.rgb(x, y) == kBlack;
    EXPECT_GT(black, 40);
    for (int y = 202; y < 216; ++y) EXPECT_NE(img.rgb(399, y), kBlack) << y;
    for (int y = 216; y < 222; ++y)
        for (int x = 404; x < 440; ++x) EXPECT_EQ(img.rgb(x, y), kWhite) << x << "," << y;
}
