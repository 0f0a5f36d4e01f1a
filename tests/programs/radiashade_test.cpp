// Radiashade through its real binary: the corner and centre colours of every triangle copy, the
// background between them, input that changes nothing, and resizing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/program.h"

using suite::runProgram;

namespace {

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The colours of the triangle whose tile starts at (left, top), where the picture reaches.
void expectTriangle(const suite::Image& img, int left, int top) {
    struct { int x, y; uint32_t rgb; int tolerance; const char* what; } cases[] = {
        {120, 80, 0xFFFF00, 0, "yellow centre"},   {100, 2, 0xFF0000, 12, "red top"},
        {2, 99, 0x00FF00, 12, "green bottom left"}, {197, 99, 0x0000FF, 12, "blue bottom right"},
        {110, 40, 0xFF8000, 1, "halfway to red"},   {10, 10, 0xFFFFFF, 0, "background, top left"},
        {190, 10, 0xFFFFFF, 0, "background, top right"}, {100, 0, 0xFFFFFF, 0, "the apex row is a point"},
    };
    for (auto& c : cases) {
        const int x = left + c.x, y = top + c.y;
        if (x >= img.width || y >= img.height) continue;
        EXPECT_TRUE(near(img.rgb(x, y), c.rgb, c.tolerance))
            << c.what << " of the tile at (" << left << ", " << top << "): " << std::hex << img.rgb(x, y);
    }
}

}  // namespace

TEST(Radiashade, RowsOfShadedTriangles) {
    auto run = suite::runScenes("radiashade");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Radiashade"));
    EXPECT_TRUE(run.traced("title Radiashade"));
    const auto& img = run.snapshots["triangles.png"];
    ASSERT_EQ(img.width, 500);
    for (int top = 0; top < 300; top += 100)
        for (int left = 0; left < 500; left += 200) expectTriangle(img, left, top);
}

TEST(Radiashade, InputChangesNothingAndResizingRefills) {
    auto run = runProgram("radiashade", "size 500 300\nsnapshot a.png\nkey 0x31\nclick left 50 50\nsnapshot b.png\n"
                                        "resize 700 420\nsnapshot large.png\nresize 150 80\nsnapshot small.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.snapshots["a.png"].pixels, run.snapshots["b.png"].pixels);
    const auto& large = run.snapshots["large.png"];
    ASSERT_EQ(large.width, 700);
    expectTriangle(large, 600, 400);
    expectTriangle(large, 400, 300);
    expectTriangle(run.snapshots["small.png"], 0, 0);  // only part of the first triangle shows
}
