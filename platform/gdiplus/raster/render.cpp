/*
 * Turns paths into painted pixels: a fill flattens its path into device-space contours, a stroke
 * is first expanded into a device-space outline, and both end in fillContours. There the
 * rasterizer turns contours into coverage, which reaches the blitter directly or through the clip
 * mask's sink. The rasterizer and the fill's contour list are reused by later draws on the same
 * thread.
 */
#include "raster/render.h"

#include "geometry/flatten.h"
#include "raster/blit.h"
#include "raster/clip_mask.h"
#include "raster/rasterizer.h"

namespace gfx {

namespace {

// One rasterizer and one contour list per thread, so that repeated draws
// reuse their buffers.
Rasterizer& sharedRasterizer() {
    thread_local Rasterizer rasterizer;
    return rasterizer;
}

// The contents last only until the next fillPath on this thread flattens into the same list.
std::vector<Contour>& sharedContours() {
    thread_local std::vector<Contour> contours;
    return contours;
}

}  // namespace

void fillContours(Surface& surface, const std::vector<Contour>& contours, FillMode mode, const RenderState& state,
                  Paint& paint) {
    IntRect clip = state.clip.intersect(surface.bounds());
    if (state.clipMask) clip = clip.intersect(state.clipMask->bounds);
    if (clip.empty() || !surface.pixels) return;
    Rasterizer& r = sharedRasterizer();
    r.reset(clip, state.antialias);
    r.addContours(contours);
    Blitter blitter(surface, paint, state.composite, state.gammaCorrect);
    const FillRule rule = mode == FillMode::Winding ? FillRule::NonZero : FillRule::EvenOdd;
    if (state.clipMask) {
        ClipSink clipped(blitter, *state.clipMask);
        r.render(rule, clipped);
    } else {
        r.render(rule, blitter);
    }
}

bool fillPath(Surface& surface, const Path& path, FillMode mode, const RenderState& state, Paint& paint) {
    const IntRect clip = state.clip.intersect(surface.bounds());
    // Nothing visible counts as success; false is kept for a path that flattenInto refuses.
    if (clip.empty() || !surface.pixels) return true;
    // Curves wholly beyond the clip (and a pixel more, for anti-aliasing) are not flattened.
    const RectF visible{float(clip.left) - 1, float(clip.top) - 1, float(clip.right - clip.left) + 2,
                        float(clip.bottom - clip.top) + 2};
    std::vector<Contour>& contours = sharedContours();
    if (!flattenInto(contours, path, state.world, kFillTolerance, &visible)) return false;
    fillContours(surface, contours, mode, state, paint);
    return true;
}

bool strokePath(Surface& surface, const Path& path, const StrokeStyle& style, const RenderState& state,
                Paint& paint) {
    if (state.clip.intersect(surface.bounds()).empty() || !surface.pixels) return true;
    bool refused = false;
    // The outline is already in device space, so state.world must not be applied again. Filling it
    // by the nonzero rule keeps an area wound twice (winding 2) painted, where even-odd would
    // leave a hole.
    const std::vector<Contour> outline = strokePathToDevice(path, style, state.world, kFillTolerance, &refused);
    if (refused) return false;
    fillContours(surface, outline, FillMode::Winding, state, paint);
    return true;
}

}  // namespace gfx
