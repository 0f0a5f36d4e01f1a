// Regions: made from rectangles, paths and region data, combined, moved, measured and tested.
#include "api/region.h"
#include "api/text.h"

#include <cmath>
#include <cstring>

#include "api/target.h"
#include "raster/region_raster.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Offers regions as flat calls on handles, each handle holding one gfx::Region value. Calls that
// build or change a region work on its shapes in its own units, while the tests for empty and
// equal, and the scans, turn it into pixel bands with gfx::regionScans under a graphics' device
// matrix or a given matrix. Creation calls null the caller's pointer first and end in create,
// whose new object lives until GdipDeleteRegion. Most integer versions convert their arguments and
// pass them to the REAL versions.
Status create(gfx::Region r, GpRegion** region) {
    auto* g = new GpRegion();
    g->region = std::move(r);
    *region = g;
    return Ok;
}

// The null test comes first, so callers can pass their pointer on unchecked. One infinite or NaN
// field rejects the whole rectangle.
bool finiteRect(const RectF* r) { return r && gdip::finite({r->X, r->Y, r->Width, r->Height}); }

gfx::RectF toRect(const RectF& r) { return {r.X, r.Y, r.Width, r.Height}; }

// The device matrix of a graphics, which turns a region into the pixels it would cover there.
Status deviceOf(GpGraphics* graphics, gfx::Matrix* m) {
    // On failure m is left as it was.
    const GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    *m = gdip::deviceMatrix(*g);
    return Ok;
}

// Integer bounds that hold the real ones.
Rect outward(const gfx::RectF& b) {
    // Clamping is done in double, which holds these limits exactly where float would not. fmin and
    // fmax pass over a NaN, so a NaN edge comes out as 2147483647.
    const auto clampInt = [](double v) { return INT(std::fmax(-2147483647.0, std::fmin(2147483647.0, v))); };
    const INT l = clampInt(std::floor(b.x)), t = clampInt(std::floor(b.y));
    // The far edge is rounded up on its own rather than the width, since x 0.5 with width 1
    // touches pixels 0 and 1: left 0, right 2, width 2. The sum is done in double so that a small
    // width is not lost beside a large x.
    const INT r = clampInt(std::ceil(double(b.x) + b.width)), btm = clampInt(std::ceil(double(b.y) + b.height));
    return Rect(l, t, INT(int64_t(r) - l), INT(int64_t(btm) - t));
}

}  // namespace

namespace gdip {

// Whether any pixel of the rectangle (world units) under `m` is inside the region.
bool regionMeetsRect(const gfx::Region& region, const gfx::RectF& rect, const gfx::Matrix& m) {
    // Both shapes are copies, so moving them to device space leaves the caller's region alone.
    gfx::Region test = gfx::Region::fromRect(rect), device = region;
    test.transform(m);
    device.transform(m);
    // Only the rectangle's own pixels are looked at.
    const gfx::IntRect window = gfx::pixelRect(test.bounds());
    // The window was taken before this step, from the rectangle alone, which keeps the scan small
    // even when the region is infinite.
    test.combine(device, gfx::RegionOp::Intersect);
    // The shapes are already in device space, so the scan gets a default matrix; passing m would
    // apply it twice.
    return !gfx::regionScans(test, gfx::Matrix(), window).empty();
}

}  // namespace gdip

extern "C" {

GpStatus WINGDIPAPI GdipCreateRegion(GpRegion** region) {
    if (!region) return InvalidParameter;
    *region = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // A new region starts out covering the whole plane, so intersecting it with a shape leaves
    // that shape, while a union changes nothing.
    return create(gfx::Region::infinite(), region);
}

GpStatus WINGDIPAPI GdipCreateRegionRect(const RectF* rect, GpRegion** region) {
    if (!region) return InvalidParameter;
    *region = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!finiteRect(rect)) return InvalidParameter;
    return create(gfx::Region::fromRect(toRect(*rect)), region);
}

GpStatus WINGDIPAPI GdipCreateRegionRectI(const Rect* rect, GpRegion** region) {
    if (!region) return InvalidParameter;
    *region = nullptr;
    // Tested before the call below, so a null rectangle gives InvalidParameter even when GDI+ has
    // not been started.
    if (!rect) return InvalidParameter;
    // REAL is a float and holds whole numbers exactly only up to 16777216; 16777217 becomes
    // 16777216.
    const RectF r(REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height));
    return GdipCreateRegionRect(&r, region);
}

GpStatus WINGDIPAPI GdipCreateRegionPath(GpPath* path, GpRegion** region) {
    if (!region) return InvalidParameter;
    *region = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    const GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    return create(gfx::Region::fromPath(p->path), region);
}

GpStatus WINGDIPAPI GdipCreateRegionRgnData(const BYTE* regionData, INT size, GpRegion** region) {
    if (!region) return InvalidParameter;
    *region = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // size is signed, so zero and negative values have to be turned away before the cast to
    // size_t.
    if (!regionData || size <= 0) return InvalidParameter;
    std::optional<gfx::Region> r = gfx::Region::parse(regionData, size_t(size));
    // parse gives an empty optional for data it cannot turn into a region, and then no handle is
    // made.
    if (!r) return InvalidParameter;
    return create(std::move(*r), region);
}

GpStatus WINGDIPAPI GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion) {
    if (!cloneRegion) return InvalidParameter;
    *cloneRegion = nullptr;
    const GpRegion* r = lookup<GpRegion>(region);
    if (!r) return InvalidParameter;
    // create takes its region by value, so the clone gets a copy and the source keeps its own.
    return create(r->region, cloneRegion);
}

GpStatus WINGDIPAPI GdipDeleteRegion(GpRegion* region) {
    GpRegion* r = lookup<GpRegion>(region);
    if (!r) return InvalidParameter;
    // The handle is the object's own pointer, so it must not be used again after this.
    delete r;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetInfinite(GpRegion* region) {
    GpRegion* r = lookup<GpRegion>(region);
    if (!r) return InvalidParameter;
    // Only the value is replaced; the handle stays valid for the caller.
    r->region = gfx::Region::infinite();
    return Ok;
}

GpStatus WINGDIPAPI GdipSetEmpty(GpRegion* region) {
    GpRegion* r = lookup<GpRegion>(region);
    if (!r) return InvalidParameter;
    // The opposite starting point to an infinite region: a union with a shape gives just that
    // shape, and an intersection stays empty.
    r->region = gfx::Region::empty();
    return Ok;
}

GpStatus WINGDIPAPI GdipCombineRegionRect(GpRegion* region, const RectF* rect, CombineMode combineMode) {
    GpRegion* r = lookup<GpRegion>(region);
    // Everything is checked before the region is touched, so a failed call leaves it unchanged.
    if (!r || !finiteRect(rect) || !gdip::validCombineMode(combineMode)) return InvalidParameter;
    // The result replaces the first operand. The order matters for modes such as exclude, where
    // swapping the two would give a different region.
    gdip::combineRegion(r->region, gfx::Region::fromRect(toRect(*rect)), combineMode);
    return Ok;
}

GpStatus WINGDIPAPI GdipCombineRegionRectI(GpRegion* region, const Rect* rect, CombineMode combineMode) {
    if (!rect) return InvalidParameter;
    const RectF r(REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height));
    return GdipCombineRegionRect(region, &r, combineMode);
}

GpStatus WINGDIPAPI GdipCombineRegionPath(GpRegion* region, GpPath* path, CombineMode combineMode) {
    GpRegion* r = lookup<GpRegion>(region);
    const GpPath* p = lookup<GpPath>(path);
    if (!r || !p || !gdip::validCombineMode(combineMode)) return InvalidParameter;
    gdip::combineRegion(r->region, gfx::Region::fromPath(p->path), combineMode);
    return Ok;
}

GpStatus WINGDIPAPI GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, CombineMode combineMode) {
    GpRegion* r = lookup<GpRegion>(region);
    // Read only: the second region keeps its shape and its handle.
    const GpRegion* other = lookup<GpRegion>(region2);
    if (!r || !other || !gdip::validCombineMode(combineMode)) return InvalidParameter;
    gdip::combineRegion(r->region, other->region, combineMode);
    return Ok;
}

GpStatus WINGDIPAPI GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy) {
    GpRegion* r = lookup<GpRegion>(region);
    // A NaN or infinite offset would spoil the coordinates it is added to, and no later move could
    // bring them back.
    if (!r || !gdip::finite({dx, dy})) return InvalidParameter;
    r->region.translate(dx, dy);
    return Ok;
}

GpStatus WINGDIPAPI GdipTranslateRegionI(GpRegion* region, INT dx, INT dy) {
    return GdipTranslateRegion(region, REAL(dx), REAL(dy));
}

GpStatus WINGDIPAPI GdipTransformRegion(GpRegion* region, GpMatrix* matrix) {
    GpRegion* r = lookup<GpRegion>(region);
    const GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!r || !m) return InvalidParameter;
    // The change is made in place, so repeated calls build on one another.
    r->region.transform(m->matrix);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, RectF* rect) {
    const GpRegion* r = lookup<GpRegion>(region);
    // The graphics handle has to be valid although the bounds do not depend on it.
    if (!r || !lookup<GpGraphics>(graphics) || !rect) return InvalidParameter;
    // In the region's own units; the graphics is where the documentation says it is measured,
    // and bounds of shapes do not change with the resolution they are drawn at.
    const gfx::RectF b = r->region.bounds();
    *rect = RectF(b.x, b.y, b.width, b.height);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRegionBoundsI(GpRegion* region, GpGraphics* graphics, Rect* rect) {
    RectF b;
    if (!rect) return InvalidParameter;
    // Works from the real bounds and widens them to whole numbers, so the integer rectangle can be
    // larger than the region. On failure *rect is not written.
    if (GpStatus s = GdipGetRegionBounds(region, graphics, &b); s != Ok) return s;
    *rect = outward({b.X, b.Y, b.Width, b.Height});
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRegionDataSize(GpRegion* region, UINT* bufferSize) {
    const GpRegion* r = lookup<GpRegion>(region);
    // The size comes from serializing the whole region, so it holds for GdipGetRegionData only
    // while the region is not changed in between.
    if (!r || !bufferSize) return InvalidParameter;
    *bufferSize = UINT(r->region.serialize().size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRegionData(GpRegion* region, BYTE* buffer, UINT bufferSize, UINT* sizeFilled) {
    const GpRegion* r = lookup<GpRegion>(region);
    if (!r || !buffer) return InvalidParameter;
    const std::vector<uint8_t> data = r->region.serialize();
    // Tested before copying, so a short buffer receives no partial data and *sizeFilled is left
    // alone.
    if (bufferSize < data.size()) return InsufficientBuffer;
    std::memcpy(buffer, data.data(), data.size());
    // The caller may pass null here when it already knows the size.
    if (sizeFilled) *sizeFilled = UINT(data.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result) {
    const GpRegion* r = lookup<GpRegion>(region);
    gfx::Matrix m;
    // The null tests run before deviceOf. Emptiness is judged in pixels, so a region that still
    // has shapes counts as empty when its scans under m come out with none.
    if (!r || !result || deviceOf(graphics, &m) != Ok) return InvalidParameter;
    *result = gfx::regionScans(r->region, m).empty() ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result) {
    const GpRegion* r = lookup<GpRegion>(region);
    gfx::Matrix m;
    if (!r || !result || deviceOf(graphics, &m) != Ok) return InvalidParameter;
    // The kind settles most cases without scanning. A single rectangle or path is never reported
    // as infinite, however large it is.
    bool infinite = r->region.kind == gfx::Region::Kind::Infinite;
    if (!infinite && r->region.kind == gfx::Region::Kind::Combine) {
        // A combination can cover the plane again (an exclusion and a union of the same shape).
        const gfx::RegionScans s = gfx::regionScans(r->region, m);
        // The bounds alone would not do, since the plane with a hole in it has the same bounds.
        // One band with one rectangle rules out holes and gaps.
        infinite = s.bands.size() == 1 && s.rectCount() == 1 && s.bounds() == gfx::kInfinitePixels;
    }
    *result = infinite ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsEqualRegion(GpRegion* region, GpRegion* region2, GpGraphics* graphics, BOOL* result) {
    const GpRegion* a = lookup<GpRegion>(region);
    const GpRegion* b = lookup<GpRegion>(region2);
    gfx::Matrix m;
    // How the regions were built does not matter: a rectangle can equal the union of its two
    // halves. The answer belongs to this graphics' matrix and can differ under another.
    if (!a || !b || !result || deviceOf(graphics, &m) != Ok) return InvalidParameter;
    // Equal when they cover the same pixels on that graphics.
    *result = gfx::regionScans(a->region, m) == gfx::regionScans(b->region, m) ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics* graphics, BOOL* result) {
    const GpRegion* r = lookup<GpRegion>(region);
    if (!r || !result || !gdip::finite({x, y})) return InvalidParameter;
    // The graphics is optional, but one that is given must be valid, even though its matrix plays
    // no part in the test.
    if (graphics && !lookup<GpGraphics>(graphics)) return InvalidParameter;
    // Tested on the shapes themselves, in the region's units: exact at any transform.
    *result = r->region.contains({x, y}) ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisibleRegionPointI(GpRegion* region, INT x, INT y, GpGraphics* graphics, BOOL* result) {
    return GdipIsVisibleRegionPoint(region, REAL(x), REAL(y), graphics, result);
}

GpStatus WINGDIPAPI GdipIsVisibleRegionRect(GpRegion* region, REAL x, REAL y, REAL width, REAL height,
                                            GpGraphics* graphics, BOOL* result) {
    const GpRegion* r = lookup<GpRegion>(region);
    if (!r || !result || !gdip::finite({x, y, width, height})) return InvalidParameter;
    gfx::Matrix m;
    // Without a graphics m keeps its default value, and the rectangle is tested with the region's
    // units taken as pixels.
    if (graphics && deviceOf(graphics, &m) != Ok) return InvalidParameter;
    *result = gdip::regionMeetsRect(r->region, {x, y, width, height}, m) ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsVisibleRegionRectI(GpRegion* region, INT x, INT y, INT width, INT height,
                                             GpGraphics* graphics, BOOL* result) {
    return GdipIsVisibleRegionRect(region, REAL(x), REAL(y), REAL(width), REAL(height), graphics, result);
}

GpStatus WINGDIPAPI GdipGetRegionScansCount(GpRegion* region, UINT* count, GpMatrix* matrix) {
    const GpRegion* r = lookup<GpRegion>(region);
    const GpMatrix* m = lookup<GpMatrix>(matrix);
    // Unlike the graphics of the visibility tests, the matrix is required. The count fits the
    // array for GdipGetRegionScans only if the same matrix is passed there.
    if (!r || !count || !m) return InvalidParameter;
    *count = UINT(gfx::regionScans(r->region, m->matrix).rectCount());
    return Ok;
}

}  // extern "C"

namespace {

// The scans as rectangles, top to bottom and left to right within a band; with no array, only
// their number.
template <typename R>
Status scans(GpRegion* region, R* rects, INT* count, GpMatrix* matrix) {
    const GpRegion* r = lookup<GpRegion>(region);
    const GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!r || !count || !m) return InvalidParameter;
    const gfx::RegionScans s = gfx::regionScans(r->region, m->matrix);
    // n runs on across the bands, serving both as the index into rects and as the final count.
    INT n = 0;
    // xs holds left and right edges in pairs. A band from 10 to 12 with xs 0, 4, 6, 9 gives the
    // rectangles (0, 10, 4, 2) and (6, 10, 3, 2). The incoming *count is not read, so rects must
    // have room for them all.
    for (const auto& band : s.bands)
        for (size_t i = 0; i + 1 < band.xs.size(); i += 2, ++n)
            if (rects) rects[n] = R(band.xs[i], band.top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
    *count = n;
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipGetRegionScans(GpRegion* region, RectF* rects, INT* count, GpMatrix* matrix) {
    return scans(region, rects, count, matrix);
}

GpStatus WINGDIPAPI GdipGetRegionScansI(GpRegion* region, Rect* rects, INT* count, GpMatrix* matrix) {
    return scans(region, rects, count, matrix);
}

}  // extern "C"

// The boxes of measured character ranges as a region: the union of the rectangles.
Status gdip::regionFromRects(GpRegion* region, const gfx::RectF* rects, size_t count) {
    GpRegion* r = lookup<GpRegion>(region);
    if (!r) return InvalidParameter;
    // Starts empty so that the unions add up to the rectangles alone; a count of 0 therefore
    // leaves the region empty.
    gfx::Region result = gfx::Region::empty();
    for (size_t i = 0; i < count; ++i) result.combine(gfx::Region::fromRect(rects[i]), gfx::RegionOp::Union);
    // The old contents are replaced, not added to, and only once the whole union has been built.
    r->region = std::move(result);
    return Ok;
}
