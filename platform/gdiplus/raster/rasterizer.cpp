#include "raster/rasterizer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The nearest integer, ties to even: one conversion instruction in the
// default rounding mode, where roundToInt takes five. The cell walk's
// crossings use it; they differ from roundToInt's only at exact halves, a
// 1/256 pixel either way, and every sweep shares them, so the coverage
// stays the same whichever sweep computes it. |v| stays below 2^29 (edges
// are limited to kMaxCoord pixels in 24.8).
inline int nearestInt(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return int(std::nearbyint(v));
#endif
}

// Gaps joined into a mask up to this long are filled with one store.
constexpr int kGapStore = 16;

void addCell(int32_t* cells, uint64_t* bits, int rel, int32_t v) {
    // Wrapping add: pathological overlap counts give wrong coverage, never UB.
    cells[rel] = int32_t(uint32_t(cells[rel]) + uint32_t(v));
    bits[rel >> 6] |= uint64_t(1) << (rel & 63);
}

template <FillRule rule>
inline uint8_t coverage(int64_t acc) {
    uint64_t a = uint64_t(acc < 0 ? -acc : acc);
    if constexpr (rule == FillRule::EvenOdd) {
        a &= 2 * kFullCover - 1;
        if (a > uint64_t(kFullCover)) a = 2 * kFullCover - a;
    } else {
        // Full from kFullCover on: (kFullCover * 255 + kFullCover / 2) >> 17 is 255. Clamping
        // rather than branching keeps the sweep free of a branch that edges make unpredictable.
        a = std::min(a, uint64_t(kFullCover));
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
    holding_ = false;
    polygons_ = 0;
    monotone_ = false;
    minX_ = minY_ = INT_MAX;
    maxX_ = maxY_ = INT_MIN;
}

void Rasterizer::addContours(const std::vector<Contour>& contours) {
    for (const Contour& c : contours) addPolygon(c.pts.data(), int(c.pts.size()));
}

void Rasterizer::addPolygon(const PointF* pts, int count) {
    if (count < 2 || clip_.empty()) return;
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // y-monotone when the direction of travel in y turns exactly twice
    // (horizontal edges do not count), once at the top and once at the bottom.
    int turns = 0, lastSign = 0, firstSign = 0;
    for (int i = 0; i < count; ++i) {
        const float ay = pts[i].y, by = pts[i + 1 < count ? i + 1 : 0].y;
        const int sign = (by > ay) - (by < ay);
        if (!sign) continue;
        if (!firstSign) firstSign = sign;
        else if (sign != lastSign) ++turns;
        lastSign = sign;
    }
    if (firstSign && lastSign != firstSign) ++turns;  // the turn where the polygon closes
    if (holding_) pushPolygonEdges();  // a second polygon: the first one's edges after all
    monotone_ = ++polygons_ == 1 && turns == 2;

    if (minX + 0.5 >= clip_.left && maxX + 0.5 <= clip_.right && minY + 0.5 >= clip_.top &&
        maxY + 0.5 <= clip_.bottom) {
        // Wholly inside the clip: each point is converted once, and the edges
        // come out exactly as addEdge would make them.
        auto fixed = [](float v) { return roundToInt((double(v) + 0.5) * kFixedOne); };
        held_.resize(size_t(count));
        for (int i = 0; i < count; ++i) held_[size_t(i)] = {fixed(pts[i].x), fixed(pts[i].y)};
        if (monotone_ && !antialias_) {
            holding_ = true;
            return;
        }
        pushPolygonEdges();
        return;
    }
    for (int i = 0; i < count; ++i) {
        const PointF& a = pts[i];
        const PointF& b = pts[i + 1 < count ? i + 1 : 0];
        addEdge(a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5);
    }
}

void Rasterizer::pushPolygonEdges() {
    holding_ = false;
    const size_t count = held_.size();
    for (size_t i = 0; i < count; ++i) {
        const FixedPoint a = held_[i], b = held_[i + 1 < count ? i + 1 : 0];
        if (a.y < b.y) pushEdge(a.x, a.y, b.x, b.y, 1);
        else if (a.y > b.y) pushEdge(b.x, b.y, a.x, a.y, -1);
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
    struct Piece { double x0, y0, x1, y1; } pieces[3];
    double px = x0, py = y0;
    for (int k = 0; k < cutCount; ++k) {
        pieces[k] = {std::clamp(px, left, right), py, cuts[k].x, cuts[k].y};
        px = cuts[k].x;
        py = cuts[k].y;
    }
    pieces[cutCount] = {std::clamp(px, left, right), py, std::clamp(x1, left, right), y1};
    // In the polygon's own order (upwards for an upward edge), so that each
    // polygon's edges stay in the order the monotone sweep expects.
    for (int k = 0; k <= cutCount; ++k) {
        const Piece& p = pieces[dir > 0 ? k : cutCount - k];
        addClippedEdge(p.x0, p.y0, p.x1, p.y1, dir);
    }
}

void Rasterizer::addClippedEdge(double x0, double y0, double x1, double y1, int dir) {
    const FixedCoord fx0 = roundToInt(x0 * kFixedOne), fy0 = roundToInt(y0 * kFixedOne);
    const FixedCoord fx1 = roundToInt(x1 * kFixedOne), fy1 = roundToInt(y1 * kFixedOne);
    if (fy0 < fy1) pushEdge(fx0, fy0, fx1, fy1, dir);
}

void Rasterizer::pushEdge(FixedCoord fx0, FixedCoord fy0, FixedCoord fx1, FixedCoord fy1, int dir) {
    edges_.push_back({fx0, fy0, fx1, fy1, dir});
    minX_ = std::min(minX_, std::min(fx0, fx1) >> kFixedShift);
    maxX_ = std::max(maxX_, std::max(fx0, fx1) >> kFixedShift);
    minY_ = std::min(minY_, fy0 >> kFixedShift);
    maxY_ = std::max(maxY_, (fy1 - 1) >> kFixedShift);
}

namespace {

// Where cell deposits go: the band's grid with its bit-vector of touched
// cells (the general sweep), or one row with the range of touched cells (the
// monotone sweep).
struct BandCells {
    int32_t* cells;
    uint64_t* bits;
    void add(int rel, int32_t v) { addCell(cells, bits, rel, v); }
    void touched(int, int) {}
};

struct RowCells {
    int32_t* cells;
    int lo = INT_MAX, hi = INT_MIN;  // touched cells, inclusive
    void add(int rel, int32_t v) { cells[rel] = int32_t(uint32_t(cells[rel]) + uint32_t(v)); }
    // Cells [from, to] may have been added to (once per edge and row, not per cell).
    void touched(int from, int to) {
        lo = std::min(lo, from);
        hi = std::max(hi, to);
    }
};

// One piece of edge inside cell c of a row (x in absolute 24.8, y within the
// row): the area to the pixel's right side goes to cell c, the rest of the
// piece's full-width cover to cell c + 1. Their sum, dy * 512, is the same
// wherever the piece lies, which keeps the running sum exact.
template <typename Cells>
inline void depositPiece(Cells& cells, int rel, int c, int x0, int y0, int x1, int y1, int dir) {
    const int dy = (y1 - y0) * dir;
    if (dy == 0) return;
    const int fx = x0 + x1 - (c << (kFixedShift + 1));  // fx0 + fx1
    cells.add(rel, dy * (2 * kFixedOne - fx));
    if (fx != 0) cells.add(rel + 1, dy * fx);
}

// The edge's x at height yy. Crossings with the rows' and cells' sides come
// from the edge's own line, so they depend on the edge and the row alone,
// whichever sweep asks.
inline int edgeXAt(const Rasterizer::Edge& e, const Rasterizer::Slopes& k, int yy) {
    return yy == e.y1 ? e.x1 : e.x0 + nearestInt((yy - e.y0) * k.dxdy);
}

// The deposits of the part of edge e inside row r, given the edge's x where it
// enters the row (`entry`, the edge's x at max(e.y0, top of row r), as
// edgeXAt gives it); returns the x where it leaves, for the next row.
template <typename Cells>
inline int depositRowFrom(const Rasterizer::Edge& e, const Rasterizer::Slopes& k, int r, int originX, Cells& cells,
                          int entry) {
    const int rowY = r << kFixedShift;
    const int y = std::max(e.y0, rowY), yNext = std::min(e.y1, rowY + kFixedOne);
    if (y >= yNext) return entry;
    const int x = entry, xNext = edgeXAt(e, k, yNext);
    const int ya = y - rowY, yb = yNext - rowY;
    if (x == xNext) {
        const int c = x >> kFixedShift;
        depositPiece(cells, c - originX, c, x, ya, xNext, yb, e.dir);
        cells.touched(c - originX, c - originX + 1);
        return xNext;
    }
    const bool rightwards = xNext > x;
    int c = rightwards ? x >> kFixedShift : (x - 1) >> kFixedShift;
    const int cEnd = rightwards ? (xNext - 1) >> kFixedShift : xNext >> kFixedShift;
    const int step = rightwards ? 1 : -1;
    cells.touched(std::min(c, cEnd) - originX, std::max(c, cEnd) - originX + 1);
    int px = x, py = ya;
    while (c != cEnd) {
        const int side = (rightwards ? c + 1 : c) << kFixedShift;
        const int ny = std::clamp(e.y0 + nearestInt((side - e.x0) * k.dydx) - rowY, py, yb);
        depositPiece(cells, c - originX, c, px, py, side, ny, e.dir);
        px = side;
        py = ny;
        c += step;
    }
    depositPiece(cells, cEnd - originX, cEnd, px, py, xNext, yb, e.dir);
    return xNext;
}

}  // namespace

void Rasterizer::walkAntialiased(const Edge& e, int rowBegin, int rowEnd) {
    const int r0 = std::max(e.y0 >> kFixedShift, rowBegin), r1 = std::min(((e.y1 - 1) >> kFixedShift) + 1, rowEnd);
    if (r0 >= r1) return;
    const Slopes k = slopes(e);
    BandCells band{cells_.data() + long(r0 - bandTop_) * cellStride_, bits_.data() + long(r0 - bandTop_) * wordsPerRow_};
    // Where the edge leaves a row is where it enters the next (edgeXAt at the same y), so each
    // crossing of a row's top is computed once.
    int x = edgeXAt(e, k, std::max(e.y0, r0 << kFixedShift));
    for (int r = r0; r < r1; ++r) {
        x = depositRowFrom(e, k, r, originX_, band, x);
        band.cells += cellStride_;
        band.bits += wordsPerRow_;
    }
}

Rasterizer::RowCrossings Rasterizer::rowCrossings(const Edge& e) {
    RowCrossings c;
    c.r0 = (e.y0 + kFixedOne / 2 - 1) >> kFixedShift;
    c.r1 = (e.y1 + kFixedOne / 2 - 1) >> kFixedShift;
    if (c.r0 >= c.r1) return c;
    constexpr double kOne = 4294967296.0;  // 2^32
    // Steps beyond 2^30 pixels a row only occur on edges with a single row
    // centre, where the step is never used; the clamp keeps the conversion
    // defined.
    const double dxdy = std::clamp(double(e.x1 - e.x0) / double(e.y1 - e.y0), -1073741824.0, 1073741824.0);
    // The crossing with row r0's centre line, in pixels less half a pixel:
    // the first pixel whose centre is at or right of it is its ceiling.
    const double centre = double(c.r0) * kFixedOne + kFixedOne / 2;
    const double x = (e.x0 + (centre - e.y0) * dxdy - kFixedOne / 2) / kFixedOne;
    auto fixed = [](double v) { return int64_t(v < 0 ? v - 0.5 : v + 0.5); };
    c.start = fixed(x * kOne);
    c.step = fixed(dxdy * kOne);
    return c;
}

void Rasterizer::walkAliased(const Edge& e, int rowBegin, int rowEnd) {
    const RowCrossings c = rowCrossings(e);
    const int r0 = std::max(c.r0, rowBegin), r1 = std::min(c.r1, rowEnd);
    if (r0 >= r1) return;
    const int32_t v = e.dir * kFullCover;
    const int lastRel = cellStride_ - 1;
    int64_t x = c.start + int64_t(r0 - c.r0) * c.step;
    int32_t* cells = cells_.data() + long(r0 - bandTop_) * cellStride_;
    uint64_t* bits = bits_.data() + long(r0 - bandTop_) * wordsPerRow_;
    for (int r = r0; r < r1; ++r) {
        addCell(cells, bits, std::clamp(pixelAt(x) - originX_, 0, lastRel), v);
        x += c.step;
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
    // gap between runs one constant span, except that a gap of at most
    // `joinGap` pixels between two runs goes into the mask with its coverage,
    // when the sink takes it so (a thin shape's row is mostly edge cells with
    // a few pixels between them).
    const int joinGap = sink.maskJoinGap();
    uint8_t* mask = mask_.data();
    int maskStart = 0, maskEnd = 0;  // mask[0 .. maskEnd - maskStart) holds cells [maskStart, maskEnd)
    auto flush = [&] {
        int end = std::min(maskEnd, emitEnd);
        int begin = maskStart;
        while (begin < end && mask[begin - maskStart] == 0) ++begin;
        while (end > begin && mask[end - 1 - maskStart] == 0) --end;
        if (end > begin) sink.mask(y, originX_ + begin, end - begin, mask + (begin - maskStart));
    };
    for (int w = 0; w < wordsPerRow_; ++w) {
        uint64_t word = bits[w];
        if (!word) continue;
        bits[w] = 0;
        do {
            // The run of adjacent touched cells [rel, rel + len) within this word (one that goes
            // on into the next word continues there with no gap).
            const int bit = std::countr_zero(word);
            const uint64_t ones = ~(word >> bit);
            const int len = ones ? std::countr_zero(ones) : 64 - bit;
            word = bit + len < 64 ? word & (~uint64_t(0) << (bit + len)) : 0;
            const int rel = w * 64 + bit;
            if (rel != maskEnd) {
                const uint8_t gap = coverage<rule>(acc);
                if (rel - maskEnd <= joinGap && maskEnd > maskStart) {
                    uint8_t* fill = mask + (maskEnd - maskStart);
                    if (rel - maskEnd <= kGapStore) {
                        // One store of kGapStore bytes (the mask has that much room past any
                        // cell); what it writes past the gap is written again by the next run.
                        uint8_t bytes[kGapStore];
                        std::memset(bytes, gap, kGapStore);
                        std::memcpy(fill, bytes, kGapStore);
                    } else {
                        std::memset(fill, gap, size_t(rel - maskEnd));
                    }
                } else {
                    flush();
                    if (gap && maskEnd < emitEnd)
                        sink.span(y, originX_ + maskEnd, std::min(rel, emitEnd) - maskEnd, gap);
                    maskStart = rel;
                }
            }
            uint8_t* out = mask + (rel - maskStart);
            int32_t* cell = cells + rel;
            for (int i = 0; i < len; ++i) {
                acc += cell[i];
                cell[i] = 0;
                out[i] = coverage<rule>(acc);
            }
            maskEnd = rel + len;
        } while (word);
    }
    flush();
}

bool Rasterizer::splitChains() {
    // Edges were added in the polygon's order: the down edges in order are
    // the left or right chain from the top, the up edges read backwards the
    // other one, each possibly starting part way (the polygon may start
    // anywhere), so each is a rotation of its top-to-bottom order.
    down_.clear();
    up_.clear();
    for (const Edge& e : edges_)
        if (e.dir > 0) down_.push_back(e);
    for (auto it = edges_.rbegin(); it != edges_.rend(); ++it)
        if (it->dir < 0) up_.push_back(*it);
    if (down_.empty() || up_.empty()) return false;
    for (std::vector<Edge>* chain : {&down_, &up_}) {
        std::vector<Edge>& c = *chain;
        size_t cut = 0;
        for (size_t i = 1; i < c.size(); ++i) {
            if (c[i].y0 == c[i - 1].y1) continue;
            if (cut) return false;
            cut = i;
        }
        if (cut) {
            if (c.back().y1 != c.front().y0) return false;
            std::rotate(c.begin(), c.begin() + long(cut), c.end());
        }
    }
    if (down_.front().y0 != up_.front().y0 || down_.back().y1 != up_.back().y1) return false;
    // All the divisions at once, where they can overlap.
    if (antialias_) {
        downSlopes_.resize(down_.size());
        upSlopes_.resize(up_.size());
        for (size_t i = 0; i < down_.size(); ++i) downSlopes_[i] = slopes(down_[i]);
        for (size_t i = 0; i < up_.size(); ++i) upSlopes_[i] = slopes(up_[i]);
    } else {
        downRows_.resize(down_.size());
        upRows_.resize(up_.size());
        for (size_t i = 0; i < down_.size(); ++i) downRows_[i] = rowCrossings(down_[i]);
        for (size_t i = 0; i < up_.size(); ++i) upRows_[i] = rowCrossings(up_[i]);
    }
    return true;
}

void Rasterizer::renderMonotoneAliased(SpanSink& sink) {
    // Every row centre in the shape has one down edge and one up edge; the
    // pixels between their crossings are in, whatever the fill rule (the
    // winding there is +1 or -1). Crossings are clamped to the cells the
    // general sweep would use, so the spans are the ones it would emit.
    const int lastX = originX_ + cellStride_ - 1;
    const int emitEnd = std::min(clip_.right, originX_ + cellStride_);
    const int rowEnd = (down_.back().y1 + kFixedOne / 2 - 1) >> kFixedShift;
    size_t ia = 0, ib = 0;
    RowCrossings a = downRows_[0], b = upRows_[0];
    int64_t xa = a.start, xb = b.start;
    for (int r = (down_.front().y0 + kFixedOne / 2 - 1) >> kFixedShift; r < rowEnd; ++r) {
        while (r >= a.r1 && ia + 1 < downRows_.size()) {
            a = downRows_[++ia];
            xa = a.start + int64_t(r - a.r0) * a.step;
        }
        while (r >= b.r1 && ib + 1 < upRows_.size()) {
            b = upRows_[++ib];
            xb = b.start + int64_t(r - b.r0) * b.step;
        }
        const int pa = std::clamp(pixelAt(xa), originX_, lastX), pb = std::clamp(pixelAt(xb), originX_, lastX);
        const int left = std::min(pa, pb), right = std::min(std::max(pa, pb), emitEnd);
        if (left < right) sink.span(r, left, right - left, 255);
        xa += a.step;
        xb += b.step;
    }
}

template <FillRule rule>
void Rasterizer::renderMonotoneAntialiased(SpanSink& sink) {
    // Each row gathers the deposits of the edges of both chains that reach
    // into it, in one row of cells, then reads the touched cells of each
    // chain as a mask and the stretch between them as one span.
    if (cells_.size() < size_t(cellStride_) + 1) cells_.resize(size_t(cellStride_) + 1, 0);
    if (mask_.size() < size_t(cellStride_) + 1) mask_.resize(size_t(cellStride_) + 1);
    const int emitEnd = std::min(clip_.right, originX_ + cellStride_) - originX_;
    int32_t* cells = cells_.data();
    uint8_t* mask = mask_.data();
    auto cover = [](int64_t acc) { return coverage<rule>(acc); };
    // Prefix sums over cells [begin, end), emitted as one mask less its
    // uncovered ends; the cells are cleared for the next row.
    auto emitRun = [&](int r, int begin, int end, int64_t& acc) {
        for (int c = begin; c < end; ++c) {
            acc += cells[c];
            cells[c] = 0;
            mask[c - begin] = cover(acc);
        }
        int from = begin, to = std::min(end, emitEnd);
        while (from < to && mask[from - begin] == 0) ++from;
        while (to > from && mask[to - 1 - begin] == 0) --to;
        if (to > from) sink.mask(r, originX_ + from, to - from, mask + (from - begin));
    };
    size_t ia = 0, ib = 0;
    // Each chain's first edge in a row either starts in it or came down from
    // the row above, where it left at carried[side] (the value edgeXAt would
    // give again at the row's top).
    int carried[2] = {0, 0};
    bool carrying[2] = {false, false};
    const int rowEnd = ((down_.back().y1 - 1) >> kFixedShift) + 1;
    for (int r = down_.front().y0 >> kFixedShift; r < rowEnd; ++r) {
        const int rowTop = r << kFixedShift, rowBottom = rowTop + kFixedOne;
        RowCells chain[2] = {{cells}, {cells}};
        for (int side = 0; side < 2; ++side) {
            const std::vector<Edge>& edges = side ? up_ : down_;
            const std::vector<Slopes>& edgeSlopes = side ? upSlopes_ : downSlopes_;
            size_t& i = side ? ib : ia;
            bool carry = carrying[side];
            carrying[side] = false;
            for (size_t k = i; k < edges.size() && edges[k].y0 < rowBottom; ++k) {
                const Edge& e = edges[k];
                const int entry = carry ? carried[side] : edgeXAt(e, edgeSlopes[k], std::max(e.y0, rowTop));
                carry = false;
                const int exit = depositRowFrom(e, edgeSlopes[k], r, originX_, chain[side], entry);
                if (e.y1 <= rowBottom) {
                    i = k + 1;  // ends in this row
                } else {
                    carried[side] = exit;  // goes on into the next row, as that row's first edge
                    carrying[side] = true;
                }
            }
        }
        // The two runs of touched cells, left one first; merged when they
        // meet. A run's last deposit may spill into the next cell.
        int b0 = chain[0].lo, e0 = chain[0].hi + 1, b1 = chain[1].lo, e1 = chain[1].hi + 1;
        if (b0 > b1) {
            std::swap(b0, b1);
            std::swap(e0, e1);
        }
        if (b0 == INT_MAX) continue;
        int64_t acc = 0;
        if (b1 == INT_MAX || b1 <= e0) {
            emitRun(r, b0, std::max(e0, b1 == INT_MAX ? e0 : e1), acc);
            continue;
        }
        emitRun(r, b0, e0, acc);
        const uint8_t between = cover(acc);
        if (between && e0 < emitEnd) sink.span(r, originX_ + e0, std::min(b1, emitEnd) - e0, between);
        emitRun(r, b1, e1, acc);
    }
}

void Rasterizer::renderHeldAliased(SpanSink& sink) {
    // The polygon's edges in its own order go down on one run and up on the
    // other (horizontal ones in between count for neither). The down run read
    // forwards and the up run read backwards are the two chains from the top.
    const int n = int(held_.size());
    // Each edge's direction in y, worked out once: the searches below ask
    // for it several times per edge.
    heldSigns_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const FixedCoord y0 = held_[size_t(i)].y, y1 = held_[size_t(i + 1 < n ? i + 1 : 0)].y;
        heldSigns_[size_t(i)] = int8_t((y1 > y0) - (y1 < y0));
    }
    const int8_t* signs = heldSigns_.data();
    auto sign = [signs](int i) { return int(signs[i]); };
    auto next = [n](int i) { return i + 1 < n ? i + 1 : 0; };
    auto prev = [n](int i) { return i > 0 ? i - 1 : n - 1; };
    // The first down edge: a down edge whose nearest non-horizontal
    // predecessor goes up.
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i) {
        if (sign(i) <= 0) continue;
        int j = prev(i);
        while (j != i && sign(j) == 0) j = prev(j);
        if (sign(j) < 0) first = i;
    }
    if (first < 0) return;
    auto edgeOf = [&](int i) {
        const FixedPoint a = held_[size_t(i)], b = held_[size_t(next(i))];
        return a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
    };
    // The next edge of each chain that goes its way, skipping horizontal ones.
    auto nextDown = [&](int i) {
        do i = next(i); while (sign(i) == 0);
        return i;
    };
    auto nextUp = [&](int i) {
        do i = prev(i); while (sign(i) == 0);
        return i;
    };
    int da = first, ub = nextUp(first);  // the up chain's first edge ends at the top
    Edge ea = edgeOf(da), eb = edgeOf(ub);
    if (ea.dir < 0 || eb.dir > 0) return;
    int top = ea.y0, bottom = ea.y1;
    for (int i = nextDown(da); sign(i) > 0; i = nextDown(i)) bottom = held_[size_t(next(i))].y;
    RowCrossings a = rowCrossings(ea), b = rowCrossings(eb);
    int64_t xa = a.start, xb = b.start;
    const int rowBegin = (top + kFixedOne / 2 - 1) >> kFixedShift;
    const int rowEnd = (bottom + kFixedOne / 2 - 1) >> kFixedShift;
    if (rowBegin >= rowEnd) return;
    // The rows' runs, handed over in one call when the shape is done.
    runs_.resize(size_t(rowEnd - rowBegin));
    SpanSink::Run* run = runs_.data();
    for (int r = rowBegin; r < rowEnd; ++r, ++run) {
        while (r >= a.r1) {
            da = nextDown(da);
            if (sign(da) <= 0) return;  // cannot happen in a closed monotone polygon (nothing drawn)
            a = rowCrossings(edgeOf(da));
            xa = a.start + int64_t(r - a.r0) * a.step;
        }
        while (r >= b.r1) {
            ub = nextUp(ub);
            if (sign(ub) >= 0) return;
            b = rowCrossings(edgeOf(ub));
            xb = b.start + int64_t(r - b.r0) * b.step;
        }
        // Inside the clip the crossings need no clamping: every pixel lies
        // within the polygon's own columns and the clip.
        const int pa = pixelAt(xa), pb = pixelAt(xb);
        const int left = std::min(pa, pb), right = std::max(pa, pb);
        *run = {left, right - left};
        xa += a.step;
        xb += b.step;
    }
    sink.fullRows(rowBegin, rowEnd - rowBegin, runs_.data());
}

void Rasterizer::render(FillRule rule, SpanSink& sink) {
    if (holding_) {
        renderHeldAliased(sink);
        holding_ = false;
        return;
    }
    if (edges_.empty()) return;
    originX_ = minX_;
    cellStride_ = maxX_ - minX_ + 2;  // one spare column for the last piece's remainder
    wordsPerRow_ = (cellStride_ + 63) / 64;
    if (monotone_ && splitChains()) {
        if (!antialias_) renderMonotoneAliased(sink);
        else if (rule == FillRule::NonZero) renderMonotoneAntialiased<FillRule::NonZero>(sink);
        else renderMonotoneAntialiased<FillRule::EvenOdd>(sink);
        edges_.clear();
        minX_ = minY_ = INT_MAX;
        maxX_ = maxY_ = INT_MIN;
        return;
    }
    const int height = maxY_ - minY_ + 1;
    const int bandHeight = int(std::clamp<long>(kMaxBandCells / cellStride_, 1, height));
    // The buffers are all zero between shapes (the sweep clears what it
    // reads), so they only ever grow.
    const size_t cellsNeeded = size_t(cellStride_) * bandHeight;
    const size_t bitsNeeded = size_t(wordsPerRow_) * bandHeight;
    if (cells_.size() < cellsNeeded) cells_.resize(cellsNeeded, 0);
    if (bits_.size() < bitsNeeded) bits_.resize(bitsNeeded, 0);
    if (mask_.size() < size_t(cellStride_) + kGapStore) mask_.resize(size_t(cellStride_) + kGapStore);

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
