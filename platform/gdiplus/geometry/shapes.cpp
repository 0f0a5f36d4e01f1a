#include "geometry/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/curve.h"

namespace gfx {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kQuarter = kPi / 2;

// The parameter t of the ellipse point (rx cos t, ry sin t) that lies in direction `theta` from
// the centre, unwrapped to the turn that `theta` is in, so that sweeps keep their sign and size.
double parameterOf(double theta, double rx, double ry) {
    if (rx == 0 || ry == 0) return theta;  // a flat ellipse: no direction is preferred
    const double t = std::atan2(rx * std::sin(theta), ry * std::cos(theta));
    return t + 2 * kPi * std::round((theta - t) / (2 * kPi));
}

}  // namespace

std::vector<PointF> arcBeziers(const RectF& r, float startDeg, float sweepDeg) {
    const double rx = r.width / 2.0, ry = r.height / 2.0;
    const double cx = r.x + rx, cy = r.y + ry;
    const double sweep = std::clamp(double(sweepDeg), -360.0, 360.0);
    const double a0 = double(startDeg) * kPi / 180, a1 = (double(startDeg) + sweep) * kPi / 180;
    double t0 = parameterOf(a0, rx, ry), t1 = parameterOf(a1, rx, ry);
    // A full turn stays a full turn (the two directions are the same point).
    if (std::abs(sweep) >= 360) t1 = t0 + (sweep > 0 ? 2 * kPi : -2 * kPi);
    auto at = [&](double t) { return PointF{float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t))}; };
    std::vector<PointF> out;
    out.push_back(at(t0));
    if (sweep == 0) {
        out.insert(out.end(), 3, out[0]);
        return out;
    }
    // Pieces of at most a quarter turn; the small allowance keeps an exact quarter in one piece.
    const int pieces = std::max(1, int(std::ceil(std::abs(t1 - t0) / kQuarter - 1e-6)));
    const double step = (t1 - t0) / pieces;
    // The control arms of a cubic that matches the unit circle over `step`: 4/3 tan(step / 4).
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double ta = t0 + step * i, tb = i + 1 == pieces ? t1 : ta + step;
        const PointF pa = at(ta), pb = at(tb);
        out.push_back({float(pa.x - k * rx * std::sin(ta)), float(pa.y + k * ry * std::cos(ta))});
        out.push_back({float(pb.x + k * rx * std::sin(tb)), float(pb.y - k * ry * std::cos(tb))});
        out.push_back(pb);
    }
    return out;
}

void addArc(Path& path, const RectF& r, float startDeg, float sweepDeg) {
    const std::vector<PointF> pts = arcBeziers(r, startDeg, sweepDeg);
    path.addBeziers(pts.data(), int(pts.size()));
}

void addPie(Path& path, const RectF& r, float startDeg, float sweepDeg) {
    const std::vector<PointF> arc = arcBeziers(r, startDeg, sweepDeg);
    const PointF centre{r.x + r.width / 2, r.y + r.height / 2};
    path.startFigure();
    path.points.push_back(centre);
    path.types.push_back(PathPointType::Start);
    path.points.push_back(arc[0]);
    path.types.push_back(PathPointType::Line);
    for (size_t i = 1; i < arc.size(); ++i) {
        path.points.push_back(arc[i]);
        path.types.push_back(PathPointType::Bezier);
    }
    path.types.back() |= PathPointType::CloseSubpath;
    path.startFigure();
}

std::vector<PointF> closedCardinalSpline(const PointF* pts, int count, float tension) {
    std::vector<PointF> out;
    if (!pts || count < 1) return out;
    out.reserve(std::size_t(3) * std::size_t(count) + 1);
    const float k = tension / 3.0f;
    out.push_back(pts[0]);
    for (int i = 0; i < count; ++i) {
        const PointF before = pts[(i + count - 1) % count];
        const PointF a = pts[i], b = pts[(i + 1) % count];
        const PointF after = pts[(i + 2) % count];
        out.push_back({a.x + k * (b.x - before.x), a.y + k * (b.y - before.y)});
        out.push_back({b.x - k * (after.x - a.x), b.y - k * (after.y - a.y)});
        out.push_back(b);
    }
    return out;
}

void addCurve(Path& path, const PointF* pts, int count, int offset, int segments, float tension) {
    const std::vector<PointF> all = cardinalSpline(pts, count, tension);
    const size_t first = size_t(3) * size_t(offset), n = size_t(3) * size_t(segments) + 1;
    if (first + n > all.size()) return;
    path.addBeziers(all.data() + first, int(n));
}

void addClosedCurve(Path& path, const PointF* pts, int count, float tension) {
    const std::vector<PointF> all = closedCardinalSpline(pts, count, tension);
    path.startFigure();
    path.addBeziers(all.data(), int(all.size()));
    path.closeFigure();
}

}  // namespace gfx
