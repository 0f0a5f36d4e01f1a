// Flattening a path into a path: every curve replaced by straight lines.
#pragma once

#include <cstddef>

#include "geometry/flatten.h"
#include "geometry/matrix.h"
#include "geometry/path.h"

namespace gfx {

// Flatness values below this are raised to it: a finer polygon shows no difference even at
// large magnifications, and the bound keeps the number of pieces per curve reasonable.
constexpr float kMinFlatness = 1.0f / 1024.0f;

// Replaces `out` by `in` mapped through `m` with every Bezier curve replaced by lines that stay
// within `flatness` of it (in the mapped space). Lines stay as they are, and each figure keeps
// its open or closed state.
//
// The flatness is the largest distance allowed between a curve and its polygon, for a run of
// curves as a whole: consecutive curves of a figure are sampled finely (within an eighth of
// the flatness, at most kFillTolerance) and the samples are then thinned (Douglas-Peucker)
// within the rest of it. So a large flatness gives a coarse polygon whose corners need not be
// where one curve meets the next; the ends of lines are always kept, and a closed figure with
// an area keeps at least three corners, so that no figure vanishes however large the flatness.
//
// Guarantees: figures with a non-finite point (after mapping) are dropped; consecutive equal
// points are merged, and a closed figure does not repeat its first point at its end; a figure
// of one point stays one point. Returns false, leaving `out` untouched, when the result would
// need more than kMaxFlattenedPoints points; `in` and `out` may be the same path.
bool flattenPath(const Path& in, const Matrix& m, float flatness, Path& out);

}  // namespace gfx
