#include <cmath>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "geometry/stroker.h"

namespace gfx {
namespace {

using test::contoursBounds;
using test::winding;

std::vector<Contour> strokeRect(LineJoin join) {
    StrokeStyle s;
    s.width = 10;
    s.join = join;
    return strokeContours({Contour{{{10, 10}, {110, 10}, {110, 60}, {10, 60}}, true}}, s, 0.01f);
}

TEST(Stroker, RectangleJoins) {
    struct Case { LineJoin join; PointF probe; bool inside; };
    // The corner at (10,10): a miter fills to (5,5); a bevel cuts along
    // x + y = 15; a round join is the circle of radius 5 around the corner.
    const Case cases[] = {
        {LineJoin::Miter, {5.5f, 5.5f}, true},
        {LineJoin::Bevel, {5.5f, 5.5f}, false},
        {LineJoin::Round, {5.5f, 5.5f}, false},
        {LineJoin::Bevel, {8, 8}, true},
        {LineJoin::Round, {6.8f, 7.2f}, true},
        {LineJoin::Bevel, {6.8f, 7.2f}, false},
        {LineJoin::Miter, {60, 12}, true},   // on the band
        {LineJoin::Miter, {60, 16}, false},  // inner hole
        {LineJoin::Round, {60, 35}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "join " << int(c.join) << " at " << c.probe.x << "," << c.probe.y);
        std::vector<Contour> out = strokeRect(c.join);
        EXPECT_EQ(winding(out, c.probe) != 0, c.inside);
        RectF b = contoursBounds(out);
        EXPECT_NEAR(b.x, 5, 1e-3);
        EXPECT_NEAR(b.y, 5, 1e-3);
        EXPECT_NEAR(b.width, 110, 1e-3);
        EXPECT_NEAR(b.height, 60, 1e-3);
    }
}

// A sharp corner: (0,0) -> (100,0) -> (0,10), pen width 10.
TEST(Stroker, MiterLimit) {
    const PointF p{100, 0};
    // The full miter tip, from the two outer offset lines: y = -5 and the
    // second segment's line moved 5 away from the first segment.
    const double ux = -100 / std::hypot(100.0, 10.0), uy = 10 / std::hypot(100.0, 10.0);
    const double nx = uy, ny = -ux;  // the second segment's normal on the outer side
    // Solve p + t*(ux,uy) + 5*(nx,ny) on y = -5.
    const double t = (-5 - 5 * ny) / uy;
    const double tipX = p.x + t * ux + 5 * nx, tipY = -5;
    const double tipDist = std::hypot(tipX - p.x, tipY - p.y);
    const double bx = (tipX - p.x) / tipDist, by = (tipY - p.y) / tipDist;  // bisector

    struct Case { LineJoin join; float limit; double reach; };
    const Case cases[] = {
        {LineJoin::Miter, 100, tipDist},         // within the limit: the full tip
        {LineJoin::MiterClipped, 100, tipDist},
        {LineJoin::Miter, 2, 2 * 5},             // cut at limit * half width
        {LineJoin::Miter, 1, 5},
        {LineJoin::MiterClipped, 2, 5 * std::abs(bx * 0 + by * -1)},  // bevel: its nearer end
        {LineJoin::Bevel, 100, 5 * std::abs(by)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "join " << int(c.join) << " limit " << c.limit);
        StrokeStyle s;
        s.width = 10;
        s.join = c.join;
        s.miterLimit = c.limit;
        std::vector<Contour> out = strokeContours({Contour{{{0, 0}, p, {0, 10}}, false}}, s);
        double reach = -INFINITY;
        for (const Contour& k : out)
            for (PointF q : k.pts) reach = std::max(reach, (q.x - p.x) * bx + (q.y - p.y) * by);
        EXPECT_NEAR(reach, c.reach, 1e-3);
    }
}

TEST(Stroker, Caps) {
    struct Case { LineCap cap; float minX, maxX; PointF probe; bool inside; };
    // Line (0,0)-(100,0), width 10.
    const Case cases[] = {
        {LineCap::Flat, 0, 100, {101, 0}, false},
        {LineCap::Square, -5, 105, {104, 4}, true},
        {LineCap::Round, -5, 105, {104, 4}, false},
        {LineCap::Round, -5, 105, {103.5f, 2.5f}, true},
        {LineCap::Triangle, -5, 105, {103.5f, 2.5f}, false},
        {LineCap::Triangle, -5, 105, {102, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cap " << int(c.cap));
        StrokeStyle s;
        s.width = 10;
        s.startCap = s.endCap = c.cap;
        std::vector<Contour> out = strokeContours({Contour{{{0, 0}, {100, 0}}, false}}, s, 0.01f);
        RectF b = contoursBounds(out);
        // Round ends are polylines within the 0.01 tolerance of the arc.
        EXPECT_NEAR(b.x, c.minX, 0.011);
        EXPECT_NEAR(b.x + b.width, c.maxX, 0.011);
        EXPECT_NEAR(b.y, -5, 1e-3);
        EXPECT_NEAR(b.y + b.height, 5, 1e-3);
        EXPECT_EQ(winding(out, c.probe) != 0, c.inside);
        EXPECT_EQ(winding(out, {100 - c.probe.x, c.probe.y}) != 0, c.inside) << "start cap";
    }
}

// Outlines must cover what the pen sweeps, even where short segments turn
// sharply (the inner side folds back over itself).
TEST(Stroker, CoversThePenOnTightTurns) {
    StrokeStyle s;
    s.width = 20;
    s.join = LineJoin::Round;
    s.startCap = s.endCap = LineCap::Round;
    const std::vector<PointF> zigzag = {{0, 0}, {3, 2}, {0, 4}, {3, 6}, {0, 8}, {40, 8}, {41, 9}};
    for (bool closed : {false, true}) {
        std::vector<Contour> out = strokeContours({Contour{zigzag, closed}}, s, 0.01f);
        // Every point within 9.9 of a vertex must be inside.
        for (PointF v : zigzag)
            for (int a = 0; a < 36; ++a)
                for (float r : {0.f, 5.f, 9.9f}) {
                    PointF q{v.x + r * std::cos(a * 0.1745f), v.y + r * std::sin(a * 0.1745f)};
                    ASSERT_NE(winding(out, q), 0) << q.x << "," << q.y << " closed " << closed;
                }
    }
}

TEST(Stroker, DegenerateInput) {
    struct Case { const char* name; Contour in; size_t outlines; };
    const Case cases[] = {
        {"single point", {{{5, 5}}, false}, 0},
        {"repeated point", {{{5, 5}, {5, 5}, {5, 5}}, true}, 0},
        {"zero-length segments inside", {{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}}, false}, 1},
        {"U-turn", {{{0, 0}, {10, 0}, {0, 0}}, false}, 1},
        {"closed two points", {{{0, 0}, {10, 0}}, true}, 2},
        {"NaN", {{{0, 0}, {NAN, 0}, {10, 0}}, false}, 0},
    };
    for (LineJoin join : {LineJoin::Miter, LineJoin::Bevel, LineJoin::Round, LineJoin::MiterClipped}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", join " << int(join));
            StrokeStyle s;
            s.width = 4;
            s.join = join;
            s.startCap = s.endCap = LineCap::Round;
            std::vector<Contour> out = strokeContours({c.in}, s);
            EXPECT_EQ(out.size(), c.outlines);
            for (const Contour& k : out)
                for (PointF q : k.pts) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
        }
    }
}

TEST(Stroker, PenWidthInDeviceSpace) {
    struct Case { const char* name; float width; Matrix world; PointF a, b; float deviceHeight; };
    const Case cases[] = {
        {"plain", 5, Matrix(), {0, 10}, {100, 10}, 5},
        {"scaled pen", 0.5f, Matrix(10, 0, 0, 10, 0, 0), {0, 1}, {10, 1}, 5},
        {"elliptical pen, horizontal line", 2, Matrix(1, 0, 0, 3, 0, 0), {0, 10}, {100, 10}, 6},
        {"elliptical pen, vertical line", 2, Matrix(1, 0, 0, 3, 0, 0), {10, 0}, {10, 100}, 300},
        {"thin pen widened to one pixel", 0.1f, Matrix(), {0, 10}, {100, 10}, 1},
        {"pen thinned by the transform", 2, Matrix(0.1f, 0, 0, 0.1f, 0, 0), {0, 100}, {1000, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path;
        path.addLine(c.a, c.b);
        StrokeStyle s;
        s.width = c.width;
        RectF b = contoursBounds(strokePathToDevice(path, s, c.world));
        EXPECT_NEAR(b.height, c.deviceHeight, 1e-3);
    }
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// Line (0,0)-(100,0), width 5: pattern entries are in pen widths.
TEST(Stroker, Dashes) {
    struct Case {
        const char* name;
        std::vector<float> pattern;
        float offset;
        DashCap cap;
        std::vector<float> inside, outside;  // x positions on the line
    };
    const Case cases[] = {
        {"15 on, 5 off", {3, 1}, 0, DashCap::Flat, {1, 14, 21, 34, 81, 94}, {16, 19, 36, 96, 99}},
        {"offset by one pen width", {3, 1}, 1, DashCap::Flat, {1, 9, 16, 29}, {11, 14, 31, 34}},
        {"offset into the gap", {3, 1}, 3.5f, DashCap::Flat, {3, 17}, {1}},
        {"round dash caps reach into the gaps", {3, 1}, 0, DashCap::Round, {17, 18.2f, 37}, {101}},
        {"zero pattern: solid", {0, 0}, 0, DashCap::Flat, {1, 17, 99}, {}},
        {"negative entry: solid", {3, -1}, 0, DashCap::Flat, {17}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeStyle s;
        s.width = 5;
        s.dashPattern = c.pattern;
        s.dashOffset = c.offset;
        s.dashCap = c.cap;
        std::vector<Contour> out = strokeContours({Contour{{{0, 0}, {100, 0}}, false}}, s, 0.01f);
        for (float x : c.inside) EXPECT_NE(winding(out, {x, 0.5f}), 0) << x;
        for (float x : c.outside) EXPECT_EQ(winding(out, {x, 0.5f}), 0) << x;
    }
}

}  // namespace
}  // namespace gfx
