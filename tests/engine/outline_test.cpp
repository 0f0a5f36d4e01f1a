// Outlines: the boundary of what a path fills, overlapping and nested figures merged. Each case
// is checked as text where the answer is short, and always by what it fills: the outline must
// fill exactly the points the path fills, under either fill mode.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.h"
#include "geometry/hittest.h"
#include "geometry/outline.h"

using namespace gfx;
using gfx::test::pathText;

namespace {

Path polygons(FillMode mode, std::initializer_list<std::vector<PointF>> figures) {
    Path p(mode);
    for (const auto& f : figures) p.addPolygon(f.data(), int(f.size()));
    return p;
}

std::vector<PointF> rect(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// Twice the signed area of each figure, summed: positive for a figure running clockwise on the
// screen (y down).
double signedArea(const Path& p) {
    double a = 0;
    for (size_t i = 0; i < p.points.size();) {
        size_t end = i + 1;
        while (end < p.points.size() && (p.types[end] & PathPointType::TypeMask) != PathPointType::Start) ++end;
        for (size_t k = i; k < end; ++k) {
            const PointF u = p.points[k], v = p.points[k + 1 < end ? k + 1 : i];
            a += double(u.x) * v.y - double(v.x) * u.y;
        }
        i = end;
    }
    return a / 2;
}

std::vector<PointF> star() {
    std::vector<PointF> s;
    for (int k = 0; k < 5; ++k) {
        const double angle = -M_PI / 2 + k * 4 * M_PI / 5;
        s.push_back({float(50 + 40 * std::cos(angle)), float(50 + 40 * std::sin(angle))});
    }
    return s;
}

}  // namespace

TEST(Outline, MergesOverlappingNestedAndTouchingFigures) {
    struct Case {
        const char* what;
        Path path;
        int figures;  // -1: not checked
        size_t points;
        double area;  // of the filled region; the outline runs clockwise round it
    };
    const Case cases[] = {
        // Alternate leaves their overlap empty: two L-shapes that touch at two corners.
        {"two overlapping squares", polygons(FillMode::Alternate, {rect(0, 0, 10, 10), rect(5, 5, 10, 10)}), 2, 12, 150},
        {"overlapping squares, winding", polygons(FillMode::Winding, {rect(0, 0, 10, 10), rect(5, 5, 10, 10)}), 1, 8, 175},
        {"a square in a square, alternate: a hole", polygons(FillMode::Alternate, {rect(0, 0, 10, 10), rect(2, 2, 6, 6)}),
         2, 8, 64},
        {"a square in a square, winding: one square", polygons(FillMode::Winding, {rect(0, 0, 10, 10), rect(2, 2, 6, 6)}),
         1, 4, 100},
        {"two squares apart", polygons(FillMode::Alternate, {rect(0, 0, 4, 4), rect(10, 0, 4, 4)}), 2, 8, 32},
        {"two squares sharing a side", polygons(FillMode::Winding, {rect(0, 0, 10, 10), rect(10, 0, 10, 10)}), 1, 4, 200},
        {"a bow tie", polygons(FillMode::Alternate, {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}), 2, 6, 50},
        // Its five points round an empty middle touch one another at their corners.
        {"a star, alternate: five points", polygons(FillMode::Alternate, {star()}), 5, 15, -1},
        {"a star, winding: one outline", polygons(FillMode::Winding, {star()}), 1, 10, -1},
        {"nothing", Path(), 0, 0, 0},
        {"a figure of no area", polygons(FillMode::Alternate, {{{0, 0}, {10, 0}, {20, 0}}}), 0, 0, 0},
    };
    for (const Case& c : cases) {
        Path out;
        ASSERT_EQ(outlinePath(c.path, Matrix(), 0.25f, out), OutlineResult::Ok) << c.what;
        if (c.figures >= 0) EXPECT_EQ(out.figureCount(), c.figures) << c.what << ": " << pathText(out);
        EXPECT_EQ(out.points.size(), c.points) << c.what << ": " << pathText(out);
        if (c.area >= 0) EXPECT_NEAR(signedArea(out), c.area, 1e-3) << c.what << ": " << pathText(out);
        EXPECT_EQ(out.fillMode, c.path.fillMode) << c.what;
        // Filled where the path is filled, under either fill mode, probed on a fine grid
        // (off the lines of the grid the cases are drawn on).
        Path other = out;
        other.fillMode = out.fillMode == FillMode::Winding ? FillMode::Alternate : FillMode::Winding;
        for (float y = -1.37f; y < 100; y += 0.731f)
            for (float x = -1.37f; x < 100; x += 0.731f) {
                const bool want = fillContains(c.path, Matrix(), {x, y});
                ASSERT_EQ(fillContains(out, Matrix(), {x, y}), want) << c.what << " at " << x << "," << y;
                ASSERT_EQ(fillContains(other, Matrix(), {x, y}), want) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(Outline, TwoOverlappingSquaresAsText) {
    Path out;
    ASSERT_EQ(outlinePath(polygons(FillMode::Winding, {rect(0, 0, 10, 10), rect(5, 5, 10, 10)}), Matrix(), 0.25f, out),
              OutlineResult::Ok);
    EXPECT_EQ(pathText(out), "M 0,0 L 10,0 L 10,5 L 15,5 L 15,15 L 5,15 L 5,10 L 0,10 Z");
    ASSERT_EQ(outlinePath(polygons(FillMode::Alternate, {rect(0, 0, 10, 10), rect(5, 5, 10, 10)}), Matrix(), 0.25f, out),
              OutlineResult::Ok);
    EXPECT_EQ(pathText(out), "M 0,0 L 10,0 L 10,5 L 5,5 L 5,10 L 0,10 Z M 10,10 L 10,5 L 15,5 L 15,15 L 5,15 L 5,10 Z");
}

TEST(Outline, CurvesAreFlattenedWithinTheFlatnessAfterTheMatrix) {
    // Two overlapping circles of radius 20, doubled by the matrix: the outline's points all lie
    // within the flatness of one circle or the other (radius 40 after the matrix).
    Path p(FillMode::Winding);
    p.addEllipse({0, 0, 40, 40});
    p.addEllipse({20, 0, 40, 40});
    Matrix m;
    m.scale(2, 2, MatrixOrder::Append);
    for (float flatness : {0.1f, 1.0f}) {
        Path out;
        ASSERT_EQ(outlinePath(p, m, flatness, out), OutlineResult::Ok);
        EXPECT_EQ(out.figureCount(), 1);
        for (PointF q : out.points) {
            const double d1 = std::hypot(q.x - 40.0, q.y - 40.0), d2 = std::hypot(q.x - 80.0, q.y - 40.0);
            EXPECT_LE(std::min(std::abs(d1 - 40), std::abs(d2 - 40)), flatness + 1e-3) << q.x << "," << q.y;
            EXPECT_GE(std::max(d1, d2), 40 - flatness - 1e-3);  // never inside both circles
        }
        for (uint8_t t : out.types) EXPECT_NE(t & PathPointType::TypeMask, PathPointType::Bezier);
    }
}
