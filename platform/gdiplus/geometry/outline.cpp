#include "geometry/outline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "geometry/flatten_path.h"

namespace gfx {

namespace {

struct Edge {
    PointF a, b;
};

// A point where an edge is cut, as the fraction along it; the point itself is kept exactly as
// found so that both edges cut there share it bit for bit.
struct Cut {
    double t;
    PointF p;
};

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

bool samePoint(PointF a, PointF b) { return a.x == b.x && a.y == b.y; }

// Fractions this close to an end are the end: a crossing there is a shared corner.
constexpr double kEndSlack = 1e-9;

// Adds the cuts that edges e and f make in each other.
void cutPair(const Edge& e, const Edge& f, std::vector<Cut>& ce, std::vector<Cut>& cf) {
    const double rx = double(e.b.x) - e.a.x, ry = double(e.b.y) - e.a.y;
    const double sx = double(f.b.x) - f.a.x, sy = double(f.b.y) - f.a.y;
    const double qx = double(f.a.x) - e.a.x, qy = double(f.a.y) - e.a.y;
    const double rr = rx * rx + ry * ry, ss = sx * sx + sy * sy;
    const double denom = cross(rx, ry, sx, sy);
    // Where a point lies along an edge, and whether that is strictly inside it.
    auto along = [](const Edge& g, double gx, double gy, double gg, PointF p) {
        return ((double(p.x) - g.a.x) * gx + (double(p.y) - g.a.y) * gy) / gg;
    };
    auto interior = [](double t) { return t > kEndSlack && t < 1 - kEndSlack; };
    if (std::abs(denom) <= 1e-12 * std::sqrt(rr * ss)) {
        // Parallel: only collinear edges touch, and each is cut where the other ends.
        if (std::abs(cross(qx, qy, rx, ry)) > 1e-9 * (rr + std::abs(qx * rx + qy * ry))) return;
        for (PointF p : {f.a, f.b})
            if (double t = along(e, rx, ry, rr, p); interior(t)) ce.push_back({t, p});
        for (PointF p : {e.a, e.b})
            if (double u = along(f, sx, sy, ss, p); interior(u)) cf.push_back({u, p});
        return;
    }
    const double t = cross(qx, qy, sx, sy) / denom, u = cross(qx, qy, rx, ry) / denom;
    if (t < -kEndSlack || t > 1 + kEndSlack || u < -kEndSlack || u > 1 + kEndSlack) return;
    const bool ti = interior(t), ui = interior(u);
    if (ti && ui) {
        const PointF p{float(e.a.x + t * rx), float(e.a.y + t * ry)};
        ce.push_back({t, p});
        cf.push_back({u, p});
    } else if (ti) {
        ce.push_back({t, u < 0.5 ? f.a : f.b});  // f ends on e
    } else if (ui) {
        cf.push_back({u, t < 0.5 ? e.a : e.b});  // e ends on f
    }
}

// The winding number of the edges about a point, by the edges that a ray to the right of it
// crosses, counted in the horizontal band of the point; edges are kept in every band they span.
class WindingGrid {
public:
    explicit WindingGrid(const std::vector<Edge>& edges) : edges_(edges) {
        if (edges.empty()) return;
        top_ = bottom_ = edges[0].a.y;
        for (const Edge& e : edges) {
            top_ = std::min({top_, double(e.a.y), double(e.b.y)});
            bottom_ = std::max({bottom_, double(e.a.y), double(e.b.y)});
        }
        bands_.resize(std::max<size_t>(1, size_t(std::sqrt(double(edges.size())))));
        height_ = (bottom_ - top_) / double(bands_.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            const double lo = std::min(edges[i].a.y, edges[i].b.y), hi = std::max(edges[i].a.y, edges[i].b.y);
            for (size_t k = band(lo); k <= band(hi); ++k) bands_[k].push_back(uint32_t(i));
        }
    }

    int at(double x, double y) const {
        if (edges_.empty() || y < top_ || y > bottom_) return 0;
        int w = 0;
        for (uint32_t i : bands_[band(y)]) {
            const Edge& e = edges_[i];
            // Upward and downward crossings of the row, each end counted on one side only.
            if ((e.a.y <= y) == (e.b.y <= y)) continue;
            const double cx = e.a.x + (y - e.a.y) * (double(e.b.x) - e.a.x) / (double(e.b.y) - e.a.y);
            if (cx > x) w += e.b.y > e.a.y ? 1 : -1;
        }
        return w;
    }

private:
    size_t band(double y) const {
        if (!(height_ > 0)) return 0;
        return std::min(bands_.size() - 1, size_t(std::max(0.0, (y - top_) / height_)));
    }

    const std::vector<Edge>& edges_;
    std::vector<std::vector<uint32_t>> bands_;
    double top_ = 0, bottom_ = 0, height_ = 0;
};

// Joins pieces (each running with the filled area on its right) into closed loops, end to start.
// Where several pieces leave a point (areas that touch only at a corner), the loop takes the one
// that turns furthest right, towards the area it goes round: each such area is a loop of its own.
std::vector<std::vector<PointF>> chain(const std::vector<Edge>& pieces) {
    auto key = [](PointF p) { return std::pair<float, float>(p.x, p.y); };
    std::multimap<std::pair<float, float>, size_t> starts;
    for (size_t i = 0; i < pieces.size(); ++i) starts.emplace(key(pieces[i].a), i);
    std::vector<std::vector<PointF>> loops;
    for (size_t first = 0; first < pieces.size(); ++first) {
        auto self = std::find_if(starts.lower_bound(key(pieces[first].a)), starts.upper_bound(key(pieces[first].a)),
                                 [&](const auto& kv) { return kv.second == first; });
        if (self == starts.upper_bound(key(pieces[first].a))) continue;  // used already
        starts.erase(self);
        std::vector<PointF> loop;
        size_t i = first;
        while (true) {
            loop.push_back(pieces[i].a);
            if (samePoint(pieces[i].b, pieces[first].a)) break;
            const auto [from, to] = starts.equal_range(key(pieces[i].b));
            if (from == to) break;  // a loop left open by rounding closes on its start
            const double inX = double(pieces[i].b.x) - pieces[i].a.x, inY = double(pieces[i].b.y) - pieces[i].a.y;
            auto best = from;
            double bestTurn = -INFINITY;
            for (auto it = from; it != to; ++it) {
                const Edge& e = pieces[it->second];
                const double outX = double(e.b.x) - e.a.x, outY = double(e.b.y) - e.a.y;
                // Positive for a turn to the right on the screen (y down), negative to the left.
                const double turn = std::atan2(cross(inX, inY, outX, outY), inX * outX + inY * outY);
                if (turn > bestTurn) bestTurn = turn, best = it;
            }
            i = best->second;
            starts.erase(best);
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// Leaves out points in the middle of straight runs (within rounding), and repeated points.
void dropStraightPoints(std::vector<PointF>& loop) {
    bool changed = true;
    while (changed && loop.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < loop.size() && loop.size() >= 3; ++i) {
            const PointF p = loop[(i + loop.size() - 1) % loop.size()], q = loop[i], r = loop[(i + 1) % loop.size()];
            const double ax = double(q.x) - p.x, ay = double(q.y) - p.y, bx = double(r.x) - q.x, by = double(r.y) - q.y;
            const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            if (la == 0 || (std::abs(cross(ax, ay, bx, by)) <= 1e-6 * la * lb && ax * bx + ay * by > 0)) {
                loop.erase(loop.begin() + long(i));
                changed = true;
                --i;
            }
        }
    }
}

}  // namespace

OutlineResult outlinePath(const Path& in, const Matrix& m, float flatness, Path& out) {
    Path flat;
    if (!flattenPath(in, m, flatness, flat)) return OutlineResult::TooLarge;

    // Every figure closed, as a fill closes it.
    std::vector<Edge> edges;
    for (size_t i = 0; i < flat.points.size();) {
        size_t end = i + 1;
        while (end < flat.points.size() && (flat.types[end] & PathPointType::TypeMask) != PathPointType::Start) ++end;
        for (size_t k = i; k < end; ++k) {
            const Edge e{flat.points[k], flat.points[k + 1 < end ? k + 1 : i]};
            if (!samePoint(e.a, e.b)) edges.push_back(e);
        }
        if (edges.size() > kMaxOutlineEdges) return OutlineResult::TooLarge;
        i = end;
    }

    // Cut the edges where they cross or touch, finding the pairs by a sweep along x.
    std::vector<std::vector<Cut>> cuts(edges.size());
    std::vector<size_t> order(edges.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto minX = [&](size_t i) { return std::min(edges[i].a.x, edges[i].b.x); };
    auto maxX = [&](size_t i) { return std::max(edges[i].a.x, edges[i].b.x); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return minX(a) < minX(b); });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const size_t i = order[oi];
        const float right = maxX(i);
        const float top = std::min(edges[i].a.y, edges[i].b.y), bottom = std::max(edges[i].a.y, edges[i].b.y);
        for (size_t oj = oi + 1; oj < order.size() && minX(order[oj]) <= right; ++oj) {
            const size_t j = order[oj];
            if (std::max(edges[j].a.y, edges[j].b.y) < top || std::min(edges[j].a.y, edges[j].b.y) > bottom) continue;
            cutPair(edges[i], edges[j], cuts[i], cuts[j]);
        }
    }

    // Keep each piece that has the filled area on exactly one side, turned to have it on the
    // right. The sides are probed a small step off the piece's middle: far below the flatness
    // any caller asks for, and far above float rounding at the path's scale.
    const bool winding = in.fillMode == FillMode::Winding;
    auto filled = [&](int w) { return winding ? w != 0 : (w & 1) != 0; };
    double scale = 1;
    for (const Edge& e : edges) scale = std::max({scale, std::abs(double(e.a.x)), std::abs(double(e.a.y))});
    const double step = scale * 1e-5;
    const WindingGrid grid(edges);
    std::vector<Edge> pieces;
    std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, bool> seen;
    for (size_t i = 0; i < edges.size(); ++i) {
        std::vector<Cut>& c = cuts[i];
        c.push_back({0, edges[i].a});
        c.push_back({1, edges[i].b});
        std::sort(c.begin(), c.end(), [](const Cut& x, const Cut& y) { return x.t < y.t; });
        for (size_t k = 0; k + 1 < c.size(); ++k) {
            const PointF a = c[k].p, b = c[k + 1].p;
            if (samePoint(a, b)) continue;
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
            const double mx = (double(a.x) + b.x) / 2, my = (double(a.y) + b.y) / 2;
            const double off = std::min(step, len / 4);
            const double nx = -dy / len * off, ny = dx / len * off;  // towards the right on the screen
            const bool right = filled(grid.at(mx + nx, my + ny)), left = filled(grid.at(mx - nx, my - ny));
            if (right == left) continue;
            const Edge piece = right ? Edge{a, b} : Edge{b, a};
            // Collinear overlapping edges give the same piece twice: keep one.
            if (!seen.emplace(std::make_pair(std::make_pair(piece.a.x, piece.a.y), std::make_pair(piece.b.x, piece.b.y)), true)
                     .second)
                continue;
            pieces.push_back(piece);
        }
    }

    Path result(in.fillMode);
    for (std::vector<PointF>& loop : chain(pieces)) {
        dropStraightPoints(loop);
        if (loop.size() >= 3) result.addPolygon(loop.data(), int(loop.size()));
    }
    out = std::move(result);
    return OutlineResult::Ok;
}

}  // namespace gfx
