// Splitting polylines into dashes, before they are stroked.
#pragma once

#include <vector>

#include "geometry/flatten.h"

namespace gfx {

// One dash: an open polyline, and whether its ends are the ends of the
// original contour (which take the line caps) or cut by the pattern (which
// take the dash cap).
struct Dash {
    Contour line;
    bool startsContour = false;
    bool endsContour = false;
};

// Cuts `contour` by `pattern` (dash, gap, dash, ... in the contour's units),
// starting `offset` units into the pattern. The pattern runs on without a
// break round the contour's corners, and a closed contour is walked from its
// first point round to it again; a dash that runs over that first point is
// one dash, turning the corner there, not two. A closed contour that the
// pattern never leaves gives one dash marked as both starting and ending the
// contour (the caller strokes it as the closed contour it is).
//
// An odd number of entries is fine: dashes and gaps alternate, so the second
// round of the pattern swaps them. Zero entries are fine too (a zero dash is
// a dash of no length, which only its caps can show).
//
// Refuses (returns false, output untouched) when the pattern cannot be
// used: empty, a negative or non-finite length, a total of zero, or a total
// so small against the contour that it would produce more than kMaxDashes
// dashes. The caller then strokes the contour solid.
bool dashContour(const Contour& contour, const std::vector<float>& pattern, float offset, std::vector<Dash>& out);

constexpr long kMaxDashes = 1 << 20;

// Shortens the open polyline `pts` by `fromStart` at its start and by
// `fromEnd` at its end (distances along it), and returns true. When those
// meet or cross, nothing of it is left: `pts` becomes the one point where
// the two cuts meet (dividing the length in the ratio fromStart : fromEnd),
// `dir` the unit direction of the polyline there, and the result is false.
// A polyline of no length at all stays as it is, with `dir` (0, 0).
bool trimPolyline(std::vector<PointF>& pts, float fromStart, float fromEnd, PointF& dir);

}  // namespace gfx
