// Arguments shared by the shape calls of the flat interface: point and rectangle arrays, fill
// modes and tensions, checked once at the boundary.
#pragma once

#include <vector>

#include "api/objects.h"
#include "api/target.h"

namespace gdip {

// Longer arrays are refused before anything is read or allocated.
constexpr INT kMaxShapePoints = 1 << 20;

// Copies `count` points (PointF or Point) into `out`. False, with `out` unspecified, when the
// array is null, the count is below `minCount` or above kMaxShapePoints, or a coordinate is not
// a finite number.
template <typename P>
bool readPoints(const P* points, INT count, INT minCount, std::vector<gfx::PointF>& out) {
    if (!points || count < minCount || count < 1 || count > kMaxShapePoints) return false;
    out.resize(size_t(count));
    for (INT i = 0; i < count; ++i) {
        out[size_t(i)] = gfx::PointF{float(points[i].X), float(points[i].Y)};
        if (!finite({out[size_t(i)].x, out[size_t(i)].y})) return false;
    }
    return true;
}

// The same for rectangles (RectF or Rect); at least one.
template <typename R>
bool readRects(const R* rects, INT count, std::vector<gfx::RectF>& out) {
    if (!rects || count < 1 || count > kMaxShapePoints) return false;
    out.resize(size_t(count));
    for (INT i = 0; i < count; ++i) {
        const R& r = rects[i];
        out[size_t(i)] = gfx::RectF{float(r.X), float(r.Y), float(r.Width), float(r.Height)};
        if (!finite({out[size_t(i)].x, out[size_t(i)].y, out[size_t(i)].width, out[size_t(i)].height})) return false;
    }
    return true;
}

inline bool validFillMode(FillMode mode) { return mode == FillModeAlternate || mode == FillModeWinding; }
inline gfx::FillMode fillModeOf(FillMode mode) {
    return mode == FillModeWinding ? gfx::FillMode::Winding : gfx::FillMode::Alternate;
}

// A spline's tension: a finite number, not negative (zero draws straight lines).
inline bool validTension(REAL tension) { return finite({tension}) && tension >= 0; }

// The default tension of the curve calls that take none.
constexpr REAL kDefaultTension = 0.5f;

// The segments of an open curve through all of its points. A count below one gives none instead
// of overflowing; such a count is refused when the points are read.
inline INT wholeCurveSegments(INT count) { return count > 0 ? count - 1 : 0; }

// The figure count and segment choice of an open curve: offset + segments must name a stretch
// of the point list.
inline bool validCurveStretch(INT count, INT offset, INT segments) {
    return offset >= 0 && segments >= 1 && offset < count && segments < count - offset;
}

}  // namespace gdip
