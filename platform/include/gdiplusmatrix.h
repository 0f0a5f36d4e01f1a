// Matrices: affine transforms of the plane.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

class Matrix : public GdiplusWrapper {
public:
    Matrix() { lastResult = GdipCreateMatrix(&nativeMatrix); }
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
        lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
    }
    ~Matrix() { GdipDeleteMatrix(nativeMatrix); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    Matrix* Clone() const {
        GpMatrix* clone = nullptr;
        SetStatus(GdipCloneMatrix(nativeMatrix, &clone));
        return new Matrix(clone);
    }
    Status GetElements(REAL* m) const { return SetStatus(GdipGetMatrixElements(nativeMatrix, m)); }
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
        return SetStatus(GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
    }
    REAL OffsetX() const {
        REAL m[6] = {};
        GetElements(m);
        return m[4];
    }
    REAL OffsetY() const {
        REAL m[6] = {};
        GetElements(m);
        return m[5];
    }
    Status Reset() { return SetElements(1, 0, 0, 1, 0, 0); }
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyMatrix(nativeMatrix, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslateMatrix(nativeMatrix, offsetX, offsetY, order));
    }
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScaleMatrix(nativeMatrix, scaleX, scaleY, order));
    }
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
    }
    Status Invert() { return SetStatus(GdipInvertMatrix(nativeMatrix)); }
    Status TransformPoints(PointF* points, INT count = 1) {
        return SetStatus(GdipTransformMatrixPoints(nativeMatrix, points, count));
    }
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

protected:
    explicit Matrix(GpMatrix* native) : nativeMatrix(native) {}

    GpMatrix* nativeMatrix = nullptr;

    friend class Graphics;
    friend class GraphicsPath;
};

}  // namespace Gdiplus
