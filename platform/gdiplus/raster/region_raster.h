// Regions to pixels: the aliased pixel set of a region as bands of runs (its scans), and the
// coverage of a rectangle of pixels by a region, anti-aliased where asked.
//
// Both follow the rasterizer's rules (see raster/rasterizer.h): a pixel is in when its centre is
// (device pixel centres at integer coordinates), so a region clips exactly the pixels that an
// aliased fill of the same shapes paints.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/region.h"
#include "geometry/types.h"

namespace gfx {

// The whole plane in device pixels: the infinite rectangle of geometry/region.h.
constexpr IntRect kInfinitePixels{-(1 << 22), -(1 << 22), 1 << 22, 1 << 22};

// The pixels of a region, top to bottom: rows [top, bottom) of a band all hold the runs
// xs[0]..xs[1]-1, xs[2]..xs[3]-1, ... (sorted, disjoint, not touching). Bands do not overlap,
// never hold no runs, and two touching bands never hold the same runs, so equal pixel sets have
// equal scans.
struct RegionScans {
    struct Band {
        int top = 0, bottom = 0;
        std::vector<int> xs;
        friend bool operator==(const Band&, const Band&) = default;
    };
    std::vector<Band> bands;

    bool empty() const { return bands.empty(); }
    IntRect bounds() const;  // all zero when empty
    size_t rectCount() const;
    friend bool operator==(const RegionScans&, const RegionScans&) = default;
};

// The pixels that an axis-aligned rectangle covers when filled aliased.
IntRect pixelRect(const RectF& r);

// The aliased pixels of `region` mapped through `m`, within `window` (device pixels): a question
// about a few pixels never rasterises the whole of a large path. A path leaf that flattens past
// the engine's bound of points counts as empty (as filling it draws nothing).
RegionScans regionScans(const Region& region, const Matrix& m, const IntRect& window = kInfinitePixels);

// The coverage of the pixels of `area` by `region` (already in device space), one byte per pixel
// row by row, into `out` (resized). Path leaves are anti-aliased when `antialias` is set (exact
// area coverage, as fills are); rectangles, which are upright here, always cover whole pixels.
// Combinations mix coverages as fractions: a*b for an intersection, a+b-ab for a union,
// a+b-2ab for an exclusive or, a(1-b) for an exclusion.
void regionCoverage(const Region& region, const IntRect& area, bool antialias, std::vector<uint8_t>& out);

}  // namespace gfx
