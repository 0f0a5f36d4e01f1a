#include "geometry/caps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

void appendArc(std::vector<PointF>& out, PointF center, PointF from, double sweep, float tolerance) {
    const double r = std::hypot(double(from.x), double(from.y));
    // A chord of angle a stays within r(1 - cos(a/2)) of the arc.
    double step = std::numbers::pi / 2;
    if (r > tolerance && tolerance > 0) step = std::min(step, 2.0 * std::acos(1.0 - tolerance / r));
    // At most 1024 chords; the count is bounded before it becomes an integer, since a radius
    // near the float range leaves a step of 0 (a count of infinity) and a NaN sweep none at all.
    const double pieces = std::ceil(std::abs(sweep) / step);
    const int n = pieces >= 1 ? int(std::min(pieces, 1024.0)) : 1;
    const double c = std::cos(sweep / n), s = std::sin(sweep / n);
    double x = from.x, y = from.y;
    for (int i = 1; i < n; ++i) {
        double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        out.push_back({float(center.x + x), float(center.y + y)});
    }
    double ex = from.x * std::cos(sweep) - from.y * std::sin(sweep);
    double ey = from.x * std::sin(sweep) + from.y * std::cos(sweep);
    out.push_back({float(center.x + ex), float(center.y + ey)});
}

void appendCap(std::vector<PointF>& out, LineCap cap, PointF p, PointF u, float hw, float tolerance) {
    const PointF n{-u.y * hw, u.x * hw};
    const PointF e{u.x * hw, u.y * hw};
    const PointF left{p.x + n.x, p.y + n.y}, right{p.x - n.x, p.y - n.y};
    out.push_back(left);
    switch (cap) {
    case LineCap::Square:
        out.push_back({left.x + e.x, left.y + e.y});
        out.push_back({right.x + e.x, right.y + e.y});
        break;
    case LineCap::Round:
        appendArc(out, p, n, -std::numbers::pi, tolerance);
        return;  // the arc ends at `right`
    case LineCap::Triangle:
        out.push_back({p.x + e.x, p.y + e.y});
        break;
    default:  // Flat, and the anchors, whose shapes are drawn apart
        break;
    }
    out.push_back(right);
}

bool isAnchor(LineCap cap) {
    return cap == LineCap::SquareAnchor || cap == LineCap::RoundAnchor || cap == LineCap::DiamondAnchor ||
           cap == LineCap::ArrowAnchor;
}

double signedArea2(const std::vector<PointF>& pts) {
    double a = 0;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const PointF p = pts[i], q = pts[(i + 1) % n];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a;
}

void appendAnchor(std::vector<Contour>& out, LineCap cap, PointF p, PointF u, float hw, float tolerance) {
    if (!isAnchor(cap)) return;
    const float r = 2 * hw;  // one pen width
    const PointF along{u.x * r, u.y * r}, across{-u.y * r, u.x * r};
    auto at = [&](float a, float c) {
        return PointF{p.x + along.x * a + across.x * c, p.y + along.y * a + across.y * c};
    };
    Contour c;
    c.closed = true;
    switch (cap) {
    case LineCap::SquareAnchor:
        c.pts = {at(1, 1), at(1, -1), at(-1, -1), at(-1, 1)};
        break;
    case LineCap::RoundAnchor:
        c.pts.push_back(at(1, 0));
        appendArc(c.pts, p, along, 2 * std::numbers::pi, tolerance);
        c.pts.pop_back();  // the arc ends where it began
        break;
    case LineCap::DiamondAnchor:
        c.pts = {at(1, 0), at(0, -1), at(-1, 0), at(0, 1)};
        break;
    default:  // ArrowAnchor
        c.pts = {at(1, 0), at(-1, -1), at(-1, 1)};
        break;
    }
    // The stroker's outlines have a negative signed area (see stroker.cpp).
    if (signedArea2(c.pts) > 0) std::reverse(c.pts.begin(), c.pts.end());
    out.push_back(std::move(c));
}

}  // namespace gfx
