// How much of an image a draw can change: the device bounds of what it draws, so that storing the
// drawn pixels back into the image costs in proportion to the drawing, not to the image.
#include <cmath>

#include "api/target.h"
#include "geometry/flatten.h"
#include "text/draw.h"
#include "text/layout.h"

namespace gdip {

namespace {

// The bounds of device points, or false when one of them is not finite (the engine's handling
// of such points is not bounded by the others, so nothing is narrowed then).
bool pointBounds(const gfx::PointF* p, size_t n, gfx::RectF& out) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t k = 0; k < n; ++k) {
        if (!std::isfinite(p[k].x) || !std::isfinite(p[k].y)) return false;
        x0 = std::fmin(x0, p[k].x), x1 = std::fmax(x1, p[k].x);
        y0 = std::fmin(y0, p[k].y), y1 = std::fmax(y1, p[k].y);
    }
    if (n == 0) x0 = y0 = x1 = y1 = 0;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void Target::mayTouch(const gfx::RectF& r) {
    if (!canvas) return;
    const double x0 = std::floor(double(r.x)) - 2, y0 = std::floor(double(r.y)) - 2;
    const double x1 = std::ceil(double(r.x) + r.width) + 2, y1 = std::ceil(double(r.y) + r.height) + 2;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    auto clamp = [](double v) { return int(std::fmax(-1e9, std::fmin(1e9, v))); };
    reach = reach.intersect({clamp(x0), clamp(y0), clamp(x1), clamp(y1)});
}

void Target::mayTouchFill(const gfx::Path& path, const gfx::Matrix& world) {
    if (!canvas) return;
    // The curves' control points hold the curves, and so every chord the engine flattens them to.
    std::vector<gfx::PointF> device = path.points;
    world.transformPoints(device.data(), int(device.size()));
    gfx::RectF r;
    if (pointBounds(device.data(), device.size(), r)) mayTouch(r);
}

void Target::mayTouchOutline(const std::vector<gfx::Contour>& outline) {
    if (!canvas) return;
    gfx::RectF all;
    bool any = false;
    for (const gfx::Contour& c : outline) {
        gfx::RectF r;
        if (!pointBounds(c.pts.data(), c.pts.size(), r)) return;
        if (c.pts.empty()) continue;
        if (!any) {
            all = r, any = true;
            continue;
        }
        const float x0 = std::fmin(all.x, r.x), y0 = std::fmin(all.y, r.y);
        const float x1 = std::fmax(all.x + all.width, r.x + r.width), y1 = std::fmax(all.y + all.height, r.y + r.height);
        all = {x0, y0, x1 - x0, y1 - y0};
    }
    mayTouch(all);
}

void Target::mayTouchText(const gfx::text::TextLayout& layout, const gfx::Matrix& world) {
    if (!canvas) return;
    gfx::Path outlines = gfx::text::layoutOutlines(layout);
    const gfx::Path decorations = gfx::text::decorationOutlines(layout, world);
    outlines.points.insert(outlines.points.end(), decorations.points.begin(), decorations.points.end());
    std::vector<gfx::PointF> device = outlines.points;
    world.transformPoints(device.data(), int(device.size()));
    gfx::RectF r;
    if (!pointBounds(device.data(), device.size(), r)) return;
    // At least the longest a world unit becomes on the device.
    const float scale =
        std::sqrt(world.m11 * world.m11 + world.m12 * world.m12 + world.m21 * world.m21 + world.m22 * world.m22);
    const float extra = 0.25f * layout.emSize * scale;
    if (!std::isfinite(extra)) return;
    mayTouch({r.x - extra, r.y - extra, r.width + 2 * extra, r.height + 2 * extra});
}

}  // namespace gdip
