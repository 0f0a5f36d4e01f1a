#include "geometry/stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/caps.h"
#include "geometry/custom_cap.h"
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
        if (!pl.pts.empty()) {
            // The distance is at least the larger of |dx| and |dy| (so is the hypotenuse as
            // computed), which mostly settles it without the square root.
            const float dx = p.x - pl.pts.back().x, dy = p.y - pl.pts.back().y;
            if (std::abs(dx) < kMinSegment && std::abs(dy) < kMinSegment && std::hypot(dx, dy) < kMinSegment)
                continue;
        }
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
    float hw;         // half the pen width
    float tolerance;
    bool detoured = false;  // set when an inner corner could not be met exactly
};

PointF add(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
PointF scaled(PointF a, float s) { return {a.x * s, a.y * s}; }
float dot(PointF a, PointF b) { return a.x * b.x + a.y * b.y; }
PointF perp(PointF u, float d) { return {-u.y * d, u.x * d}; }
PointF neg(PointF v) { return {-v.x, -v.y}; }

// Appends the corner at `p` of the offset line at distance `d` on the left
// side (+perp) of a walk arriving along `din` and leaving along `dout`, from
// p + perp(din) * d to p + perp(dout) * d. lenIn/lenOut are the lengths of
// the two segments. A centred pen has d = hw on both sides; an inset pen
// has 0 on the outside and the full width on the inside.
void appendJoin(std::vector<PointF>& out, JoinContext& ctx, float d, PointF p, PointF din, PointF dout,
                float lenIn, float lenOut) {
    if (d == 0) {
        out.push_back(p);
        return;
    }
    const PointF a = perp(din, d), b = perp(dout, d);
    const double cross = double(din.x) * dout.y - double(din.y) * dout.x;
    const double cosTurn = dot(din, dout);
    const PointF pa = add(p, a), pb = add(p, b);
    out.push_back(pa);
    if (std::abs(cross) < 1e-7 && cosTurn > 0) {  // straight on
        out.push_back(pb);
        return;
    }
    // Half the turn angle, as the cosine: the offset lines meet at distance
    // d / cosHalf from p, on the bisector u.
    const double cosHalf = std::sqrt(std::max(0.0, (1.0 + cosTurn) / 2));
    PointF u = add(a, b);
    const double ul = std::hypot(double(u.x), double(u.y));
    u = ul > 1e-9 * d ? scaled(u, float(1 / ul)) : din;  // a U-turn bisects along din

    if (cross > 0) {
        // Inner side. When both segments are long enough to reach the point
        // where the offset lines cross, that point is the exact corner.
        // Otherwise detour through the centre point: the loop this makes is
        // covered twice, which the nonzero rule fills correctly.
        const double reach = d * std::sqrt(std::max(0.0, 1 - cosHalf * cosHalf)) / std::max(cosHalf, 1e-9);
        if (reach < lenIn && reach < lenOut) {
            out.back() = add(p, scaled(u, float(d / cosHalf)));
        } else {
            ctx.detoured = true;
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
        // The miter limit bounds the miter length (inner to outer corner of
        // a centred pen, 2 hw / cosHalf) against the pen width: so the tip
        // may lie up to limit * d from p.
        const double limit = std::max(1.0f, ctx.style.miterLimit);
        if (cosHalf * limit >= 1) {
            out.push_back(add(p, scaled(u, float(d / cosHalf))));
        } else if (ctx.style.join == LineJoin::Miter) {
            // Cut the tip by the line perpendicular to u where the miter,
            // measured from the inner corner of the line walls, is limit
            // pen widths long. The inner wall lies w - d from p on the
            // other side, so its corner is (w - d) / cosHalf behind p. A
            // cut that would not reach past the bevel leaves the bevel.
            const double w = 2.0 * ctx.hw;
            const double reach = limit * w - (w - d) / cosHalf;
            if (reach > d * cosHalf) {
                const double ta = (reach - dot(a, u)) / std::max(1e-9f, dot(din, u));
                const double tb = (reach - dot(b, u)) / std::max(1e-9f, -dot(dout, u));
                out.push_back(add(pa, scaled(din, float(ta))));
                out.push_back(add(pb, scaled(dout, float(-tb))));
            }
        }
        break;
    }
    }
    out.push_back(pb);
}

// Line ends: the cap's outline in the stroke, and an anchor's shape apart.
void appendEnd(std::vector<PointF>& out, std::vector<Contour>& anchors, const JoinContext& ctx, LineCap cap,
               PointF p, PointF u) {
    appendCap(out, cap, p, u, ctx.hw, ctx.tolerance);
    appendAnchor(anchors, cap, p, u, ctx.hw, ctx.tolerance);
}

// The outline of an open polyline: start cap, the left side forwards, end
// cap, the left side of the way back. For a straight line along +x on a
// y-down screen it runs (0,-hw), (0,hw), (L,hw), (L,-hw): its signed area is
// negative, as that of every outline made here.
void strokeOpen(std::vector<Contour>& result, const Polyline& pl, JoinContext& ctx, LineCap startCap,
                LineCap endCap) {
    const size_t n = pl.pts.size();
    Contour c;
    c.closed = true;
    std::vector<PointF>& out = c.pts;
    // Two points a side per corner (four for a cut miter) and the caps: one allocation for
    // the outline of any pen without round parts.
    out.reserve(4 * n + 8);
    std::vector<Contour> anchors;
    appendEnd(out, anchors, ctx, startCap, pl.pts[0], neg(pl.dir[0]));
    for (size_t i = 1; i + 1 < n; ++i)
        appendJoin(out, ctx, ctx.hw, pl.pts[i], pl.dir[i - 1], pl.dir[i], pl.len[i - 1], pl.len[i]);
    appendEnd(out, anchors, ctx, endCap, pl.pts[n - 1], pl.dir[n - 2]);
    for (size_t i = n - 2; i >= 1; --i)
        appendJoin(out, ctx, ctx.hw, pl.pts[i], neg(pl.dir[i]), neg(pl.dir[i - 1]), pl.len[i], pl.len[i - 1]);
    result.push_back(std::move(c));
    for (Contour& a : anchors) result.push_back(std::move(a));
}

// A dash that its caps fill alone: the start cap and the end cap back to back
// at `p`, the dash running along `u`.
void strokeDot(std::vector<Contour>& result, PointF p, PointF u, const JoinContext& ctx, LineCap startCap,
               LineCap endCap) {
    Contour c;
    c.closed = true;
    std::vector<Contour> anchors;
    appendEnd(c.pts, anchors, ctx, startCap, p, neg(u));
    appendEnd(c.pts, anchors, ctx, endCap, p, u);
    result.push_back(std::move(c));
    for (Contour& a : anchors) result.push_back(std::move(a));
}

// Two loops of opposite orientation: the left side walked forwards at
// distance dLeft, and the right side walked backwards (as the left side of
// the reversed polyline) at distance dRight. The ring between them has
// winding one.
void strokeClosed(std::vector<Contour>& result, const Polyline& pl, JoinContext& ctx, float dLeft, float dRight) {
    const size_t n = pl.pts.size();
    Contour left, right;
    left.closed = right.closed = true;
    for (size_t i = 0; i < n; ++i) {
        size_t prev = (i + n - 1) % n;
        appendJoin(left.pts, ctx, dLeft, pl.pts[i], pl.dir[prev], pl.dir[i], pl.len[prev], pl.len[i]);
    }
    for (size_t k = 0; k < n; ++k) {
        size_t i = n - 1 - k, prev = (i + n - 1) % n;
        appendJoin(right.pts, ctx, dRight, pl.pts[i], neg(pl.dir[i]), neg(pl.dir[prev]), pl.len[i], pl.len[prev]);
    }
    result.push_back(std::move(left));
    result.push_back(std::move(right));
}

// True when the left of the closed polyline's walk is its inside.
bool insideIsLeft(const Polyline& pl) { return signedArea2(pl.pts) > 0; }

// A closed contour with the pen's alignment.
void strokeClosedAligned(std::vector<Contour>& result, const Polyline& pl, JoinContext& ctx) {
    const float w = 2 * ctx.hw;
    if (ctx.style.alignment == PenAlignment::Inset) {
        const size_t mark = result.size();
        ctx.detoured = false;
        const bool left = insideIsLeft(pl);
        strokeClosed(result, pl, ctx, left ? w : 0, left ? 0 : w);
        if (!ctx.detoured) return;
        result.resize(mark);  // the figure cannot hold the stroke: centre it
    }
    strokeClosed(result, pl, ctx, ctx.hw, ctx.hw);
}

// The closed polyline moved `d` towards its inside, corners mitred. False
// when the figure is too small for that.
bool insetContour(const Polyline& pl, JoinContext& ctx, float d, Contour& out) {
    StrokeStyle mitred = ctx.style;
    mitred.join = LineJoin::Miter;
    JoinContext mctx{mitred, ctx.hw, ctx.tolerance};
    const size_t n = pl.pts.size();
    const bool left = insideIsLeft(pl);
    out.pts.clear();
    out.closed = true;
    std::vector<PointF> corner;
    for (size_t i = 0; i < n; ++i) {
        const size_t prev = (i + n - 1) % n;
        if (left) {
            appendJoin(out.pts, mctx, d, pl.pts[i], pl.dir[prev], pl.dir[i], pl.len[prev], pl.len[i]);
        } else {
            // The right side's corner, found walking backwards, then put in
            // forward order.
            corner.clear();
            appendJoin(corner, mctx, d, pl.pts[i], neg(pl.dir[i]), neg(pl.dir[prev]), pl.len[i], pl.len[prev]);
            out.pts.insert(out.pts.end(), corner.rbegin(), corner.rend());
        }
    }
    return !mctx.detoured;
}

void strokeDashes(std::vector<Contour>& result, const Contour& c, JoinContext& ctx, Polyline& pl,
                  std::vector<Dash>& dashes) {
    const StrokeStyle& style = ctx.style;
    const LineCap dashCap = LineCap(int(style.dashCap));  // same values for Flat, Round, Triangle
    const float capInset = style.dashCap == DashCap::Flat ? 0 : ctx.hw;
    // Room for this contour's dashes, growing by at least half again: a path of many figures
    // comes here once for each, and room for exactly the next figure every time would move every
    // outline made so far on every figure.
    if (result.capacity() < result.size() + dashes.size())
        result.reserve(std::max(result.size() + dashes.size(), result.capacity() + result.capacity() / 2));
    for (Dash& d : dashes) {
        if (c.closed && d.startsContour && d.endsContour) {  // never off: the closed figure itself
            if (prepare(d.line, true, pl)) strokeClosed(result, pl, ctx, ctx.hw, ctx.hw);
            continue;
        }
        const bool lineStart = d.startsContour && !c.closed, lineEnd = d.endsContour && !c.closed;
        const LineCap startCap = lineStart ? style.startCap : dashCap;
        const LineCap endCap = lineEnd ? style.endCap : dashCap;
        if (capInset > 0) {
            PointF dir;
            if (!trimPolyline(d.line.pts, lineStart ? 0 : capInset, lineEnd ? 0 : capInset, dir)) {
                if (dir.x != 0 || dir.y != 0) strokeDot(result, d.line.pts[0], dir, ctx, startCap, endCap);
                continue;
            }
        }
        if (!prepare(d.line, false, pl)) continue;
        strokeOpen(result, pl, ctx, startCap, endCap);
    }
}

// The polyline moved `d` across, along +perp of each segment (the other way
// for a negative d), corners mitred. False when it has fewer than two distinct points.
bool offsetContour(const Contour& c, float d, const StrokeStyle& style, float tolerance, Contour& out) {
    Polyline pl;
    if (!prepare(c, c.closed, pl)) return false;
    out.pts.clear();
    out.closed = c.closed;
    if (d == 0) {
        out.pts = pl.pts;
        return true;
    }
    StrokeStyle mitred = style;
    mitred.join = LineJoin::Miter;
    JoinContext ctx{mitred, std::abs(d), tolerance};
    // The right side is the left side of the walk backwards.
    if (d < 0) {
        std::reverse(pl.pts.begin(), pl.pts.end());
        std::reverse(pl.dir.begin(), pl.dir.end());
        std::reverse(pl.len.begin(), pl.len.end());
        for (PointF& v : pl.dir) v = neg(v);
        if (c.closed) {
            // Segment i runs from point i to i + 1, and the closing one from the last point
            // to the first: reversed, that order is one step on.
            std::rotate(pl.dir.begin(), pl.dir.begin() + 1, pl.dir.end());
            std::rotate(pl.len.begin(), pl.len.begin() + 1, pl.len.end());
        }
    }
    const float a = std::abs(d);
    const size_t n = pl.pts.size();
    if (c.closed) {
        for (size_t i = 0; i < n; ++i) {
            const size_t prev = (i + n - 1) % n;
            appendJoin(out.pts, ctx, a, pl.pts[i], pl.dir[prev], pl.dir[i], pl.len[prev], pl.len[i]);
        }
    } else {
        out.pts.push_back(add(pl.pts[0], perp(pl.dir[0], a)));
        for (size_t i = 1; i + 1 < n; ++i)
            appendJoin(out.pts, ctx, a, pl.pts[i], pl.dir[i - 1], pl.dir[i], pl.len[i - 1], pl.len[i]);
        out.pts.push_back(add(pl.pts[n - 1], perp(pl.dir[n - 2], a)));
    }
    if (d < 0) std::reverse(out.pts.begin(), out.pts.end());
    return true;
}

}  // namespace

std::vector<Contour> strokeContours(const std::vector<Contour>& in, const StrokeStyle& style, float tolerance,
                                    bool* refused) {
    std::vector<Contour> result;
    const float hw = style.width / 2;
    if (!(hw > 0) || !std::isfinite(hw)) return result;
    if (style.customStartCap || style.customEndCap) {
        // The custom caps' shapes at the open contours' ends, the lines shortened by their
        // insets and stroked with the base caps.
        StrokeStyle line = style;
        line.customStartCap.reset();
        line.customEndCap.reset();
        if (style.customStartCap) line.startCap = style.customStartCap->baseCap;
        if (style.customEndCap) line.endCap = style.customEndCap->baseCap;
        std::vector<Contour> lines;
        Polyline pl;
        for (const Contour& c : in) {
            if (c.closed || !prepare(c, false, pl)) {
                lines.push_back(c);
                continue;
            }
            const PointF start = pl.pts.front(), end = pl.pts.back();
            const PointF outStart = neg(pl.dir.front()), outEnd = pl.dir.back();
            if (style.customStartCap)
                appendCustomCap(result, *style.customStartCap, start, outStart, style.width, tolerance);
            if (style.customEndCap) appendCustomCap(result, *style.customEndCap, end, outEnd, style.width, tolerance);
            Contour trimmed{pl.pts, false};
            PointF dir;
            const float inStart = style.customStartCap ? style.customStartCap->baseInset * style.width : 0;
            const float inEnd = style.customEndCap ? style.customEndCap->baseInset * style.width : 0;
            // A line wholly within its caps' insets is not drawn.
            if (trimPolyline(trimmed.pts, inStart, inEnd, dir)) lines.push_back(std::move(trimmed));
        }
        std::vector<Contour> stroked = strokeContours(lines, line, tolerance, refused);
        for (Contour& c : stroked) result.push_back(std::move(c));
        return result;
    }
    if (style.compound.size() >= 2) {
        // Each stripe [a, b] is a pen (b - a) wide along the contour moved to the stripe's
        // middle, (a + b) / 2 - 0.5 pen widths along +perp from the centre line.
        for (size_t k = 0; k + 1 < style.compound.size(); k += 2) {
            const float a = style.compound[k], b = style.compound[k + 1];
            StrokeStyle stripe = style;
            stripe.compound.clear();
            stripe.width = (b - a) * style.width;
            if (!(stripe.width > 0)) continue;
            // Dash lengths stay those of the whole pen.
            const float scale = style.width / stripe.width;
            for (float& v : stripe.dashPattern) v *= scale;
            stripe.dashOffset *= scale;
            stripe.alignment = PenAlignment::Center;
            const float along = ((a + b) / 2 - 0.5f) * style.width;
            std::vector<Contour> moved;
            Contour m;
            for (const Contour& c : in)
                if (offsetContour(c, along, style, tolerance, m)) moved.push_back(m);
            std::vector<Contour> part = strokeContours(moved, stripe, tolerance, refused);
            for (Contour& c : part) result.push_back(std::move(c));
        }
        return result;
    }
    // The outline has, per point of the input, at most a join's arc (or a cap) on each side. A
    // pen so wide that its arcs take hundreds of chords, on a polyline of many points, would
    // make an outline far beyond what any window shows: past the flattening bound it is refused
    // (nothing is stroked) before anything is allocated for it.
    size_t points = 0;
    for (const Contour& c : in) points += c.pts.size();
    const double step = tolerance > 0 && hw > tolerance ? 2.0 * std::acos(1.0 - double(tolerance) / hw) : 1.0;
    auto round = [](LineCap cap) { return cap == LineCap::Round || cap == LineCap::RoundAnchor; };
    const bool arcs = style.join == LineJoin::Round || round(style.startCap) || round(style.endCap) ||
                      style.dashCap == DashCap::Round;
    const double arcPieces = arcs ? std::min(1024.0, std::ceil(std::numbers::pi / std::max(step, 1e-9))) : 2.0;
    if (double(points) * (2 * arcPieces + 4) > double(kMaxFlattenedPoints)) {
        if (refused) *refused = true;
        return result;
    }
    JoinContext ctx{style, hw, tolerance};
    // Scratch kept between calls, so that stroking does not allocate it anew each time.
    thread_local Polyline pl;
    thread_local std::vector<Dash> dashes;
    thread_local std::vector<float> pattern;  // dash lengths in pen units
    pattern.clear();
    for (float v : style.dashPattern) pattern.push_back(v * style.width);
    const float offset = style.dashOffset * style.width;
    Contour inset;
    for (const Contour& c : in) {
        if (!pattern.empty()) {
            // An inset pen dashes the contour moved half a pen width inwards
            // and strokes the dashes centred there.
            const Contour* dashed = &c;
            if (style.alignment == PenAlignment::Inset && c.closed && prepare(c, true, pl) &&
                insetContour(pl, ctx, hw, inset))
                dashed = &inset;
            dashes.clear();
            if (dashContour(*dashed, pattern, offset, dashes)) {
                strokeDashes(result, *dashed, ctx, pl, dashes);
                continue;
            }
        }
        if (!prepare(c, c.closed, pl)) continue;
        if (c.closed) strokeClosedAligned(result, pl, ctx);
        else strokeOpen(result, pl, ctx, style.startCap, style.endCap);
    }
    return result;
}

std::vector<Contour> strokePathToDevice(const Path& path, const StrokeStyle& style, const Matrix& world,
                                        float deviceTolerance, bool* refused) {
    const float scale = world.maxScale();
    if (!(scale > 0) || !std::isfinite(scale)) return {};
    // The flattened path, its buffers kept between calls (nothing here calls back in).
    thread_local std::vector<Contour> lines;
    if (style.width * scale < 1) {
        StrokeStyle thin = style;
        thin.width = 1;
        if (!flattenInto(lines, path, world, deviceTolerance)) {
            if (refused) *refused = true;
            return {};
        }
        return strokeContours(lines, thin, deviceTolerance, refused);
    }
    const float tol = deviceTolerance / scale;
    if (!flattenInto(lines, path, Matrix(), tol)) {
        if (refused) *refused = true;
        return {};
    }
    std::vector<Contour> out = strokeContours(lines, style, tol, refused);
    for (Contour& c : out) world.transformPoints(c.pts.data(), int(c.pts.size()));
    return out;
}

}  // namespace gfx
