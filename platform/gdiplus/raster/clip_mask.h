// A clip that is not a rectangle: its coverage over device pixels, multiplied into the coverage
// of everything drawn while it is in force.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/region.h"
#include "geometry/types.h"
#include "raster/span_sink.h"
#include "raster/surface.h"

namespace gfx {

struct ClipMask {
    IntRect bounds;                 // the pixels it covers; nothing outside is drawn
    std::vector<uint8_t> coverage;  // row by row, bounds width per row

    // The coverage of pixel (x, y) and those right of it in its row; (x, y) inside `bounds`.
    const uint8_t* at(int x, int y) const {
        return coverage.data() + size_t(y - bounds.top) * size_t(bounds.right - bounds.left) + size_t(x - bounds.left);
    }
    // coverage[0..len-1] of pixels x.. of row y, scaled by the mask, into out[0..len-1].
    // The pixels must lie inside `bounds`.
    void apply(int y, int x, int len, const uint8_t* coverage, uint8_t* out) const;
};

// The mask of a device-space region over `area` (device pixels), shrunk to the pixels the
// region can reach. Anti-aliased at path edges when `antialias` is set.
std::shared_ptr<const ClipMask> makeClipMask(const Region& deviceRegion, const IntRect& area, bool antialias);

// A SpanSink that multiplies the coverage it receives by a clip mask and passes what is left to
// another sink: whole runs inside the mask go on as runs, the rest as per-pixel coverage. Spans
// must lie inside the mask's bounds (clip the rasterizer to them).
class ClipSink final : public SpanSink {
public:
    ClipSink(SpanSink& inner, const ClipMask& mask) : inner_(inner), mask_(mask) {}
    void span(int y, int x, int len, uint8_t coverage) override;
    void mask(int y, int x, int len, const uint8_t* coverage) override;

private:
    void emit(int y, int x, int len, const uint8_t* cov);
    SpanSink& inner_;
    const ClipMask& mask_;
    std::vector<uint8_t> row_;
};

// Replaces the pixels of `rect` by `pixel` (premultiplied), inside the mask when there is one:
// where the mask covers a pixel partly, the pixel becomes that fraction of the way to `pixel`.
void fillClipped(Surface& surface, const IntRect& rect, uint32_t pixel, const ClipMask* mask);

}  // namespace gfx
