/*
 * Builds, combines, inverts and applies affine transforms in place. Translation, scaling and
 * rotation each form an elementary matrix and pass it to multiply, where the order argument
 * decides which side it goes on. Inversion and the stretch factor are computed in double and
 * narrowed to float at the end.
 */
#include "geometry/matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

Matrix Matrix::product(const Matrix& a, const Matrix& b) {
    // Row-vector convention: p * a * b.
    return Matrix(a.m11 * b.m11 + a.m12 * b.m21, a.m11 * b.m12 + a.m12 * b.m22,
                  a.m21 * b.m11 + a.m22 * b.m21, a.m21 * b.m12 + a.m22 * b.m22,
                  a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy);
}

// The product is complete before it is assigned, so m may be this matrix itself.
void Matrix::multiply(const Matrix& m, MatrixOrder order) {
    *this = order == MatrixOrder::Prepend ? product(m, *this) : product(*this, m);
}

void Matrix::translate(float tx, float ty, MatrixOrder order) {
    multiply(Matrix(1, 0, 0, 1, tx, ty), order);
}

void Matrix::scale(float sx, float sy, MatrixOrder order) {
    multiply(Matrix(sx, 0, 0, sy, 0, 0), order);
}

void Matrix::rotate(float degrees, MatrixOrder order) {
    // Exact values at multiples of 90 degrees keep axis-aligned drawing
    // pixel-exact after a quarter turn.
    double r = std::fmod(double(degrees), 360.0);
    // fmod keeps the sign of its argument: -90 stays -90 and becomes 270 here, so it reaches an
    // exact case below.
    if (r < 0) r += 360.0;
    double c, s;
    if (r == 0) { c = 1; s = 0; }
    else if (r == 90) { c = 0; s = 1; }
    else if (r == 180) { c = -1; s = 0; }
    else if (r == 270) { c = 0; s = -1; }
    else {
        double rad = r * (std::numbers::pi / 180.0);
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // Positive angles turn clockwise on a y-down screen, as in GDI+.
    multiply(Matrix(float(c), float(s), float(-s), float(c), 0, 0), order);
}

bool Matrix::invert() {
    double det = double(m11) * m22 - double(m12) * m21;
    if (!std::isfinite(det) || det == 0) return false;
    double id = 1.0 / det;
    double a = m22 * id, b = -m12 * id, c = -m21 * id, d = m11 * id;
    // The inverse shift is the negated shift taken through the inverted linear part: a scale of 2
    // with dx 6 inverts to 0.5 and -3.
    double e = -(dx * a + dy * c), f = -(dx * b + dy * d);
    const Matrix r{float(a), float(b), float(c), float(d), float(e), float(f)};
    // Values finite in double can still overflow float: m11 of 1e-20 with dx 1e30 needs a shift of
    // -1e50. Testing before the assignment keeps the old matrix on failure.
    if (!std::isfinite(r.m11) || !std::isfinite(r.m12) || !std::isfinite(r.m21) ||
        !std::isfinite(r.m22) || !std::isfinite(r.dx) || !std::isfinite(r.dy))
        return false;
    *this = r;
    return true;
}

void Matrix::transformPoints(PointF* pts, int count) const {
    for (int i = 0; i < count; ++i) pts[i] = map(pts[i]);
}

void Matrix::transformVectors(PointF* pts, int count) const {
    for (int i = 0; i < count; ++i) pts[i] = mapVector(pts[i]);
}

bool Matrix::isIdentity() const {
    return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0;
}

// Runs the full inversion on a copy, so a nonzero determinant whose inverse overflows float also
// counts as not invertible.
bool Matrix::isInvertible() const {
    Matrix copy = *this;
    return copy.invert();
}

float Matrix::maxScale() const {
    // Singular values of [[a b][c d]]: sqrt of the eigenvalues of M^T M.
    double a = m11, b = m12, c = m21, d = m22;
    double p = a * a + b * b + c * c + d * d;
    double det = a * d - b * c;
    // Rounding can push the difference just below zero when both stretches are equal, hence the
    // clamp. For scales 3 and 2, p is 13 and det 6, so q is 2.5 and the result sqrt(6.5 + 2.5) =
    // 3.
    double q = std::sqrt(std::max(0.0, p * p / 4 - det * det));
    return float(std::sqrt(p / 2 + q));
}

}  // namespace gfx
