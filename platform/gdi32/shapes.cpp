// Filled shapes on a device context, by GDI's rules: aliased, the bounding box's right and bottom
// edges excluded, the outline drawn with the selected pen inside the box and the interior filled
// with the selected brush. With the null pen there is no outline, and the interior is one pixel
// smaller in width and height than the box (the part the outline would have covered on the right
// and at the bottom is left out, as the platform does).
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include "core/gdi.h"
#include "core/window.h"
#include "gdi32/outline.h"
#include "raster/fill.h"

using namespace win32;

namespace {

// Coordinates beyond 2^27 are refused, as the platform's GDI refuses them; within that range the
// exact tests below fit in 128-bit integers.
constexpr int kMaxCoord = 1 << 27;

struct Span {
    int left = 0, right = 0;  // [left, right)
    bool empty() const { return right <= left; }
};

int64_t floorHalf(int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// The ellipse inscribed in the pixel box [x0, x1) x [y0, y1): pixel (i, j) is in when its centre
// (i + 1/2, j + 1/2) lies in the closed ellipse. In doubled coordinates about the centre,
// X = 2i + 1 - (x0 + x1) and Y = 2j + 1 - (y0 + y1), with W = x1 - x0 and H = y1 - y0, that is
// X^2 H^2 + Y^2 W^2 <= W^2 H^2, tested exactly in integers.
//
// Rows come out in spans, each the mirror of itself about the centre column, and the rows above
// the centre mirror those below; so only the rightmost pixel is searched, for each distance |Y|
// from the centre, and it only moves left as |Y| grows. Both sides of the test are kept up to date
// by differences (a midpoint walk): moving the pixel one left lowers X^2 H^2 by (4X - 4) H^2, and
// the next row out (|Y| up by 2) lowers the limit W^2 H^2 - Y^2 W^2 by (4|Y| + 4) W^2. So a row
// costs an addition, a comparison, and one more pair of each for every pixel the edge moves; the
// tests are the same exact ones, so the spans are those of testing every pixel.
class InscribedEllipse {
public:
    InscribedEllipse(int x0, int y0, int x1, int y1)
        : sumX_(int64_t(x0) + x1), sumY_(int64_t(y0) + y1), w_(int64_t(x1) - x0), h_(int64_t(y1) - y0),
          top_(y0), bottom_(y1) {}

    bool empty() const { return w_ <= 0 || h_ <= 0; }

    // Calls emit(j, left, right) with the span [left, right) of every row j in [rowBegin, rowEnd)
    // that has pixels inside, in no particular order.
    template <typename Emit>
    void forEachRow(int rowBegin, int rowEnd, Emit&& emit) const {
        const int first = std::max(rowBegin, top_), last = std::min(rowEnd, bottom_);
        if (empty() || first >= last) return;
        // Products stay below 2^62 in 64 bits while the box is at most 2^15 wide and tall.
        if (w_ <= (1 << 15) && h_ <= (1 << 15)) walk<int64_t>(first, last, emit);
        else walk<__int128>(first, last, emit);
    }

    // The spans of rows [rowBegin, rowEnd) into spans[0 ..].
    void rows(int rowBegin, int rowEnd, std::vector<Span>& spans) const {
        spans.assign(size_t(std::max(0, rowEnd - rowBegin)), Span{});
        forEachRow(rowBegin, rowEnd, [&](int j, int left, int right) { spans[size_t(j - rowBegin)] = {left, right}; });
    }

private:
    template <typename Wide, typename Emit>
    void walk(int first, int last, Emit& emit) const {
        const Wide w2 = Wide(w_) * w_, h2 = Wide(h_) * h_;
        // |Y| of the rows asked for runs from aMin to aMax in steps of 2 (all |Y| share the parity
        // of H); the row below the centre at distance a is (sumY - 1 + a) / 2, the one above
        // (sumY - 1 - a) / 2.
        const int64_t yFirst = 2 * int64_t(first) + 1 - sumY_, yLast = 2 * int64_t(last - 1) + 1 - sumY_;
        const int64_t aMax = std::max(-yFirst, yLast);
        const int64_t aMin = yFirst <= 0 && yLast >= 0 ? (yFirst & 1) : std::min(std::abs(yFirst), std::abs(yLast));

        const int64_t centre = floorHalf(sumX_ - 1);  // the pixel left of or on the centre line
        // The first row from the real bound, made exact in both directions.
        Wide limit = w2 * h2 - Wide(aMin) * aMin * w2;
        const double reach = double(w_) * std::sqrt(std::max(0.0, 1.0 - double(aMin) * double(aMin) / double(h2)));
        int64_t right = int64_t(std::floor((double(sumX_) - 1 + reach) / 2));
        auto inside = [&](int64_t i) {
            const Wide x = Wide(2 * i + 1 - sumX_);
            return x * x * h2 <= limit;
        };
        while (inside(right + 1)) ++right;
        Wide x = Wide(2 * right + 1 - sumX_);
        Wide lhs = x * x * h2;  // X^2 H^2 of the pixel `right`
        for (int64_t a = aMin; a <= aMax; a += 2) {
            // The first move without a branch: along the sides the edge moves by a pixel or none
            // from row to row, which no predictor guesses; the loop takes the longer moves of the
            // flatter rows.
            const bool move = lhs > limit && right >= centre;
            const Wide d = (4 * x - 4) * h2;
            lhs -= move ? d : Wide(0);
            x -= move ? 2 : 0;
            right -= move;
            while (lhs > limit && right >= centre) {
                lhs -= (4 * x - 4) * h2;
                x -= 2;
                --right;
            }
            if (right < centre) break;  // this row and all farther from the centre are empty
            const int64_t left = sumX_ - 1 - right;
            if (right >= left) {
                const int64_t below = (sumY_ - 1 + a) / 2, above = (sumY_ - 1 - a) / 2;
                if (below >= first && below < last) emit(int(below), int(left), int(right + 1));
                if (a != 0 && above >= first && above < last) emit(int(above), int(left), int(right + 1));
            }
            limit -= Wide(4 * a + 4) * w2;
        }
    }

    int64_t sumX_, sumY_, w_, h_;
    int top_, bottom_;
};

Span clipped(Span s, const RECT& clip) {
    return {std::max<int>(s.left, clip.left), std::min<int>(s.right, clip.right)};
}

bool validBox(int left, int top, int right, int bottom) {
    for (int v : {left, top, right, bottom})
        if (v < -kMaxCoord || v > kMaxCoord) return false;
    return true;
}

// A patterned outline walks every pixel of its ring, visible or not, so that the dashes stand
// where they would without a clip; past this side (a ring of some 200,000 pixels) the outline
// is drawn solid instead, in memory in proportion to what can be seen.
constexpr int kMaxPatternedSide = 1 << 15;

// The pixels of the ring between an ellipse's outer spans and its inner ones (rows top ..
// bottom - 1), in the order a pen draws them: from the rightmost point counterclockwise on the
// screen (y grows downwards), as the platform runs its arcs.
std::vector<POINT> ringInOrder(int left, int top, int right, int bottom, const std::vector<Span>& inner,
                               const std::vector<Span>& outer) {
    struct Pixel {
        double angle;
        POINT p;
    };
    std::vector<Pixel> ring;
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    auto add = [&](int x, int y) {
        // Counterclockwise on the screen is clockwise in the y-down frame: the angle of (x, -y).
        double a = std::atan2(-(y - cy), x - cx);
        if (a < 0) a += 2 * 3.14159265358979323846;
        ring.push_back({a, POINT{x, y}});
    };
    for (int y = top; y < bottom; ++y) {
        const Span out = outer[size_t(y - top)], in = inner[size_t(y - top)];
        if (out.empty()) continue;
        if (in.empty()) {
            for (int x = out.left; x < out.right; ++x) add(x, y);
            continue;
        }
        for (int x = out.left; x < in.left; ++x) add(x, y);
        for (int x = in.right; x < out.right; ++x) add(x, y);
    }
    std::stable_sort(ring.begin(), ring.end(), [](const Pixel& a, const Pixel& b) { return a.angle < b.angle; });
    std::vector<POINT> pixels;
    pixels.reserve(ring.size());
    for (const Pixel& px : ring) pixels.push_back(px.p);
    return pixels;
}

}  // namespace

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DrawTarget t;
    if (!dcTarget(hdc, t) || !validBox(left, top, right, bottom)) return FALSE;
    DeviceContext* dc = t.dc;
    const RECT& clip = t.clip;
    left += t.dx, right += t.dx, top += t.dy, bottom += t.dy;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);

    const GdiObject* pen = findGdiObject(dc->pen);
    const bool outlined = pen && pen->kind == GdiKind::Pen && !pen->null;
    const BrushPaint brush = brushPaint(static_cast<HBRUSH>(dc->brush), dc);
    const bool filled = brush.valid;
    const int rop = dc->rop2;

    // With a pen: the whole box is the outer ellipse, in the pen's colour, and the interior is the
    // box shrunk by the pen's width on every side. Without: the interior is the box less its last
    // column and row.
    const int penWidth = outlined ? std::max(1, pen->width) : 0;
    const InscribedEllipse outer(left, top, right, bottom);
    const InscribedEllipse inner = outlined ? InscribedEllipse(left + penWidth, top + penWidth, right - penWidth,
                                                               bottom - penWidth)
                                            : InscribedEllipse(left, top, right - 1, bottom - 1);
    BrushPaint penPaint;
    penPaint.valid = outlined;
    penPaint.color = outlined ? pixelFromColorRef(pen->color) : 0;

    const int rowBegin = std::max<int>(top, clip.top), rowEnd = std::min<int>(bottom, clip.bottom);
    if (rowBegin >= rowEnd) return TRUE;
    if (!outlined) {
        // The interior alone: each row's span straight onto the surface.
        if (filled && !brush.hatch && rop == R2_COPYPEN) {
            // A plain colour stored: the rows go straight to the pixels, the row address and the
            // clip held in registers rather than looked up again for every span.
            PixelBuffer& surface = *t.surface;
            uint32_t* const top = surface.row(0);
            const ptrdiff_t step = surface.bottomUp ? -ptrdiff_t(surface.width) : ptrdiff_t(surface.width);
            const int clipLeft = clip.left, clipRight = clip.right;
            const uint32_t color = brush.color;
            inner.forEachRow(rowBegin, rowEnd, [top, step, clipLeft, clipRight, color](int y, int left, int right) {
                left = std::max(left, clipLeft);
                right = std::min(right, clipRight);
                if (left < right) gfx::fillPixels(top + y * step + left, right - left, color);
            });
        } else if (filled) {
            inner.forEachRow(rowBegin, rowEnd, [&](int y, int left, int right) {
                const Span s = clipped({left, right}, clip);
                if (!s.empty()) fillSpan(*t.surface, y, s.left, s.right, brush, rop);
            });
        }
        targetChanged(t);
        return TRUE;
    }
    thread_local std::vector<Span> innerSpans, outerSpans;
    if (patternedPen(*pen) && right - left <= kMaxPatternedSide && bottom - top <= kMaxPatternedSide) {
        // The pattern runs round the whole ring, wherever the clip is: the ring's pixels by angle.
        inner.rows(top, bottom, innerSpans);
        outer.rows(top, bottom, outerSpans);
        if (filled) {
            for (int y = rowBegin; y < rowEnd; ++y) {
                const Span s = clipped(innerSpans[size_t(y - top)], clip);
                fillSpan(*t.surface, y, s.left, s.right, brush, rop);
            }
        }
        plotPatterned(t, *pen, ringInOrder(left, top, right, bottom, innerSpans, outerSpans));
        targetChanged(t);
        return TRUE;
    }
    inner.rows(rowBegin, rowEnd, innerSpans);
    outer.rows(rowBegin, rowEnd, outerSpans);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Span in = innerSpans[size_t(y - rowBegin)];
        const Span out = outerSpans[size_t(y - rowBegin)];
        if (in.empty()) {
            const Span s = clipped(out, clip);
            fillSpan(*t.surface, y, s.left, s.right, penPaint, rop);
            continue;
        }
        const Span leftPart = clipped({out.left, in.left}, clip), rightPart = clipped({in.right, out.right}, clip);
        fillSpan(*t.surface, y, leftPart.left, leftPart.right, penPaint, rop);
        fillSpan(*t.surface, y, rightPart.left, rightPart.right, penPaint, rop);
        if (filled) {
            const Span s = clipped(in, clip);
            fillSpan(*t.surface, y, s.left, s.right, brush, rop);
        }
    }
    // Drawing through a window's own DC shows at once; a paint DC shows at EndPaint.
    targetChanged(t);
    return TRUE;
}

// A rectangle by GDI's rules: the box [left, right) x [top, bottom); a pen of width 1 draws the
// box's outermost pixels, a wider pen a band of its width centred on them (inside the box only
// for PS_INSIDEFRAME), and the brush fills what is inside the outline. With the null pen the
// interior is one pixel smaller in width and height, as for Ellipse.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DrawTarget t;
    if (!dcTarget(hdc, t) || !validBox(left, top, right, bottom)) return FALSE;
    DeviceContext* dc = t.dc;
    const RECT& clip = t.clip;
    left += t.dx, right += t.dx, top += t.dy, bottom += t.dy;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const GdiObject* pen = findGdiObject(dc->pen);
    const bool outlined = pen && pen->kind == GdiKind::Pen && !pen->null;
    const BrushPaint brush = brushPaint(static_cast<HBRUSH>(dc->brush), dc);
    const bool filled = brush.valid;

    auto fill = [&](int x0, int y0, int x1, int y1, const BrushPaint& paint) {
        x0 = std::max<int>(x0, clip.left), x1 = std::min<int>(x1, clip.right);
        y0 = std::max<int>(y0, clip.top), y1 = std::min<int>(y1, clip.bottom);
        for (int y = y0; y < y1; ++y) fillSpan(*t.surface, y, x0, x1, paint, dc->rop2);
    };
    if (!outlined) {
        if (filled) fill(left, top, right - 1, bottom - 1, brush);
    } else {
        constexpr int kInsideFrame = 6;  // PS_INSIDEFRAME
        const int width = std::max(1, pen->width);
        // The outline's outer and inner edges.
        int ox0, oy0, ox1, oy1;
        if ((pen->style & 0xF) == kInsideFrame) ox0 = left, oy0 = top, ox1 = right, oy1 = bottom;
        else ox0 = left - width / 2, oy0 = top - width / 2, ox1 = right - 1 - width / 2 + width, oy1 = bottom - 1 - width / 2 + width;
        const int ix0 = ox0 + width, iy0 = oy0 + width, ix1 = ox1 - width, iy1 = oy1 - width;
        BrushPaint penPixel;
        penPixel.valid = true;
        penPixel.color = pixelFromColorRef(pen->color);
        if (patternedPen(*pen) && ix0 < ix1 && iy0 < iy1 && ox1 - ox0 <= kMaxPatternedSide && oy1 - oy0 <= kMaxPatternedSide) {
            // A dashed or dotted pen (one pixel wide) runs its pattern round the box's outermost
            // pixels, clockwise from the top-left corner; the brush fills inside them.
            if (filled) fill(ix0, iy0, ix1, iy1, brush);
            const POINT corners[4] = {{ox0 - t.dx, oy0 - t.dy}, {ox1 - 1 - t.dx, oy0 - t.dy},
                                      {ox1 - 1 - t.dx, oy1 - 1 - t.dy}, {ox0 - t.dx, oy1 - 1 - t.dy}};
            drawClosedOutline(t, corners, 4);
        } else if (ix0 >= ix1 || iy0 >= iy1) {
            fill(ox0, oy0, ox1, oy1, penPixel);
        } else {
            fill(ox0, oy0, ox1, iy0, penPixel);
            fill(ox0, iy1, ox1, oy1, penPixel);
            fill(ox0, iy0, ix0, iy1, penPixel);
            fill(ix1, iy0, ox1, iy1, penPixel);
            if (filled) fill(ix0, iy0, ix1, iy1, brush);
        }
    }
    targetChanged(t);
    return TRUE;
}
