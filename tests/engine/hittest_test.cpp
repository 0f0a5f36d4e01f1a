// Hit tests: inside a path's fill under both fill modes, inside the stroke of a pen, and the
// promise that a point hits exactly where an aliased fill paints.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "geometry/hittest.h"

namespace gfx {
namespace {

// A square with a square hole, both walked the same way round: under Alternate the hole is
// outside, under Winding it is inside.
Path squareWithHole(FillMode mode) {
    Path p(mode);
    p.addRectangle({10, 10, 80, 80});
    p.addRectangle({30, 30, 40, 40});
    return p;
}

TEST(HitTest, FillModesEdgesAndHoles) {
    struct Case {
        const char* where;
        PointF p;
        bool alternate, winding;
    };
    const Case cases[] = {
        {"in the frame", {20, 50}, true, true},
        {"in the hole", {50, 50}, false, true},
        {"outside", {5, 50}, false, false},
        {"far outside", {1e6f, 50}, false, false},
        // The rasterizer's ties: left and top edges belong to the shape, right and bottom not.
        {"on the left edge", {10, 50}, true, true},
        {"on the right edge", {90, 50}, false, false},
        {"on the top edge", {50, 10}, true, true},
        {"on the bottom edge", {50, 90}, false, false},
        {"on the hole's left edge", {30, 50}, false, true},
        {"on the hole's right edge", {70, 50}, true, true},
        {"top-left corner", {10, 10}, true, true},
        {"bottom-right corner", {90, 90}, false, false},
        {"not a number", {NAN, 50}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillContains(squareWithHole(FillMode::Alternate), Matrix(), c.p), c.alternate) << c.where;
        EXPECT_EQ(fillContains(squareWithHole(FillMode::Winding), Matrix(), c.p), c.winding) << c.where;
    }
    // An open figure is closed for the test, as for filling.
    Path open;
    const PointF v[3] = {{0, 0}, {100, 0}, {0, 100}};
    open.addLines(v, 3);
    EXPECT_TRUE(fillContains(open, Matrix(), {20, 20}));
    EXPECT_FALSE(fillContains(open, Matrix(), {60, 60}));
    EXPECT_FALSE(fillContains(Path(), Matrix(), {0, 0}));
}

// The device point against the path drawn under a matrix.
TEST(HitTest, UnderAMatrix) {
    Path p;
    p.addRectangle({0, 0, 10, 10});
    const Matrix twice(2, 0, 0, 2, 100, 0);
    EXPECT_TRUE(fillContains(p, twice, {115, 15}));
    EXPECT_FALSE(fillContains(p, twice, {5, 5}));
    StrokeStyle pen;
    pen.width = 1;  // 2 device pixels wide under the matrix
    EXPECT_TRUE(strokeContains(p, pen, twice, {120.9f, 10}));
    EXPECT_FALSE(strokeContains(p, pen, twice, {121.1f, 10}));
}

TEST(HitTest, InsideTheStrokeOnly) {
    Path square;
    square.addRectangle({10, 10, 80, 80});
    Path line;
    line.addLine({10, 50}, {90, 50});
    struct Case {
        const char* where;
        const Path* path;
        float width;
        PointF p;
        bool hit;
    };
    const Case cases[] = {
        {"on the outline", &square, 4, {10, 50}, true},
        {"inside the band", &square, 4, {11.9f, 50}, true},
        {"outside the band", &square, 4, {7.9f, 50}, false},
        {"beyond the band, inside the figure", &square, 4, {12.1f, 50}, false},
        {"the middle", &square, 4, {50, 50}, false},
        {"the miter corner", &square, 4, {8.1f, 8.1f}, true},
        {"past the line's flat end", &line, 4, {9, 50}, false},
        {"on the line", &line, 4, {50, 51.9f}, true},
        // A pen narrower than a pixel still draws, and hits, one pixel wide.
        {"near a thin pen", &square, 0.1f, {10.4f, 50}, true},
        {"off a thin pen", &square, 0.1f, {10.6f, 50}, false},
    };
    for (const Case& c : cases) {
        StrokeStyle style;
        style.width = c.width;
        EXPECT_EQ(strokeContains(*c.path, style, Matrix(), c.p), c.hit) << c.where;
    }
}

double edgeDistance(const std::vector<Contour>& contours, PointF p) {
    double best = INFINITY;
    for (const Contour& c : contours)
        for (size_t i = 0; i < c.pts.size(); ++i) {
            const PointF a = c.pts[i], b = c.pts[(i + 1) % c.pts.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
    return best;
}

// Where the aliased rasterizer paints a pixel, its centre hits; where it does not, it misses.
// Curved shapes under both fill modes, with overlapping figures.
TEST(HitTest, AgreesWithTheAliasedFillAtEveryPixel) {
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        Path p(mode);
        p.addEllipse({3.3f, 4.7f, 50.2f, 40.9f});
        p.addEllipse({20.1f, 15.4f, 40.3f, 33.3f});
        p.addBezier({5.5f, 60.2f}, {70.3f, 30.1f}, {-10.7f, 10.9f}, {58.1f, 58.3f});
        const std::vector<Contour> contours = flatten(p, Matrix());
        test::CoverageGrid grid(64, 64);
        std::vector<std::vector<PointF>> polys;
        for (const Contour& c : contours) polys.push_back(c.pts);
        test::rasterize(grid, polys, false, mode == FillMode::Winding ? FillRule::NonZero : FillRule::EvenOdd);
        int painted = 0, ties = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool paints = grid.at(x, y) != 0;
                painted += paints;
                if (fillContains(p, Matrix(), {float(x), float(y)}) == paints) continue;
                // The rasterizer keeps edges to 1/256 of a pixel: a centre closer than that to
                // an edge may fall either way.
                const double d = edgeDistance(contours, {float(x), float(y)});
                EXPECT_LT(d, 1.0 / 256) << "mode " << int(mode) << " pixel " << x << "," << y;
                ++ties;
            }
        EXPECT_GT(painted, 1000);
        EXPECT_LE(ties, 2);
    }
}

}  // namespace
}  // namespace gfx
