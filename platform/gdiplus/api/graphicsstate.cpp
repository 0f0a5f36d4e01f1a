// The state of a graphics object: its world transform, mapping points between its coordinate
// spaces, and saving and restoring its state, alone (Save, Restore) or as a container that
// draws into a rectangle of its own (BeginContainer, EndContainer).
#include <algorithm>
#include <type_traits>

#include "api/objects.h"
#include "api/target.h"
#include "api/transformcalls.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

struct WorldTransform {
    using Handle = GpGraphics;
    static gfx::Matrix* matrixOf(GpGraphics* graphics) {
        GpGraphics* g = lookup<GpGraphics>(graphics);
        return g ? &g->world : nullptr;
    }
};
using Transforms = gdip::TransformCalls<WorldTransform>;

// Point arrays longer than this are refused before anything is read.
constexpr INT kMaxPoints = 1 << 24;

bool validSpace(CoordinateSpace space) { return space >= CoordinateSpaceWorld && space <= CoordinateSpaceDevice; }

// From `space` to device pixels. The pixel offset is not part of it: it moves where pixels are
// sampled, not where points are.
gfx::Matrix toDevice(const GpGraphics& g, CoordinateSpace space) {
    switch (space) {
        case CoordinateSpaceWorld: return gfx::Matrix::product(g.world, gdip::pageToDevice(g));
        case CoordinateSpacePage: return gdip::pageToDevice(g);
        default: return gfx::Matrix();
    }
}

template <typename P>
GpStatus transformPoints(GpGraphics* graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace, P* points,
                         INT count) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !validSpace(destSpace) || !validSpace(srcSpace) || !points || count <= 0 || count > kMaxPoints)
        return InvalidParameter;
    if (destSpace == srcSpace) return Ok;
    gfx::Matrix fromDevice = toDevice(*g, destSpace);
    if (!fromDevice.invert()) return InvalidParameter;  // never so: every transform kept is invertible
    const gfx::Matrix m = gfx::Matrix::product(toDevice(*g, srcSpace), fromDevice);
    for (INT i = 0; i < count; ++i) {
        const gfx::PointF p = m.map(gfx::PointF{float(points[i].X), float(points[i].Y)});
        gdip::storePoint(points[i], p);
    }
    return Ok;
}

// Pushes the graphics' whole state and hands out its token.
unsigned push(GpGraphics& g) {
    const unsigned token = ++g.lastToken;
    g.saved.push_back({token, g});
    return token;
}

// Gives back the state saved under `token`, dropping it and everything saved after it. An
// unknown token (never handed out, or already dropped) changes nothing.
void pop(GpGraphics& g, unsigned token) {
    auto it = std::find_if(g.saved.begin(), g.saved.end(), [&](const GpGraphics::Saved& s) { return s.token == token; });
    if (it == g.saved.end()) return;
    static_cast<gdip::GraphicsState&>(g) = it->state;
    g.saved.erase(it, g.saved.end());
}

// Opens a container whose space maps onto device pixels by `container`: its contents start with
// the identity world transform, the default page unit and scale and the default quality
// settings, and keep the clip and the rendering origin they are drawn within.
GpStatus beginContainer(GpGraphics* graphics, const gfx::Matrix& mapping, GraphicsContainer* state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !state) return InvalidParameter;
    // The container's own space, through the mapping, lands where the world does now.
    const gfx::Matrix container = gfx::Matrix::product(mapping, toDevice(*g, CoordinateSpaceWorld));
    if (!gdip::finite({container.m11, container.m12, container.m21, container.m22, container.dx, container.dy}) ||
        !container.isInvertible())
        return InvalidParameter;
    *state = push(*g);
    gdip::GraphicsState fresh;
    fresh.clip = g->clip;
    fresh.renderingOriginX = g->renderingOriginX;
    fresh.renderingOriginY = g->renderingOriginY;
    fresh.container = container;
    static_cast<gdip::GraphicsState&>(*g) = fresh;
    return Ok;
}

// The mapping of `src` (in `unit`) onto `dst` (in the world units in force): a container drawn
// in pixels of its own space measures them in `unit` first.
template <typename R>
GpStatus beginMappedContainer(GpGraphics* graphics, const R* dstrect, const R* srcrect, Unit unit,
                              GraphicsContainer* state) {
    if (!dstrect || !srcrect || unit < UnitWorld || unit > UnitMillimeter) return InvalidParameter;
    const gfx::RectF dst{float(dstrect->X), float(dstrect->Y), float(dstrect->Width), float(dstrect->Height)};
    const gfx::RectF src{float(srcrect->X), float(srcrect->Y), float(srcrect->Width), float(srcrect->Height)};
    if (!gdip::finite({dst.x, dst.y, dst.width, dst.height, src.x, src.y, src.width, src.height})) return InvalidParameter;
    // An empty rectangle on either side maps nothing onto anything.
    if (src.width == 0 || src.height == 0 || dst.width == 0 || dst.height == 0) return InvalidParameter;
    gfx::Matrix m;
    const float perPixel = 1 / gdip::pixelsPerUnit(unit);
    m.scale(perPixel, perPixel, gfx::MatrixOrder::Append);
    m.translate(-src.x, -src.y, gfx::MatrixOrder::Append);
    m.scale(dst.width / src.width, dst.height / src.height, gfx::MatrixOrder::Append);
    m.translate(dst.x, dst.y, gfx::MatrixOrder::Append);
    return beginContainer(graphics, m, state);
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    return Transforms::set(graphics, matrix);
}

GpStatus WINGDIPAPI GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
    return Transforms::get(graphics, matrix);
}

GpStatus WINGDIPAPI GdipResetWorldTransform(GpGraphics* graphics) { return Transforms::reset(graphics); }

GpStatus WINGDIPAPI GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, MatrixOrder order) {
    return Transforms::multiply(graphics, matrix, order);
}

GpStatus WINGDIPAPI GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, MatrixOrder order) {
    return Transforms::translate(graphics, dx, dy, order);
}

GpStatus WINGDIPAPI GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, MatrixOrder order) {
    return Transforms::scale(graphics, sx, sy, order);
}

GpStatus WINGDIPAPI GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, MatrixOrder order) {
    return Transforms::rotate(graphics, angle, order);
}

GpStatus WINGDIPAPI GdipTransformPoints(GpGraphics* graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace,
                                        PointF* points, INT count) {
    return transformPoints(graphics, destSpace, srcSpace, points, count);
}

GpStatus WINGDIPAPI GdipTransformPointsI(GpGraphics* graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace,
                                         Point* points, INT count) {
    return transformPoints(graphics, destSpace, srcSpace, points, count);
}

GpStatus WINGDIPAPI GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !state) return InvalidParameter;
    *state = push(*g);
    return Ok;
}

GpStatus WINGDIPAPI GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    pop(*g, state);
    return Ok;
}

GpStatus WINGDIPAPI GdipBeginContainer(GpGraphics* graphics, const RectF* dstrect, const RectF* srcrect, Unit unit,
                                       GraphicsContainer* state) {
    return beginMappedContainer(graphics, dstrect, srcrect, unit, state);
}

GpStatus WINGDIPAPI GdipBeginContainerI(GpGraphics* graphics, const Rect* dstrect, const Rect* srcrect, Unit unit,
                                        GraphicsContainer* state) {
    return beginMappedContainer(graphics, dstrect, srcrect, unit, state);
}

GpStatus WINGDIPAPI GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* state) {
    return beginContainer(graphics, gfx::Matrix(), state);
}

GpStatus WINGDIPAPI GdipEndContainer(GpGraphics* graphics, GraphicsContainer state) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    pop(*g, state);
    return Ok;
}

}  // extern "C"
