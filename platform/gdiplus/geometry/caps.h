// Line ends and corners as point sequences, used by the stroker.
#pragma once

#include <vector>

#include "geometry/stroker.h"
#include "geometry/types.h"

namespace gfx {

// Appends the arc around `center` that starts at center + from and turns by
// `sweep` radians, excluding its start point and including its end point.
// Rotation by a maps (x, y) to (x cos a - y sin a, x sin a + y cos a): on a
// y-down screen a positive sweep runs clockwise. The chord error stays
// within `tolerance`.
void appendArc(std::vector<PointF>& out, PointF center, PointF from, double sweep, float tolerance);

// Appends the end of a line at `p` whose outward direction is the unit vector
// `u`: from p + hw*perp(u) around to p - hw*perp(u), both included, where
// perp(u) = (-u.y, u.x). Anchor caps are drawn as the matching plain cap
// until they get shapes of their own.
void appendCap(std::vector<PointF>& out, LineCap cap, PointF p, PointF u, float hw, float tolerance);

}  // namespace gfx
