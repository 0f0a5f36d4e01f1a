// The bounds of a path's shape, as opposed to those of its points.
#pragma once

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "geometry/stroker.h"

namespace gfx {

// The smallest rectangle holding `path` mapped through `m`: its lines and the curves
// themselves (their extremes found exactly), not their control points. An empty path, or one
// whose points are all non-finite, gives all zeros; non-finite points are skipped.
RectF pathBounds(const Path& path, const Matrix& m);

// The smallest rectangle holding the stroke that a pen of `style` draws along `path` mapped
// through `m` (the pen in the mapped space, as widening makes it): the bounds of the stroke's
// outline with the curves flattened within `tolerance`. A pen of no width gives pathBounds.
RectF strokeBounds(const Path& path, const StrokeStyle& style, const Matrix& m, float tolerance = kFillTolerance);

}  // namespace gfx
