#include "geometry/caps.h"

#include <cmath>
#include <numbers>

namespace gfx {

void appendArc(std::vector<PointF>& out, PointF center, PointF from, double sweep, float tolerance) {
    const double r = std::hypot(double(from.x), double(from.y));
    // A chord of angle a stays within r(1 - cos(a/2)) of the arc.
    double step = std::numbers::pi / 2;
    if (r > tolerance && tolerance > 0) step = std::min(step, 2.0 * std::acos(1.0 - tolerance / r));
    int n = int(std::ceil(std::abs(sweep) / step));
    if (n < 1) n = 1;
    if (n > 1024) n = 1024;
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
    case LineCap::SquareAnchor:
        out.push_back({left.x + e.x, left.y + e.y});
        out.push_back({right.x + e.x, right.y + e.y});
        break;
    case LineCap::Round:
    case LineCap::RoundAnchor:
        appendArc(out, p, n, -std::numbers::pi, tolerance);
        return;  // the arc ends at `right`
    case LineCap::Triangle:
    case LineCap::DiamondAnchor:
    case LineCap::ArrowAnchor:
        out.push_back({p.x + e.x, p.y + e.y});
        break;
    default:
        break;
    }
    out.push_back(right);
}

}  // namespace gfx
