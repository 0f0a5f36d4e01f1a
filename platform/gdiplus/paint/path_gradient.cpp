#include "paint/path_gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "paint/color.h"
#include "paint/linear_gradient.h"
#include "paint/solid.h"

namespace gfx {

size_t PathGradientShape::edgeEnd(size_t k) const {
    if (figureEnds.empty()) return k + 1 < points.size() ? k + 1 : 0;
    const auto end = std::upper_bound(figureEnds.begin(), figureEnds.end(), uint32_t(k));
    if (end == figureEnds.end()) return k + 1 < points.size() ? k + 1 : 0;  // never so for a valid shape
    const size_t first = end == figureEnds.begin() ? 0 : *(end - 1);
    return k + 1 < *end ? k + 1 : first;
}

namespace {

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Barycentric weights may come out a hair below zero on a triangle's own edge; this much is
// still inside, so neighbouring triangles leave no gap between them.
constexpr double kEdgeSlack = 1e-6;

struct Weights {
    double w0, w1, w2;  // of the centre, p[i] and p[i+1]
};

// The premultiplied colour of weights over the colours of a triangle.
uint32_t shade(const Weights& w, uint32_t c0, uint32_t c1, uint32_t c2) {
    uint32_t argb = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = w.w0 * ((c0 >> shift) & 0xFF) + w.w1 * ((c1 >> shift) & 0xFF) + w.w2 * ((c2 >> shift) & 0xFF);
        // Held to a channel's range before it is rounded: a weight from a degenerate triangle may
        // be huge or NaN (which takes 0).
        argb |= uint32_t(std::lround(v >= 0 ? std::min(v, 255.0) : 0.0)) << shift;
    }
    return premultiply(argb);
}

// The colour of a point of a fan triangle from its weights, with every option of the shape.
// Both the reference and the paint shade through it.
class RayShader {
public:
    explicit RayShader(const PathGradientShape& s) : s_(s), plain_(s.plain()) {
        if (plain_) return;
        if (!s.presetColors.empty()) {
            preset_ = makeRamp(s.presetColors.data(), s.presetPositions.data(), int(s.presetColors.size()),
                               s.gammaCorrected);
            return;
        }
        // The blend's factor at kSteps + 1 evenly spaced positions; between them it is linear.
        const size_t n = s.blendFactors.size();
        size_t k = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = double(i) / kSteps;
            if (n < 2) {
                factor_[size_t(i)] = float(t);
                continue;
            }
            while (k + 2 < n && t > s.blendPositions[k + 1]) ++k;
            const double span = double(s.blendPositions[k + 1]) - s.blendPositions[k];
            const double f = span > 0 ? std::clamp((t - s.blendPositions[k]) / span, 0.0, 1.0) : 1.0;
            factor_[size_t(i)] = float(s.blendFactors[k] + (double(s.blendFactors[k + 1]) - s.blendFactors[k]) * f);
        }
    }

    // Weights of the triangle (centre, p[k], p[k2]).
    uint32_t color(size_t k, size_t k2, const Weights& w) const {
        const uint32_t c1 = s_.colors[k], c2 = s_.colors[k2];
        if (plain_) return shade(w, s_.centerColor, c1, c2);
        // s: how far out along the ray (0 at the centre, 1 on the edge); a: where along the edge.
        const double out = w.w1 + w.w2;
        const double a = out > 1e-12 ? std::clamp(w.w2 / out, 0.0, 1.0) : 0.0;
        double t = std::clamp(1 - out, 0.0, 1.0);
        if (s_.focusX != 0 || s_.focusY != 0) {
            const double focus = focusFraction(k, k2, a);
            if (focus >= 1 || out <= focus) t = 1;
            else if (focus > 0) t = std::clamp((1 - out) / (1 - focus), 0.0, 1.0);
        }
        if (!s_.presetColors.empty()) return preset_[size_t(std::lround(t * 255))];
        const double x = t * kSteps;
        const int i = std::min(int(x), kSteps - 1);
        const double f = factor_[size_t(i)] + (double(factor_[size_t(i) + 1]) - factor_[size_t(i)]) * (x - i);
        // The boundary colour at a, straight, then its mix with the centre colour by the factor.
        uint32_t boundary = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const double v = ((c1 >> shift) & 0xFF) * (1 - a) + ((c2 >> shift) & 0xFF) * a;
            boundary |= uint32_t(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
        }
        return mixColors(boundary, s_.centerColor, f, s_.gammaCorrected);
    }

private:
    static constexpr int kSteps = 1024;

    // Where the focus outline crosses the ray through the edge point at a, as a fraction of the
    // way out to the edge: the ray against the line through the edge's ends scaled about the
    // centre. Equal scales give the scale itself; 0 when there is no such crossing.
    double focusFraction(size_t k, size_t k2, double a) const {
        const double sx = s_.focusX, sy = s_.focusY;
        const double e1x = double(s_.points[k].x) - s_.center.x, e1y = double(s_.points[k].y) - s_.center.y;
        const double e2x = double(s_.points[k2].x) - s_.center.x, e2y = double(s_.points[k2].y) - s_.center.y;
        const double qx = e1x + (e2x - e1x) * a, qy = e1y + (e2y - e1y) * a;
        const double dx = sx * (e2x - e1x), dy = sy * (e2y - e1y);
        const double den = cross(qx, qy, dx, dy);
        const double f = sx * sy * cross(e1x, e1y, e2x, e2y) / den;
        return std::isfinite(f) && f > 0 ? std::min(f, 1.0) : 0.0;
    }

    const PathGradientShape& s_;
    bool plain_;
    std::array<float, kSteps + 1> factor_{};
    GradientRamp preset_{};
};

// Where a point of brush space lands in the original polygon's space: which tile, and the
// tile's copy mirrored for the flip modes. Clamp has one tile, the plane itself.
struct Tile {
    double offsetX, offsetY;  // added to a point, after mirroring
    bool mirrorX, mirrorY;
};

Tile tileOf(const PathGradientShape& s, WrapMode wrap, int64_t i, int64_t j) {
    const RectF& r = s.bounds;
    return {-double(i) * r.width, -double(j) * r.height, flipsX(wrap) && (i & 1) != 0, flipsY(wrap) && (j & 1) != 0};
}

// The shift first, then the mirror about the polygon's bounding rectangle: x -> 2 left + width - x.

PointF toLocal(const PathGradientShape& s, const Tile& t, double x, double y) {
    double lx = x + t.offsetX, ly = y + t.offsetY;
    if (t.mirrorX) lx = 2.0 * s.bounds.x + s.bounds.width - lx;
    if (t.mirrorY) ly = 2.0 * s.bounds.y + s.bounds.height - ly;
    return {float(lx), float(ly)};
}

// The tile index of a coordinate, held where an int64_t holds it exactly; NaN (from a point or
// tile size at infinity) is tile 0.
int64_t floorToInt(double v) { return std::isnan(v) ? 0 : int64_t(std::floor(std::clamp(v, -4e15, 4e15))); }

}  // namespace

namespace {

uint32_t colorAt(const PathGradientShape& s, const RayShader& shader, WrapMode wrap, PointF p) {
    const size_t n = s.points.size();
    if (n < 3 || !(s.bounds.width > 0) || !(s.bounds.height > 0)) return 0;
    Tile tile{0, 0, false, false};
    if (wrap != WrapMode::Clamp)
        tile = tileOf(s, wrap, floorToInt((p.x - s.bounds.x) / double(s.bounds.width)),
                      floorToInt((p.y - s.bounds.y) / double(s.bounds.height)));
    const PointF q = toLocal(s, tile, p.x, p.y);

    // Even-odd: edges with one end above or on the point's row and the other below, crossing the
    // row at or left of the point.
    bool inside = false;
    for (size_t k = 0; k < n; ++k) {
        const PointF a = s.points[k], b = s.points[s.edgeEnd(k)];
        if ((a.y <= q.y) == (b.y <= q.y)) continue;
        const double x = a.x + (double(q.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
        if (x <= q.x + 1e-7) inside = !inside;
    }
    if (!inside) return 0;

    // The last fan triangle that holds the point; failing that, the one it is nearest to.
    uint32_t color = 0;
    double best = -INFINITY;
    for (size_t k = 0; k < n; ++k) {
        const size_t k2 = s.edgeEnd(k);
        const PointF v1 = s.points[k], v2 = s.points[k2];
        const double e1x = double(v1.x) - s.center.x, e1y = double(v1.y) - s.center.y;
        const double e2x = double(v2.x) - s.center.x, e2y = double(v2.y) - s.center.y;
        const double det = cross(e1x, e1y, e2x, e2y);
        if (std::abs(det) < 1e-9) continue;
        const double qx = double(q.x) - s.center.x, qy = double(q.y) - s.center.y;
        Weights w;
        w.w1 = cross(qx, qy, e2x, e2y) / det;
        w.w2 = cross(e1x, e1y, qx, qy) / det;
        w.w0 = 1 - w.w1 - w.w2;
        const double least = std::min({w.w0, w.w1, w.w2});
        if (least >= -kEdgeSlack || least > best) {
            best = least >= -kEdgeSlack ? 0 : least;
            color = shader.color(k, k2, w);
        }
    }
    return color;
}

}  // namespace

uint32_t pathGradientColorAt(const PathGradientShape& s, WrapMode wrap, PointF p) {
    if (s.colors.size() != s.points.size()) return 0;
    const RayShader shader(s);
    return colorAt(s, shader, wrap, p);
}

namespace {

class PathGradientPaint final : public Paint {
public:
    PathGradientPaint(PathGradientShape shape, const Matrix& deviceToBrush, WrapMode wrap)
        : s_(std::move(shape)), m_(deviceToBrush), wrap_(wrap), shader_(s_) {
        crossings_.reserve(s_.points.size());
        next_.resize(s_.points.size());
        for (size_t k = 0; k < next_.size(); ++k) next_[k] = s_.edgeEnd(k);
        for (const PointF& p : s_.points) {
            minX_ = std::min(minX_, double(p.x)), maxX_ = std::max(maxX_, double(p.x));
            minY_ = std::min(minY_, double(p.y)), maxY_ = std::max(maxY_, double(p.y));
        }
    }

    void fetch(int x, int y, int len, uint32_t* out) override {
        std::fill(out, out + len, 0u);
        shadeRow(x, y, len, out);
    }

    // Plain shading of opaque colours makes only opaque pixels, and leaves every pixel outside
    // the polygons as it is: the row is shaded straight into the surface.
    bool storeOrSkip(int x, int y, int len, uint32_t* dst) override {
        if (!opaque_ || (wrap_ != WrapMode::Clamp && sampled())) return false;
        shadeRow(x, y, len, dst);
        return true;
    }

private:
    // Tiles narrower or lower than two pixels along a row: sampled pixel by pixel.
    bool sampled() const {
        return std::abs(double(m_.m11)) * 2 > s_.bounds.width || std::abs(double(m_.m12)) * 2 > s_.bounds.height;
    }

    // Writes the colours of the pixels of the row that lie in the polygons; the others are left.
    void shadeRow(int x, int y, int len, uint32_t* out) {
        // The row in brush space: P(t) = a + t d for pixel x + t.
        const double ax = double(m_.m11) * x + double(m_.m21) * y + m_.dx;
        const double ay = double(m_.m12) * x + double(m_.m22) * y + m_.dy;
        const double dx = m_.m11, dy = m_.m12;
        if (wrap_ == WrapMode::Clamp) {
            shadeTile({0, 0, false, false}, ax, ay, dx, dy, len, out);
            return;
        }
        const RectF& r = s_.bounds;
        if (sampled()) {
            for (int t = 0; t < len; ++t) out[t] = colorAt(s_, shader_, wrap_, {float(ax + t * dx), float(ay + t * dy)});
            return;
        }
        // The tiles the row passes through, one more on every side for points on tile borders.
        const double x0 = ax, x1 = ax + (len - 1) * dx, y0 = ay, y1 = ay + (len - 1) * dy;
        const int64_t i0 = floorToInt((std::min(x0, x1) - r.x) / r.width) - 1;
        const int64_t i1 = floorToInt((std::max(x0, x1) - r.x) / r.width) + 1;
        for (int64_t i = i0; i <= i1; ++i) {
            // The part of the row within column i, and the rows of tiles it passes through there.
            double ty0 = std::min(y0, y1), ty1 = std::max(y0, y1);
            if (dx != 0 && dy != 0) {
                const double ta = (r.x + double(i) * r.width - ax) / dx, tb = (r.x + double(i + 1) * r.width - ax) / dx;
                const double lo = std::clamp(std::min(ta, tb), 0.0, double(len - 1));
                const double hi = std::clamp(std::max(ta, tb), 0.0, double(len - 1));
                ty0 = std::min(ay + lo * dy, ay + hi * dy);
                ty1 = std::max(ay + lo * dy, ay + hi * dy);
            }
            const int64_t j0 = floorToInt((ty0 - r.y) / r.height) - 1, j1 = floorToInt((ty1 - r.y) / r.height) + 1;
            for (int64_t j = j0; j <= j1; ++j) shadeTile(tileOf(s_, wrap_, i, j), ax, ay, dx, dy, len, out);
        }
    }

    // Paints the pixels of the row that lie in this tile's copy of the polygon.
    void shadeTile(const Tile& tile, double ax, double ay, double dx, double dy, int len, uint32_t* out) {
        // The row in the polygon's own space: Q(t) = la + t ld.
        const PointF a = toLocal(s_, tile, ax, ay);
        const double lax = a.x, lay = a.y;
        const double ldx = tile.mirrorX ? -dx : dx, ldy = tile.mirrorY ? -dy : dy;
        const size_t n = s_.points.size();
        // A row that runs along x in the polygon's space misses the tiles it does not pass
        // through, and those whose copy lies wholly beyond either end of the row: no crossing
        // there could make a pixel (every crossing lies within the points' range).
        if (ldy == 0) {
            if (lay < minY_ || lay > maxY_) return;
            const double scale = ldx / (ldx * ldx);
            const double t0 = (minX_ - lax) * scale, t1 = (maxX_ - lax) * scale;
            if (std::max(t0, t1) < -2 || std::min(t0, t1) > double(len) + 1) return;
        }

        // Where the row crosses the boundary, as t. A point of the boundary counts as on the side
        // of the row's normal it is not strictly beyond (the even-odd rule of the reference).
        const double nx = -ldy, ny = ldx, dd = ldx * ldx + ldy * ldy;
        crossings_.clear();
        for (size_t k = 0; k < n; ++k) {
            const PointF e0 = s_.points[k], e1 = s_.points[next_[k]];
            const double d0 = nx * (e0.x - lax) + ny * (e0.y - lay), d1 = nx * (e1.x - lax) + ny * (e1.y - lay);
            if ((d0 <= 0) == (d1 <= 0)) continue;
            const double u = d0 / (d0 - d1);
            const double px = e0.x + u * (double(e1.x) - e0.x) - lax, py = e0.y + u * (double(e1.y) - e0.y) - lay;
            // A crossing a rounding error away from a pixel centre is on it: the same edge must
            // not take a pixel on one row and leave it on the next.
            const double t = (px * ldx + py * ldy) / dd, whole = std::nearbyint(t);
            crossings_.push_back(std::abs(t - whole) < 1e-7 ? whole : t);
        }
        if (crossings_.size() < 2) return;
        std::sort(crossings_.begin(), crossings_.end());

        for (size_t c = 0; c + 1 < crossings_.size(); c += 2) {
            // Pixels t with crossing[c] <= t < crossing[c + 1] are inside.
            // Each crossing held to the row before it becomes a pixel index; NaN (a row that
            // runs along an edge at infinity) covers nothing.
            auto pixel = [len](double t) { return std::isnan(t) ? 0 : int64_t(std::ceil(std::clamp(t, -1.0, double(len)))); };
            const int64_t from = std::max<int64_t>(0, pixel(crossings_[c]));
            const int64_t to = std::min<int64_t>(len, pixel(crossings_[c + 1]));
            if (from < to) shadeSpan(lax, lay, ldx, ldy, int(from), int(to), out);
        }
    }

    // Shades pixels from .. to-1 of the row, all inside the polygon, triangle by triangle.
    void shadeSpan(double lax, double lay, double ldx, double ldy, int from, int to, uint32_t* out) {
        const size_t n = s_.points.size();
        const double cx = s_.center.x, cy = s_.center.y;
        for (size_t k = 0; k < n; ++k) {
            const PointF v1 = s_.points[k], v2 = s_.points[next_[k]];
            const double e1x = v1.x - cx, e1y = v1.y - cy, e2x = v2.x - cx, e2y = v2.y - cy;
            const double det = cross(e1x, e1y, e2x, e2y);
            if (std::abs(det) < 1e-9) continue;
            // The weights along the row are affine in t: w = base + t slope.
            const double qx = lax - cx, qy = lay - cy;
            const double b1 = cross(qx, qy, e2x, e2y) / det, s1 = cross(ldx, ldy, e2x, e2y) / det;
            const double b2 = cross(e1x, e1y, qx, qy) / det, s2 = cross(e1x, e1y, ldx, ldy) / det;
            const double base[3] = {1 - b1 - b2, b1, b2}, slope[3] = {-s1 - s2, s1, s2};
            double lo = from, hi = to - 1;
            for (int m = 0; m < 3; ++m) {
                if (slope[m] > 0) lo = std::max(lo, std::ceil((-kEdgeSlack - base[m]) / slope[m]));
                else if (slope[m] < 0) hi = std::min(hi, std::floor((-kEdgeSlack - base[m]) / slope[m]));
                else if (base[m] < -kEdgeSlack) hi = lo - 1;
            }
            if (lo > hi) continue;
            if (!plain_) {
                // Options shape the run along each ray: the colour is no longer affine in t.
                for (int t = int(lo); t <= int(hi); ++t) {
                    const Weights w{base[0] + t * slope[0], base[1] + t * slope[1], base[2] + t * slope[2]};
                    out[t] = shader_.color(k, next_[k], w);
                }
                continue;
            }
            // Each channel is affine in t too.
            const uint32_t c0 = s_.centerColor, c1 = s_.colors[k], c2 = s_.colors[next_[k]];
            double chBase[4], chSlope[4];
            for (int ch = 0; ch < 4; ++ch) {
                const double v0 = (c0 >> (8 * ch)) & 0xFF, v1c = (c1 >> (8 * ch)) & 0xFF, v2c = (c2 >> (8 * ch)) & 0xFF;
                chBase[ch] = base[0] * v0 + base[1] * v1c + base[2] * v2c;
                chSlope[ch] = slope[0] * v0 + slope[1] * v1c + slope[2] * v2c;
            }
            // Stepped in 16.16 fixed point from the first pixel, with the rounding half built in:
            // the step's error is below 2^-17 a pixel, far under one level across any row.
            // The start is held within 2^40 and the step within one full channel (256 levels):
            // both bounds only touch values that are clamped to 0 or 255 anyway, and keep the
            // sums far from overflowing over any row (2^40 + 2^24 * 2^31 < 2^63).
            int64_t v[4], dv[4];
            if (opaque_) {
                // Opaque corners: alpha is 255 across the whole triangle (the weights' sum is 1),
                // held there exactly rather than left to the rounding of three products.
                chBase[3] = 255;
                chSlope[3] = 0;
            }
            for (int ch = 0; ch < 4; ++ch) {
                const double start = (chBase[ch] + lo * chSlope[ch] + 0.5) * 65536, step = chSlope[ch] * 65536;
                v[ch] = roundHalfAway(start >= -0x1p40 ? std::min(start, 0x1p40) : -0x1p40);
                dv[ch] = roundHalfAway(step >= -0x1p24 ? std::min(step, 0x1p24) : -0x1p24);
            }
            if (stepPacked(v, dv, int(lo), int(hi), out)) continue;
            for (int t = int(lo); t <= int(hi); ++t) {
                uint32_t argb = 0;
                for (int ch = 0; ch < 4; ++ch) {
                    argb |= uint32_t(std::clamp<int64_t>(v[ch] >> 16, 0, 255)) << (8 * ch);
                    v[ch] += dv[ch];
                }
                out[t] = (argb >> 24) == 255 ? argb : premultiply(argb);
            }
        }
    }

    // The loop above with the four channels in the 32-bit lanes of one vector, when every value
    // the run steps through fits them: the same sums, the same arithmetic shift, and the packs'
    // saturation is the clamp to 0 .. 255. False (nothing written) when the values do not fit.
    static bool stepPacked(const int64_t v[4], const int64_t dv[4], int lo, int hi, uint32_t* out) {
#if defined(__SSE2__)
        for (int ch = 0; ch < 4; ++ch) {
            const int64_t last = v[ch] + dv[ch] * (hi - lo);
            if (v[ch] < INT32_MIN || v[ch] > INT32_MAX || last < INT32_MIN || last > INT32_MAX) return false;
        }
        __m128i lanes = _mm_set_epi32(int32_t(v[3]), int32_t(v[2]), int32_t(v[1]), int32_t(v[0]));
        const __m128i steps = _mm_set_epi32(int32_t(dv[3]), int32_t(dv[2]), int32_t(dv[1]), int32_t(dv[0]));
        // Four pixels a step: the lanes of pixels t .. t+3 are the same running sums, packed
        // together; four opaque results are stored as they are, any other group is
        // premultiplied pixel by pixel.
        const __m128i steps2 = _mm_add_epi32(steps, steps), steps4 = _mm_add_epi32(steps2, steps2);
        const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
        int t = lo;
        for (; t + 3 <= hi; t += 4) {
            const __m128i l1 = _mm_add_epi32(lanes, steps), l2 = _mm_add_epi32(lanes, steps2);
            const __m128i l3 = _mm_add_epi32(l1, steps2);
            const __m128i w01 = _mm_packs_epi32(_mm_srai_epi32(lanes, 16), _mm_srai_epi32(l1, 16));
            const __m128i w23 = _mm_packs_epi32(_mm_srai_epi32(l2, 16), _mm_srai_epi32(l3, 16));
            const __m128i four = _mm_packus_epi16(w01, w23);
            lanes = _mm_add_epi32(lanes, steps4);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alpha), alpha)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + t), four);
                continue;
            }
            alignas(16) uint32_t argb[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(argb), four);
            for (int k = 0; k < 4; ++k) out[t + k] = (argb[k] >> 24) == 255 ? argb[k] : premultiply(argb[k]);
        }
        for (; t <= hi; ++t) {
            const __m128i levels = _mm_srai_epi32(lanes, 16);
            const __m128i words = _mm_packs_epi32(levels, levels);
            const uint32_t argb = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
            out[t] = (argb >> 24) == 255 ? argb : premultiply(argb);
            lanes = _mm_add_epi32(lanes, steps);
        }
        return true;
#else
        (void)v, (void)dv, (void)lo, (void)hi, (void)out;
        return false;
#endif
    }

    PathGradientShape s_;
    Matrix m_;
    WrapMode wrap_;
    RayShader shader_;
    bool plain_ = s_.plain();
    // Plain shading with every colour opaque: every pixel in the polygons is opaque.
    bool opaque_ = plain_ && (s_.centerColor >> 24) == 255 &&
                   std::all_of(s_.colors.begin(), s_.colors.end(), [](uint32_t c) { return (c >> 24) == 255; });
    std::vector<size_t> next_;  // the end of each point's edge
    double minX_ = INFINITY, maxX_ = -INFINITY, minY_ = INFINITY, maxY_ = -INFINITY;  // of the points
    std::vector<double> crossings_;
};

}  // namespace

std::unique_ptr<Paint> makePathGradientPaint(PathGradientShape shape, const Matrix& brushToDevice, WrapMode wrap) {
    Matrix inverse = brushToDevice;
    const bool usable = shape.points.size() >= 3 && shape.colors.size() == shape.points.size() &&
                        shape.bounds.width > 0 && shape.bounds.height > 0 && inverse.invert();
    if (!usable) return std::make_unique<SolidPaint>(0);
    return std::make_unique<PathGradientPaint>(std::move(shape), inverse, wrap);
}

}  // namespace gfx
