/*
 * Bends a path so that a source rectangle lands on a quadrilateral, either by a projective map or
 * by bilinear blending of the corners. Warp::set has to succeed before map gives points: it checks
 * the input and stores the corners, the coefficients and a stretch factor. warpPath flattens the
 * curves first, with its tolerance divided by that stretch, then splits each straight line into as
 * many pieces as its image needs and maps their ends. It asks pieces twice per line, to size the
 * result and then to fill it, so both passes must pass the same arguments.
 */
#include "geometry/warp.h"

#include <algorithm>
#include <cmath>

#include "geometry/flatten_path.h"

namespace gfx {

namespace {

bool finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double dist(PointF a, PointF b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// Denominators of the projective map at or below this are taken as the horizon: the image
// would be non-finite or on the wrong side.
constexpr double kMinW = 1e-6;

}  // namespace

bool Warp::set(const RectF& src, const PointF* dst, int count, WarpMode mode) {
    // A refused call leaves the warp unusable instead of keeping its former mapping, as the
    // members below may be half overwritten by then.
    valid_ = false;
    if (!dst || (count != 3 && count != 4)) return false;
    if (!std::isfinite(src.x) || !std::isfinite(src.y) || !std::isfinite(src.width) || !std::isfinite(src.height))
        return false;
    if (src.width == 0 || src.height == 0) return false;
    for (int i = 0; i < count; ++i)
        if (!finite(dst[i])) return false;
    src_ = src;
    mode_ = mode;
    corner_[0] = dst[0];
    corner_[1] = dst[1];
    corner_[2] = dst[2];
    // Three corners span a parallelogram: (0,0), (10,0), (0,10) give (10,10). The sum can overflow
    // a float even from finite corners, hence the check after it.
    corner_[3] = count == 4 ? dst[3] : PointF{dst[1].x + dst[2].x - dst[0].x, dst[1].y + dst[2].y - dst[0].y};
    if (!finite(corner_[3])) return false;

    if (mode == WarpMode::Perspective) {
        // Heckbert's square to quadrilateral, with the corners in the order (0,0), (1,0),
        // (1,1), (0,1) of the unit square.
        const double x0 = corner_[0].x, y0 = corner_[0].y, x1 = corner_[1].x, y1 = corner_[1].y;
        // corner_ runs row by row, so its last two swap places for the walk around the square.
        const double x2 = corner_[3].x, y2 = corner_[3].y, x3 = corner_[2].x, y3 = corner_[2].y;
        const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
        if (sx == 0 && sy == 0) {  // a parallelogram: affine
            a_ = x1 - x0, b_ = x3 - x0, c_ = x0;
            d_ = y1 - y0, e_ = y3 - y0, f_ = y0;
            g_ = h_ = 0;
        } else {
            const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
            const double det = dx1 * dy2 - dx2 * dy1;
            // Measured against its own products, so the figure's size does not matter. Near zero,
            // corners 1, 2 and 3 lie on a line and the divisions below would blow up.
            if (!(std::fabs(det) > 1e-12 * (std::fabs(dx1 * dy2) + std::fabs(dx2 * dy1)))) return false;
            g_ = (sx * dy2 - dx2 * sy) / det;
            h_ = (dx1 * sy - sx * dy1) / det;
            // At u = 1, v = 0 the numerator a_ + c_ is x1 (1 + g_) and the denominator 1 + g_,
            // which gives x1 back.
            a_ = x1 - x0 + g_ * x1, b_ = x3 - x0 + h_ * x3, c_ = x0;
            d_ = y1 - y0 + g_ * y1, e_ = y3 - y0 + h_ * y3, f_ = y0;
        }
        if (!std::isfinite(g_) || !std::isfinite(h_)) return false;
    }

    // A negative width or height is accepted: map divides by the signed value, but a length ratio
    // needs the magnitude.
    const double w = std::fabs(double(src.width)), h = std::fabs(double(src.height));
    const double s = std::max({dist(corner_[0], corner_[1]) / w, dist(corner_[2], corner_[3]) / w,
                               dist(corner_[0], corner_[2]) / h, dist(corner_[1], corner_[3]) / h});
    stretch_ = float(std::clamp(s, 1e-3, 1e3));
    valid_ = true;
    return true;
}

bool Warp::map(PointF p, PointF& out) const {
    if (!valid_) return false;
    const double u = (double(p.x) - src_.x) / src_.width, v = (double(p.y) - src_.y) / src_.height;
    double x, y;
    if (mode_ == WarpMode::Perspective) {
        const double w = g_ * u + h_ * v + 1;
        if (!(w > kMinW)) return false;
        x = (a_ * u + b_ * v + c_) / w;
        y = (d_ * u + e_ * v + f_) / w;
    } else {
        // The weights sum to 1, and the centre takes a quarter of each corner. Points outside the
        // source rectangle are extrapolated, not refused.
        const double k0 = (1 - u) * (1 - v), k1 = u * (1 - v), k2 = (1 - u) * v, k3 = u * v;
        x = k0 * corner_[0].x + k1 * corner_[1].x + k2 * corner_[2].x + k3 * corner_[3].x;
        y = k0 * corner_[0].y + k1 * corner_[1].y + k2 * corner_[2].y + k3 * corner_[3].y;
    }
    // Narrowing can overflow to infinity, so out may hold an unusable point when this returns
    // false.
    out = {float(x), float(y)};
    return finite(out);
}

int Warp::pieces(PointF a, PointF b, float tolerance) const {
    // A projective map keeps lines straight, and its denominator is linear in u and v: with both
    // ends before the horizon, so is everything between.
    if (mode_ != WarpMode::Bilinear) return 1;
    // Along a line the bilinear map is a quadratic in the line's parameter t whose t^2 term is
    // du dv (c0 - c1 - c2 + c3); a quadratic with that term strays at most a quarter of it from
    // its chord, and n pieces divide that by n^2.
    const double du = (double(b.x) - a.x) / src_.width, dv = (double(b.y) - a.y) / src_.height;
    const double tx = double(corner_[0].x) - corner_[1].x - corner_[2].x + corner_[3].x;
    const double ty = double(corner_[0].y) - corner_[1].y - corner_[2].y + corner_[3].y;
    const double bend = std::fabs(du * dv) * std::hypot(tx, ty) / 4;
    const double n = std::ceil(std::sqrt(bend / std::max(double(tolerance), 1e-6)));
    // n is 0 for a line along either side of the rectangle, where du or dv is 0. With du = dv = 1,
    // (tx, ty) = (4, 3) and tolerance 0.25, bend is 1.25 and n is 3.
    if (!(n >= 1)) return 1;
    return n > kMaxPieces ? kMaxPieces : int(n);
}

WarpResult warpPath(const Path& in, const Matrix& m, const Warp& warp, float flatness, Path& out) {
    const float flat = std::isfinite(flatness) ? std::max(flatness, kMinFlatness) : kMinFlatness;
    Path polygon;
    if (!flattenPath(in, m, flat / warp.stretch(), polygon)) return WarpResult::TooLarge;

    // The figures of the polygon: [begin, end) ranges of points.
    std::vector<std::pair<size_t, size_t>> figures;
    for (size_t i = 0; i < polygon.points.size();) {
        size_t end = i + 1;
        while (end < polygon.points.size() && (polygon.types[end] & PathPointType::TypeMask) == PathPointType::Line) ++end;
        figures.emplace_back(i, end);
        i = end;
    }
    auto closed = [&](size_t end) { return (polygon.types[end - 1] & PathPointType::CloseSubpath) != 0; };

    size_t total = 0;
    for (auto [begin, end] : figures) {
        total += 1;
        for (size_t k = begin + 1; k < end; ++k) total += size_t(warp.pieces(polygon.points[k - 1], polygon.points[k], flat));
        // The closing line's last point is the figure's first, already counted. A triangle with 3
        // pieces a side needs 1 + 3 + 3 + 2 = 9 points.
        if (closed(end)) total += size_t(warp.pieces(polygon.points[end - 1], polygon.points[begin], flat)) - 1;
    }
    // Splitting can multiply a polygon that passed flattening, so the total is checked before
    // anything is reserved for it.
    if (total > kMaxFlattenedPoints) return WarpResult::TooLarge;

    Path result(in.fillMode);
    result.points.reserve(total);
    result.types.reserve(total);
    for (auto [begin, end] : figures) {
        // The pieces of the line a-b, without a, ending at b unless `withEnd` is false.
        auto emit = [&](PointF a, PointF b, bool withEnd) {
            const int n = warp.pieces(a, b, flat);
            for (int i = 1; i <= n; ++i) {
                if (i == n && !withEnd) break;
                const float t = float(i) / float(n);
                PointF q;
                // The last piece maps b itself, free of interpolation rounding, so neighbouring
                // lines share exactly the same corner.
                if (!warp.map(i == n ? b : PointF{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, q)) return false;
                result.points.push_back(q);
                result.types.push_back(PathPointType::Line);
            }
            return true;
        };
        PointF first;
        if (!warp.map(polygon.points[begin], first)) return WarpResult::BeyondHorizon;
        result.points.push_back(first);
        result.types.push_back(PathPointType::Start);
        for (size_t k = begin + 1; k < end; ++k)
            if (!emit(polygon.points[k - 1], polygon.points[k], true)) return WarpResult::BeyondHorizon;
        if (closed(end)) {
            if (!emit(polygon.points[end - 1], polygon.points[begin], false)) return WarpResult::BeyondHorizon;
            // The flag goes on the last point emitted, which is the start point itself in a
            // one-point figure.
            result.types.back() |= PathPointType::CloseSubpath;
        }
    }
    // Assigned only on success, so a failed call leaves out as it was.
    out = std::move(result);
    return WarpResult::Ok;
}

}  // namespace gfx
