/*
 * Checks a 2D affine transform against coordinates known in advance. Each mapping case builds its
 * matrix from the identity and sends one input through twice: as a point, which translation moves,
 * and as a vector, which it does not. Inversion is tested by mapping probes forward and back,
 * while a matrix without an inverse has to refuse. Results that involve rounding are compared
 * within a small tolerance.
 */
#include <cmath>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "geometry/matrix.h"

namespace gfx {
namespace {

struct MapCase {
    const char* name;
    std::function<void(Matrix&)> build;
    PointF in, point, vector;  // input, mapped as a point, mapped as a vector
};

TEST(Matrix, MapsPointsAndVectors) {
    // Order shows in the scale cases: prepended, (1, 1) scales to (2, 3) and moves to (12, 3);
    // appended, it moves to (11, 1) and scales to (22, 3). The vector is (2, 3) both times.
    const MapCase cases[] = {
        {"identity", [](Matrix&) {}, {3, 4}, {3, 4}, {3, 4}},
        {"translate", [](Matrix& m) { m.translate(10, 20); }, {3, 4}, {13, 24}, {3, 4}},
        // Positive angles turn clockwise on a y-down screen.
        {"rotate 90", [](Matrix& m) { m.rotate(90); }, {1, 0}, {0, 1}, {0, 1}},
        {"rotate -90", [](Matrix& m) { m.rotate(-90); }, {1, 0}, {0, -1}, {0, -1}},
        {"rotate 30", [](Matrix& m) { m.rotate(30); }, {2, 0}, {1.7320508f, 1}, {1.7320508f, 1}},
        // Prepend (the default) acts on points first: scale, then translate.
        {"translate then prepend scale", [](Matrix& m) { m.translate(10, 0); m.scale(2, 3); }, {1, 1}, {12, 3}, {2, 3}},
        {"translate then append scale",
         [](Matrix& m) { m.translate(10, 0); m.scale(2, 3, MatrixOrder::Append); }, {1, 1}, {22, 3}, {2, 3}},
        {"rotate about a point",
         [](Matrix& m) { m.translate(5, 5); m.rotate(180); m.translate(-5, -5); }, {6, 5}, {4, 5}, {-6, -5}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m;
        c.build(m);
        // Both transforms write over their input, so each gets its own copy.
        PointF p = c.in, v = c.in;
        m.transformPoints(&p, 1);
        m.transformVectors(&v, 1);
        EXPECT_NEAR(p.x, c.point.x, 1e-5);
        EXPECT_NEAR(p.y, c.point.y, 1e-5);
        EXPECT_NEAR(v.x, c.vector.x, 1e-5);
        EXPECT_NEAR(v.y, c.vector.y, 1e-5);
    }
}

TEST(Matrix, InvertsOrRefuses) {
    struct Case { Matrix m; bool invertible; };
    // The NaN case matters because its determinant is NaN, which does not equal zero and would
    // pass a plain test for zero.
    const Case cases[] = {
        {Matrix(), true},
        {Matrix(2, 0, 0, 4, 10, -6), true},
        {Matrix(0.5f, 1.5f, -2, 3, 7, 9), true},
        {Matrix(1, 2, 2, 4, 5, 5), false},   // rows are parallel
        {Matrix(0, 0, 0, 0, 1, 1), false},
        {Matrix(1, 0, 0, NAN, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m.m11 << " " << c.m.m12 << " " << c.m.m21 << " " << c.m.m22);
        Matrix inv = c.m;
        EXPECT_EQ(inv.invert(), c.invertible);
        EXPECT_EQ(c.m.isInvertible(), c.invertible);
        if (!c.invertible) {
            // Refusal leaves the matrix alone (compare bitwise: NaN != NaN).
            EXPECT_EQ(std::memcmp(&inv, &c.m, sizeof inv), 0);
            continue;
        }
        // Three points not on one line pin down an affine map completely. With the second matrix
        // (3, -7) goes to (16, -34) and must come back.
        const PointF probes[] = {{0, 0}, {3, -7}, {100, 25}};
        for (PointF p : probes) {
            PointF q = inv.map(c.m.map(p));
            EXPECT_NEAR(q.x, p.x, 1e-4);
            EXPECT_NEAR(q.y, p.y, 1e-4);
        }
    }
}

TEST(Matrix, IdentityAndScale) {
    Matrix m;
    EXPECT_TRUE(m.isIdentity());
    m.rotate(360);
    EXPECT_TRUE(m.isIdentity());  // whole turns are exact
    m.scale(3, 1);
    m.rotate(45);
    EXPECT_FALSE(m.isIdentity());
    // Here each axis on its own is stretched by about 2.24, so the answer 3 has to come from the
    // direction of greatest stretch, not from the axes.
    EXPECT_NEAR(m.maxScale(), 3, 1e-5);
}

}  // namespace
}  // namespace gfx
