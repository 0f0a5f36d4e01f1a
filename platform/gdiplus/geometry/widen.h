// Widening: a path replaced by the outline of its stroke.
#pragma once

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "geometry/stroker.h"

namespace gfx {

// Replaces `out` by the outline of the stroke that a pen of `style` draws along `in` mapped
// through `m` (the pen is not mapped: its width is in the mapped space). The curves are
// flattened within `flatness` first (raised to kMinFlatness), so the result holds closed
// polygons of lines only: the stroker's outlines, the same that drawing fills (see
// stroker.h). A closed figure gives two polygons, the pen's left and right edges running in
// opposite directions, so the band between them is inside under either fill mode; an open
// figure gives one polygon round its caps. The fill mode of `in` is kept.
//
// Returns false, leaving `out` untouched, when the flattened path would exceed
// kMaxFlattenedPoints. A pen of no width widens to an empty path. `in` and `out` may be the same.
bool widenPath(const Path& in, const StrokeStyle& style, const Matrix& m, float flatness, Path& out);

// Appends contours as figures of lines, each closed when its contour is, leaving out repeated
// points and points in the middle of straight runs.
void appendContours(Path& path, const std::vector<Contour>& contours);

}  // namespace gfx
