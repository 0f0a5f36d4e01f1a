/*
 * Emits one cubic per gap between points, with the handles on both sides of an inner point
 * parallel to the chord joining its neighbours, so the pieces meet smoothly.
 */
#include "geometry/curve.h"

#include <cstddef>

namespace gfx {

std::vector<PointF> cardinalSpline(const PointF* pts, int count, float tension) {
    std::vector<PointF> out;
    if (!pts || count < 2) return out;
    out.reserve(std::size_t(3) * std::size_t(count - 1) + 1);
    const float k = tension / 3.0f;
    out.push_back(pts[0]);
    for (int i = 0; i + 1 < count; ++i) {
        // With x values 0 and 3 and tension 0.5, the first handle sits at 0.5.
        const PointF before = pts[i > 0 ? i - 1 : 0];
        const PointF a = pts[i], b = pts[i + 1];
        const PointF after = pts[i + 2 < count ? i + 2 : count - 1];
        out.push_back({a.x + k * (b.x - before.x), a.y + k * (b.y - before.y)});
        out.push_back({b.x - k * (after.x - a.x), b.y - k * (after.y - a.y)});
        out.push_back(b);
    }
    return out;
}

}  // namespace gfx
