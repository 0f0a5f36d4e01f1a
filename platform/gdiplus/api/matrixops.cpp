// More of the matrix interface: shearing, the tests (identity, invertible, equal), and the
// matrix that maps a rectangle onto a parallelogram.
#include "api/objects.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

template <typename R, typename P>
GpStatus createFromParallelogram(const R* rect, const P* dstplg, GpMatrix** matrix) {
    if (!matrix) return InvalidParameter;
    *matrix = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!rect || !dstplg) return InvalidParameter;
    const double x = rect->X, y = rect->Y, w = rect->Width, h = rect->Height;
    const double p0x = dstplg[0].X, p0y = dstplg[0].Y, p1x = dstplg[1].X, p1y = dstplg[1].Y;
    const double p2x = dstplg[2].X, p2y = dstplg[2].Y;
    // A flat rectangle has no matrix that maps it onto a parallelogram.
    if (!(w != 0 && h != 0)) return InvalidParameter;
    // The rectangle's top-left corner goes to the first point, its top-right to the second and
    // its bottom-left to the third: the sides become the parallelogram's two edges.
    const double m11 = (p1x - p0x) / w, m12 = (p1y - p0y) / w;
    const double m21 = (p2x - p0x) / h, m22 = (p2y - p0y) / h;
    const gfx::Matrix m(float(m11), float(m12), float(m21), float(m22), float(p0x - m11 * x - m21 * y),
                        float(p0y - m12 * x - m22 * y));
    if (!gdip::finite({m.m11, m.m12, m.m21, m.m22, m.dx, m.dy})) return InvalidParameter;
    auto* g = new GpMatrix();
    g->matrix = m;
    *matrix = g;
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateMatrix3(const RectF* rect, const PointF* dstplg, GpMatrix** matrix) {
    return createFromParallelogram(rect, dstplg, matrix);
}

GpStatus WINGDIPAPI GdipCreateMatrix3I(const Rect* rect, const Point* dstplg, GpMatrix** matrix) {
    return createFromParallelogram(rect, dstplg, matrix);
}

GpStatus WINGDIPAPI GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m || (order != MatrixOrderPrepend && order != MatrixOrderAppend) || !gdip::finite({shearX, shearY}))
        return InvalidParameter;
    // x' = x + shearX * y, y' = shearY * x + y.
    m->matrix.multiply(gfx::Matrix(1, shearY, shearX, 1, 0, 0),
                       order == MatrixOrderAppend ? gfx::MatrixOrder::Append : gfx::MatrixOrder::Prepend);
    return Ok;
}

GpStatus WINGDIPAPI GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result) {
    const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
    if (!m || !result) return InvalidParameter;
    *result = m->matrix.isInvertible() ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result) {
    const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
    if (!m || !result) return InvalidParameter;
    *result = m->matrix.isIdentity() ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* matrix2, BOOL* result) {
    const GpMatrix* a = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
    const GpMatrix* b = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix2));
    if (!a || !b || !result) return InvalidParameter;
    *result = a->matrix == b->matrix ? TRUE : FALSE;
    return Ok;
}

}  // extern "C"
