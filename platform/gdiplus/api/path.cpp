// Paths: figures of lines and Bezier curves with a fill mode.
#include "api/objects.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

extern "C" {

// The out pointer is checked first and nulled before anything else can fail, so a caller that
// ignores an error status holds null and not a stale pointer.
GpStatus WINGDIPAPI GdipCreatePath(FillMode fillMode, GpPath** path) {
    if (!path) return InvalidParameter;
    *path = nullptr;
    // This test precedes the fill mode test, so before startup even a bad mode reports
    // GdiplusNotInitialized.
    if (!gdip::started()) return GdiplusNotInitialized;
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return InvalidParameter;
    auto* p = new GpPath();
    p->path.fillMode = fillMode == FillModeWinding ? gfx::FillMode::Winding : gfx::FillMode::Alternate;
    *path = p;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeletePath(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    // The lookup above has already refused null and already deleted pointers. After this the
    // caller's pointer is dead, and any later call with it gets InvalidParameter.
    delete p;
    return Ok;
}

GpStatus WINGDIPAPI GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
    GpPath* p = lookup<GpPath>(path);
    // All four coordinates are checked before the path is touched, so a refused call leaves its
    // figures as they were.
    if (!p || !gdip::finite({x1, y1, x2, y2})) return InvalidParameter;
    p->path.addLine({x1, y1}, {x2, y2});
    return Ok;
}

// The integers become floats, which hold every whole number only up to 16777216: 16777217 arrives
// as 16777216.
GpStatus WINGDIPAPI GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2) {
    return GdipAddPathLine(path, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus WINGDIPAPI GdipGetPathFillMode(GpPath* path, FillMode* fillMode) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !fillMode) return InvalidParameter;
    *fillMode = p->path.fillMode == gfx::FillMode::Winding ? FillModeWinding : FillModeAlternate;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPathFillMode(GpPath* path, FillMode fillMode) {
    GpPath* p = lookup<GpPath>(path);
    // A value that is neither mode is refused and the previous mode stays. The points are not
    // touched, so the mode can be changed at any time, before or after figures are added.
    if (!p || (fillMode != FillModeAlternate && fillMode != FillModeWinding)) return InvalidParameter;
    p->path.fillMode = fillMode == FillModeWinding ? gfx::FillMode::Winding : gfx::FillMode::Alternate;
    return Ok;
}

GpStatus WINGDIPAPI GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !gdip::finite({x, y, width, height})) return InvalidParameter;
    p->path.addEllipse(gfx::RectF{x, y, width, height});
    return Ok;
}

// Forwarding to the float version leaves the pointer check and the adding in one place.
GpStatus WINGDIPAPI GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height) {
    return GdipAddPathEllipse(path, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !gdip::finite({x, y, width, height})) return InvalidParameter;
    p->path.addRectangle(gfx::RectF{x, y, width, height});
    return Ok;
}

GpStatus WINGDIPAPI GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height) {
    return GdipAddPathRectangle(path, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipStartPathFigure(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    p->path.startFigure();
    return Ok;
}

GpStatus WINGDIPAPI GdipClosePathFigure(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    p->path.closeFigure();
    return Ok;
}

// Counts stored points, so a Bezier segment counts its control points too. Callers size their
// buffers for GdipGetPathData and GdipGetPathPointsI with it; an empty path gives 0.
GpStatus WINGDIPAPI GdipGetPointCount(GpPath* path, INT* count) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !count) return InvalidParameter;
    *count = INT(p->path.points.size());
    return Ok;
}

}  // extern "C"
