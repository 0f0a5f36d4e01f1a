// Hit tests: is a point inside a path's fill, or inside the stroke a pen draws along it?
//
// Both answer as the aliased rasterizer paints: a point is inside when the crossing rule says
// so, with the rasterizer's tie rules (see raster/rasterizer.h), so that a point on a pixel
// centre hits exactly when an aliased fill of the same shape paints that pixel (but for centres
// within the rasterizer's 1/256 pixel of an edge, which it rounds). A point on a left or top
// edge is inside, one on a right or bottom edge outside.
#pragma once

#include <vector>

#include "geometry/flatten.h"
#include "geometry/matrix.h"
#include "geometry/path.h"
#include "geometry/stroker.h"

namespace gfx {

// Whether `p` is inside the polygons under the fill mode (Alternate: an odd number of
// crossings; Winding: a nonzero sum of directions). Every contour counts as closed.
bool contoursContain(const std::vector<Contour>& contours, PointF p, FillMode mode);

// Whether the device point `p` is inside the fill of `path` drawn under `world`: open figures
// closed, curves flattened within `tolerance` device units, the path's own fill mode.
bool fillContains(const Path& path, const Matrix& world, PointF p, float tolerance = kFillTolerance);

// Whether the device point `p` is inside the stroke that a pen of `style` draws along `path`
// under `world`, as drawing strokes it (strokePathToDevice: the same outlines, a thin pen kept
// one pixel wide).
bool strokeContains(const Path& path, const StrokeStyle& style, const Matrix& world, PointF p,
                    float tolerance = kFillTolerance);

}  // namespace gfx
