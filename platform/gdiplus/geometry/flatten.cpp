#include "geometry/flatten.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

bool finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void pushPoint(std::vector<PointF>& pts, PointF p) {
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
}

// Evaluates the cubic at n+1 uniform parameter values (the first is already
// in `pts`), by forward differencing in double precision.
void emitCubic(std::vector<PointF>& pts, PointF p0, PointF p1, PointF p2, PointF p3, int n) {
    const double t = 1.0 / n;
    // Polynomial coefficients: a t^3 + b t^2 + c t + d.
    double ax = -p0.x + 3.0 * p1.x - 3.0 * p2.x + p3.x, ay = -p0.y + 3.0 * p1.y - 3.0 * p2.y + p3.y;
    double bx = 3.0 * (p0.x - 2.0 * p1.x + p2.x), by = 3.0 * (p0.y - 2.0 * p1.y + p2.y);
    double cx = 3.0 * (p1.x - p0.x), cy = 3.0 * (p1.y - p0.y);
    double x = p0.x, y = p0.y;
    double d1x = ax * t * t * t + bx * t * t + cx * t, d1y = ay * t * t * t + by * t * t + cy * t;
    double d2x = 6 * ax * t * t * t + 2 * bx * t * t, d2y = 6 * ay * t * t * t + 2 * by * t * t;
    double d3x = 6 * ax * t * t * t, d3y = 6 * ay * t * t * t;
    for (int i = 1; i < n; ++i) {
        x += d1x; y += d1y;
        d1x += d2x; d1y += d2y;
        d2x += d3x; d2y += d3y;
        pushPoint(pts, {float(x), float(y)});
    }
    pushPoint(pts, p3);  // the end point exactly, not its accumulated estimate
}

}  // namespace

int bezierPieces(PointF p0, PointF p1, PointF p2, PointF p3, float tolerance) {
    // Wang's bound: a polynomial curve of degree d sampled at n uniform
    // parameter steps deviates from its chords by at most
    //   d(d-1)/8 * max|P[i] - 2P[i+1] + P[i+2]| / n^2,
    // so for a cubic n = ceil(sqrt(3/4 * M / tolerance)) keeps the error
    // under `tolerance`. It needs no recursion and no iteration to converge.
    double ddx1 = double(p0.x) - 2.0 * p1.x + p2.x, ddy1 = double(p0.y) - 2.0 * p1.y + p2.y;
    double ddx2 = double(p1.x) - 2.0 * p2.x + p3.x, ddy2 = double(p1.y) - 2.0 * p2.y + p3.y;
    double m = std::sqrt(std::max(ddx1 * ddx1 + ddy1 * ddy1, ddx2 * ddx2 + ddy2 * ddy2));
    double tol = tolerance > 1e-6f ? tolerance : 1e-6;
    double n = std::ceil(std::sqrt(0.75 * m / tol));
    if (!(n >= 1)) return 1;  // also catches NaN
    return n > kMaxBezierPieces ? kMaxBezierPieces : int(n);
}

namespace {

// True when the four points all lie beyond one side of `r`.
bool outside(const RectF& r, PointF a, PointF b, PointF c, PointF d) {
    const float right = r.x + r.width, bottom = r.y + r.height;
    return (a.x < r.x && b.x < r.x && c.x < r.x && d.x < r.x) ||
           (a.x > right && b.x > right && c.x > right && d.x > right) ||
           (a.y < r.y && b.y < r.y && c.y < r.y && d.y < r.y) ||
           (a.y > bottom && b.y > bottom && c.y > bottom && d.y > bottom);
}

}  // namespace

bool flattenInto(std::vector<Contour>& out, const Path& path, const Matrix& m, float tolerance, const RectF* visible,
                 size_t maxPoints) {
    const size_t count = std::min(path.points.size(), path.types.size());
    size_t total = 0;  // points written so far
    size_t used = 0;  // contours of `out` written so far
    size_t i = 0;
    while (i < count) {
        // One figure: from a Start point up to (excluding) the next Start.
        size_t end = i + 1;
        while (end < count && (path.types[end] & PathPointType::TypeMask) != PathPointType::Start) ++end;

        bool ok = true;
        for (size_t k = i; k < end && ok; ++k) ok = finite(m.map(path.points[k]));
        if (ok) {
            if (used == out.size()) out.emplace_back();
            Contour& c = out[used++];
            c.pts.clear();
            c.closed = false;
            PointF cur = m.map(path.points[i]);
            c.pts.push_back(cur);
            for (size_t k = i + 1; k < end; ++k) {
                uint8_t type = path.types[k] & PathPointType::TypeMask;
                if (type == PathPointType::Bezier && k + 2 < end) {
                    PointF c1 = m.map(path.points[k]), c2 = m.map(path.points[k + 1]), p = m.map(path.points[k + 2]);
                    const bool unseen = visible && outside(*visible, cur, c1, c2, p);
                    const int pieces = unseen ? 1 : bezierPieces(cur, c1, c2, p, tolerance);
                    if (total + c.pts.size() + size_t(pieces) > maxPoints) {
                        out.clear();
                        return false;
                    }
                    emitCubic(c.pts, cur, c1, c2, p, pieces);
                    cur = p;
                    if (path.types[k + 2] & PathPointType::CloseSubpath) c.closed = true;
                    k += 2;
                    continue;
                }
                cur = m.map(path.points[k]);
                pushPoint(c.pts, cur);
                if (path.types[k] & PathPointType::CloseSubpath) c.closed = true;
            }
            if (path.types[end - 1] & PathPointType::CloseSubpath) c.closed = true;
            // A closed figure that returns to its start does not repeat it.
            if (c.closed && c.pts.size() > 1 && c.pts.back() == c.pts.front()) c.pts.pop_back();
            total += c.pts.size();
            if (total > maxPoints) {
                out.clear();
                return false;
            }
        }
        i = end;
    }
    out.resize(used);
    return true;
}

std::vector<Contour> flatten(const Path& path, const Matrix& m, float tolerance) {
    std::vector<Contour> out;
    flattenInto(out, path, m, tolerance);
    return out;
}

}  // namespace gfx
