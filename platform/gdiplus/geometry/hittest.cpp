#include "geometry/hittest.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gfx {

namespace {

// The device bounds of points [begin, end) of a path, control points included: the curves lie
// within them.
RectF deviceBounds(const Path& path, size_t begin, size_t end, const Matrix& world) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = begin; i < end; ++i) {
        const PointF d = world.map(path.points[i]);
        x0 = std::min(x0, d.x), y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x), y1 = std::max(y1, d.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool near(const RectF& r, PointF p, float margin) {
    return p.x >= r.x - margin && p.x <= r.x + r.width + margin && p.y >= r.y - margin &&
           p.y <= r.y + r.height + margin;
}

}  // namespace

bool contoursContain(const std::vector<Contour>& contours, PointF p, FillMode mode) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // The rasterizer's rules: an edge covers the rows from its upper end up to, not including,
    // its lower end; a crossing at or left of the point counts (so a pixel centre on an edge
    // belongs to the shape on the edge's right).
    int winding = 0, crossings = 0;
    for (const Contour& c : contours) {
        const size_t n = c.pts.size();
        for (size_t i = 0; i < n; ++i) {
            const PointF a = c.pts[i], b = c.pts[(i + 1) % n];
            if ((a.y <= p.y) == (b.y <= p.y)) continue;
            const double x = a.x + (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
            if (x > p.x) continue;
            winding += b.y > a.y ? 1 : -1;
            ++crossings;
        }
    }
    return mode == FillMode::Winding ? winding != 0 : (crossings & 1) != 0;
}

bool fillContains(const Path& path, const Matrix& world, PointF p, float tolerance) {
    if (path.points.empty() || !near(deviceBounds(path, 0, path.points.size(), world), p, 0)) return false;
    return contoursContain(flatten(path, world, tolerance), p, path.fillMode);
}

bool strokeContains(const Path& path, const StrokeStyle& style, const Matrix& world, PointF p, float tolerance) {
    // How far a stroke can reach past its path: half the width at a miter tip stretched by
    // the miter limit, a pen width for anchor caps, one pixel for the thinnest pen, all under
    // the matrix's largest stretch.
    const float reach = (style.width / 2 * std::max(style.miterLimit, 1.0f) + 2 * style.width) * world.maxScale() + 1;
    // Only the figures that can reach the point are stroked: each figure's stroke, its dashes
    // included, depends on that figure alone.
    Path reaching(path.fillMode);
    const size_t count = std::min(path.points.size(), path.types.size());
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && (path.types[end] & PathPointType::TypeMask) != PathPointType::Start) ++end;
        if (near(deviceBounds(path, i, end, world), p, reach)) {
            reaching.points.insert(reaching.points.end(), path.points.begin() + std::ptrdiff_t(i), path.points.begin() + std::ptrdiff_t(end));
            reaching.types.insert(reaching.types.end(), path.types.begin() + std::ptrdiff_t(i), path.types.begin() + std::ptrdiff_t(end));
        }
        i = end;
    }
    if (reaching.empty()) return false;
    return contoursContain(strokePathToDevice(reaching, style, world, tolerance), p, FillMode::Winding);
}

}  // namespace gfx
