// Matrices: affine transforms of the plane.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

// Wraps a native affine matrix of six numbers and forwards arithmetic on it to GDI+'s flat
// functions. Points are row vectors: x' = x * m11 + y * m21 + dx and y' = x * m12 + y * m22 + dy.
// Methods that combine transforms change the matrix in place, and their order argument decides
// whether the new step acts before or after what is already there. Each object owns its native
// matrix, so copying is disabled and Clone makes a second one.
class Matrix : public GdiplusWrapper {
public:
    Matrix() { lastResult = GdipCreateMatrix(&nativeMatrix); }
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
        lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
    }
    ~Matrix() { GdipDeleteMatrix(nativeMatrix); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    // A failure is recorded on this object, and the returned wrapper then holds a null matrix. The
    // caller deletes the result.
    Matrix* Clone() const {
        GpMatrix* clone = nullptr;
        SetStatus(GdipCloneMatrix(nativeMatrix, &clone));
        return new Matrix(clone);
    }
    // The array needs room for six values, in the order m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* m) const { return SetStatus(GdipGetMatrixElements(nativeMatrix, m)); }
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
        return SetStatus(GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
    }
    REAL OffsetX() const {
        // Zeroed first, so a failed read gives an offset of 0 instead of an undefined value.
        REAL m[6] = {};
        GetElements(m);
        return m[4];
    }
    REAL OffsetY() const {
        REAL m[6] = {};
        GetElements(m);
        return m[5];
    }
    // Writes the identity: ones on the diagonal, no offset.
    Status Reset() { return SetElements(1, 0, 0, 1, 0, 0); }
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyMatrix(nativeMatrix, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslateMatrix(nativeMatrix, offsetX, offsetY, order));
    }
    // Prepending makes the new step act first. After Translate(10, 0) on an identity matrix,
    // Scale(2, 2) takes x = 1 to 1 * 2 + 10 = 12; appended, it gives (1 + 10) * 2 = 22.
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScaleMatrix(nativeMatrix, scaleX, scaleY, order));
    }
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
    }
    // A matrix with a determinant of zero has no inverse, and the call then reports an error;
    // IsInvertible tests for it.
    Status Invert() { return SetStatus(GdipInvertMatrix(nativeMatrix)); }
    Status TransformPoints(PointF* points, INT count = 1) {
        return SetStatus(GdipTransformMatrixPoints(nativeMatrix, points, count));
    }
    // Results are stored back as integers, so fractions are lost and repeated transforms drift.
    Status TransformPoints(Point* points, INT count = 1) {
        return SetStatus(GdipTransformMatrixPointsI(nativeMatrix, points, count));
    }
    // Applies the linear part only: the translation is left out.
    Status TransformVectors(PointF* points, INT count = 1) {
        return SetStatus(GdipVectorTransformMatrixPoints(nativeMatrix, points, count));
    }
    Status TransformVectors(Point* points, INT count = 1) {
        return SetStatus(GdipVectorTransformMatrixPointsI(nativeMatrix, points, count));
    }

    // The matrix that maps the rectangle's top-left, top-right and bottom-left corners to the
    // three points.
    Matrix(const RectF& rect, const PointF* dstplg) { lastResult = GdipCreateMatrix3(&rect, dstplg, &nativeMatrix); }
    // dstplg must point to three points; the fourth corner follows from them, as the result is a
    // parallelogram.
    Matrix(const Rect& rect, const Point* dstplg) { lastResult = GdipCreateMatrix3I(&rect, dstplg, &nativeMatrix); }
    // Adds a share of the other coordinate: on an identity matrix, shearX = 3 takes (1, 2) to (1 +
    // 3 * 2, 2) = (7, 2).
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipShearMatrix(nativeMatrix, shearX, shearY, order));
    }
    // A turn about `center`: a move of the centre to the origin, the turn, and the move back.
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend) {
        // Each prepended step acts before the earlier ones, so the three are issued backwards, the
        // move back first. With centre (10, 0) and 90 degrees on an identity matrix, (11, 0) goes
        // to (1, 0), turns to (0, 1) and ends at (10, 1). Appended steps act in the order they are
        // issued.
        if (order == MatrixOrderPrepend) {
            SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
            SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
            return SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
        }
        SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
        SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
        return SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
    }
    BOOL IsInvertible() const {
        BOOL result = FALSE;
        SetStatus(GdipIsMatrixInvertible(nativeMatrix, &result));
        return result;
    }
    BOOL IsIdentity() const {
        BOOL result = FALSE;
        SetStatus(GdipIsMatrixIdentity(nativeMatrix, &result));
        return result;
    }
    // A null argument is passed on as a null native matrix, and the result stays FALSE unless the
    // call sets it.
    BOOL Equals(const Matrix* matrix) const {
        BOOL result = FALSE;
        SetStatus(GdipIsMatrixEqual(nativeMatrix, matrix ? matrix->nativeMatrix : nullptr, &result));
        return result;
    }

protected:
    // Takes over a native matrix, which the destructor will delete.
    explicit Matrix(GpMatrix* native) : nativeMatrix(native) {}

    GpMatrix* nativeMatrix = nullptr;

    friend class Graphics;
    friend class Region;
    friend class GraphicsPath;
    friend class Pen;
    friend class LinearGradientBrush;
    friend class RadiashadeBrush;
    friend class TextureBrush;
};

}  // namespace Gdiplus
