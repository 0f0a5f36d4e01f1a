#include "raster/region_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/bounds.h"
#include "geometry/flatten.h"
#include "paint/color.h"
#include "raster/rasterizer.h"

namespace gfx {

namespace {

// The first pixel whose centre is at or past `v`, as the rasterizer finds it: `v` in its
// half-pixel-shifted 24.8 fixed point (rounded half up), then the first centre at or after it.
int pixelEdge(float v) {
    if (std::isnan(v)) return 0;  // callers refuse such edges first; this keeps the conversion defined
    const double limit = double(1 << 23);
    const double c = std::clamp(double(v), -limit, limit);
    const int64_t fixed = int64_t(std::floor((c + 0.5) * kFixedOne + 0.5));
    return int((fixed + kFixedOne / 2 - 1) >> kFixedShift);
}

// Collects aliased spans as the runs of each row (rows arrive in order).
class RowSink final : public SpanSink {
public:
    explicit RowSink(RegionScans& out) : out_(out) {}
    void span(int y, int x, int len, uint8_t) override { add(y, x, x + len); }
    void mask(int y, int x, int len, const uint8_t* coverage) override {
        for (int i = 0; i < len; ++i)
            if (coverage[i] >= 128) add(y, x + i, x + i + 1);
    }
    void finish() { flush(); }

private:
    void add(int y, int l, int r) {
        if (y != y_) flush(), y_ = y;
        if (!xs_.empty() && xs_.back() == l) xs_.back() = r;
        else xs_.push_back(l), xs_.push_back(r);
    }
    void flush() {
        if (xs_.empty()) return;
        auto& bands = out_.bands;
        if (!bands.empty() && bands.back().bottom == y_ && bands.back().xs == xs_) ++bands.back().bottom;
        else bands.push_back({y_, y_ + 1, xs_});
        xs_.clear();
    }
    RegionScans& out_;
    int y_ = 0;
    std::vector<int> xs_;
};

// The path's contours, or false when it flattens past the bound (and draws nothing). Curves
// wholly outside `area` (and a pixel more) become their chords, as fills make them.
bool pathContours(const Path& path, const IntRect& area, std::vector<Contour>& contours) {
    const RectF visible{float(area.left) - 1, float(area.top) - 1, float(area.right) - float(area.left) + 2,
                        float(area.bottom) - float(area.top) + 2};
    return flattenInto(contours, path, Matrix(), kFillTolerance, &visible);
}

FillRule ruleOf(const Path& path) { return path.fillMode == FillMode::Winding ? FillRule::NonZero : FillRule::EvenOdd; }

// The pixels a path's bounds can reach. Each edge is held within +-4e6 before it becomes an
// integer, on either side (a path far off to the left has its right edge there too); an edge
// that is not a number is taken as far out as it can be.
IntRect pathPixels(const Path& path) {
    const RectF b = pathBounds(path, Matrix());
    static constexpr float kFar = 4e6f;
    auto low = [](float v) { return v >= -kFar ? std::min(v, kFar) : -kFar; };
    auto high = [](float v) { return v <= kFar ? std::max(v, -kFar) : kFar; };
    IntRect r{int(std::floor(low(b.x))) - 1, int(std::floor(low(b.y))) - 1, int(std::ceil(high(b.x + b.width))) + 2,
              int(std::ceil(high(b.y + b.height))) + 2};
    return r.intersect(kInfinitePixels);
}

// Runs of one row combined: a sweep over the boundaries of both.
void combineRuns(const std::vector<int>& a, const std::vector<int>& b, RegionOp op, std::vector<int>& out) {
    out.clear();
    size_t i = 0, j = 0;
    bool inA = false, inB = false, in = false;
    while (i < a.size() || j < b.size()) {
        const int x = std::min(i < a.size() ? a[i] : INT32_MAX, j < b.size() ? b[j] : INT32_MAX);
        if (i < a.size() && a[i] == x) inA = !inA, ++i;
        if (j < b.size() && b[j] == x) inB = !inB, ++j;
        const bool now = combined(inA, inB, op);
        if (now != in) {
            if (!now && !out.empty() && out.back() == x) out.pop_back();  // an empty run
            else out.push_back(x);
            in = now;
        }
    }
}

RegionScans combineScans(const RegionScans& a, const RegionScans& b, RegionOp op) {
    std::vector<int> ys;
    for (const auto* s : {&a, &b})
        for (const auto& band : s->bands) ys.push_back(band.top), ys.push_back(band.bottom);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RegionScans out;
    static const std::vector<int> none;
    size_t ia = 0, ib = 0;
    std::vector<int> runs;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        while (ia < a.bands.size() && a.bands[ia].bottom <= y0) ++ia;
        while (ib < b.bands.size() && b.bands[ib].bottom <= y0) ++ib;
        const auto& ra = ia < a.bands.size() && a.bands[ia].top <= y0 ? a.bands[ia].xs : none;
        const auto& rb = ib < b.bands.size() && b.bands[ib].top <= y0 ? b.bands[ib].xs : none;
        combineRuns(ra, rb, op, runs);
        if (runs.empty()) continue;
        if (!out.bands.empty() && out.bands.back().bottom == y0 && out.bands.back().xs == runs) out.bands.back().bottom = y1;
        else out.bands.push_back({y0, y1, runs});
    }
    return out;
}

RegionScans rectScans(const IntRect& r) {
    RegionScans s;
    if (!r.empty()) s.bands.push_back({r.top, r.bottom, {r.left, r.right}});
    return s;
}

RegionScans scansOf(const Region& r, const IntRect& window) {
    switch (r.kind) {
        case Region::Kind::Empty: return {};
        case Region::Kind::Infinite: return rectScans(window);
        case Region::Kind::Rect: return rectScans(pixelRect(r.rect).intersect(window));
        case Region::Kind::Path: {
            RegionScans s;
            std::vector<Contour> contours;
            const IntRect area = pathPixels(r.path).intersect(window);
            if (area.empty() || !pathContours(r.path, area, contours)) return s;
            Rasterizer raster;
            raster.reset(area, false);
            raster.addContours(contours);
            RowSink sink(s);
            raster.render(ruleOf(r.path), sink);
            sink.finish();
            return s;
        }
        case Region::Kind::Combine: break;
    }
    return combineScans(scansOf(*r.left, window), scansOf(*r.right, window), r.op);
}

// Writes coverage into a grid over `area`.
class GridSink final : public SpanSink {
public:
    GridSink(const IntRect& area, std::vector<uint8_t>& grid) : area_(area), grid_(grid) {}
    void span(int y, int x, int len, uint8_t coverage) override { std::memset(at(y, x), coverage, size_t(len)); }
    void mask(int y, int x, int len, const uint8_t* coverage) override { std::memcpy(at(y, x), coverage, size_t(len)); }

private:
    uint8_t* at(int y, int x) {
        return grid_.data() + size_t(y - area_.top) * size_t(area_.right - area_.left) + size_t(x - area_.left);
    }
    const IntRect& area_;
    std::vector<uint8_t>& grid_;
};

}  // namespace

IntRect pixelRect(const RectF& r) {
    // A rectangle with an edge that is not a number (as region data may carry) covers nothing.
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.x + r.width) || std::isnan(r.y + r.height)) return {};
    return {pixelEdge(r.x), pixelEdge(r.y), pixelEdge(r.x + r.width), pixelEdge(r.y + r.height)};
}

IntRect RegionScans::bounds() const {
    if (bands.empty()) return {};
    IntRect r{INT32_MAX, bands.front().top, INT32_MIN, bands.back().bottom};
    for (const Band& b : bands) r.left = std::min(r.left, b.xs.front()), r.right = std::max(r.right, b.xs.back());
    return r;
}

size_t RegionScans::rectCount() const {
    size_t n = 0;
    for (const Band& b : bands) n += b.xs.size() / 2;
    return n;
}

RegionScans regionScans(const Region& region, const Matrix& m, const IntRect& window) {
    const IntRect w = window.intersect(kInfinitePixels);
    if (w.empty()) return {};
    if (m.isIdentity()) return scansOf(region, w);
    Region device = region;
    device.transform(m);
    return scansOf(device, w);
}

void regionCoverage(const Region& r, const IntRect& area, bool antialias, std::vector<uint8_t>& out) {
    const size_t w = size_t(std::max(0, area.right - area.left)), h = size_t(std::max(0, area.bottom - area.top));
    out.assign(w * h, 0);
    if (out.empty()) return;
    switch (r.kind) {
        case Region::Kind::Empty: return;
        case Region::Kind::Infinite: std::fill(out.begin(), out.end(), uint8_t(255)); return;
        case Region::Kind::Rect: {
            // A rectangle of negative width or height (as region data may carry) covers nothing.
            const IntRect p = pixelRect(r.rect).intersect(area);
            if (p.empty()) return;
            for (int y = p.top; y < p.bottom; ++y)
                std::memset(out.data() + size_t(y - area.top) * w + size_t(p.left - area.left), 255, size_t(p.right - p.left));
            return;
        }
        case Region::Kind::Path: {
            std::vector<Contour> contours;
            if (!pathContours(r.path, area, contours)) return;
            Rasterizer raster;
            raster.reset(area, antialias);
            raster.addContours(contours);
            GridSink sink(area, out);
            raster.render(ruleOf(r.path), sink);
            return;
        }
        case Region::Kind::Combine: break;
    }
    std::vector<uint8_t> b;
    regionCoverage(*r.left, area, antialias, out);
    regionCoverage(*r.right, area, antialias, b);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint32_t x = out[i], y = b[i], both = mulDiv255(x, y);
        uint32_t v = 0;
        switch (r.op) {
            case RegionOp::Intersect: v = both; break;
            case RegionOp::Union: v = x + y - both; break;
            case RegionOp::Xor: v = x + y - 2 * both; break;
            case RegionOp::Exclude: v = x - both; break;
            case RegionOp::Complement: v = y - both; break;
        }
        out[i] = uint8_t(std::min<uint32_t>(v, 255));
    }
}

}  // namespace gfx
