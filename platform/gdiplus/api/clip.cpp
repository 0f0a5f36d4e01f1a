// The clip of a graphics, and filling regions. The clip is kept in device pixels, through the
// transform in force when it was set, so a later change of transform does not move it; it is
// handed back in the world units of the transform in force when asked.
#include <cmath>

#include "api/brushes.h"
#include "api/region.h"
#include "api/target.h"
#include "paint/solid.h"
#include "raster/clip_mask.h"
#include "raster/region_raster.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

bool Target::applyClip(const GpGraphics& g) {
    if (state.clip.empty()) return false;
    if (!g.clip) return true;
    const gfx::Region& c = *g.clip;
    if (c.kind == gfx::Region::Kind::Empty) return false;
    // Path edges are anti-aliased when the drawing is; rectangles always cover whole pixels.
    const bool antialias = state.antialias && c.hasPath();
    ClipMaskCache& cache = g.clipCache;
    if (cache.clip != g.clip || cache.width != surface.width || cache.height != surface.height ||
        cache.antialias != antialias) {
        cache = ClipMaskCache();
        cache.clip = g.clip;
        cache.width = surface.width;
        cache.height = surface.height;
        cache.antialias = antialias;
        if (!c.hasPath()) {
            // Rectangles alone: when their pixels make one rectangle, that is the whole clip.
            const gfx::RegionScans s = gfx::regionScans(c, gfx::Matrix());
            cache.rectangular = s.rectCount() <= 1;
            cache.rect = s.bounds();
        }
        if (!cache.rectangular) cache.mask = gfx::makeClipMask(c, surface.bounds(), antialias);
    }
    if (cache.rectangular) {
        state.clip = state.clip.intersect(cache.rect);
        return !state.clip.empty();
    }
    clipMask = cache.mask;
    state.clipMask = clipMask.get();
    state.clip = state.clip.intersect(clipMask->bounds);
    return !state.clip.empty();
}

}  // namespace gdip

namespace {

gfx::Region deviceClip(const GpGraphics& g) { return g.clip ? *g.clip : gfx::Region::infinite(); }

void storeClip(GpGraphics& g, gfx::Region clip) {
    if (clip.kind == gfx::Region::Kind::Infinite) g.clip.reset();
    else g.clip = std::make_shared<const gfx::Region>(std::move(clip));
}

// Combines the clip with a region in world units.
Status setClip(GpGraphics* graphics, gfx::Region world, CombineMode mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !gdip::validCombineMode(mode)) return InvalidParameter;
    world.transform(gdip::deviceMatrix(*g));
    gfx::Region clip = deviceClip(*g);
    gdip::combineRegion(clip, world, mode);
    storeClip(*g, std::move(clip));
    return Ok;
}

// The clip in the world units of the current transform.
gfx::Region worldClip(const GpGraphics& g) {
    gfx::Region clip = deviceClip(g);
    gfx::Matrix back = gdip::deviceMatrix(g);
    if (back.invert()) clip.transform(back);
    return clip;
}

// The device pixels the graphics can draw on at all (its surface, a paint's update area), as a
// device-space region; empty when there is nothing to draw on.
gfx::Region visibleArea(const GpGraphics& g) {
    gdip::Target t;
    if (!t.resolveSurface(g) || t.state.clip.empty()) return gfx::Region::empty();
    const gfx::IntRect& r = t.state.clip;
    // Pixel centres are at integers: the rectangle [l, r) holds the centres of pixels l .. r-1.
    return gfx::Region::fromRect({float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)});
}

gfx::Region visibleClip(const GpGraphics& g) {
    gfx::Region v = visibleArea(g);
    v.combine(deviceClip(g), gfx::RegionOp::Intersect);
    return v;
}

Rect outward(const RectF& b) {
    const auto clampInt = [](double v) { return INT(std::fmax(-2147483647.0, std::fmin(2147483647.0, v))); };
    const INT l = clampInt(std::floor(b.X)), t = clampInt(std::floor(b.Y));
    const INT r = clampInt(std::ceil(double(b.X) + b.Width)), btm = clampInt(std::ceil(double(b.Y) + b.Height));
    return Rect(l, t, INT(int64_t(r) - l), INT(int64_t(btm) - t));
}

// The bounds of a device-space region in the world units of the graphics: the box of its
// device bounds mapped back.
RectF worldBounds(const GpGraphics& g, const gfx::Region& device) {
    gfx::Region r = device;
    gfx::Matrix back = gdip::deviceMatrix(g);
    if (back.invert()) r.transform(back);
    const gfx::RectF b = r.bounds();
    return RectF(b.x, b.y, b.width, b.height);
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* srcgraphics, CombineMode combineMode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    const GpGraphics* src = lookup<GpGraphics>(srcgraphics);
    if (!g || !src || !gdip::validCombineMode(combineMode)) return InvalidParameter;
    // Both clips are in device pixels: the other's is taken as it stands.
    gfx::Region clip = deviceClip(*g);
    gdip::combineRegion(clip, deviceClip(*src), combineMode);
    storeClip(*g, std::move(clip));
    return Ok;
}

GpStatus WINGDIPAPI GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height,
                                    CombineMode combineMode) {
    if (!gdip::finite({x, y, width, height})) return InvalidParameter;
    return setClip(graphics, gfx::Region::fromRect({x, y, width, height}), combineMode);
}

GpStatus WINGDIPAPI GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height,
                                     CombineMode combineMode) {
    return GdipSetClipRect(graphics, REAL(x), REAL(y), REAL(width), REAL(height), combineMode);
}

GpStatus WINGDIPAPI GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode combineMode) {
    const GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    return setClip(graphics, gfx::Region::fromPath(p->path), combineMode);
}

GpStatus WINGDIPAPI GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, CombineMode combineMode) {
    const GpRegion* r = lookup<GpRegion>(region);
    if (!r) return InvalidParameter;
    return setClip(graphics, r->region, combineMode);
}

GpStatus WINGDIPAPI GdipResetClip(GpGraphics* graphics) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    g->clip.reset();
    return Ok;
}

GpStatus WINGDIPAPI GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !gdip::finite({dx, dy})) return InvalidParameter;
    if (!g->clip) return Ok;
    // A move in world units is this move of the device pixels.
    const gfx::PointF d = gdip::deviceMatrix(*g).mapVector({dx, dy});
    gfx::Region clip = *g->clip;
    clip.translate(d.x, d.y);
    storeClip(*g, std::move(clip));
    return Ok;
}

GpStatus WINGDIPAPI GdipTranslateClipI(GpGraphics* graphics, INT dx, INT dy) {
    return GdipTranslateClip(graphics, REAL(dx), REAL(dy));
}

GpStatus WINGDIPAPI GdipGetClip(GpGraphics* graphics, GpRegion* region) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    GpRegion* r = lookup<GpRegion>(region);
    if (!g || !r) return InvalidParameter;
    r->region = worldClip(*g);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetClipBounds(GpGraphics* graphics, RectF* rect) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !rect) return InvalidParameter;
    *rect = worldBounds(*g, deviceClip(*g));
    return Ok;
}

GpStatus WINGDIPAPI GdipGetClipBoundsI(GpGraphics* graphics, Rect* rect) {
    RectF b;
    if (!rect) return InvalidParameter;
    if (GpStatus s = GdipGetClipBounds(graphics, &b); s != Ok) return s;
    *rect = outward(b);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetVisibleClipBounds(GpGraphics* graphics, RectF* rect) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !rect) return InvalidParameter;
    *rect = worldBounds(*g, visibleClip(*g));
    return Ok;
}

GpStatus WINGDIPAPI GdipGetVisibleClipBoundsI(GpGraphics* graphics, Rect* rect) {
    RectF b;
    if (!rect) return InvalidParameter;
    if (GpStatus s = GdipGetVisibleClipBounds(graphics, &b); s != Ok) return s;
    *rect = outward(b);
    return Ok;
}

GpStatus WINGDIPAPI GdipIsClipEmpty(GpGraphics* graphics, BOOL* result) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !result) return InvalidParameter;
    *result = g->clip && gfx::regionScans(*g->clip, gfx::Matrix()).empty() ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !result) return InvalidParameter;
    const gfx::Region v = visibleClip(*g);
    *result = gfx::regionScans(v, gfx::Matrix(), gfx::pixelRect(v.bounds())).empty() ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !result || !gdip::finite({x, y})) return InvalidParameter;
    *result = visibleClip(*g).contains(gdip::deviceMatrix(*g).map({x, y})) ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result) {
    return GdipIsVisiblePoint(graphics, REAL(x), REAL(y), result);
}

GpStatus WINGDIPAPI GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result) {
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !result || !gdip::finite({x, y, width, height})) return InvalidParameter;
    // The rectangle's pixels on the device, against the visible clip's.
    gfx::Region rect = gfx::Region::fromRect({x, y, width, height});
    rect.transform(gdip::deviceMatrix(*g));
    const gfx::IntRect window = gfx::pixelRect(rect.bounds());
    rect.combine(visibleClip(*g), gfx::RegionOp::Intersect);
    *result = gfx::regionScans(rect, gfx::Matrix(), window).empty() ? FALSE : TRUE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result) {
    return GdipIsVisibleRect(graphics, REAL(x), REAL(y), REAL(width), REAL(height), result);
}

GpStatus WINGDIPAPI GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region) {
    if (!gdip::started()) return GdiplusNotInitialized;
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpBrush* b = lookup<GpBrush>(brush);
    const GpRegion* r = lookup<GpRegion>(region);
    if (!g || !b || !r) return InvalidParameter;
    gdip::Target t;
    if (!t.resolve(*g)) return Ok;
    // The region's coverage on the device, within the clip, as a mask over the pixels it
    // reaches; then those pixels filled through it, whole pixels (the mask carries the edges).
    gfx::Region device = r->region;
    device.transform(t.state.world);
    if (g->clip) device.combine(*g->clip, gfx::RegionOp::Intersect);
    const bool antialias = t.state.antialias && device.hasPath();
    auto mask = gfx::makeClipMask(device, t.state.clip, antialias);
    const gfx::IntRect& area = mask->bounds;
    if (area.empty()) return Ok;
    gfx::RenderState state = t.state;
    state.world = gfx::Matrix();
    state.antialias = false;
    state.clip = area;
    t.mayTouch({float(area.left), float(area.top), float(area.right - area.left), float(area.bottom - area.top)});
    state.clipMask = mask.get();
    gfx::Path box;
    box.addRectangle({float(area.left) - 0.5f, float(area.top) - 0.5f, float(area.right - area.left),
                      float(area.bottom - area.top)});
    if (const auto* solid = dynamic_cast<const gdip::SolidFill*>(b)) {
        gfx::SolidPaint paint(solid->color);
        gfx::fillPath(t.surface, box, gfx::FillMode::Winding, state, paint);
    } else {
        auto paint = gdip::brushPaint(*b, t.state.world, *g);
        gfx::fillPath(t.surface, box, gfx::FillMode::Winding, state, *paint);
    }
    t.done(*g);
    return Ok;
}

}  // extern "C"
