// Affine 2x3 matrix laid out as GDI+ stores it.
//
// Points are row vectors multiplied on the left:
//   x' = x*m11 + y*m21 + dx
//   y' = x*m12 + y*m22 + dy
// so "a then b" is the product a*b. Prepend/Append follow GDI+'s MatrixOrder:
// prepending an operation makes it act on points first.
#pragma once

#include "geometry/types.h"

namespace gfx {

enum class MatrixOrder { Prepend = 0, Append = 1 };

class Matrix {
public:
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    Matrix() = default;
    Matrix(float a, float b, float c, float d, float e, float f)
        : m11(a), m12(b), m21(c), m22(d), dx(e), dy(f) {}

    // The matrix that applies `first`, then `second`.
    static Matrix product(const Matrix& first, const Matrix& second);

    void multiply(const Matrix& m, MatrixOrder order = MatrixOrder::Prepend);
    void translate(float tx, float ty, MatrixOrder order = MatrixOrder::Prepend);
    void scale(float sx, float sy, MatrixOrder order = MatrixOrder::Prepend);
    void rotate(float degrees, MatrixOrder order = MatrixOrder::Prepend);

    // Replaces the matrix by its inverse. Returns false, leaving it unchanged,
    // when the matrix is singular (or not finite).
    bool invert();

    PointF map(PointF p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
    PointF mapVector(PointF v) const { return {v.x * m11 + v.y * m21, v.x * m12 + v.y * m22}; }
    void transformPoints(PointF* pts, int count) const;
    void transformVectors(PointF* pts, int count) const;  // ignores the translation

    bool isIdentity() const;
    bool isInvertible() const;

    // The largest factor by which the matrix stretches a vector (the larger
    // singular value of the linear part). Used to convert device tolerances
    // to world tolerances.
    float maxScale() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace gfx
