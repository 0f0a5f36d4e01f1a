#include "geometry/dasher.h"

#include <cmath>

namespace gfx {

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
    for (size_t i = 0; i < segs; ++i) {
        PointF a = contour.pts[i], b = contour.pts[(i + 1) % n];
        total += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    }
    if (!std::isfinite(total) || total / period * double(pattern.size()) > double(kMaxDashes)) return false;

    // Where the offset puts us in the pattern: entry k, with `left` to go.
    double phase = std::fmod(double(offset), period);
    if (phase < 0) phase += period;
    size_t k = 0;
    while (phase >= pattern[k]) {
        phase -= pattern[k];
        k = (k + 1) % pattern.size();
    }
    double left = pattern[k] - phase;

    Dash cur;
    bool on = k % 2 == 0;
    if (on) {
        cur.startsContour = true;
        cur.line.pts.push_back(contour.pts[0]);
    }
    for (size_t i = 0; i < segs; ++i) {
        const PointF a = contour.pts[i], b = contour.pts[(i + 1) % n];
        const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        double at = 0;  // distance along this segment
        while (len - at > left) {
            at += left;
            const double t = at / len;
            const PointF p{float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t)};
            if (on) {
                cur.line.pts.push_back(p);
                out.push_back(std::move(cur));
                cur = Dash{};
            } else {
                cur.line.pts.push_back(p);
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
        out.push_back(std::move(cur));
    }
    return true;
}

}  // namespace gfx
