// Compositing coverage and a paint into a surface, source-over.
#pragma once

#include <cstdint>
#include <vector>

#include "paint/paint.h"
#include "raster/span_sink.h"
#include "raster/surface.h"

namespace gfx {

// A SpanSink that blends `paint` into `surface` with the coverage it is
// given. Spans must lie inside the surface (the rasterizer's clip sees to
// that). An opaque solid paint at full coverage is a plain fill.
class Blitter final : public SpanSink {
public:
    Blitter(Surface& surface, Paint& paint);

    void span(int y, int x, int len, uint8_t coverage) override;
    void mask(int y, int x, int len, const uint8_t* coverage) override;
    void fullRows(int y0, int count, const Run* runs) override;

private:
    Surface& surface_;
    Paint& paint_;
    bool solid_, opaque_;
    uint32_t color_;
    std::vector<uint32_t>& row_;  // fetched colours, reused between draws
};

}  // namespace gfx
