#include "geometry/flatten_path.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/flatten.h"

namespace gfx {

namespace {

bool finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Figures of a path: [begin, end) index ranges, each starting at a Start point.
template <typename F>
void forEachFigure(const Path& path, F f) {
    const size_t count = std::min(path.points.size(), path.types.size());
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && (path.types[end] & PathPointType::TypeMask) != PathPointType::Start) ++end;
        f(i, end);
        i = end;
    }
}

bool isCurveAt(const Path& path, size_t k, size_t end) {
    return (path.types[k] & PathPointType::TypeMask) == PathPointType::Bezier && k + 2 < end;
}

// The fine samples of a figure, with the points that must survive thinning marked.
struct Samples {
    std::vector<PointF> pts;
    std::vector<uint8_t> keep;
    void push(PointF p, bool k) {
        pts.push_back(p);
        keep.push_back(k);
    }
};

PointF cubicAt(PointF p0, PointF p1, PointF p2, PointF p3, double t) {
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return {float(a * p0.x + b * p1.x + c * p2.x + d * p3.x), float(a * p0.y + b * p1.y + c * p2.y + d * p3.y)};
}

// Distance from p to the segment a-b (to a itself when the segment has no length).
double segmentDistance(PointF p, PointF a, PointF b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(p.x) - a.x, py = double(p.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - t * dx, py - t * dy);
}

// Douglas-Peucker between two kept samples: the farthest sample from their chord is kept when
// it lies beyond `tolerance`, and both halves are thinned the same way. Iterative, so that long
// runs cannot exhaust the stack.
void thin(Samples& s, size_t first, size_t last, double tolerance, std::vector<std::pair<size_t, size_t>>& stack) {
    stack.clear();
    stack.emplace_back(first, last);
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1) continue;
        double worst = -1;
        size_t at = a;
        for (size_t k = a + 1; k < b; ++k) {
            const double d = segmentDistance(s.pts[k], s.pts[a], s.pts[b]);
            if (d > worst) worst = d, at = k;
        }
        if (worst <= tolerance) continue;
        s.keep[at] = 1;
        stack.emplace_back(a, at);
        stack.emplace_back(at, b);
    }
}

// A closed figure thinned to fewer than three corners would be drawn as a line or nothing at
// all: it keeps a triangle, its start, the sample farthest from it, and the sample farthest
// from the line through those two. Figures of no area stay as they are.
void keepArea(Samples& s) {
    const size_t n = s.pts.size();
    size_t corners = 0;
    for (size_t k = 0; k < n; ++k) corners += s.keep[k] && (k == 0 || !(s.pts[k] == s.pts[0]));
    if (corners >= 3) return;
    size_t far = 0;
    double best = 0;
    for (size_t k = 1; k < n; ++k) {
        const double d = segmentDistance(s.pts[k], s.pts[0], s.pts[0]);
        if (d > best) best = d, far = k;
    }
    if (far == 0) return;
    size_t side = 0;
    best = 0;
    for (size_t k = 1; k < n; ++k) {
        const PointF a = s.pts[0], b = s.pts[far], p = s.pts[k];
        const double d = std::fabs((double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x));
        if (d > best) best = d, side = k;
    }
    s.keep[far] = 1;
    if (side != 0) s.keep[side] = 1;
}

}  // namespace

bool flattenPath(const Path& in, const Matrix& m, float flatness, Path& out) {
    const float flat = std::isfinite(flatness) ? std::max(flatness, kMinFlatness) : kMinFlatness;
    // Sampling within `fine` leaves `flat - fine` for the thinning, so that the polygon stays
    // within `flat` of the curves.
    const float fine = std::min(flat * 0.125f, kFillTolerance);

    // Count first: the samples of every figure, with the bounded piece count per curve.
    size_t total = 0;
    forEachFigure(in, [&](size_t begin, size_t end) {
        PointF cur = m.map(in.points[begin]);
        ++total;
        for (size_t k = begin + 1; k < end; ++k) {
            if (isCurveAt(in, k, end)) {
                const PointF p = m.map(in.points[k + 2]);
                total += size_t(bezierPieces(cur, m.map(in.points[k]), m.map(in.points[k + 1]), p, fine));
                cur = p;
                k += 2;
            } else {
                cur = m.map(in.points[k]);
                ++total;
            }
        }
    });
    if (total > kMaxFlattenedPoints) return false;

    Path result(in.fillMode);
    Samples s;
    std::vector<std::pair<size_t, size_t>> stack;
    forEachFigure(in, [&](size_t begin, size_t end) {
        s.pts.clear();
        s.keep.clear();
        bool closed = false;
        for (size_t k = begin; k < end; ++k) {
            if (!finite(m.map(in.points[k]))) return;
            closed = closed || (in.types[k] & PathPointType::CloseSubpath);
        }
        s.push(m.map(in.points[begin]), true);
        for (size_t k = begin + 1; k < end; ++k) {
            if (isCurveAt(in, k, end)) {
                const PointF p0 = s.pts.back(), p1 = m.map(in.points[k]), p2 = m.map(in.points[k + 1]),
                             p3 = m.map(in.points[k + 2]);
                const int n = bezierPieces(p0, p1, p2, p3, fine);
                for (int i = 1; i < n; ++i) s.push(cubicAt(p0, p1, p2, p3, double(i) / n), false);
                s.push(p3, false);
                k += 2;
            } else {
                s.keep.back() = 1;  // a line's start
                s.push(m.map(in.points[k]), true);
            }
        }
        s.keep.back() = 1;
        for (size_t a = 0, b = 1; b < s.pts.size(); ++b) {
            if (!s.keep[b]) continue;
            thin(s, a, b, double(flat) - fine, stack);
            a = b;
        }
        if (closed) keepArea(s);

        const size_t first = result.points.size();
        for (size_t k = 0; k < s.pts.size(); ++k) {
            if (!s.keep[k]) continue;
            if (result.points.size() > first && result.points.back() == s.pts[k]) continue;
            result.points.push_back(s.pts[k]);
            result.types.push_back(result.points.size() == first + 1 ? PathPointType::Start : PathPointType::Line);
        }
        if (closed && result.points.size() > first + 1 && result.points.back() == result.points[first]) {
            result.points.pop_back();
            result.types.pop_back();
        }
        if (closed) result.types.back() |= PathPointType::CloseSubpath;
    });
    out = std::move(result);
    return true;
}

}  // namespace gfx
