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
        // Past the limit the miter is cut where it is limit pen widths long from the inner
        // corner, which this corner puts behind the bevel: the bevel stays.
        {LineJoin::Miter, 2, 5 * std::abs(by)},
        {LineJoin::Miter, 1, 5 * std::abs(by)},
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

// A corner of 60 degrees, pen width 10: the offset lines meet 10 from the corner point
// (5 / cos 60), the inner corner 10 behind it, so the miter is 20 long, two pen widths. A limit
// below that cuts the tip where the miter, measured from the inner corner, is limit pen widths
// long: 10 * limit - 10 from the corner point; the bevel lies 2.5 from it.
TEST(Stroker, MiterIsCutWhereItsLengthFromTheInnerCornerReachesTheLimit) {
    const PointF p{50, 0};
    const PointF end{float(50 - 50 * std::cos(M_PI / 3)), float(50 * std::sin(M_PI / 3))};
    // The bisector of the outer side, pointing away from the corner.
    const double bx = std::cos(-M_PI / 6), by = std::sin(-M_PI / 6);
    struct Case { LineJoin join; float limit; double reach; };
    const Case cases[] = {
        {LineJoin::Miter, 2.5f, 10},    // within the limit: the full tip
        {LineJoin::Miter, 2.0f, 10},    // exactly at it
        {LineJoin::Miter, 1.5f, 5},     // 15 - 10
        {LineJoin::Miter, 1.2f, 2.5},   // 12 - 10 falls short of the bevel: the bevel
        {LineJoin::MiterClipped, 1.5f, 2.5},
        {LineJoin::MiterClipped, 2.5f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "join " << int(c.join) << " limit " << c.limit);
        StrokeStyle s;
        s.width = 10;
        s.join = c.join;
        s.miterLimit = c.limit;
        std::vector<Contour> out = strokeContours({Contour{{{0, 0}, p, end}, false}}, s);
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
        {"round dash caps lie within the dash", {3, 1}, 0, DashCap::Round, {1, 14, 21, 34}, {16, 19, 36, 101}},
        {"triangle dash caps lie within the dash", {3, 1}, 0, DashCap::Triangle, {1, 14, 21}, {16, 19, 101}},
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

// Dash ends off the centre line: where a cap's shape shows. Line (0,0)-(100,0), width 10; the
// first cut end of each pattern is at x = 10 (dash [0,10]), its next dash starting at x = 20.
TEST(Stroker, DashCapShapes) {
    struct Case {
        const char* name;
        std::vector<float> pattern;
        DashCap cap;
        std::vector<PointF> inside, outside;
    };
    const Case cases[] = {
        {"flat: square ends", {1, 1}, DashCap::Flat, {{9.8f, 4.8f}, {20.2f, 4.8f}}, {{10.2f, 0}, {19.8f, 0}}},
        // A round end is the half circle of radius 5 ending at the dash's end.
        {"round", {1, 1}, DashCap::Round, {{9.8f, 0}, {7, 3.5f}, {20.2f, 0}}, {{9.8f, 4.8f}, {20.2f, 4.8f}}},
        {"triangle", {1, 1}, DashCap::Triangle, {{9.8f, 0}, {7, 2.5f}, {20.2f, 0}}, {{7, 3.5f}, {9.8f, 1}}},
        // A one-width dot cut at both ends is a circle or a diamond of the pen's width.
        {"round dot", {1, 1}, DashCap::Round, {{25, 0}, {25, 4.8f}, {21.5f, 3.5f}}, {{20.5f, 4}, {29.5f, -4}}},
        {"triangle dot", {1, 1}, DashCap::Triangle, {{25, 0}, {25, 4.8f}, {22.6f, 2.4f}}, {{21.5f, 3.5f}, {28, -3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeStyle s;
        s.width = 10;
        s.dashPattern = c.pattern;
        s.dashCap = c.cap;
        std::vector<Contour> out = strokeContours({Contour{{{0, 0}, {100, 0}}, false}}, s, 0.01f);
        for (PointF p : c.inside) EXPECT_NE(winding(out, p), 0) << p.x << "," << p.y;
        for (PointF p : c.outside) EXPECT_EQ(winding(out, p), 0) << p.x << "," << p.y;
    }
}

// A dashed closed figure: the dash that runs over the start corner turns it with a join (the
// rectangle of Antmarch: 2 px pen, dash 6 px, gap 2 px; 700 px round, so the last dash, from 696,
// reaches the start corner and goes on into the first, and the corner has its miter).
TEST(Stroker, DashRoundTheStartCornerIsJoined) {
    StrokeStyle s;
    s.width = 2;
    s.dashPattern = {3, 1};
    std::vector<Contour> out = strokeContours({Contour{{{10, 10}, {210, 10}, {210, 160}, {10, 160}}, true}}, s);
    EXPECT_NE(winding(out, {9.2f, 9.2f}), 0) << "the miter of the start corner";
    EXPECT_EQ(winding(out, {17, 10}), 0) << "the first gap, 6 to 8 px along";
}

// Anchor caps: shapes of their own, one pen width around the end point; line (0,0)-(100,0),
// width 10, the anchor at the end (100, 0).
TEST(Stroker, AnchorCaps) {
    struct Case {
        LineCap cap;
        float maxX;
        std::vector<PointF> inside, outside;
    };
    const Case cases[] = {
        {LineCap::SquareAnchor, 110, {{109, 9}, {91, -9}}, {{111, 0}, {89, 9}}},
        {LineCap::RoundAnchor, 110, {{107, 7}, {100, 9.9f}, {91, 0}}, {{108, 8}, {92, 8}}},
        {LineCap::DiamondAnchor, 110, {{104, 5.5f}, {100, 9.9f}, {91, 0}}, {{106, 6}, {94, 7}}},
        {LineCap::ArrowAnchor, 110, {{109, 0}, {91, 9}, {100, 4.9f}}, {{105, 3}, {89, 9}, {101, 5.2f}}},
        {LineCap::NoAnchor, 100, {{99, 4.9f}}, {{101, 0}, {99, 5.1f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cap " << int(c.cap));
        StrokeStyle s;
        s.width = 10;
        s.endCap = c.cap;
        std::vector<Contour> out = strokeContours({Contour{{{0, 0}, {100, 0}}, false}}, s, 0.01f);
        RectF b = contoursBounds(out);
        EXPECT_NEAR(b.x + b.width, c.maxX, 0.011);
        for (PointF p : c.inside) EXPECT_NE(winding(out, p), 0) << p.x << "," << p.y;
        for (PointF p : c.outside) EXPECT_EQ(winding(out, p), 0) << p.x << "," << p.y;
        // Where the line and its anchor overlap, they add up: no hole.
        for (float x : {95.f, 99.f, 99.9f})
            for (float y : {-4.9f, 0.f, 4.9f}) EXPECT_NE(winding(out, {x, y}), 0) << x << "," << y;
    }
}

// Alignment: a 15-px pen on the square (10,10)-(110,110), in both directions of drawing.
TEST(Stroker, InsetLiesInsideClosedFigures) {
    const std::vector<PointF> clockwise = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    const std::vector<PointF> counter = {{10, 10}, {10, 110}, {110, 110}, {110, 10}};
    const std::vector<PointF> tiny = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    struct Case {
        const char* name;
        std::vector<PointF> pts;
        bool closed;
        PenAlignment alignment;
        std::vector<float> dashes;
        RectF bounds;
        std::vector<PointF> inside, outside;
    };
    const Case cases[] = {
        {"centred", clockwise, true, PenAlignment::Center, {}, {2.5f, 2.5f, 115, 115}, {{5, 60}, {17, 60}}, {{18, 60}}},
        {"inset", clockwise, true, PenAlignment::Inset, {}, {10, 10, 100, 100},
         {{10.5f, 60}, {24.5f, 60}, {10.5f, 10.5f}, {24, 24}}, {{9.5f, 60}, {25.5f, 60}, {26, 26}}},
        {"inset, drawn the other way round", counter, true, PenAlignment::Inset, {}, {10, 10, 100, 100},
         {{10.5f, 60}, {24.5f, 60}, {95, 95}}, {{9.5f, 60}, {25.5f, 60}}},
        {"inset, dashed", clockwise, true, PenAlignment::Inset, {3, 1}, {10, 10, 100, 100},
         {{17.5f, 17.5f}, {24.5f, 20}}, {{9.5f, 20}, {25.5f, 60}}},
        {"inset on an open figure: centred", clockwise, false, PenAlignment::Inset, {}, {10, 2.5f, 107.5f, 115},
         {{60, 5}, {60, 17}}, {{60, 18}}},
        {"inset, figure too small for the pen: centred", tiny, true, PenAlignment::Inset, {},
         {2.5f, 2.5f, 25, 25}, {{5, 15}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeStyle s;
        s.width = 15;
        s.alignment = c.alignment;
        s.dashPattern = c.dashes;
        std::vector<Contour> out = strokeContours({Contour{c.pts, c.closed}}, s, 0.01f);
        RectF b = contoursBounds(out);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3);
        for (PointF p : c.inside) EXPECT_NE(winding(out, p), 0) << p.x << "," << p.y;
        for (PointF p : c.outside) EXPECT_EQ(winding(out, p), 0) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace gfx
