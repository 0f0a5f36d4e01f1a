// Editing a whole path: appending another, closing every figure, markers, reversing, and the
// check that points and types from outside form a path the engine can use.
#pragma once

#include <cstdint>

#include "geometry/path.h"

namespace gfx {

// Appends the figures of `other` (which may be `path` itself). With `connect`, and when the last
// figure of `path` is open, the first added figure joins it: its start point becomes a line
// point. The last added figure stays current, so later additions continue it if it is open.
void appendPath(Path& path, const Path& other, bool connect);

// Closes every figure; the next addition starts a new one.
void closeAllFigures(Path& path);

// Marks the path's last point as the end of a marker section (nothing for an empty path), or
// removes every mark.
void setMarker(Path& path);
void clearMarkers(Path& path);

// Reverses the order of the points: the figures come in reverse order, each walked backwards.
// A segment keeps its kind (line or Bezier), a closed figure stays closed, and a marker stays
// between the same two points (a marker at the end of a figure stays at the end of it).
void reversePath(Path& path);

// True when the types describe a path: the first point starts a figure, every type is a start,
// a line or a Bezier with only the known flags, and Beziers come in whole groups of three after
// a point of their figure.
bool validTypes(const uint8_t* types, int count);

}  // namespace gfx
