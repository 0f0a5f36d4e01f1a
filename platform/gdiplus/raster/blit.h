// Compositing coverage and a paint into a surface: source-over or source-copy, in stored values or in linear light.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "paint/paint.h"
#include "raster/span_sink.h"
#include "raster/surface.h"

namespace gfx {

// How a paint's colour meets the pixel under it.
enum class Composite { SourceOver, SourceCopy };

// A SpanSink that blends `paint` into `surface` with the coverage it is
// given. Spans must lie inside the surface (the rasterizer's clip sees to
// that). An opaque solid paint at full coverage is a plain fill.
//
// Source-over blends the paint over the pixel; source-copy replaces the pixel
// with the paint, alpha included, and at partial coverage (anti-aliased
// edges) moves the pixel towards the paint by the coverage. With
// `gammaCorrect` both mix colours in linear light (gamma 2.2) instead of in
// the stored values.
class Blitter final : public SpanSink {
public:
    Blitter(Surface& surface, Paint& paint, Composite composite = Composite::SourceOver, bool gammaCorrect = false);

    void span(int y, int x, int len, uint8_t coverage) override;
    void mask(int y, int x, int len, const uint8_t* coverage) override;
    void fullRows(int y0, int count, const Run* runs) override;
    // A solid colour composited source-over blends a pixel the same in a mask as in a span of
    // the same coverage (and leaves it as it is at coverage 0): short gaps may join masks. Other
    // paints fetch colours from where a run starts, so their runs stay as they are.
    int maskJoinGap() const override { return solid_ && !general_ ? kMaskJoinGap : 0; }
    static constexpr int kMaskJoinGap = 16;
    // A whole mask at once: `height` rows of `width` coverages, rows `stride` bytes apart, the
    // first at (x, y); the same pixels as mask() row by row. `slack` more bytes after each row's
    // last are readable and 0 (a glyph mask's padding), so that a row's last pixels may be
    // blended as a whole group reaching past them, which leaves the pixels beyond as they were.
    void maskRect(int y, int x, int width, int height, const uint8_t* coverage, size_t stride, int slack);

private:
    // Every compositing other than plain source-over, one pixel at a time; `coverage` null means
    // `uniform` for the whole run.
    void compose(int y, int x, int len, const uint8_t* coverage, uint8_t uniform);
    // The paint's colours for a run: the paint's own repeating row, or fetched into row_.
    const uint32_t* source(int y, int x, int len);
    // A run of full coverage of an opaque paint: its colours straight into the surface.
    void storeOpaque(uint32_t* dst, int y, int x, int len);

    Surface& surface_;
    Paint& paint_;
    bool solid_, opaque_;
    bool copy_, gamma_, general_;  // general_: copy_ or gamma_, so not the fast source-over paths
    uint32_t color_;
    std::vector<uint32_t>& row_;  // fetched colours, reused between draws
};

}  // namespace gfx
