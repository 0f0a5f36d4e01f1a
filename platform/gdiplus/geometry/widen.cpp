#include "geometry/widen.h"

#include <algorithm>
#include <cmath>

#include "geometry/flatten_path.h"

namespace gfx {

namespace {

// Whether b lies on the way from a straight on to c: the stroker puts a point where each offset
// line ends, and a miter's tip continues both lines, so straight runs carry points of no use.
bool passedStraight(PointF a, PointF b, PointF c) {
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, vx = double(c.x) - b.x, vy = double(c.y) - b.y;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    return dot > 0 && std::fabs(cross) <= 1e-6 * std::hypot(ux, uy) * std::hypot(vx, vy);
}

}  // namespace

void appendContours(Path& path, const std::vector<Contour>& contours) {
    std::vector<PointF> pts;
    for (const Contour& c : contours) {
        // The contour without repeated points and without points on straight runs.
        pts.clear();
        for (PointF p : c.pts) {
            if (!pts.empty() && pts.back() == p) continue;
            while (pts.size() >= 2 && passedStraight(pts[pts.size() - 2], pts.back(), p)) pts.pop_back();
            pts.push_back(p);
        }
        if (c.closed) {
            while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
            while (pts.size() >= 3 && passedStraight(pts[pts.size() - 2], pts.back(), pts.front())) pts.pop_back();
            while (pts.size() >= 3 && passedStraight(pts.back(), pts.front(), pts[1])) pts.erase(pts.begin());
        }
        if (pts.empty()) continue;
        path.startFigure();
        path.points.push_back(pts[0]);
        path.types.push_back(PathPointType::Start);
        for (size_t i = 1; i < pts.size(); ++i) {
            path.points.push_back(pts[i]);
            path.types.push_back(PathPointType::Line);
        }
        if (c.closed) path.types.back() |= PathPointType::CloseSubpath;
    }
    path.startFigure();
}

bool widenPath(const Path& in, const StrokeStyle& style, const Matrix& m, float flatness, Path& out) {
    const float flat = std::isfinite(flatness) ? std::max(flatness, kMinFlatness) : kMinFlatness;
    // The flattened polygon bounds the stroke's size: its outline has a few points per point
    // of the polygon (joins and caps are bounded in their own right).
    Path polygon;
    if (!flattenPath(in, m, flat, polygon)) return false;
    const std::vector<Contour> outline = strokeContours(flatten(polygon, Matrix(), flat), style, flat);
    Path result(in.fillMode);
    appendContours(result, outline);
    out = std::move(result);
    return true;
}

}  // namespace gfx
