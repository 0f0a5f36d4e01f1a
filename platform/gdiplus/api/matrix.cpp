// Matrices of the flat interface: creation, the elements, products and point mapping.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "api/objects.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Point arrays longer than this are refused before anything is read.
constexpr INT kMaxPoints = 1 << 24;

// An empty array is refused too: count must be from 1 to 16777216.
bool validPoints(const void* points, INT count) { return points && count > 0 && count <= kMaxPoints; }

// Whatever is not append becomes prepend, so callers check validOrder first; otherwise a bad value
// would pass silently as prepend.
gfx::MatrixOrder orderOf(MatrixOrder order) {
    return order == MatrixOrderAppend ? gfx::MatrixOrder::Append : gfx::MatrixOrder::Prepend;
}

bool validOrder(MatrixOrder order) { return order == MatrixOrderPrepend || order == MatrixOrderAppend; }

// Maps the points in place, for both the float and the integer point types. The matrix handle,
// pointer and count are checked before the first write, so a refused call changes no point.
template <typename P, typename Map>
GpStatus mapPoints(GpMatrix* matrix, P* points, INT count, Map map) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m || !validPoints(points, count)) return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        gfx::PointF p = map(m->matrix, gfx::PointF{float(points[i].X), float(points[i].Y)});
        // The mapped point is held as floats until both coordinates are known, since each may
        // depend on both the old X and the old Y.
        gdip::storePoint(points[i], p);
    }
    return Ok;
}

// Plain functions that can be handed to mapPoints, which is how the four exported calls choose
// between mapping points and mapping vectors.
gfx::PointF mapPoint(const gfx::Matrix& m, gfx::PointF p) { return m.map(p); }
gfx::PointF mapVector(const gfx::Matrix& m, gfx::PointF p) { return m.mapVector(p); }

}  // namespace

extern "C" {

// The identity matrix; the checks and the clearing of the result are left to GdipCreateMatrix2.
GpStatus WINGDIPAPI GdipCreateMatrix(GpMatrix** matrix) { return GdipCreateMatrix2(1, 0, 0, 1, 0, 0, matrix); }

GpStatus WINGDIPAPI GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix) {
    if (!matrix) return InvalidParameter;
    *matrix = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!gdip::finite({m11, m12, m21, m22, dx, dy})) return InvalidParameter;
    // The caller owns the new object and releases it with GdipDeleteMatrix.
    auto* m = new GpMatrix();
    m->matrix = gfx::Matrix(m11, m12, m21, m22, dx, dy);
    *matrix = m;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;  // a failed clone leaves a null object
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m) return InvalidParameter;
    auto* c = new GpMatrix();
    // Copies the elements by value, so later changes to either matrix do not show in the other.
    c->matrix = m->matrix;
    *clone = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteMatrix(GpMatrix* matrix) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m) return InvalidParameter;
    // The handle must not be used after this.
    delete m;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    // All six elements are checked before the assignment, so one infinite value leaves the whole
    // matrix as it was.
    if (!m || !gdip::finite({m11, m12, m21, m22, dx, dy})) return InvalidParameter;
    m->matrix = gfx::Matrix(m11, m12, m21, m22, dx, dy);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements) {
    // The cast only suits lookup's parameter; the result is held as const again and is just read.
    const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
    if (!m || !elements) return InvalidParameter;
    const gfx::Matrix& x = m->matrix;
    // The same order as the arguments of GdipCreateMatrix2, so a caller can pass them straight
    // back. The array needs room for six.
    const REAL values[6] = {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy};
    std::copy(values, values + 6, elements);
    return Ok;
}

GpStatus WINGDIPAPI GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* other, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    GpMatrix* o = lookup<GpMatrix>(other);
    if (!m || !o || !validOrder(order)) return InvalidParameter;
    m->matrix.multiply(o->matrix, orderOf(order));
    return Ok;
}

// The order matters: on a matrix that doubles x, moving by 10 gives 2x + 10 when appended and 2(x
// + 10) = 2x + 20 when prepended.
GpStatus WINGDIPAPI GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m || !validOrder(order) || !gdip::finite({offsetX, offsetY})) return InvalidParameter;
    m->matrix.translate(offsetX, offsetY, orderOf(order));
    return Ok;
}

GpStatus WINGDIPAPI GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    // A scale of zero is finite and so accepted, but the matrix then has no inverse.
    if (!m || !validOrder(order) || !gdip::finite({scaleX, scaleY})) return InvalidParameter;
    m->matrix.scale(scaleX, scaleY, orderOf(order));
    return Ok;
}

GpStatus WINGDIPAPI GdipRotateMatrix(GpMatrix* matrix, REAL angle, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m || !validOrder(order) || !gdip::finite({angle})) return InvalidParameter;
    m->matrix.rotate(angle, orderOf(order));
    return Ok;
}

GpStatus WINGDIPAPI GdipInvertMatrix(GpMatrix* matrix) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m) return InvalidParameter;
    // A valid handle can still give InvalidParameter here, when the matrix has no inverse.
    return m->matrix.invert() ? Ok : InvalidParameter;
}

GpStatus WINGDIPAPI GdipTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count) {
    return mapPoints(matrix, points, count, mapPoint);
}

GpStatus WINGDIPAPI GdipTransformMatrixPointsI(GpMatrix* matrix, Point* points, INT count) {
    return mapPoints(matrix, points, count, mapPoint);
}

// Vectors have a direction and a length but no place, so the translation is left out: under a pure
// move by (5, 7), the vector (1, 2) stays (1, 2).
GpStatus WINGDIPAPI GdipVectorTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count) {
    return mapPoints(matrix, points, count, mapVector);
}

GpStatus WINGDIPAPI GdipVectorTransformMatrixPointsI(GpMatrix* matrix, Point* points, INT count) {
    return mapPoints(matrix, points, count, mapVector);
}

}  // extern "C"
