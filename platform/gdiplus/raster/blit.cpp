#include "raster/blit.h"

#include <algorithm>

#include "paint/color.h"

namespace gfx {

namespace {

std::vector<uint32_t>& rowBuffer() {
    thread_local std::vector<uint32_t> buffer;
    return buffer;
}

}  // namespace

Blitter::Blitter(Surface& surface, Paint& paint)
    : surface_(surface), paint_(paint), solid_(paint.isSolid()), opaque_(paint.isOpaque()),
      color_(paint.isSolid() ? paint.solidColor() : 0), row_(rowBuffer()) {
    if (!solid_ && row_.size() < size_t(surface.width)) row_.resize(surface.width);
}

void Blitter::span(int y, int x, int len, uint8_t coverage) {
    uint32_t* dst = surface_.row(y) + x;
    if (solid_) {
        if (coverage == 255 && opaque_) {
            std::fill(dst, dst + len, color_);
            return;
        }
        const uint32_t src = coverage == 255 ? color_ : scalePixel(color_, coverage);
        if (src == 0) return;
        const uint32_t inv = 255 - (src >> 24);
        for (int i = 0; i < len; ++i) dst[i] = src + scalePixel(dst[i], inv);
        return;
    }
    uint32_t* src = row_.data();
    paint_.fetch(x, y, len, src);
    if (coverage == 255) {
        if (opaque_) std::copy(src, src + len, dst);
        else for (int i = 0; i < len; ++i) dst[i] = sourceOver(src[i], dst[i]);
    } else {
        for (int i = 0; i < len; ++i) dst[i] = sourceOver(scalePixel(src[i], coverage), dst[i]);
    }
}

void Blitter::mask(int y, int x, int len, const uint8_t* coverage) {
    uint32_t* dst = surface_.row(y) + x;
    if (solid_) {
        // No special cases: coverage 0 leaves the pixel as it is, and full
        // coverage of an opaque colour scales the destination by zero.
        for (int i = 0; i < len; ++i) {
            const uint32_t src = scalePixel(color_, coverage[i]);
            dst[i] = src + scalePixel(dst[i], 255 - (src >> 24));
        }
        return;
    }
    uint32_t* src = row_.data();
    paint_.fetch(x, y, len, src);
    for (int i = 0; i < len; ++i)
        if (coverage[i]) dst[i] = sourceOver(coverage[i] == 255 ? src[i] : scalePixel(src[i], coverage[i]), dst[i]);
}

}  // namespace gfx
