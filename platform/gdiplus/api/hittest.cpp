// Hit tests of paths: a point against the inside of a path and against the outline a pen
// draws along it.
#include <cmath>

#include "api/objects.h"
#include "api/target.h"
#include "geometry/hittest.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// The checks shared by both tests. Without a graphics the point is in the path's own
// coordinates; with one, both are taken to the device as drawing takes them.
GpStatus begin(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result, GpPath*& p, gfx::Matrix& world,
               gfx::PointF& point) {
    if (!result) return InvalidParameter;
    *result = FALSE;
    p = lookup<GpPath>(path);
    const GpGraphics* g = graphics ? lookup<GpGraphics>(graphics) : nullptr;
    if (!p || (graphics && !g) || !gdip::finite({x, y})) return InvalidParameter;
    world = g ? gdip::deviceMatrix(*g) : gfx::Matrix();
    point = world.map(gfx::PointF{x, y});
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result) {
    GpPath* p = nullptr;
    gfx::Matrix world;
    gfx::PointF point;
    if (GpStatus s = begin(path, x, y, graphics, result, p, world, point); s != Ok) return s;
    *result = gfx::fillContains(p->path, world, point) ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisiblePathPointI(GpPath* path, INT x, INT y, GpGraphics* graphics, BOOL* result) {
    return GdipIsVisiblePathPoint(path, REAL(x), REAL(y), graphics, result);
}

GpStatus WINGDIPAPI GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics,
                                                  BOOL* result) {
    GpPath* p = nullptr;
    gfx::Matrix world;
    gfx::PointF point;
    if (GpStatus s = begin(path, x, y, graphics, result, p, world, point); s != Ok) return s;
    const GpPen* pn = lookup<GpPen>(pen);
    if (!pn) return InvalidParameter;
    gfx::StrokeStyle style = pn->style;
    style.width = pn->width;
    gfx::Path shaped;
    const gfx::Path* stroked = &p->path;
    if (pn->unit != UnitWorld) {
        // A width in a fixed unit does not follow the world transform: the stroke is made in
        // device space, as drawing makes it.
        style.width = pn->width * gdip::pixelsPerUnit(pn->unit);
        shaped = p->path;
        shaped.transform(world);
        world = gfx::Matrix();
        stroked = &shaped;
    }
    // The pen's transform shapes the nib as drawing shapes it: a round nib strokes the path taken
    // back through the transform's linear part, and the stroke goes forward through it.
    gfx::Matrix nib = pn->transform, unshape;
    nib.dx = nib.dy = 0;
    if (!nib.isIdentity() && (unshape = nib).invert()) {
        if (stroked != &shaped) shaped = p->path;
        shaped.transform(unshape);
        stroked = &shaped;
        world = gfx::Matrix::product(nib, world);
    }
    *result = gfx::strokeContains(*stroked, style, world, point) ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsOutlineVisiblePathPointI(GpPath* path, INT x, INT y, GpPen* pen, GpGraphics* graphics,
                                                   BOOL* result) {
    return GdipIsOutlineVisiblePathPoint(path, REAL(x), REAL(y), pen, graphics, result);
}

}  // extern "C"
