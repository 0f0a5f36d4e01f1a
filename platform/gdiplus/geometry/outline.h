// Outlining: a path replaced by the boundary of the area it fills.
#pragma once

#include <cstddef>

#include "geometry/matrix.h"
#include "geometry/path.h"

namespace gfx {

// More edges than this (after flattening) are refused: finding where edges cross costs up to
// the square of their number when many of them overlap, and this many keep that within seconds.
constexpr size_t kMaxOutlineEdges = size_t(1) << 16;

enum class OutlineResult { Ok, TooLarge };

// Replaces `out` by the boundary of the area that `in`, mapped through `m` and flattened within
// `flatness` (as flattenPath flattens it), fills under its own fill mode: every figure taken as
// closed, as a fill takes it. Overlapping and nested figures become the boundary of their union:
// edges are cut where they cross or touch, and a piece of an edge is kept when the area is filled
// on one side of it and not on the other. The result is closed polygons of lines that do not
// cross one another, each running with the filled area on its right (clockwise on the screen for
// an outer boundary, anticlockwise for a hole), so it fills the same under either fill mode;
// points in the middle of straight runs are left out. The fill mode of `in` is kept. An empty
// path, or one that fills no area, gives an empty path.
//
// TooLarge, leaving `out` untouched, when the flattened path has more than kMaxOutlineEdges
// edges or would exceed kMaxFlattenedPoints. `in` and `out` may be the same.
OutlineResult outlinePath(const Path& in, const Matrix& m, float flatness, Path& out);

}  // namespace gfx
