#include "paint/linear_gradient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/color.h"
#include "paint/kept_row.h"
#include "paint/solid.h"

namespace gfx {

GradientAxis axisBetween(PointF start, PointF end) {
    const double dx = double(end.x) - start.x, dy = double(end.y) - start.y;
    const double length2 = dx * dx + dy * dy;
    return {dx / length2, dy / length2, -(start.x * dx + start.y * dy) / length2};
}

GradientAxis axisOverRect(RectF rect, float degrees, bool scaled) {
    const double radians = double(degrees) * std::numbers::pi / 180.0;
    double nx = std::cos(radians), ny = std::sin(radians);
    // In the rectangle mapped to the unit square, u = (x - left) / width and v likewise, the
    // direction (cos, sin) becomes the normal (cos / width, sin / height) in the rectangle.
    if (scaled) {
        nx /= rect.width;
        ny /= rect.height;
    }
    // The corners' projections on the normal: the smallest gets t = 0, the largest t = 1.
    const double xs[2] = {rect.x, double(rect.x) + rect.width}, ys[2] = {rect.y, double(rect.y) + rect.height};
    double lo = INFINITY, hi = -INFINITY;
    for (double x : xs)
        for (double y : ys) {
            lo = std::min(lo, nx * x + ny * y);
            hi = std::max(hi, nx * x + ny * y);
        }
    const double span = hi - lo;
    return {nx / span, ny / span, -lo / span};
}

namespace {

// The mix of two straight colours at t from a (0) to b (1), premultiplied.
uint32_t mix(uint32_t a, uint32_t b, double t, bool gammaCorrected) {
    uint32_t argb = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        uint32_t v;
        if (gammaCorrected && shift < 24) v = fromLinear(toLinear(ca) + (toLinear(cb) - toLinear(ca)) * t);
        else v = uint32_t(std::lround(ca + (double(cb) - ca) * t));
        argb |= v << shift;
    }
    return premultiply(argb);
}

// Entry i of a ramp is the value at t = i / 255 of the piecewise linear function through the
// (position, value) pairs, handed to `at` as the segment and the fraction within it.
template <typename At>
GradientRamp sampleRamp(const float* positions, int count, At at) {
    GradientRamp ramp;
    int k = 0;
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        while (k + 2 < count && t > positions[k + 1]) ++k;
        const double span = double(positions[k + 1]) - positions[k];
        const double f = span > 0 ? std::clamp((t - positions[k]) / span, 0.0, 1.0) : 1.0;
        ramp[size_t(i)] = at(k, f);
    }
    return ramp;
}

}  // namespace

uint32_t mixColors(uint32_t a, uint32_t b, double t, bool gammaCorrected) { return mix(a, b, t, gammaCorrected); }

GradientRamp makeRamp(uint32_t color1, uint32_t color2, bool gammaCorrected) {
    GradientRamp ramp;
    for (int i = 0; i < 256; ++i) ramp[size_t(i)] = mix(color1, color2, i / 255.0, gammaCorrected);
    return ramp;
}

GradientRamp makeRamp(const uint32_t* colors, const float* positions, int count, bool gammaCorrected) {
    return sampleRamp(positions, count,
                      [&](int k, double f) { return mix(colors[k], colors[k + 1], f, gammaCorrected); });
}

GradientRamp makeBlendedRamp(uint32_t color1, uint32_t color2, const float* factors, const float* positions,
                             int count, bool gammaCorrected) {
    return sampleRamp(positions, count, [&](int k, double f) {
        return mix(color1, color2, factors[k] + (double(factors[k + 1]) - factors[k]) * f, gammaCorrected);
    });
}

void triangularBlend(float focus, float scale, std::vector<float>& factors, std::vector<float>& positions) {
    factors.clear();
    positions.clear();
    if (focus > 0) factors.push_back(0), positions.push_back(0);
    factors.push_back(scale), positions.push_back(focus);
    if (focus < 1) factors.push_back(0), positions.push_back(1);
}

void bellBlend(float focus, float scale, std::vector<float>& factors, std::vector<float>& positions) {
    // Each side is the normal distribution's cumulative curve from two standard deviations below
    // its mean to two above, stretched to run from 0 to `scale` over the side.
    constexpr int kSamples = 32;
    constexpr double kSpread = 2.0;
    const double lo = std::erf(-kSpread / std::numbers::sqrt2), hi = std::erf(kSpread / std::numbers::sqrt2);
    auto rise = [&](double s) { return (std::erf((s * 2 - 1) * kSpread / std::numbers::sqrt2) - lo) / (hi - lo); };
    factors.clear();
    positions.clear();
    if (focus > 0)
        for (int i = 0; i < kSamples; ++i) {
            const double s = double(i) / kSamples;
            factors.push_back(float(scale * rise(s)));
            positions.push_back(float(focus * s));
        }
    factors.push_back(scale);
    positions.push_back(focus);
    if (focus < 1)
        for (int i = 1; i <= kSamples; ++i) {
            const double s = double(i) / kSamples;
            factors.push_back(float(scale * rise(1 - s)));
            positions.push_back(float(focus + (1 - double(focus)) * s));
        }
    positions.back() = 1;
}

namespace {

// t in fixed point with 40 fractional bits: bits 8 to 39 are the fraction that picks the ramp
// entry (rounded to the nearest of the 256), bit 40 says whether the repeat is an odd one, and
// mirrored repeats run the fraction backwards. A step is exact to 2^-41, so even a row of a
// million pixels drifts less than 2^-21.
constexpr int kFractionBits = 40;
// Points on a repeat's border compute a hair to either side of it. A bias of 2^-24 (less than
// a millionth of a pixel on any gradient shorter than 16 pixels) puts them at the start of the
// next repeat, colour 1, as the gradient's own start point is.
constexpr int64_t kBorderBias = int64_t(1) << (kFractionBits - 24);

struct Repeat {
    static uint32_t fraction(int64_t t) { return uint32_t(t >> (kFractionBits - 32)); }
};
struct Mirror {
    static uint32_t fraction(int64_t t) {
        const uint32_t odd = uint32_t(t >> kFractionBits) & 1;
        return uint32_t(t >> (kFractionBits - 32)) ^ (0u - odd);
    }
};

template <typename Wrap>
class PeriodicGradient final : public Paint {
public:
    PeriodicGradient(double a, double b, double c, const GradientRamp& ramp, bool opaque)
        : a_(a), b_(b), c_(c), ramp_(ramp), opaque_(opaque) {}

    void fetch(int x, int y, int len, uint32_t* out) override {
        // The pattern has period 2 in t (1 for Repeat), and x steps by whole pixels, so t and its
        // step can both be taken modulo 2 without changing any colour. Then t stays below
        // 2 + 2 len, which fits the fixed point for any row a surface can have (len < 2^21).
        double t0 = a_ * x + b_ * y + c_;
        t0 -= 2 * std::floor(t0 / 2);
        double step = a_ - 2 * std::floor(a_ / 2);
        int64_t t = std::llround(std::ldexp(t0, kFractionBits)) + kBorderBias;
        const int64_t dt = std::llround(std::ldexp(step, kFractionBits));
        for (int i = 0; i < len; ++i, t += dt) {
            const uint64_t f = Wrap::fraction(t);
            out[i] = ramp_[(f * 255 + (uint64_t(1) << 31)) >> 32];
        }
    }
    bool isOpaque() const override { return opaque_; }
    // A gradient along x alone (b is 0) has the same colours on every row.
    const uint32_t* row(int x, int y, int len) override {
        if (b_ != 0) return nullptr;
        return kept_.get(x, len, [&](int from, int n, uint32_t* out) { fetch(from, y, n, out); });
    }

private:
    double a_, b_, c_;
    GradientRamp ramp_;
    bool opaque_;
    KeptRow kept_;
};

class PaddedGradient final : public Paint {
public:
    PaddedGradient(double a, double b, double c, const GradientRamp& ramp, bool opaque)
        : a_(a), b_(b), c_(c), ramp_(ramp), opaque_(opaque) {}

    void fetch(int x, int y, int len, uint32_t* out) override {
        const double t0 = a_ * x + b_ * y + c_;
        for (int i = 0; i < len; ++i) {
            const double t = std::clamp(t0 + a_ * i, 0.0, 1.0);
            out[i] = ramp_[int(t * 255 + 0.5)];
        }
    }
    bool isOpaque() const override { return opaque_; }
    // A gradient along x alone (b is 0) has the same colours on every row.
    const uint32_t* row(int x, int y, int len) override {
        if (b_ != 0) return nullptr;
        return kept_.get(x, len, [&](int from, int n, uint32_t* out) { fetch(from, y, n, out); });
    }

private:
    double a_, b_, c_;
    GradientRamp ramp_;
    bool opaque_;
    KeptRow kept_;
};

}  // namespace

std::unique_ptr<Paint> makeLinearGradientPaint(const GradientAxis& axis, const Matrix& brushToDevice,
                                               const GradientRamp& ramp, WrapMode wrap) {
    Matrix inverse = brushToDevice;
    if (!inverse.invert()) return std::make_unique<SolidPaint>(0);
    // t at device (x, y) = axis at (inverse of (x, y)), an affine function a x + b y + c.
    const double a = axis.nx * inverse.m11 + axis.ny * inverse.m12;
    const double b = axis.nx * inverse.m21 + axis.ny * inverse.m22;
    const double c = axis.nx * inverse.dx + axis.ny * inverse.dy + axis.offset;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return std::make_unique<SolidPaint>(0);
    const bool opaque = (ramp.front() >> 24) == 255 && (ramp.back() >> 24) == 255;
    if (flipsX(wrap)) return std::make_unique<PeriodicGradient<Mirror>>(a, b, c, ramp, opaque);
    if (wrap == WrapMode::Clamp) return std::make_unique<PaddedGradient>(a, b, c, ramp, opaque);
    return std::make_unique<PeriodicGradient<Repeat>>(a, b, c, ramp, opaque);
}

}  // namespace gfx
