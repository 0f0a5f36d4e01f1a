// Path gradients against colours worked out by hand on the triangle of the demonstration, each
// wrap mode, and the row-by-row paint against the point-by-point reference under transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "paint/color.h"
#include "paint/path_gradient.h"

using namespace gfx;

namespace {

// Red top, green bottom left, blue bottom right, a yellow centre right of and below the centroid.
PathGradientShape triangle() {
    PathGradientShape s;
    s.points = {{100, 0}, {0, 100}, {200, 100}};
    s.colors = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    s.center = {120, 80};
    s.centerColor = 0xFFFFFF00;
    s.bounds = {0, 0, 200, 100};
    return s;
}

uint32_t at(Paint& paint, int x, int y) {
    uint32_t c = 0;
    paint.fetch(x, y, 1, &c);
    return c;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Halfway from the centre to the top corner: half yellow, half red.
constexpr uint32_t kHalfRed = 0xFFFF8000;
// Halfway from the centre to the bottom edge's middle (100, 100), itself half green, half blue:
// (255 + 0) / 2, (255 + 127.5) / 2, (0 + 127.5) / 2.
constexpr uint32_t kHalfBottom = 0xFF80BF40;

}  // namespace

TEST(PathGradient, ColoursWorkedOutByHandInEachWrapMode) {
    struct { WrapMode wrap; int x, y; uint32_t expected; } cases[] = {
        {WrapMode::Clamp, 120, 80, 0xFFFFFF00},  {WrapMode::Clamp, 110, 40, kHalfRed},  {WrapMode::Clamp, 110, 90, kHalfBottom},
        {WrapMode::Clamp, 10, 10, 0},             // inside the bounds, outside the triangle
        {WrapMode::Clamp, 310, 40, 0},            // no copies
        {WrapMode::Tile, 310, 40, kHalfRed},     {WrapMode::Tile, 110, 140, kHalfRed},   {WrapMode::Tile, -90, -60, kHalfRed},
        {WrapMode::Tile, 210, 10, 0},
        // Flip X mirrors the second copy across: (290, 40) is (110, 40) seen in a mirror.
        {WrapMode::FlipX, 290, 40, kHalfRed},    {WrapMode::FlipX, 510, 40, kHalfRed},   {WrapMode::FlipX, 210, 10, 0},
        // Flip Y turns the second row of copies upside down: (110, 160) is (110, 40) mirrored.
        {WrapMode::FlipY, 110, 160, kHalfRed},   {WrapMode::FlipY, 110, 240, kHalfRed},
        {WrapMode::FlipXY, 290, 160, kHalfRed},
    };
    for (auto& c : cases) {
        auto paint = makePathGradientPaint(triangle(), Matrix(), c.wrap);
        const uint32_t got = at(*paint, c.x, c.y);
        EXPECT_TRUE(c.expected ? near(got, c.expected, 1) : got == 0)
            << "wrap " << int(c.wrap) << " at " << c.x << "," << c.y << ": " << std::hex << got;
        EXPECT_TRUE(near(pathGradientColorAt(triangle(), c.wrap, {float(c.x), float(c.y)}), got, 1)) << c.x << "," << c.y;
    }
}

TEST(PathGradient, CornersTakeTheirColoursAndSurroundColoursRunAlongEdges) {
    auto paint = makePathGradientPaint(triangle(), Matrix(), WrapMode::Clamp);
    // Just inside each corner the colour is nearly the corner's.
    EXPECT_TRUE(near(at(*paint, 100, 2), 0xFFFF0000, 12));
    EXPECT_TRUE(near(at(*paint, 2, 99), 0xFF00FF00, 12));
    EXPECT_TRUE(near(at(*paint, 197, 99), 0xFF0000FF, 12));
    // One pixel above the bottom edge, 19/20 of the way from the centre to the edge point
    // (98.95, 100), which is 0.505 green and 0.495 blue: 0.05 yellow + 0.95 of that.
    EXPECT_TRUE(near(at(*paint, 100, 99), 0xFF0D8778, 1)) << std::hex << at(*paint, 100, 99);
}

TEST(PathGradient, RowsAgreeWithTheReferenceUnderTransforms) {
    const unsigned seed = 20240611;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.3f, 2.5f), shift(-300, 300);
    for (int trial = 0; trial < 12; ++trial) {
        const WrapMode wrap = WrapMode(trial % 5);
        Matrix m;
        m.rotate(angle(rng));
        m.scale(scale(rng), scale(rng));
        m.translate(shift(rng), shift(rng), MatrixOrder::Append);
        Matrix inverse = m;
        ASSERT_TRUE(inverse.invert());
        auto paint = makePathGradientPaint(triangle(), m, wrap);
        int painted = 0, differing = 0;
        std::vector<uint32_t> row(400);
        for (int y = -150; y < 250; y += 3) {
            paint->fetch(-150, y, int(row.size()), row.data());
            for (int i = 0; i < int(row.size()); ++i) {
                const uint32_t ref = pathGradientColorAt(triangle(), wrap, inverse.map({float(-150 + i), float(y)}));
                painted += ref != 0;
                // The two may differ only on the polygon's own border, one pixel either way.
                differing += !near(row[i], ref, 2);
            }
        }
        EXPECT_GT(painted, 100) << "seed " << seed << " trial " << trial;
        EXPECT_LT(differing, painted / 50 + 5) << "seed " << seed << " trial " << trial << " wrap " << int(wrap);
    }
}

TEST(PathGradient, DegenerateShapesDrawNothing) {
    PathGradientShape flat = triangle();
    flat.points = {{0, 0}, {100, 0}, {200, 0}};
    flat.bounds = {0, 0, 200, 0};
    PathGradientShape two = triangle();
    two.points.resize(2);
    two.colors.resize(2);
    for (auto* s : {&flat, &two}) {
        auto paint = makePathGradientPaint(*s, Matrix(), WrapMode::Tile);
        uint32_t row[50];
        paint->fetch(0, 0, 50, row);
        for (uint32_t c : row) EXPECT_EQ(c, 0u);
    }
}
