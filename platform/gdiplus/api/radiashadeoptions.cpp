// More of the path-gradient interface: the rectangle the brush tiles, and the brush's transform.
#include <cmath>

#include "api/brushes.h"
#include "api/target.h"
#include "api/transformcalls.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// The brush's transform, through the calls shared with every object that has one.
struct RadiashadeTransform {
    using Handle = GpRadiashade;
    static gfx::Matrix* matrixOf(GpRadiashade* brush) {
        auto* b = lookup<gdip::Radiashade>(brush);
        return b ? &b->transform : nullptr;
    }
};
using Transforms = gdip::TransformCalls<RadiashadeTransform>;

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
    return Transforms::set(brush, matrix);
}

GpStatus WINGDIPAPI GdipGetRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix) {
    return Transforms::get(brush, matrix);
}

GpStatus WINGDIPAPI GdipResetRadiashadeTransform(GpRadiashade* brush) {
    return Transforms::reset(brush);
}

GpStatus WINGDIPAPI GdipMultiplyRadiashadeTransform(GpRadiashade* brush, GpMatrix* matrix, MatrixOrder order) {
    return Transforms::multiply(brush, matrix, order);
}

GpStatus WINGDIPAPI GdipTranslateRadiashadeTransform(GpRadiashade* brush, REAL dx, REAL dy, MatrixOrder order) {
    return Transforms::translate(brush, dx, dy, order);
}

GpStatus WINGDIPAPI GdipScaleRadiashadeTransform(GpRadiashade* brush, REAL sx, REAL sy, MatrixOrder order) {
    return Transforms::scale(brush, sx, sy, order);
}

GpStatus WINGDIPAPI GdipRotateRadiashadeTransform(GpRadiashade* brush, REAL angle, MatrixOrder order) {
    return Transforms::rotate(brush, angle, order);
}

}  // extern "C"
