// The shapes a path is built from beyond lines and Beziers: elliptical arcs, pies, cardinal
// splines open and closed, each as the Bezier points GDI+ stores for it.
#pragma once

#include <vector>

#include "geometry/path.h"
#include "geometry/types.h"

namespace gfx {

// The Bezier points (1 + 3k) of the arc of the ellipse inscribed in `r`, from `startDeg` turning
// by `sweepDeg`, degrees clockwise on a y-down screen from the positive x axis.
//
// An angle names the point of the ellipse that lies in that direction from its centre, so on a
// flattened ellipse 45 degrees lands on the diagonal of the rectangle, not at the parameter 45.
// A sweep beyond one turn either way is one full turn. The arc is cut into k equal pieces of at
// most a quarter turn of the ellipse's parameter, each a cubic whose midpoint lies on the
// ellipse. A zero sweep gives one degenerate Bezier: four copies of the start point.
std::vector<PointF> arcBeziers(const RectF& r, float startDeg, float sweepDeg);

// The arc continues the current figure (a connecting line joins it to the figure's last point).
void addArc(Path& path, const RectF& r, float startDeg, float sweepDeg);

// A closed figure of its own: the centre, a line to the arc's start, the arc, and the close.
void addPie(Path& path, const RectF& r, float startDeg, float sweepDeg);

// The Bezier points (1 + 3n) of the closed cardinal spline through the n points: as the open
// spline (curve.h), with the neighbours of the ends taken round the loop. The last point is the
// first again.
std::vector<PointF> closedCardinalSpline(const PointF* pts, int count, float tension);

// The open spline through all `count` points, of which only the `segments` pieces starting at
// point `offset` are added: the points beyond that stretch still shape its end tangents. The
// curve continues the current figure. The caller checks 0 <= offset, 1 <= segments and
// offset + segments < count.
void addCurve(Path& path, const PointF* pts, int count, int offset, int segments, float tension);

// A closed figure of its own through the points.
void addClosedCurve(Path& path, const PointF* pts, int count, float tension);

}  // namespace gfx
