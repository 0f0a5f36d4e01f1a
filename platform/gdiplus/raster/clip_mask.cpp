#include "raster/clip_mask.h"

#include <algorithm>

#include "paint/color.h"
#include "raster/region_raster.h"

namespace gfx {

void ClipMask::apply(int y, int x, int len, const uint8_t* cov, uint8_t* out) const {
    const uint8_t* m = at(x, y);
    for (int i = 0; i < len; ++i) out[i] = uint8_t(mulDiv255(cov[i], m[i]));
}

std::shared_ptr<const ClipMask> makeClipMask(const Region& deviceRegion, const IntRect& area, bool antialias) {
    auto mask = std::make_shared<ClipMask>();
    // Only the pixels the region can reach: its bounds, a pixel wider for anti-aliased edges,
    // and never more than `area`, so that a clip of any size costs a mask of the surface at most.
    const IntRect p = pixelRect(deviceRegion.bounds());
    const IntRect reach = antialias ? IntRect{p.left - 1, p.top - 1, p.right + 1, p.bottom + 1} : p;
    mask->bounds = reach.intersect(area);
    if (mask->bounds.empty()) {
        mask->bounds = {};
        return mask;
    }
    regionCoverage(deviceRegion, mask->bounds, antialias, mask->coverage);
    return mask;
}

void ClipSink::span(int y, int x, int len, uint8_t coverage) {
    const uint8_t* m = mask_.at(x, y);
    if (coverage == 255) {
        emit(y, x, len, m);
        return;
    }
    row_.resize(size_t(len));
    for (int i = 0; i < len; ++i) row_[size_t(i)] = uint8_t(mulDiv255(coverage, m[i]));
    emit(y, x, len, row_.data());
}

void ClipSink::mask(int y, int x, int len, const uint8_t* coverage) {
    row_.resize(size_t(len));
    mask_.apply(y, x, len, coverage, row_.data());
    emit(y, x, len, row_.data());
}

// Splits a row of coverage into what the inner sink takes best: nothing where it is zero, runs
// where it is full, per-pixel coverage in between.
void ClipSink::emit(int y, int x, int len, const uint8_t* cov) {
    int i = 0;
    while (i < len) {
        const uint8_t c = cov[i];
        int j = i + 1;
        if (c == 0 || c == 255) {
            while (j < len && cov[j] == c) ++j;
            if (c) inner_.span(y, x + i, j - i, 255);
        } else {
            while (j < len && cov[j] != 0 && cov[j] != 255) ++j;
            inner_.mask(y, x + i, j - i, cov + i);
        }
        i = j;
    }
}

void fillClipped(Surface& surface, const IntRect& rect, uint32_t pixel, const ClipMask* mask) {
    const IntRect r = mask ? rect.intersect(mask->bounds) : rect;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = surface.row(y);
        if (!mask) {
            std::fill(row + r.left, row + r.right, pixel);
            continue;
        }
        const uint8_t* m = mask->at(r.left, y);
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t c = m[x - r.left];
            if (c == 255) row[x] = pixel;
            else if (c) row[x] = scalePixel(pixel, c) + scalePixel(row[x], 255 - c);
        }
    }
}

}  // namespace gfx
