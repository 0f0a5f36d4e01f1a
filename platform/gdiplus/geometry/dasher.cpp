#include "geometry/dasher.h"

#include <cmath>

namespace gfx {

namespace {

double distance(PointF a, PointF b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

PointF lerp(PointF a, PointF b, double t) {
    return {float(a.x + (double(b.x) - a.x) * t), float(a.y + (double(b.y) - a.y) * t)};
}

// The part of the polyline between the distances s0 < s1 from its start.
std::vector<PointF> subPolyline(const std::vector<PointF>& pts, double s0, double s1) {
    std::vector<PointF> out;
    double at = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double len = distance(pts[i], pts[i + 1]);
        const double end = at + len;
        if (len > 0 && end > s0 && at < s1) {
            if (out.empty()) out.push_back(lerp(pts[i], pts[i + 1], std::max(0.0, (s0 - at) / len)));
            out.push_back(end <= s1 ? pts[i + 1] : lerp(pts[i], pts[i + 1], (s1 - at) / len));
        }
        at = end;
    }
    return out;
}

}  // namespace

bool dashContour(const Contour& contour, const std::vector<float>& pattern, float offset, std::vector<Dash>& out) {
    double period = 0;
    for (float v : pattern) {
        if (!(v >= 0) || !std::isfinite(v)) return false;
        period += v;
    }
    const size_t n = contour.pts.size();
    if (pattern.empty() || !(period > 0) || n < 2 || !std::isfinite(offset)) return false;
    const size_t segs = contour.closed ? n : n - 1;
    double total = 0;
    for (size_t i = 0; i < segs; ++i) total += distance(contour.pts[i], contour.pts[(i + 1) % n]);
    if (!std::isfinite(total) || total / period * double(pattern.size()) > double(kMaxDashes)) return false;

    // With an odd count the dash/gap parity flips every round, so the true
    // period is two rounds.
    const double cycle = pattern.size() % 2 ? 2 * period : period;
    // Where the offset puts us in the pattern: entry k, with `left` to go.
    double phase = std::fmod(double(offset), cycle);
    if (phase < 0) phase += cycle;
    size_t k = 0;
    bool on = true;
    while (phase >= pattern[k]) {
        phase -= pattern[k];
        k = (k + 1) % pattern.size();
        on = !on;
    }
    double left = pattern[k] - phase;

    const size_t first = out.size();
    // A dash is mostly its two ends, or three points round a corner: room for four each.
    constexpr size_t kDashPoints = 4;
    Dash cur;
    cur.line.pts.reserve(kDashPoints);
    if (on) {
        cur.startsContour = true;
        cur.line.pts.push_back(contour.pts[0]);
    }
    for (size_t i = 0; i < segs; ++i) {
        const PointF a = contour.pts[i], b = contour.pts[(i + 1) % n];
        const double len = distance(a, b);
        double at = 0;  // distance along this segment
        while (len - at > left) {
            at += left;
            const PointF p = lerp(a, b, at / len);
            cur.line.pts.push_back(p);
            if (on) {
                out.push_back(std::move(cur));
                cur = Dash{};
                cur.line.pts.reserve(kDashPoints);
            }
            on = !on;
            k = (k + 1) % pattern.size();
            left = pattern[k];
        }
        left -= len - at;
        if (on) cur.line.pts.push_back(b);
    }
    if (on) {
        cur.endsContour = true;
        // Round a closed contour, the dash that reaches its start goes on
        // into the first dash, which began there.
        if (contour.closed && out.size() > first && out[first].startsContour) {
            Dash& head = out[first];
            cur.line.pts.insert(cur.line.pts.end(), head.line.pts.begin() + 1, head.line.pts.end());
            cur.endsContour = head.endsContour;
            head = std::move(cur);
            return true;
        }
        out.push_back(std::move(cur));
    }
    return true;
}

bool trimPolyline(std::vector<PointF>& pts, float fromStart, float fromEnd, PointF& dir) {
    dir = {0, 0};
    double total = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) total += distance(pts[i], pts[i + 1]);
    if (!(total > 0)) return false;
    const double a = std::max(0.0f, fromStart), b = std::max(0.0f, fromEnd);
    if (a + b < total) {
        pts = subPolyline(pts, a, total - b);
        return true;
    }
    // Nothing is left: the point where the cuts meet, with the direction of
    // the segment that holds it.
    const double s = a + b > 0 ? total * a / (a + b) : 0;
    double at = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double len = distance(pts[i], pts[i + 1]);
        if (len > 0 && (at + len >= s || i + 2 == pts.size())) {
            const PointF p = lerp(pts[i], pts[i + 1], std::min(1.0, (s - at) / len));
            dir = {float((double(pts[i + 1].x) - pts[i].x) / len), float((double(pts[i + 1].y) - pts[i].y) / len)};
            pts = {p};
            return false;
        }
        at += len;
    }
    return false;
}

}  // namespace gfx
