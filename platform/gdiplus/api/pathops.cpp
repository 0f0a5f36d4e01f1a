// What can be done to a whole path: transforming, flattening, widening, warping, its points
// and its bounds.
#include <algorithm>
#include <cmath>

#include "api/objects.h"
#include "api/target.h"
#include "geometry/bounds.h"
#include "geometry/flatten_path.h"
#include "geometry/outline.h"
#include "geometry/warp.h"
#include "geometry/widen.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// A matrix argument: null stands for the identity; anything else must be a live matrix.
bool matrixOf(const GpMatrix* matrix, gfx::Matrix& out) {
    out = gfx::Matrix();
    if (!matrix) return true;
    const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
    if (!m) return false;
    out = m->matrix;
    return true;
}

// A flatness must be a number, and not negative; zero asks for the finest polygon.
bool validFlatness(REAL flatness) { return std::isfinite(flatness) && flatness >= 0; }

// The pen's stroke in path units: its width taken as it stands, whatever its unit, since a path
// has no device to convert to.
gfx::StrokeStyle penStyle(const GpPen& pen) {
    gfx::StrokeStyle style = pen.style;
    style.width = pen.width;
    return style;
}

// The pen's nib shape: the linear part of its transform, and its inverse; false for a pen whose
// nib is round (the identity).
bool nibOf(const GpPen& pen, gfx::Matrix& nib, gfx::Matrix& unshape) {
    nib = pen.transform;
    nib.dx = nib.dy = 0;
    if (nib.isIdentity()) return false;
    unshape = nib;
    return unshape.invert();  // always so: the setters keep the transform invertible
}

// The outline of what the pen draws along `path` mapped through `m`, as drawing strokes it: with
// a shaped nib, a round nib strokes the path taken back through the nib's transform, and the
// outline goes forward through it. The curves are flattened within `flatness` in that space.
bool penOutline(const gfx::Path& path, const GpPen& pen, const gfx::Matrix& m, float flatness, gfx::Path& out) {
    gfx::Matrix nib, unshape;
    if (!nibOf(pen, nib, unshape)) return gfx::widenPath(path, penStyle(pen), m, flatness, out);
    if (!gfx::widenPath(path, penStyle(pen), gfx::Matrix::product(m, unshape), flatness, out)) return false;
    out.transform(nib);
    return true;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipGetPathPoints(GpPath* path, PointF* points, INT count) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !points || count <= 0) return InvalidParameter;
    if (size_t(count) < p->path.points.size()) return InsufficientBuffer;
    for (size_t i = 0; i < p->path.points.size(); ++i) points[i] = PointF(p->path.points[i].x, p->path.points[i].y);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPathTypes(GpPath* path, BYTE* types, INT count) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !types || count <= 0) return InvalidParameter;
    if (size_t(count) < p->path.types.size()) return InsufficientBuffer;
    std::copy(p->path.types.begin(), p->path.types.end(), types);
    return Ok;
}

GpStatus WINGDIPAPI GdipTransformPath(GpPath* path, GpMatrix* matrix) {
    GpPath* p = lookup<GpPath>(path);
    gfx::Matrix m;
    if (!p || !matrixOf(matrix, m)) return InvalidParameter;
    if (!matrix) return Ok;
    p->path.transform(m);
    return Ok;
}

GpStatus WINGDIPAPI GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness) {
    GpPath* p = lookup<GpPath>(path);
    gfx::Matrix m;
    if (!p || !matrixOf(matrix, m) || !validFlatness(flatness)) return InvalidParameter;
    return gfx::flattenPath(p->path, m, flatness, p->path) ? Ok : OutOfMemory;
}

GpStatus WINGDIPAPI GdipWidenPath(GpPath* path, GpPen* pen, GpMatrix* matrix, REAL flatness) {
    GpPath* p = lookup<GpPath>(path);
    GpPen* pn = lookup<GpPen>(pen);
    gfx::Matrix m;
    if (!p || !pn || !matrixOf(matrix, m) || !validFlatness(flatness)) return InvalidParameter;
    return penOutline(p->path, *pn, m, flatness, p->path) ? Ok : OutOfMemory;
}

// The path becomes the boundary of what it fills, its curves flattened within `flatness` (after
// the matrix), overlapping figures merged into one outline.
GpStatus WINGDIPAPI GdipWindingModeOutline(GpPath* path, GpMatrix* matrix, REAL flatness) {
    GpPath* p = lookup<GpPath>(path);
    gfx::Matrix m;
    if (!p || !matrixOf(matrix, m) || !validFlatness(flatness)) return InvalidParameter;
    return gfx::outlinePath(p->path, m, flatness, p->path) == gfx::OutlineResult::Ok ? Ok : OutOfMemory;
}

GpStatus WINGDIPAPI GdipWarpPath(GpPath* path, GpMatrix* matrix, const PointF* points, INT count, REAL srcx, REAL srcy,
                                 REAL srcwidth, REAL srcheight, WarpMode warpMode, REAL flatness) {
    GpPath* p = lookup<GpPath>(path);
    gfx::Matrix m;
    if (!p || !matrixOf(matrix, m) || !points || !validFlatness(flatness)) return InvalidParameter;
    if (count != 3 && count != 4) return InvalidParameter;
    if (warpMode != WarpModePerspective && warpMode != WarpModeBilinear) return InvalidParameter;
    gfx::PointF dst[4];
    for (INT i = 0; i < count; ++i) dst[i] = {points[i].X, points[i].Y};
    gfx::Warp warp;
    if (!warp.set(gfx::RectF{srcx, srcy, srcwidth, srcheight}, dst, count, gfx::WarpMode(warpMode)))
        return InvalidParameter;
    switch (gfx::warpPath(p->path, m, warp, flatness, p->path)) {
        case gfx::WarpResult::Ok: return Ok;
        case gfx::WarpResult::TooLarge: return OutOfMemory;
        case gfx::WarpResult::BeyondHorizon: return InvalidParameter;
    }
    return GenericError;
}

GpStatus WINGDIPAPI GdipGetPathWorldBounds(GpPath* path, RectF* bounds, const GpMatrix* matrix, const GpPen* pen) {
    GpPath* p = lookup<GpPath>(path);
    const GpPen* pn = pen ? lookup<GpPen>(const_cast<GpPen*>(pen)) : nullptr;
    gfx::Matrix m;
    if (!p || !bounds || !matrixOf(matrix, m) || (pen && !pn)) return InvalidParameter;
    gfx::RectF r;
    gfx::Matrix nib, unshape;
    if (pn && pn->width > 0 && nibOf(*pn, nib, unshape)) {
        // A shaped nib: the bounds of the outline the stroke fills.
        gfx::Path outline;
        if (!penOutline(p->path, *pn, m, gfx::kFillTolerance, outline)) return OutOfMemory;
        r = gfx::pathBounds(outline, gfx::Matrix());
    } else {
        r = pn ? gfx::strokeBounds(p->path, penStyle(*pn), m) : gfx::pathBounds(p->path, m);
    }
    *bounds = RectF(r.x, r.y, r.width, r.height);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPathWorldBoundsI(GpPath* path, Rect* bounds, const GpMatrix* matrix, const GpPen* pen) {
    if (!bounds) return InvalidParameter;
    RectF r;
    const GpStatus s = GdipGetPathWorldBounds(path, &r, matrix, pen);
    if (s != Ok) return s;
    // The integer rectangle that holds the real one, its values held inside the integer range.
    auto clampInt = [](double v) { return INT(std::clamp(v, -2147483520.0, 2147483520.0)); };
    const double x0 = std::floor(double(r.X)), y0 = std::floor(double(r.Y));
    const double x1 = std::ceil(double(r.X) + r.Width), y1 = std::ceil(double(r.Y) + r.Height);
    *bounds = Rect(clampInt(x0), clampInt(y0), clampInt(x1 - x0), clampInt(y1 - y0));
    return Ok;
}

}  // extern "C"
