// Line ends and corners as point sequences, used by the stroker.
#pragma once

#include <vector>

#include "geometry/flatten.h"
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
// perp(u) = (-u.y, u.x). The anchor caps end the line flat: their shapes are
// separate (appendAnchor).
void appendCap(std::vector<PointF>& out, LineCap cap, PointF p, PointF u, float hw, float tolerance);

// The anchor caps (SquareAnchor, RoundAnchor, DiamondAnchor, ArrowAnchor)
// are filled shapes of their own, wider than the line: each fits the square
// of side 2w (w = 2 * hw, the pen width) centred on the end point `p`, with
// one side across the line. Square fills that square, Round its inscribed
// circle, Diamond the square turned by 45 degrees (tips one pen width from
// p along and across the line), and Arrow the triangle pointing outward
// along `u` with its tip one pen width beyond p and its base one pen width
// behind, 2w wide. At p the arrow is exactly as wide as the line, so the
// line's flat end never shows beside it.
bool isAnchor(LineCap cap);

// Appends the anchor shape of `cap` as a closed contour oriented like the
// stroker's outlines (so that the nonzero rule adds, never cancels, where
// they overlap). Adds nothing for a cap that is not an anchor.
void appendAnchor(std::vector<Contour>& out, LineCap cap, PointF p, PointF u, float hw, float tolerance);

// Twice the signed area of a closed polygon: positive when it turns
// clockwise on a y-down screen (the left of the walk is its inside).
double signedArea2(const std::vector<PointF>& pts);

}  // namespace gfx
