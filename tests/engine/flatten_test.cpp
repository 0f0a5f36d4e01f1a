/*
 * Checks that flattened curves stay close to the true curve without using too many points, and
 * that broken or extreme paths give a known number of contours. Accuracy is measured independently
 * of the flattener: the ellipse's control points are transformed, its cubics are evaluated
 * directly, and the distance from each sample to the polyline is held against the tolerance.
 * Degenerate paths are judged by contour and point counts alone.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "geometry/flatten.h"

namespace gfx {
namespace {

PointF cubicAt(const PointF* p, double t) {
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {float(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
            float(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y)};
}

// Brute force over the segments. An open polyline needs at least one point, because n - 1 is
// unsigned and would wrap.
double distanceToPolyline(PointF q, const std::vector<PointF>& pts, bool closed) {
    double best = INFINITY;
    const size_t n = pts.size(), segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        PointF a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        // Clamping keeps the nearest point on the segment, not on its infinite line. A zero-length
        // segment uses its start, avoiding 0/0.
        double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
    }
    return best;
}

// The curve stays within the tolerance of the polyline, and the polyline is
// not needlessly fine (Wang's bound is within a small factor of optimal).
TEST(Flatten, EllipseWithinTolerance) {
    struct Case { float tolerance; Matrix m; size_t maxPoints; };
    const Case cases[] = {
        {0.25f, Matrix(), 120},
        {1.0f, Matrix(), 60},
        {0.05f, Matrix(), 250},
        {0.25f, Matrix(3, 0, 0, 1, 7, -3), 200},
        {0.25f, Matrix(0.7f, 0.7f, -0.7f, 0.7f, 0, 0), 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tolerance " << c.tolerance << " m11 " << c.m.m11);
        Path path;
        path.addEllipse({10, 10, 300, 200});
        std::vector<Contour> out = flatten(path, c.m, c.tolerance);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].closed);
        EXPECT_LE(out[0].pts.size(), c.maxPoints);
        // An affine map of a Bezier is the Bezier of the mapped control points, so the tolerance
        // is checked after the transform, in output units.
        Path device = path;
        device.transform(c.m);
        // Curves share end points: the first uses points 0 to 3, the next 3 to 6, hence the step
        // of 3 and the start at b - 1.
        for (size_t b = 1; b + 2 < device.points.size(); b += 3) {
            const PointF* bez = &device.points[b - 1];
            for (int k = 0; k <= 200; ++k) {
                PointF q = cubicAt(bez, k / 200.0);
                ASSERT_LE(distanceToPolyline(q, out[0].pts, true), c.tolerance * 1.001 + 1e-4) << "t " << k;
            }
        }
    }
}

TEST(Flatten, DegenerateInput) {
    struct Case { const char* name; std::vector<PointF> pts; std::vector<uint8_t> types; size_t contours; };
    const Case cases[] = {
        {"empty", {}, {}, 0},
        {"NaN figure skipped, finite kept",
         {{0, 0}, {NAN, 1}, {5, 5}, {6, 6}}, {0, 1, 0, 1}, 1},
        {"infinite control point", {{0, 0}, {INFINITY, 0}, {1, 1}, {2, 2}}, {0, 3, 3, 3}, 0},
        {"huge bezier is bounded", {{-3e38f, 0}, {3e38f, 3e38f}, {-3e38f, 3e38f}, {3e38f, 0}}, {0, 3, 3, 3}, 1},
        {"truncated bezier group", {{0, 0}, {1, 1}, {2, 0}}, {0, 3, 3}, 1},
        {"single point", {{4, 4}}, {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path p;
        // The arrays are filled directly so that malformed groups reach the flattener.
        p.points = c.pts;
        p.types = c.types;
        std::vector<Contour> out = flatten(p, Matrix(), 0.25f);
        EXPECT_EQ(out.size(), c.contours);
        // No row holds more than one Bezier group, so one curve's maximum plus a few points bounds
        // any contour.
        for (const Contour& k : out) EXPECT_LE(k.pts.size(), size_t(kMaxBezierPieces) + 4);
    }
}

}  // namespace
}  // namespace gfx
