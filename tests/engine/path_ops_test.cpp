// Whole-path operations: flattening to a path within a flatness, widening, warping, and the
// bounds of curves, checked as text and bounds.
#include <cmath>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "geometry/bounds.h"
#include "geometry/flatten_path.h"
#include "geometry/hittest.h"
#include "geometry/warp.h"
#include "geometry/widen.h"

namespace gfx {
namespace {

using test::pathText;

Path rectanglePath(float x, float y, float w, float h) {
    Path p;
    p.addRectangle({x, y, w, h});
    return p;
}

Path circlePath(float cx, float cy, float r) {
    Path p;
    p.addEllipse({cx - r, cy - r, 2 * r, 2 * r});
    return p;
}

void expectRect(const RectF& r, RectF want, float eps, const char* what) {
    EXPECT_NEAR(r.x, want.x, eps) << what;
    EXPECT_NEAR(r.y, want.y, eps) << what;
    EXPECT_NEAR(r.width, want.width, eps) << what;
    EXPECT_NEAR(r.height, want.height, eps) << what;
}

// The unit square, as a path, under every kind of warp: its corners land on the given corners
// (its sides are parallel to the source rectangle's, so even the bilinear warp keeps them
// straight), and the centre lands where each map puts it.
TEST(Warp, UnitSquareCornersAndCentre) {
    const PointF trapezoid[4] = {{0, 30}, {100, -10}, {0, 90}, {100, 130}};
    const PointF kite[4] = {{10, 10}, {110, 20}, {0, 90}, {130, 120}};
    const PointF parallelogram[3] = {{5, 5}, {105, 25}, {25, 105}};
    struct Case {
        const char* name;
        const PointF* dst;
        int count;
        WarpMode mode;
        const char* text;
        PointF centre;
    };
    const Case cases[] = {
        // Perspective: the centre goes to where the quadrilateral's diagonals cross.
        {"trapezoid perspective", trapezoid, 4, WarpMode::Perspective, "M 0,30 L 100,-10 L 100,130 L 0,90 Z",
         {30, 60}},
        // Bilinear: the centre is the average of the corners.
        {"trapezoid bilinear", trapezoid, 4, WarpMode::Bilinear, "M 0,30 L 100,-10 L 100,130 L 0,90 Z", {50, 60}},
        {"kite bilinear", kite, 4, WarpMode::Bilinear, "M 10,10 L 110,20 L 130,120 L 0,90 Z", {62.5f, 60}},
        // Three corners: a parallelogram, affine under either mode.
        {"parallelogram perspective", parallelogram, 3, WarpMode::Perspective, "M 5,5 L 105,25 L 125,125 L 25,105 Z",
         {65, 65}},
        {"parallelogram bilinear", parallelogram, 3, WarpMode::Bilinear, "M 5,5 L 105,25 L 125,125 L 25,105 Z",
         {65, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Warp warp;
        ASSERT_TRUE(warp.set({0, 0, 1, 1}, c.dst, c.count, c.mode));
        Path out;
        ASSERT_EQ(warpPath(rectanglePath(0, 0, 1, 1), Matrix(), warp, 0.25f, out), WarpResult::Ok);
        EXPECT_EQ(pathText(out), c.text);
        PointF centre;
        ASSERT_TRUE(warp.map({0.5f, 0.5f}, centre));
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
    }
}

// A diagonal stays straight in perspective; bilinear bends it, and cuts it into pieces so that
// its polygon stays within the flatness of the bent image.
TEST(Warp, BilinearBendsLinesWithinTheFlatness) {
    const PointF dst[4] = {{0, 0}, {100, 0}, {0, 100}, {200, 200}};
    Path diagonal;
    diagonal.addLine({0, 0}, {10, 10});
    Warp perspective, bilinear;
    ASSERT_TRUE(perspective.set({0, 0, 10, 10}, dst, 4, WarpMode::Perspective));
    ASSERT_TRUE(bilinear.set({0, 0, 10, 10}, dst, 4, WarpMode::Bilinear));
    Path straight, bent;
    ASSERT_EQ(warpPath(diagonal, Matrix(), perspective, 0.25f, straight), WarpResult::Ok);
    EXPECT_EQ(pathText(straight), "M 0,0 L 200,200");
    ASSERT_EQ(warpPath(diagonal, Matrix(), bilinear, 0.25f, bent), WarpResult::Ok);
    // The image of (t, t) is (100 t + 100 t^2, the same): on the line y = x, though not evenly.
    ASSERT_GE(bent.points.size(), 2u);
    for (PointF p : bent.points) EXPECT_NEAR(p.x, p.y, 1e-3);

    // The other diagonal, from (10, 0) to (0, 10), bends off its chord.
    Path anti;
    anti.addLine({10, 0}, {0, 10});
    for (float flatness : {0.25f, 2.0f, 10.0f}) {
        SCOPED_TRACE(flatness);
        ASSERT_EQ(warpPath(anti, Matrix(), bilinear, flatness, bent), WarpResult::Ok);
        // Samples of the exact image, each within the flatness of the polygon.
        for (int i = 0; i <= 100; ++i) {
            PointF q;
            ASSERT_TRUE(bilinear.map({10 - i / 10.0f, i / 10.0f}, q));
            double best = INFINITY;
            for (size_t k = 0; k + 1 < bent.points.size(); ++k) {
                const PointF a = bent.points[k], b = bent.points[k + 1];
                const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
                const double t = std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0);
                best = std::min(best, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
            }
            EXPECT_LE(best, flatness * 1.01) << "sample " << i;
        }
    }
}

TEST(Warp, RefusesWhatHasNoImage) {
    const PointF quad[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    const PointF line[4] = {{0, 0}, {10, 0}, {20, 0}, {40, 0}};
    const PointF nan[4] = {{0, 0}, {10, 0}, {0, NAN}, {10, 10}};
    struct Case {
        const char* name;
        RectF src;
        const PointF* dst;
        int count;
    };
    const Case cases[] = {
        {"no width", {0, 0, 0, 1}, quad, 4},
        {"no height", {0, 0, 1, 0}, quad, 4},
        {"infinite source", {0, 0, INFINITY, 1}, quad, 4},
        {"two points", {0, 0, 1, 1}, quad, 2},
        {"five points", {0, 0, 1, 1}, quad, 5},
        {"no points", {0, 0, 1, 1}, nullptr, 4},
        {"corners in a line", {0, 0, 1, 1}, line, 4},
        {"not a number", {0, 0, 1, 1}, nan, 4},
    };
    for (const Case& c : cases) {
        Warp warp;
        EXPECT_FALSE(warp.set(c.src, c.dst, c.count, WarpMode::Perspective)) << c.name;
        PointF q;
        EXPECT_FALSE(warp.map({0, 0}, q)) << c.name;
    }

    // The right side shrinks to a tenth, as if far away: points far to the right approach the
    // vanishing point, and a point well beyond the near, left side has no image (w = 1 + 9u is
    // zero at u = -1/9). The whole warp fails and the path is left alone.
    const PointF narrowing[4] = {{0, 0}, {100, 45}, {0, 100}, {100, 55}};
    Warp warp;
    ASSERT_TRUE(warp.set({0, 0, 100, 100}, narrowing, 4, WarpMode::Perspective));
    PointF far;
    ASSERT_TRUE(warp.map({1e6f, 50}, far));
    EXPECT_NEAR(far.x, 100 + 100.0 / 9, 0.01);
    EXPECT_NEAR(far.y, 50, 0.01);
    Path path;
    path.addLine({0, 0}, {-50, 50});
    Path out = rectanglePath(1, 2, 3, 4);
    EXPECT_EQ(warpPath(path, Matrix(), warp, 0.25f, out), WarpResult::BeyondHorizon);
    EXPECT_EQ(pathText(out), "M 1,2 L 4,2 L 4,6 L 1,6 Z");
}

// Flattening a circle of radius 100: every corner on the circle, every side within the
// flatness of it, fewer corners for a larger flatness, and never fewer than a triangle.
TEST(FlattenPath, StaysWithinTheFlatness) {
    const Path circle = circlePath(200, 200, 100);
    size_t previous = SIZE_MAX;
    for (float flatness : {0.05f, 0.25f, 1.0f, 12.0f, 50.0f, 500.0f}) {
        SCOPED_TRACE(flatness);
        Path flat;
        ASSERT_TRUE(flattenPath(circle, Matrix(), flatness, flat));
        ASSERT_GE(flat.points.size(), 3u);
        EXPECT_EQ(flat.figureCount(), 1);
        EXPECT_EQ(flat.types.back(), PathPointType::Line | PathPointType::CloseSubpath);
        for (size_t i = 1; i < flat.types.size(); ++i) EXPECT_EQ(flat.types[i] & PathPointType::TypeMask, PathPointType::Line);
        const size_t n = flat.points.size();
        for (size_t i = 0; i < n; ++i) {
            const PointF a = flat.points[i], b = flat.points[(i + 1) % n];
            // Corners on the circle (the Bezier circle is within 0.03% of it).
            EXPECT_NEAR(std::hypot(a.x - 200.0, a.y - 200.0), 100, 0.05);
            // A side's midpoint is its farthest point from the arc it stands for.
            const double mid = std::hypot((a.x + b.x) / 2 - 200.0, (a.y + b.y) / 2 - 200.0);
            if (flatness < 100) {
                EXPECT_GE(mid, 100 - flatness - 0.05) << "side " << i;
            }
        }
        EXPECT_LE(n, previous);
        previous = n;
    }
}

// Lines are kept as they are, and their ends survive thinning; only curves are replaced.
TEST(FlattenPath, KeepsLinesAndFigures) {
    Path p;
    p.addLine({0, 0}, {100, 0});
    p.addBezier({100, 0}, {100, 1}, {100, 2}, {100, 3});  // straight: thinned to its chord
    p.addLine({100, 3}, {0, 3});
    p.startFigure();
    p.addLine({0, 10}, {10, 10});
    Path out;
    ASSERT_TRUE(flattenPath(p, Matrix(1, 0, 0, 1, 5, 5), 0.25f, out));
    EXPECT_EQ(pathText(out), "M 5,5 L 105,5 L 105,8 L 5,8 M 5,15 L 15,15");

    // In place, and a closed figure of lines does not repeat its start.
    Path square = rectanglePath(0, 0, 2, 2);
    ASSERT_TRUE(flattenPath(square, Matrix(), 50, square));
    EXPECT_EQ(pathText(square), "M 0,0 L 2,0 L 2,2 L 0,2 Z");
}

TEST(FlattenPath, RefusesRunawaySizesAndDropsNonFinite) {
    // Twenty thousand wide curves at the finest flatness would need 20 million points.
    Path many;
    for (int i = 0; i < 20000; ++i) many.addBezier({0, 0}, {1e6f, 1e6f}, {-1e6f, 1e6f}, {0, 0});
    Path out = rectanglePath(0, 0, 1, 1);
    EXPECT_FALSE(flattenPath(many, Matrix(), 0, out));
    EXPECT_EQ(out.points.size(), 4u);

    Path mixed;
    mixed.addLine({0, 0}, {1, 0});
    mixed.startFigure();
    mixed.addLine({0, 0}, {NAN, 0});
    ASSERT_TRUE(flattenPath(mixed, Matrix(), 0.25f, out));
    EXPECT_EQ(pathText(out), "M 0,0 L 1,0");
}

// Widening: the stroker's outline as a path of closed polygons. A closed figure gives two rings
// (inside and outside the band); an open one a single outline round its caps.
TEST(Widen, OutlineBoundsAndFigures) {
    Path line;
    line.addLine({0, 0}, {100, 0});
    struct Case {
        const char* name;
        Path path;
        float width;
        LineCap cap;
        LineJoin join;
        RectF bounds;
        int figures;
        float eps;  // curves are flattened within 0.25 first
    };
    const Case cases[] = {
        {"rectangle, miter", rectanglePath(10, 10, 100, 50), 10, LineCap::Flat, LineJoin::Miter, {5, 5, 110, 60}, 2, 1e-3f},
        {"rectangle, round", rectanglePath(10, 10, 100, 50), 10, LineCap::Flat, LineJoin::Round, {5, 5, 110, 60}, 2, 1e-3f},
        {"line, flat caps", line, 10, LineCap::Flat, LineJoin::Miter, {0, -5, 100, 10}, 1, 1e-3f},
        {"line, square caps", line, 10, LineCap::Square, LineJoin::Miter, {-5, -5, 110, 10}, 1, 1e-3f},
        {"line, round caps", line, 4, LineCap::Round, LineJoin::Miter, {-2, -2, 104, 4}, 1, 0.01f},
        {"circle", circlePath(50, 50, 40), 3, LineCap::Flat, LineJoin::Miter, {8.5f, 8.5f, 83, 83}, 2, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeStyle style;
        style.width = c.width;
        style.startCap = style.endCap = c.cap;
        style.join = c.join;
        Path out;
        ASSERT_TRUE(widenPath(c.path, style, Matrix(), 0.25f, out));
        EXPECT_EQ(out.figureCount(), c.figures);
        for (size_t i = 0; i < out.types.size(); ++i) {
            const uint8_t type = out.types[i] & PathPointType::TypeMask;
            EXPECT_TRUE(type == PathPointType::Start || type == PathPointType::Line);
            const bool last = i + 1 == out.types.size() || (out.types[i + 1] & PathPointType::TypeMask) == PathPointType::Start;
            EXPECT_EQ((out.types[i] & PathPointType::CloseSubpath) != 0, last) << i;
        }
        expectRect(pathBounds(out, Matrix()), c.bounds, c.eps, c.name);
        expectRect(strokeBounds(c.path, style, Matrix()), c.bounds, c.eps, c.name);
    }
}

// The band of a widened closed figure is inside under either fill mode, and what it encloses
// is not.
TEST(Widen, BandIsInsideUnderBothFillModes) {
    StrokeStyle style;
    style.width = 3;
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        Path ring(mode);
        ring.addEllipse({10, 10, 80, 80});
        ASSERT_TRUE(widenPath(ring, style, Matrix(), 0.25f, ring));
        EXPECT_EQ(ring.fillMode, mode);
        struct Probe { PointF p; bool inside; };
        for (const Probe& probe : {Probe{{10, 50}, true}, Probe{{11.1f, 50}, true}, Probe{{8.9f, 50}, true},
                                   Probe{{12.1f, 50}, false}, Probe{{7.9f, 50}, false}, Probe{{50, 50}, false},
                                   Probe{{50, 90}, true}})
            EXPECT_EQ(fillContains(ring, Matrix(), probe.p), probe.inside)
                << "mode " << int(mode) << " at " << probe.p.x << "," << probe.p.y;
    }
}

// The matrix maps the path, not the pen: a path scaled by 2 is widened by the pen's own width.
TEST(Widen, MatrixMapsThePathNotThePen) {
    StrokeStyle style;
    style.width = 2;
    Path out;
    ASSERT_TRUE(widenPath(rectanglePath(0, 0, 10, 10), style, Matrix(2, 0, 0, 2, 0, 0), 0.25f, out));
    expectRect(pathBounds(out, Matrix()), {-1, -1, 22, 22}, 1e-4f, "scaled");
    style.width = 0;
    ASSERT_TRUE(widenPath(rectanglePath(0, 0, 10, 10), style, Matrix(), 0.25f, out));
    EXPECT_TRUE(out.empty());
}

// Bounds of the curves themselves, not of their control points.
TEST(PathBounds, CurvesNotControlPoints) {
    Path arch;
    arch.addBezier({0, 0}, {0, 100}, {100, 100}, {100, 0});
    Path s;
    s.addBezier({0, 0}, {100, 0}, {0, 100}, {100, 100});
    struct Case {
        const char* name;
        Path path;
        Matrix m;
        RectF want;
    };
    const Case cases[] = {
        {"arch: the top at t = 1/2 is 3/4 of the control height", arch, Matrix(), {0, 0, 100, 75}},
        {"arch, turned a quarter", arch, Matrix(0, 1, -1, 0, 0, 0), {-75, 0, 75, 100}},
        {"an S inside its control points", s, Matrix(), {0, 0, 100, 100}},
        {"ellipse: its rectangle", circlePath(50, 40, 30), Matrix(), {20, 10, 60, 60}},
        {"ellipse, moved", circlePath(50, 40, 30), Matrix(1, 0, 0, 1, 5, -5), {25, 5, 60, 60}},
        {"empty", Path(), Matrix(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) expectRect(pathBounds(c.path, c.m), c.want, 1e-3f, c.name);
}

}  // namespace
}  // namespace gfx
