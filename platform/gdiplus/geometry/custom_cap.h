// Custom line caps: a shape of the caller's, filled or stroked at a line's end, sized by the pen
// width. Geometry only; the stroker places them (stroker.h).
#pragma once

#include <vector>

#include "geometry/flatten.h"
#include "geometry/path.h"
#include "geometry/stroker.h"

namespace gfx {

// The cap's shape is in its own coordinates, in pen widths (times widthScale): the line's end
// point at the origin, +y pointing out of the line along its end direction, +x to the left of
// that direction as seen on a y-down screen. A cap shape either fills its path or strokes it.
struct CustomCap {
    Path path;
    bool filled = true;       // fill `path`; else stroke it with the pen's width
    LineCap baseCap = LineCap::Flat;  // the end of the line itself under the cap
    float baseInset = 0;      // the line stops this many pen widths short of its end point
    float widthScale = 1;     // the shape's size per pen width
    LineCap strokeStartCap = LineCap::Flat, strokeEndCap = LineCap::Flat;  // of a stroked shape
    LineJoin strokeJoin = LineJoin::Miter;
};

// The arrow of an adjustable arrow cap: its tip at the line's end point, `height` back along the
// line and `width` across (pen widths), its back notched forwards by `middleInset` along the
// line. Filled, the shape is that notched triangle and the line stops at the notch; open, it is
// the two sides of the arrow, stroked, and the line runs to the tip.
CustomCap arrowCap(float height, float width, float middleInset, bool filled);

// Appends the outlines of `cap` at `p`, the line ending along the outward unit vector `u`, for a
// pen `penWidth` wide. The outlines are oriented like the stroker's, so the nonzero rule adds
// them to the line's. Nothing for a cap whose shape is empty.
void appendCustomCap(std::vector<Contour>& out, const CustomCap& cap, PointF p, PointF u, float penWidth,
                     float tolerance);

}  // namespace gfx
