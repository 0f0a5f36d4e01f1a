// Polygons to coverage, with exact-area anti-aliasing or aliased sampling.
//
// Edges are clipped in double precision, then converted to 24.8 fixed point
// (FixedCoord) in a space shifted by half a pixel, where pixel i covers
// [i, i+1). Each edge deposits signed values into a dense cell grid covering
// the shape's bounding box (limited to the clip), and marks the touched cells
// in a bit-vector. Sweeping a row accumulates the cells left to right; the
// running sum is the coverage, and it changes only at touched cells, so the
// stretches between them come out as single constant spans.
//
// Anti-aliased: a cell receives, for every piece of edge inside it, the area
// between the piece and the pixel's right side (the rest goes to the next
// cell), so the running sum is the exact signed area of the shape in each
// pixel (as in font-rs, FreeType's gray rasterizer and Blend2D).
//
// Aliased: the same grid and sweep, but an edge deposits one full unit per
// pixel row, at the first pixel whose centre is at or right of where it
// crosses the row's centre line. A pixel is thus in when its centre is
// inside; an edge through a centre gives that pixel to the shape on its right
// (and an edge along a row's centre gives it to the shape below), so shapes
// sharing an edge cover every pixel exactly once.
//
// A shape of one y-monotone polygon (every row crossed by one edge going down
// and one going up; ellipses, rounded and convex shapes) is swept row by row
// instead: the two crossings of each row give its span directly (aliased), or
// the cells of each row are filled and read in a small row buffer
// (anti-aliased). Each edge's contribution to a row is computed by the same
// functions either way, so the coverage is identical to the general sweep.
//
// Buffers are kept between shapes: in steady state drawing allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/flatten.h"
#include "geometry/types.h"
#include "raster/span_sink.h"

namespace gfx {

enum class FillRule { EvenOdd, NonZero };

// 24.8 fixed point: 256 units per pixel.
using FixedCoord = int32_t;
constexpr int kFixedShift = 8;
constexpr FixedCoord kFixedOne = 1 << kFixedShift;

class Rasterizer {
public:
    // Starts a new shape clipped to `clip` (pixels; also limited to
    // +-kMaxCoord so that fixed-point values cannot overflow).
    void reset(const IntRect& clip, bool antialias);

    // Adds a polygon in device coordinates (pixel centres at integers); the
    // last point connects to the first. A polygon with a non-finite point is
    // ignored as a whole; huge coordinates are fine.
    void addPolygon(const PointF* pts, int count);
    void addContours(const std::vector<Contour>& contours);

    // Emits the coverage of everything added since reset() and empties the
    // rasterizer (the clip and mode stay).
    void render(FillRule rule, SpanSink& sink);

    static constexpr int kMaxCoord = 1 << 20;

    // An edge after clipping, in the half-pixel-shifted 24.8 space.
    struct Edge {
        FixedCoord x0, y0, x1, y1;  // y0 < y1
        int dir;                    // +1 if the edge ran downwards, else -1
    };
    // An edge's slopes both ways, for the anti-aliased cell walk.
    struct Slopes {
        double dxdy, dydx;
    };
    static Slopes slopes(const Edge& e) {
        return {double(e.x1 - e.x0) / double(e.y1 - e.y0), e.x1 != e.x0 ? double(e.y1 - e.y0) / double(e.x1 - e.x0) : 0};
    }

private:
    // Aliased sampling of one edge: rows [r0, r1) have their centre line in
    // [y0, y1), and in row r the first pixel whose centre is at or right of
    // the edge is (start + (r - r0) * step) rounded up from 32.32 fixed point.
    // Stepping in 32.32 keeps the per-row cost to one addition; its error
    // stays below 2^-32 pixel per row, and it depends on the edge alone, so
    // shapes that share an edge still split its pixels exactly.
    struct RowCrossings {
        int r0 = 0, r1 = 0;
        int64_t start = 0, step = 0;
    };
    static RowCrossings rowCrossings(const Edge& e);

    static int pixelAt(int64_t x) { return int((x + (int64_t(1) << 32) - 1) >> 32); }

    void addEdge(double x0, double y0, double x1, double y1);
    void addClippedEdge(double x0, double y0, double x1, double y1, int dir);
    void pushEdge(FixedCoord fx0, FixedCoord fy0, FixedCoord fx1, FixedCoord fy1, int dir);
    void walkAntialiased(const Edge& e, int rowBegin, int rowEnd);
    void walkAliased(const Edge& e, int rowBegin, int rowEnd);
    template <FillRule rule>
    void sweepRow(int y, int32_t* cells, uint64_t* bits, SpanSink& sink);
    void pushPolygonEdges();
    bool splitChains();
    void renderHeldAliased(SpanSink& sink);
    void renderMonotoneAliased(SpanSink& sink);
    template <FillRule rule>
    void renderMonotoneAntialiased(SpanSink& sink);

    IntRect clip_{};
    bool antialias_ = false;
    std::vector<Edge> edges_;
    // The polygons added since reset, and whether the only one is y-monotone.
    int polygons_ = 0;
    bool monotone_ = false;
    std::vector<Edge> down_, up_;  // its two chains, top to bottom
    // An aliased monotone polygon wholly inside the clip is kept as its
    // points, and its rows are swept straight from them; its edges are only
    // made if a second polygon comes.
    struct FixedPoint {
        FixedCoord x, y;
    };
    std::vector<FixedPoint> held_;
    std::vector<int8_t> heldSigns_;  // each held edge's direction in y: +1, 0, -1
    std::vector<SpanSink::Run> runs_;
    bool holding_ = false;
    std::vector<RowCrossings> downRows_, upRows_;
    std::vector<Slopes> downSlopes_, upSlopes_;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;  // touched pixels, inclusive

    // Current band: cells for columns [originX_, originX_ + cellStride_),
    // rows [bandTop_, bandTop_ + band height).
    int originX_ = 0, cellStride_ = 0, wordsPerRow_ = 0, bandTop_ = 0;
    std::vector<int32_t> cells_;
    std::vector<uint64_t> bits_;
    std::vector<uint8_t> mask_;
};

}  // namespace gfx
