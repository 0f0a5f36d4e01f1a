#include "raster/rasterizer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <utility>

namespace gfx {

namespace {

// Signed area unit of one fully covered pixel: a cell piece deposits
// dy * (2*256 - fx0 - fx1), which for a full-height piece on the pixel's
// left side is 256 * 512.
constexpr int32_t kFullCover = 2 * kFixedOne * kFixedOne;

// Cells of one band at most (4 MiB of cells); taller shapes are swept in
// bands so that memory stays bounded whatever the clip size.
constexpr long kMaxBandCells = 1L << 20;

int floorToInt(double v) {
    int t = int(v);
    return t - (t > v);
}

int roundToInt(double v) { return floorToInt(v + 0.5); }

void addCell(int32_t* cells, uint64_t* bits, int rel, int32_t v) {
    // Wrapping add: pathological overlap counts give wrong coverage, never UB.
    cells[rel] = int32_t(uint32_t(cells[rel]) + uint32_t(v));
    bits[rel >> 6] |= uint64_t(1) << (rel & 63);
}

// One piece of edge inside cell c of a row (x in absolute 24.8, y within the
// row): the area to the pixel's right side goes to cell c, the rest of the
// piece's full-width cover to cell c + 1. Their sum, dy * 512, is the same
// wherever the piece lies, which keeps the running sum exact.
inline void cellPiece(int32_t* cells, uint64_t* bits, int rel, int c, int x0, int y0, int x1, int y1, int dir) {
    const int dy = (y1 - y0) * dir;
    if (dy == 0) return;
    const int fx = x0 + x1 - (c << (kFixedShift + 1));  // fx0 + fx1
    addCell(cells, bits, rel, dy * (2 * kFixedOne - fx));
    if (fx != 0) addCell(cells, bits, rel + 1, dy * fx);
}

template <FillRule rule>
inline uint8_t coverage(int64_t acc) {
    uint64_t a = uint64_t(acc < 0 ? -acc : acc);
    if constexpr (rule == FillRule::EvenOdd) {
        a &= 2 * kFullCover - 1;
        if (a > uint64_t(kFullCover)) a = 2 * kFullCover - a;
    } else {
        if (a >= uint64_t(kFullCover)) return 255;
    }
    return uint8_t((a * 255 + kFullCover / 2) >> 17);
}
static_assert(kFullCover == 1 << 17);

}  // namespace

void Rasterizer::reset(const IntRect& clip, bool antialias) {
    auto clampCoord = [](int v) { return std::clamp(v, -kMaxCoord, kMaxCoord); };
    clip_ = {clampCoord(clip.left), clampCoord(clip.top), clampCoord(clip.right), clampCoord(clip.bottom)};
    antialias_ = antialias;
    edges_.clear();
    minX_ = minY_ = INT_MAX;
    maxX_ = maxY_ = INT_MIN;
}

void Rasterizer::addContours(const std::vector<Contour>& contours) {
    for (const Contour& c : contours) addPolygon(c.pts.data(), int(c.pts.size()));
}

void Rasterizer::addPolygon(const PointF* pts, int count) {
    if (count < 2 || clip_.empty()) return;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
    for (int i = 0; i < count; ++i) {
        const PointF& a = pts[i];
        const PointF& b = pts[i + 1 < count ? i + 1 : 0];
        addEdge(a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5);
    }
}

void Rasterizer::addEdge(double x0, double y0, double x1, double y1) {
    if (y0 == y1) return;  // horizontal edges change no winding
    int dir = 1;
    // Always work top to bottom, so that an edge shared by two shapes is cut
    // and rounded identically in both.
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const double top = clip_.top, bottom = clip_.bottom;
    if (y1 <= top || y0 >= bottom) return;
    const double ox0 = x0, oy0 = y0, ox1 = x1, oy1 = y1;
    auto xAtY = [&](double y) { return ox0 + (ox1 - ox0) * ((y - oy0) / (oy1 - oy0)); };
    if (oy0 < top) { x0 = xAtY(top); y0 = top; }
    if (oy1 > bottom) { x1 = xAtY(bottom); y1 = bottom; }

    // Split where the edge crosses the clip's left or right side. The parts
    // outside are pushed onto that side: on the left they still carry the
    // winding into the clip, on the right they land in the spare column.
    const double left = clip_.left, right = clip_.right;
    struct Cut { double y, x; } cuts[2];
    int cutCount = 0;
    for (double side : {left, right}) {
        if ((x0 - side) * (x1 - side) < 0) cuts[cutCount++] = {y0 + (y1 - y0) * ((side - x0) / (x1 - x0)), side};
    }
    if (cutCount == 2 && cuts[0].y > cuts[1].y) std::swap(cuts[0], cuts[1]);
    double px = x0, py = y0;
    for (int k = 0; k < cutCount; ++k) {
        addClippedEdge(std::clamp(px, left, right), py, cuts[k].x, cuts[k].y, dir);
        px = cuts[k].x;
        py = cuts[k].y;
    }
    addClippedEdge(std::clamp(px, left, right), py, std::clamp(x1, left, right), y1, dir);
}

void Rasterizer::addClippedEdge(double x0, double y0, double x1, double y1, int dir) {
    const FixedCoord fx0 = roundToInt(x0 * kFixedOne), fy0 = roundToInt(y0 * kFixedOne);
    const FixedCoord fx1 = roundToInt(x1 * kFixedOne), fy1 = roundToInt(y1 * kFixedOne);
    if (fy0 >= fy1) return;
    edges_.push_back({fx0, fy0, fx1, fy1, dir});
    minX_ = std::min(minX_, std::min(fx0, fx1) >> kFixedShift);
    maxX_ = std::max(maxX_, std::max(fx0, fx1) >> kFixedShift);
    minY_ = std::min(minY_, fy0 >> kFixedShift);
    maxY_ = std::max(maxY_, (fy1 - 1) >> kFixedShift);
}

void Rasterizer::walkAntialiased(const Edge& e, int rowBegin, int rowEnd) {
    const int yStart = std::max(e.y0, rowBegin << kFixedShift);
    const int yEnd = std::min(e.y1, rowEnd << kFixedShift);
    if (yStart >= yEnd) return;
    // Crossings with row and cell sides come from the edge's own line, so
    // they depend on the edge alone (not on where a band starts).
    const double dxdy = double(e.x1 - e.x0) / double(e.y1 - e.y0);
    const double dydx = e.x1 != e.x0 ? double(e.y1 - e.y0) / double(e.x1 - e.x0) : 0;
    auto xAt = [&](int y) { return y == e.y1 ? e.x1 : e.x0 + roundToInt((y - e.y0) * dxdy); };
    const int dir = e.dir;
    int y = yStart, x = xAt(y);
    int r = y >> kFixedShift;
    int32_t* cells = cells_.data() + long(r - bandTop_) * cellStride_;
    uint64_t* bits = bits_.data() + long(r - bandTop_) * wordsPerRow_;
    while (y < yEnd) {
        const int rowY = r << kFixedShift;
        const int yNext = std::min(yEnd, rowY + kFixedOne);
        const int xNext = xAt(yNext);
        const int ya = y - rowY, yb = yNext - rowY;
        if (x == xNext) {
            const int c = x >> kFixedShift;
            cellPiece(cells, bits, c - originX_, c, x, ya, xNext, yb, dir);
        } else {
            const bool rightwards = xNext > x;
            int c = rightwards ? x >> kFixedShift : (x - 1) >> kFixedShift;
            const int cEnd = rightwards ? (xNext - 1) >> kFixedShift : xNext >> kFixedShift;
            int px = x, py = ya;
            const int step = rightwards ? 1 : -1;
            while (c != cEnd) {
                const int side = (rightwards ? c + 1 : c) << kFixedShift;
                const int ny = std::clamp(e.y0 + roundToInt((side - e.x0) * dydx) - rowY, py, yb);
                cellPiece(cells, bits, c - originX_, c, px, py, side, ny, dir);
                px = side;
                py = ny;
                c += step;
            }
            cellPiece(cells, bits, cEnd - originX_, cEnd, px, py, xNext, yb, dir);
        }
        y = yNext;
        x = xNext;
        ++r;
        cells += cellStride_;
        bits += wordsPerRow_;
    }
}

void Rasterizer::walkAliased(const Edge& e, int rowBegin, int rowEnd) {
    // Rows whose centre line (r*256 + 128) lies in [y0, y1).
    const int r0 = std::max((e.y0 + kFixedOne / 2 - 1) >> kFixedShift, rowBegin);
    const int r1 = std::min((e.y1 + kFixedOne / 2 - 1) >> kFixedShift, rowEnd);
    if (r0 >= r1) return;
    // The pixel in row r is the first i with i*256 + 128 >= x(r), stepped
    // down the rows in double precision. Only the edge's own endpoints enter,
    // so an edge shared by two shapes picks the same pixels for both.
    const double dxdy = double(e.x1 - e.x0) / double(e.y1 - e.y0);
    // x(r) - 128 = base + r * 256 * dxdy, evaluated per row (not summed) so
    // that it does not depend on where a band starts.
    const double base = e.x0 + (kFixedOne / 2 - double(e.y0)) * dxdy - kFixedOne / 2;
    const double stepX = dxdy * kFixedOne;
    const int32_t v = e.dir * kFullCover;
    const int lastRel = cellStride_ - 1;
    int32_t* cells = cells_.data() + long(r0 - bandTop_) * cellStride_;
    uint64_t* bits = bits_.data() + long(r0 - bandTop_) * wordsPerRow_;
    for (int r = r0; r < r1; ++r) {
        const double x = base + r * stepX;
        const int i = -floorToInt(-x * (1.0 / kFixedOne));  // ceil
        addCell(cells, bits, std::clamp(i - originX_, 0, lastRel), v);
        cells += cellStride_;
        bits += wordsPerRow_;
    }
}

template <FillRule rule>
void Rasterizer::sweepRow(int y, int32_t* cells, uint64_t* bits, SpanSink& sink) {
    // Pixels at or past emitEnd are the spare column or outside the clip.
    const int emitEnd = std::min(clip_.right, originX_ + cellStride_) - originX_;
    int64_t acc = 0;
    if (!antialias_) {
        // Coverage is 0 or full: one span from each rise of the winding to
        // its fall.
        int start = 0;
        bool inside = false;
        for (int w = 0; w < wordsPerRow_; ++w) {
            uint64_t word = bits[w];
            if (!word) continue;
            bits[w] = 0;
            do {
                const int rel = w * 64 + std::countr_zero(word);
                word &= word - 1;
                acc += cells[rel];
                cells[rel] = 0;
                const bool in = coverage<rule>(acc) != 0;
                if (in == inside) continue;
                if (in) {
                    start = rel;
                } else if (start < emitEnd) {
                    sink.span(y, originX_ + start, std::min(rel, emitEnd) - start, 255);
                }
                inside = in;
            } while (word);
        }
        return;  // the winding always returns to zero by the spare column
    }
    // Anti-aliased: each run of adjacent touched cells becomes one mask, each
    // gap between runs one constant span.
    uint8_t* mask = mask_.data();
    int runStart = 0, runEnd = 0;  // touched cells [runStart, runEnd)
    auto flush = [&] {
        int end = std::min(runEnd, emitEnd);
        int begin = runStart;
        while (begin < end && mask[begin - runStart] == 0) ++begin;
        while (end > begin && mask[end - 1 - runStart] == 0) --end;
        if (end > begin) sink.mask(y, originX_ + begin, end - begin, mask + (begin - runStart));
    };
    for (int w = 0; w < wordsPerRow_; ++w) {
        uint64_t word = bits[w];
        if (!word) continue;
        bits[w] = 0;
        do {
            const int rel = w * 64 + std::countr_zero(word);
            word &= word - 1;
            if (rel != runEnd) {
                flush();
                const uint8_t gap = coverage<rule>(acc);
                if (gap && runEnd < emitEnd) sink.span(y, originX_ + runEnd, std::min(rel, emitEnd) - runEnd, gap);
                runStart = rel;
            }
            acc += cells[rel];
            cells[rel] = 0;
            mask[rel - runStart] = coverage<rule>(acc);
            runEnd = rel + 1;
        } while (word);
    }
    flush();
}

void Rasterizer::render(FillRule rule, SpanSink& sink) {
    if (edges_.empty()) return;
    originX_ = minX_;
    cellStride_ = maxX_ - minX_ + 2;  // one spare column for the last piece's remainder
    wordsPerRow_ = (cellStride_ + 63) / 64;
    const int height = maxY_ - minY_ + 1;
    const int bandHeight = int(std::clamp<long>(kMaxBandCells / cellStride_, 1, height));
    // The buffers are all zero between shapes (the sweep clears what it
    // reads), so they only ever grow.
    const size_t cellsNeeded = size_t(cellStride_) * bandHeight;
    const size_t bitsNeeded = size_t(wordsPerRow_) * bandHeight;
    if (cells_.size() < cellsNeeded) cells_.resize(cellsNeeded, 0);
    if (bits_.size() < bitsNeeded) bits_.resize(bitsNeeded, 0);
    if (mask_.size() < size_t(cellStride_)) mask_.resize(cellStride_);

    for (bandTop_ = minY_; bandTop_ <= maxY_; bandTop_ += bandHeight) {
        const int bandEnd = std::min(maxY_ + 1, bandTop_ + bandHeight);
        for (const Edge& e : edges_) {
            if (antialias_) walkAntialiased(e, bandTop_, bandEnd);
            else walkAliased(e, bandTop_, bandEnd);
        }
        for (int r = bandTop_; r < bandEnd; ++r) {
            const long row = r - bandTop_;
            int32_t* cells = cells_.data() + row * cellStride_;
            uint64_t* bits = bits_.data() + row * wordsPerRow_;
            if (rule == FillRule::NonZero) sweepRow<FillRule::NonZero>(r, cells, bits, sink);
            else sweepRow<FillRule::EvenOdd>(r, cells, bits, sink);
        }
    }
    edges_.clear();
    minX_ = minY_ = INT_MAX;
    maxX_ = maxY_ = INT_MIN;
}

}  // namespace gfx
