#include "geometry/stroker.h"

#include <cmath>
#include <numbers>

#include "geometry/caps.h"
#include "geometry/dasher.h"

namespace gfx {

namespace {

// Polyline prepared for stroking: distinct consecutive points, the unit
// direction and length of each segment. For a closed polyline segment i runs
// from pts[i] to pts[(i + 1) % n].
struct Polyline {
    std::vector<PointF> pts;
    std::vector<PointF> dir;
    std::vector<float> len;
};

// Segments shorter than this (in pen space) are dropped: their direction
// would be noise, and dropping them moves the outline by at most this much.
constexpr float kMinSegment = 1e-5f;

bool prepare(const Contour& c, bool closed, Polyline& pl) {
    pl.pts.clear();
    pl.dir.clear();
    pl.len.clear();
    for (const PointF& p : c.pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (!pl.pts.empty() && std::hypot(p.x - pl.pts.back().x, p.y - pl.pts.back().y) < kMinSegment) continue;
        pl.pts.push_back(p);
    }
    if (closed && pl.pts.size() > 1 &&
        std::hypot(pl.pts.back().x - pl.pts[0].x, pl.pts.back().y - pl.pts[0].y) < kMinSegment)
        pl.pts.pop_back();
    const size_t n = pl.pts.size();
    if (n < 2) return false;
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        PointF a = pl.pts[i], b = pl.pts[(i + 1) % n];
        double dx = double(b.x) - a.x, dy = double(b.y) - a.y, l = std::hypot(dx, dy);
        pl.dir.push_back({float(dx / l), float(dy / l)});
        pl.len.push_back(float(l));
    }
    return true;
}

struct JoinContext {
    const StrokeStyle& style;
    float hw;
    float tolerance;
};

PointF add(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
PointF scaled(PointF a, float s) { return {a.x * s, a.y * s}; }
float dot(PointF a, PointF b) { return a.x * b.x + a.y * b.y; }
PointF perp(PointF u, float hw) { return {-u.y * hw, u.x * hw}; }

// Appends the corner at `p` on the left side (+perp) of a walk arriving along
// `din` and leaving along `dout`, from p + perp(din) to p + perp(dout).
// lenIn/lenOut are the lengths of the two segments.
void appendJoin(std::vector<PointF>& out, const JoinContext& ctx, PointF p, PointF din, PointF dout,
                float lenIn, float lenOut) {
    const float hw = ctx.hw;
    const PointF a = perp(din, hw), b = perp(dout, hw);
    const double cross = double(din.x) * dout.y - double(din.y) * dout.x;
    const double cosTurn = dot(din, dout);
    const PointF pa = add(p, a), pb = add(p, b);
    out.push_back(pa);
    if (std::abs(cross) < 1e-7 && cosTurn > 0) {  // straight on
        out.push_back(pb);
        return;
    }
    // Half the turn angle, as the cosine: the offset lines meet at distance
    // hw / cosHalf from p, on the bisector u.
    const double cosHalf = std::sqrt(std::max(0.0, (1.0 + cosTurn) / 2));
    PointF u = add(a, b);
    const double ul = std::hypot(double(u.x), double(u.y));
    u = ul > 1e-9 * hw ? scaled(u, float(1 / ul)) : din;  // a U-turn bisects along din

    if (cross > 0) {
        // Inner side. When both segments are long enough to reach the point
        // where the offset lines cross, that point is the exact corner.
        // Otherwise detour through the centre point: the loop this makes is
        // covered twice, which the nonzero rule fills correctly.
        const double reach = hw * std::sqrt(std::max(0.0, 1 - cosHalf * cosHalf)) / std::max(cosHalf, 1e-9);
        if (reach < lenIn && reach < lenOut) {
            out.back() = add(p, scaled(u, float(hw / cosHalf)));
        } else {
            out.push_back(p);
            out.push_back(pb);
        }
        return;
    }

    // Outer side (a U-turn counts as outer on both sides).
    switch (ctx.style.join) {
    case LineJoin::Bevel:
        break;
    case LineJoin::Round: {
        double sweep = std::atan2(cross, cosTurn);
        if (cross == 0) sweep = -std::numbers::pi;
        appendArc(out, p, a, sweep, ctx.tolerance);
        return;  // the arc ends at pb
    }
    case LineJoin::Miter:
    case LineJoin::MiterClipped: {
        const double limit = std::max(1.0f, ctx.style.miterLimit);
        if (cosHalf * limit >= 1) {  // miter length / width = 1 / cosHalf
            out.push_back(add(p, scaled(u, float(hw / cosHalf))));
        } else if (ctx.style.join == LineJoin::Miter) {
            // Cut the tip by the line perpendicular to u at distance
            // limit * hw from p, where each offset line meets it.
            const double reach = limit * hw;
            const double ta = (reach - dot(a, u)) / std::max(1e-9f, dot(din, u));
            const double tb = (reach - dot(b, u)) / std::max(1e-9f, -dot(dout, u));
            out.push_back(add(pa, scaled(din, float(ta))));
            out.push_back(add(pb, scaled(dout, float(-tb))));
        }
        break;
    }
    }
    out.push_back(pb);
}

PointF neg(PointF v) { return {-v.x, -v.y}; }

void strokeOpen(std::vector<Contour>& result, const Polyline& pl, const JoinContext& ctx, LineCap startCap,
                LineCap endCap) {
    const size_t n = pl.pts.size();
    Contour c;
    c.closed = true;
    std::vector<PointF>& out = c.pts;
    appendCap(out, startCap, pl.pts[0], neg(pl.dir[0]), ctx.hw, ctx.tolerance);
    for (size_t i = 1; i + 1 < n; ++i)
        appendJoin(out, ctx, pl.pts[i], pl.dir[i - 1], pl.dir[i], pl.len[i - 1], pl.len[i]);
    appendCap(out, endCap, pl.pts[n - 1], pl.dir[n - 2], ctx.hw, ctx.tolerance);
    for (size_t i = n - 2; i >= 1; --i)
        appendJoin(out, ctx, pl.pts[i], neg(pl.dir[i]), neg(pl.dir[i - 1]), pl.len[i], pl.len[i - 1]);
    result.push_back(std::move(c));
}

void strokeClosed(std::vector<Contour>& result, const Polyline& pl, const JoinContext& ctx) {
    const size_t n = pl.pts.size();
    // Two loops of opposite orientation: the left side walked forwards and
    // the right side walked backwards (as the left side of the reversed
    // polyline). The ring between them has winding one.
    Contour left, right;
    left.closed = right.closed = true;
    for (size_t i = 0; i < n; ++i) {
        size_t prev = (i + n - 1) % n;
        appendJoin(left.pts, ctx, pl.pts[i], pl.dir[prev], pl.dir[i], pl.len[prev], pl.len[i]);
    }
    for (size_t k = 0; k < n; ++k) {
        size_t i = n - 1 - k, prev = (i + n - 1) % n;
        appendJoin(right.pts, ctx, pl.pts[i], neg(pl.dir[i]), neg(pl.dir[prev]), pl.len[i], pl.len[prev]);
    }
    result.push_back(std::move(left));
    result.push_back(std::move(right));
}

}  // namespace

std::vector<Contour> strokeContours(const std::vector<Contour>& in, const StrokeStyle& style, float tolerance) {
    std::vector<Contour> result;
    const float hw = style.width / 2;
    if (!(hw > 0) || !std::isfinite(hw)) return result;
    const JoinContext ctx{style, hw, tolerance};
    Polyline pl;
    std::vector<Dash> dashes;
    std::vector<float> pattern;  // dash lengths in pen units
    for (float v : style.dashPattern) pattern.push_back(v * style.width);
    const LineCap dashCap = LineCap(int(style.dashCap));  // same values for Flat, Round, Triangle
    for (const Contour& c : in) {
        dashes.clear();
        if (!pattern.empty() && dashContour(c, pattern, style.dashOffset * style.width, dashes)) {
            for (const Dash& d : dashes) {
                if (!prepare(d.line, false, pl)) continue;
                strokeOpen(result, pl, ctx, d.startsContour && !c.closed ? style.startCap : dashCap,
                           d.endsContour && !c.closed ? style.endCap : dashCap);
            }
            continue;
        }
        if (!prepare(c, c.closed, pl)) continue;
        if (c.closed) strokeClosed(result, pl, ctx);
        else strokeOpen(result, pl, ctx, style.startCap, style.endCap);
    }
    return result;
}

std::vector<Contour> strokePathToDevice(const Path& path, const StrokeStyle& style, const Matrix& world,
                                        float deviceTolerance) {
    const float scale = world.maxScale();
    if (!(scale > 0) || !std::isfinite(scale)) return {};
    if (style.width * scale < 1) {
        StrokeStyle thin = style;
        thin.width = 1;
        return strokeContours(flatten(path, world, deviceTolerance), thin, deviceTolerance);
    }
    const float tol = deviceTolerance / scale;
    std::vector<Contour> out = strokeContours(flatten(path, Matrix(), tol), style, tol);
    for (Contour& c : out) world.transformPoints(c.pts.data(), int(c.pts.size()));
    return out;
}

}  // namespace gfx
