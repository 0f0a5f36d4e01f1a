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
// starting `offset` units into the pattern. A closed contour is walked from
// its first point round to it again.
//
// Refuses (returns false, output untouched) when the pattern cannot be
// used: empty, a negative or non-finite length, or a total length so small
// against the contour that it would produce more than kMaxDashes dashes. The
// caller then strokes the contour solid.
bool dashContour(const Contour& contour, const std::vector<float>& pattern, float offset, std::vector<Dash>& out);

constexpr long kMaxDashes = 1 << 20;

}  // namespace gfx
