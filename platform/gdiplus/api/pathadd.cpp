// Building and editing paths through the flat interface: the figures a path can be given (lines,
// arcs, Beziers, curves, rectangles, polygons, pies, other paths), paths made from points and
// types, copies, markers, closing, reversing, and reading the points back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "api/points.h"
#include "geometry/path_edit.h"
#include "geometry/shapes.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// A polygon added to a path needs three corners; curves need two points open, three closed.
constexpr INT kMinPathPolygon = 3, kMinOpenCurve = 2, kMinClosedCurve = 3;

// Shared by the float and integer entry points: P is PointF or Point, and readPoints turns either
// into gfx::PointF. The new path keeps its own copies, so the caller may free both arrays
// afterwards.
template <typename P>
GpStatus createPath(const P* points, const BYTE* types, INT count, FillMode fillMode, GpPath** path) {
    if (!path) return InvalidParameter;
    *path = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    std::vector<gfx::PointF> pts;
    // The order matters: validTypes walks the type bytes by count, so readPoints has to accept
    // that count first. The path is allocated only after every check has passed, so no failure
    // return has anything to free.
    if (!gdip::readPoints(points, count, 1, pts) || !gfx::validTypes(types, count) || !gdip::validFillMode(fillMode))
        return InvalidParameter;
    auto* p = new GpPath();
    p->path.fillMode = gdip::fillModeOf(fillMode);
    p->path.points = std::move(pts);
    // One type byte is kept for each point. Both arrays must stay the same length, since readers
    // such as GdipGetPathData size their work by the points and then copy all the types.
    p->path.types.assign(types, types + count);
    // The arrays were filled directly and not through the add methods, so the path's figure state
    // has to be brought in line with them. This must come after both assignments.
    p->path.resumeLastFigure();
    *path = p;
    return Ok;
}

// Adds a run of connected lines, where a single point is a valid input with its own handling.
// Every point is read into a local copy before the path changes, so bad input adds nothing.
template <typename P>
GpStatus addLines(GpPath* path, const P* points, INT count) {
    GpPath* p = lookup<GpPath>(path);
    std::vector<gfx::PointF> pts;
    if (!p || !gdip::readPoints(points, count, 1, pts)) return InvalidParameter;
    if (count == 1) {
        // One point alone continues the figure with a line to it, or starts a figure there.
        if (!p->path.figureOpen()) {
            // Point and type are pushed together to keep the arrays in step, and resumeLastFigure
            // then lets the next call continue from this lone start. On an empty path, adding
            // (5,5) stores one start point; adding (9,5) next takes the other branch and draws a
            // line between them.
            p->path.points.push_back(pts[0]);
            p->path.types.push_back(gfx::PathPointType::Start);
            p->path.resumeLastFigure();
        } else if (!(p->path.points.back() == pts[0])) {
            // The figure is open here, so it has a last point to draw from. A point equal to that
            // one adds nothing, which avoids a zero-length line, and the call still returns Ok.
            p->path.addLine(p->path.points.back(), pts[0]);
        }
        return Ok;
    }
    p->path.addLines(pts.data(), count);
    return Ok;
}

template <typename P>
GpStatus addBeziers(GpPath* path, const P* points, INT count) {
    GpPath* p = lookup<GpPath>(path);
    std::vector<gfx::PointF> pts;
    // The first curve takes four points and each further one takes three, starting where the last
    // ended. So 4, 7 and 10 points pass, while 6 is refused because (6 - 1) % 3 is 2.
    if (!p || !gdip::readPoints(points, count, 4, pts) || (count - 1) % 3 != 0) return InvalidParameter;
    p->path.addBeziers(pts.data(), count);
    return Ok;
}

// All the open curve entry points end here. The simpler ones pass offset 0 and the segment count
// of the whole curve; only the Curve3 pair lets the caller choose a stretch.
template <typename P>
GpStatus addCurve(GpPath* path, const P* points, INT count, INT offset, INT segments, REAL tension) {
    GpPath* p = lookup<GpPath>(path);
    std::vector<gfx::PointF> pts;
    if (!p || !gdip::readPoints(points, count, kMinOpenCurve, pts) || !gdip::validTension(tension) ||
        !gdip::validCurveStretch(count, offset, segments))
        return InvalidParameter;
    // All the points are passed even when only a stretch is drawn, because in a cardinal spline
    // the neighbours outside the stretch shape its ends.
    gfx::addCurve(p->path, pts.data(), count, offset, segments, tension);
    return Ok;
}

// A closed curve has no offset or segment count, as it runs through all its points and back to the
// first. That is why it needs one point more than an open curve.
template <typename P>
GpStatus addClosedCurve(GpPath* path, const P* points, INT count, REAL tension) {
    GpPath* p = lookup<GpPath>(path);
    std::vector<gfx::PointF> pts;
    if (!p || !gdip::readPoints(points, count, kMinClosedCurve, pts) || !gdip::validTension(tension))
        return InvalidParameter;
    gfx::addClosedCurve(p->path, pts.data(), count, tension);
    return Ok;
}

template <typename R>
GpStatus addRectangles(GpPath* path, const R* rects, INT count) {
    GpPath* p = lookup<GpPath>(path);
    std::vector<gfx::RectF> rs;
    // The whole array is read before the first rectangle is added, so a refused call never leaves
    // some of them in the path.
    if (!p || !gdip::readRects(rects, count, rs)) return InvalidParameter;
    for (const gfx::RectF& r : rs) p->path.addRectangle(r);
    return Ok;
}

template <typename P>
GpStatus addPolygon(GpPath* path, const P* points, INT count) {
    GpPath* p = lookup<GpPath>(path);
    std::vector<gfx::PointF> pts;
    if (!p || !gdip::readPoints(points, count, kMinPathPolygon, pts)) return InvalidParameter;
    p->path.addPolygon(pts.data(), count);
    return Ok;
}

}  // namespace

extern "C" {

// The template picks its point type from the argument, so this and the integer version differ only
// in their signatures.
GpStatus WINGDIPAPI GdipCreatePath2(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                    GpPath** path) {
    return createPath(points, types, count, fillMode, path);
}

GpStatus WINGDIPAPI GdipCreatePath2I(const Point* points, const BYTE* types, INT count, FillMode fillMode,
                                     GpPath** path) {
    return createPath(points, types, count, fillMode, path);
}

GpStatus WINGDIPAPI GdipClonePath(GpPath* path, GpPath** clonePath) {
    if (!clonePath) return InvalidParameter;
    *clonePath = nullptr;
    // The out pointer is already null here, so a dead source path leaves the caller with null.
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    auto* c = new GpPath();
    // Copies the whole path value: points, types, fill mode and figure state. The two paths are
    // independent from here on, and the caller must delete each one.
    c->path = p->path;
    *clonePath = c;
    return Ok;
}

// Only the contents are reset. The object stays live, so the caller's pointer can be used for new
// figures and still has to be deleted.
GpStatus WINGDIPAPI GdipResetPath(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    p->path.reset();
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPathData(GpPath* path, GpPathData* pathData) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !pathData || !pathData->Points || !pathData->Types) return InvalidParameter;
    const INT n = INT(p->path.points.size());
    // Count is the capacity of both arrays on the way in and the number of points written on the
    // way out. With 4 points in the path, a Count of 3 fails with nothing written and Count
    // unchanged, while a Count of 10 succeeds and comes back as 4.
    if (pathData->Count < n) return InsufficientBuffer;
    for (INT i = 0; i < n; ++i) pathData->Points[i] = PointF(p->path.points[size_t(i)].x, p->path.points[size_t(i)].y);
    // The capacity was tested against the number of points, so this copy stays in bounds only
    // because there are as many types as points.
    std::copy(p->path.types.begin(), p->path.types.end(), pathData->Types);
    pathData->Count = n;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPathPointsI(GpPath* path, Point* points, INT count) {
    GpPath* p = lookup<GpPath>(path);
    // A count of zero is refused even for an empty path; with a positive count an empty path
    // returns Ok and writes nothing. The number written is not reported, so callers get it from
    // GdipGetPointCount.
    if (!p || !points || count <= 0) return InvalidParameter;
    if (size_t(count) < p->path.points.size()) return InsufficientBuffer;
    // Rounded to the nearest integer, held inside the integer range.
    auto toInt = [](float v) { return INT(std::lround(std::clamp(double(v), -2147483520.0, 2147483520.0))); };
    // The limit 2147483520 is the largest float below 2^31, so a coordinate of 3e9 becomes that
    // value instead of overflowing INT. Halves round away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    for (size_t i = 0; i < p->path.points.size(); ++i) points[i] = Point(toInt(p->path.points[i].x), toInt(p->path.points[i].y));
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPathLastPoint(GpPath* path, PointF* lastPoint) {
    GpPath* p = lookup<GpPath>(path);
    // The empty test guards back(), which is undefined on an empty vector.
    if (!p || !lastPoint || p->path.empty()) return InvalidParameter;
    *lastPoint = PointF(p->path.points.back().x, p->path.points.back().y);
    return Ok;
}

// Works on every figure in the path, whereas GdipClosePathFigure goes through the path's own
// closeFigure for the current one.
GpStatus WINGDIPAPI GdipClosePathFigures(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    gfx::closeAllFigures(p->path);
    return Ok;
}

// Markers are flag bits in the point types and split the path into the sections that path
// iterators walk. An iterator holds a copy of the path, so a marker set later does not reach it.
GpStatus WINGDIPAPI GdipSetPathMarker(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    gfx::setMarker(p->path);
    return Ok;
}

GpStatus WINGDIPAPI GdipClearPathMarkers(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    gfx::clearMarkers(p->path);
    return Ok;
}

GpStatus WINGDIPAPI GdipReversePath(GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    gfx::reversePath(p->path);
    return Ok;
}

GpStatus WINGDIPAPI GdipAddPathLine2(GpPath* path, const PointF* points, INT count) { return addLines(path, points, count); }

GpStatus WINGDIPAPI GdipAddPathLine2I(GpPath* path, const Point* points, INT count) { return addLines(path, points, count); }

GpStatus WINGDIPAPI GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                                   REAL sweepAngle) {
    GpPath* p = lookup<GpPath>(path);
    // The angles are checked along with the rectangle, as one that is not finite would spoil every
    // point computed from it.
    if (!p || !gdip::finite({x, y, width, height, startAngle, sweepAngle})) return InvalidParameter;
    gfx::addArc(p->path, gfx::RectF{x, y, width, height}, startAngle, sweepAngle);
    return Ok;
}

// Only the rectangle is integer here; the angles stay REAL and pass through unchanged.
GpStatus WINGDIPAPI GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                    REAL sweepAngle) {
    return GdipAddPathArc(path, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus WINGDIPAPI GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                                   REAL sweepAngle) {
    GpPath* p = lookup<GpPath>(path);
    if (!p || !gdip::finite({x, y, width, height, startAngle, sweepAngle})) return InvalidParameter;
    gfx::addPie(p->path, gfx::RectF{x, y, width, height}, startAngle, sweepAngle);
    return Ok;
}

GpStatus WINGDIPAPI GdipAddPathPieI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                    REAL sweepAngle) {
    return GdipAddPathPie(path, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus WINGDIPAPI GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                                      REAL y4) {
    // Packing the points into an array lets a single curve share addBeziers with the longer runs.
    // Four points always meet its count rule.
    const PointF pts[4] = {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4)};
    return addBeziers(path, pts, 4);
}

GpStatus WINGDIPAPI GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
    const Point pts[4] = {Point(x1, y1), Point(x2, y2), Point(x3, y3), Point(x4, y4)};
    return addBeziers(path, pts, 4);
}

GpStatus WINGDIPAPI GdipAddPathBeziers(GpPath* path, const PointF* points, INT count) {
    return addBeziers(path, points, count);
}

GpStatus WINGDIPAPI GdipAddPathBeziersI(GpPath* path, const Point* points, INT count) {
    return addBeziers(path, points, count);
}

GpStatus WINGDIPAPI GdipAddPathCurve(GpPath* path, const PointF* points, INT count) {
    // The segment count is computed before addCurve checks count, so wholeCurveSegments has to
    // accept any value, even zero or a negative one.
    return addCurve(path, points, count, 0, gdip::wholeCurveSegments(count), gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipAddPathCurveI(GpPath* path, const Point* points, INT count) {
    return addCurve(path, points, count, 0, gdip::wholeCurveSegments(count), gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipAddPathCurve2(GpPath* path, const PointF* points, INT count, REAL tension) {
    return addCurve(path, points, count, 0, gdip::wholeCurveSegments(count), tension);
}

GpStatus WINGDIPAPI GdipAddPathCurve2I(GpPath* path, const Point* points, INT count, REAL tension) {
    return addCurve(path, points, count, 0, gdip::wholeCurveSegments(count), tension);
}

GpStatus WINGDIPAPI GdipAddPathCurve3(GpPath* path, const PointF* points, INT count, INT offset, INT numberOfSegments,
                                      REAL tension) {
    // Offset and segment count come straight from the caller, and validCurveStretch in addCurve
    // tests them against count before any point is used.
    return addCurve(path, points, count, offset, numberOfSegments, tension);
}

GpStatus WINGDIPAPI GdipAddPathCurve3I(GpPath* path, const Point* points, INT count, INT offset, INT numberOfSegments,
                                       REAL tension) {
    return addCurve(path, points, count, offset, numberOfSegments, tension);
}

GpStatus WINGDIPAPI GdipAddPathClosedCurve(GpPath* path, const PointF* points, INT count) {
    return addClosedCurve(path, points, count, gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipAddPathClosedCurveI(GpPath* path, const Point* points, INT count) {
    return addClosedCurve(path, points, count, gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipAddPathClosedCurve2(GpPath* path, const PointF* points, INT count, REAL tension) {
    return addClosedCurve(path, points, count, tension);
}

GpStatus WINGDIPAPI GdipAddPathClosedCurve2I(GpPath* path, const Point* points, INT count, REAL tension) {
    return addClosedCurve(path, points, count, tension);
}

GpStatus WINGDIPAPI GdipAddPathRectangles(GpPath* path, const RectF* rects, INT count) {
    return addRectangles(path, rects, count);
}

GpStatus WINGDIPAPI GdipAddPathRectanglesI(GpPath* path, const Rect* rects, INT count) {
    return addRectangles(path, rects, count);
}

GpStatus WINGDIPAPI GdipAddPathPolygon(GpPath* path, const PointF* points, INT count) {
    return addPolygon(path, points, count);
}

GpStatus WINGDIPAPI GdipAddPathPolygonI(GpPath* path, const Point* points, INT count) {
    return addPolygon(path, points, count);
}

GpStatus WINGDIPAPI GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect) {
    GpPath* p = lookup<GpPath>(path);
    // lookup passes the pointer through void*, which cannot drop const, hence the cast. The result
    // is held as const again, so the added path is only read.
    const GpPath* other = lookup<GpPath>(const_cast<GpPath*>(addingPath));
    if (!p || !other) return InvalidParameter;
    // Any nonzero BOOL means connect, so the test is against FALSE; comparing with TRUE would miss
    // a value such as 2.
    gfx::appendPath(p->path, other->path, connect != FALSE);
    return Ok;
}

}  // extern "C"
