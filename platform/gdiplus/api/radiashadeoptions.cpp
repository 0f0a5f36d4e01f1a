// More of the path-gradient interface: the rectangle the brush tiles, and the brush's transform.
#include <cmath>

#include "api/brushes.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

bool validOrder(MatrixOrder order) { return order == MatrixOrderPrepend || order == MatrixOrderAppend; }
gfx::MatrixOrder orderOf(MatrixOrder order) {
    return order == MatrixOrderAppend ? gfx::MatrixOrder::Append : gfx::MatrixOrder::Prepend;
}

// Changes the brush's transform by `change` unless the result is not finite or not invertible,
// in which case the brush keeps its transform.
template <typename Change>
GpStatus changeTransform(GpRadiashade* brush, Change change) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    gfx::Matrix m = b->transform;
    change(m);
    if (!gdip::finite({m.m11, m.m12, m.m21, m.m22, m.dx, m.dy}) || !m.isInvertible()) return InvalidParameter;
    b->transform = m;
    return Ok;
}

}  // namespace

extern "C" {

// The bounding rectangle of the brush's points: the tile its wrap modes repeat.
GpStatus WINGDIPAPI GdipGetRadiashadeRect(GpRadiashade* brush, RectF* rect) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !rect) return InvalidParameter;
    const gfx::RectF& r = b->shape.bounds;
    *rect = RectF(r.x, r.y, r.width, r.height);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeRectI(GpRadiashade* brush, Rect* rect) {
    if (!rect) return InvalidParameter;
    RectF r;
    const GpStatus s = GdipGetRadiashadeRect(brush, &r);
    if (s != Ok) return s;
    // Rounded to the nearest integers, as the points were given.
    *rect = Rect(INT(std::lround(r.X)), INT(std::lround(r.Y)), INT(std::lround(r.Width)), INT(std::lround(r.Height)));
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m) return InvalidParameter;
    return changeTransform(brush, [&](gfx::Matrix& t) { t = m->matrix; });
}

GpStatus WINGDIPAPI GdipGetRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix) {
    auto* b = lookup<gdip::Radiashade>(brush);
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!b || !m) return InvalidParameter;
    m->matrix = b->transform;
    return Ok;
}

GpStatus WINGDIPAPI GdipResetRadiashadeTransform(GpRadiashade* brush) {
    return changeTransform(brush, [](gfx::Matrix& t) { t = gfx::Matrix(); });
}

GpStatus WINGDIPAPI GdipMultiplyRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m || !validOrder(order)) return InvalidParameter;
    return changeTransform(brush, [&](gfx::Matrix& t) { t.multiply(m->matrix, orderOf(order)); });
}

GpStatus WINGDIPAPI GdipTranslateRadiashadeTransform(GpRadiashade* brush, REAL dx, REAL dy, MatrixOrder order) {
    if (!validOrder(order) || !gdip::finite({dx, dy})) return InvalidParameter;
    return changeTransform(brush, [&](gfx::Matrix& t) { t.translate(dx, dy, orderOf(order)); });
}

GpStatus WINGDIPAPI GdipScaleRadiashadeTransform(GpRadiashade* brush, REAL sx, REAL sy, MatrixOrder order) {
    if (!validOrder(order) || !gdip::finite({sx, sy})) return InvalidParameter;
    return changeTransform(brush, [&](gfx::Matrix& t) { t.scale(sx, sy, orderOf(order)); });
}

GpStatus WINGDIPAPI GdipRotateRadiashadeTransform(GpRadiashade* brush, REAL angle, MatrixOrder order) {
    if (!validOrder(order) || !gdip::finite({angle})) return InvalidParameter;
    return changeTransform(brush, [&](gfx::Matrix& t) { t.rotate(angle, orderOf(order)); });
}

}  // extern "C"
