// Cardinal splines: a smooth curve through every given point, as cubic Bezier segments.
#pragma once

#include <vector>

#include "geometry/types.h"

namespace gfx {

// The Bezier points (1 + 3(n - 1) of them) of the open cardinal spline through pts[0..n-1].
// Between P(i) and P(i+1) the control points are P(i) + t/3 (P(i+1) - P(i-1)) and
// P(i+1) - t/3 (P(i+2) - P(i)), an end point standing in for its missing neighbour; tension 0
// gives straight lines, 0.5 the familiar Catmull-Rom curve. Fewer than two points give none.
std::vector<PointF> cardinalSpline(const PointF* pts, int count, float tension);

}  // namespace gfx
