// Paths to polylines.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/path.h"

namespace gfx {

// One figure of a path as a polyline. A closed contour's last point connects
// back to its first (the first point is not repeated).
struct Contour {
    std::vector<PointF> pts;
    bool closed = false;
};

// Default flattening tolerance for filling, in device pixels.
constexpr float kFillTolerance = 0.25f;

// Transforms the path by `m`, then replaces every Bezier by a polyline that
// stays within `tolerance` of the curve (in the transformed space).
//
// Guarantees: figures with a non-finite point are skipped; consecutive equal
// points are merged; an empty path gives no contours. A figure of a single
// point gives a contour of one point. The number of pieces per Bezier is
// bounded (see kMaxBezierPieces) so that huge coordinates cannot run away.
std::vector<Contour> flatten(const Path& path, const Matrix& m, float tolerance = kFillTolerance);

// More points than this in one flattening are refused before anything is allocated for them
// (16 M points: 128 MB of polylines, a little over 200 MB in a path). A fill of the whole of a
// large window at the default tolerance needs far fewer.
constexpr size_t kMaxFlattenedPoints = size_t(1) << 24;

// Same, into `out`, whose contours are replaced but whose point buffers are
// reused, so that a caller drawing many paths allocates nothing once its
// buffers have grown.
//
// With `visible` (a rectangle of the transformed space), a Bezier whose four
// points all lie beyond one side of it becomes its chord: for a fill this
// changes no winding number inside the rectangle, since the curve and its
// chord differ only within the control points' hull. What cannot be seen then
// costs no points, however large it is drawn.
//
// False, with `out` emptied, when the polylines would pass `maxPoints`:
// memory in proportion to what is drawn, never to how large it is.
bool flattenInto(std::vector<Contour>& out, const Path& path, const Matrix& m, float tolerance,
                 const RectF* visible = nullptr, size_t maxPoints = kMaxFlattenedPoints);


// Number of line pieces needed for the cubic p0..p3 to stay within
// `tolerance`; at least 1, at most kMaxBezierPieces.
int bezierPieces(PointF p0, PointF p1, PointF p2, PointF p3, float tolerance);
constexpr int kMaxBezierPieces = 1000;

}  // namespace gfx
