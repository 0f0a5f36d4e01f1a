#include "geometry/bounds.h"

#include <algorithm>
#include <cmath>

#include "geometry/flatten.h"

namespace gfx {

namespace {

struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    RectF rect() const {
        if (!(x0 <= x1)) return {};
        return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    }
};

// The values of one coordinate of a cubic at the parameters where its derivative vanishes
// inside (0, 1). The derivative is 3 (A t^2 + 2 B t + C) with A = -p0 + 3p1 - 3p2 + p3,
// B = p0 - 2p1 + p2, C = p1 - p0.
template <typename F>
void cubicExtremes(double p0, double p1, double p2, double p3, F at) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = p0 - 2 * p1 + p2, c = p1 - p0;
    auto take = [&](double t) {
        if (t > 0 && t < 1) at(t);
    };
    if (std::fabs(a) < 1e-12 * (std::fabs(b) + std::fabs(c) + 1e-30)) {
        if (b != 0) take(-c / (2 * b));
        return;
    }
    const double disc = b * b - a * c;
    if (disc < 0) return;
    const double r = std::sqrt(disc);
    take((-b + r) / a);
    take((-b - r) / a);
}

}  // namespace

RectF pathBounds(const Path& path, const Matrix& m) {
    Box box;
    const size_t count = std::min(path.points.size(), path.types.size());
    for (size_t k = 0; k < count; ++k) {
        const bool curve = (path.types[k] & PathPointType::TypeMask) == PathPointType::Bezier && k > 0 && k + 2 < count;
        if (!curve) {
            const PointF p = m.map(path.points[k]);
            box.add(p.x, p.y);
            continue;
        }
        // A cubic mapped by an affine matrix is the cubic of the mapped control points; its
        // start is already in the box.
        const PointF q[4] = {m.map(path.points[k - 1]), m.map(path.points[k]), m.map(path.points[k + 1]),
                             m.map(path.points[k + 2])};
        auto point = [&](double t) {
            const double s = 1 - t, w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
            box.add(w0 * q[0].x + w1 * q[1].x + w2 * q[2].x + w3 * q[3].x,
                    w0 * q[0].y + w1 * q[1].y + w2 * q[2].y + w3 * q[3].y);
        };
        cubicExtremes(q[0].x, q[1].x, q[2].x, q[3].x, point);
        cubicExtremes(q[0].y, q[1].y, q[2].y, q[3].y, point);
        box.add(q[3].x, q[3].y);
        k += 2;
    }
    return box.rect();
}

RectF strokeBounds(const Path& path, const StrokeStyle& style, const Matrix& m, float tolerance) {
    const std::vector<Contour> outline = strokeContours(flatten(path, m, tolerance), style, tolerance);
    if (outline.empty()) return pathBounds(path, m);
    Box box;
    for (const Contour& c : outline)
        for (PointF p : c.pts) box.add(p.x, p.y);
    return box.rect();
}

}  // namespace gfx
