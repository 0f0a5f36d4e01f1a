// The shape calls of a graphics beyond single lines, rectangles and ellipses: polylines, runs of
// rectangles, polygons, arcs, pies and Beziers, drawn with a pen or filled with a brush. Each
// builds a path and hands it to the same stroke and fill as every other drawing call.
#include <vector>

#include "api/points.h"
#include "geometry/shapes.h"

using namespace Gdiplus;

namespace {

// A polygon needs two points to be drawn (a line out and back) and to be filled (with nothing
// inside, so nothing is painted).
constexpr INT kMinPolygon = 2;

// Points a polyline's reused buffers keep between calls; longer ones are let go after the draw.
constexpr size_t kKeptPoints = 4096;

// The point type P is PointF or Point; readPoints turns either into gfx::PointF, so the rest is
// one code path. The thread_local buffers belong to one thread and one P, so the float and integer
// calls keep separate pairs.
template <typename P>
GpStatus drawLines(GpGraphics* graphics, GpPen* pen, const P* points, INT count) {
    // Reused, so that drawing polylines by the thousand allocates nothing for them.
    thread_local std::vector<gfx::PointF> pts;
    thread_local gfx::Path path;
    // A polyline needs two points. The refusal comes before the graphics and pen are looked at, so
    // bad points give InvalidParameter whatever those two are.
    if (!gdip::readPoints(points, count, 2, pts)) return InvalidParameter;
    // The path still holds the previous call's figures; without the reset they would be stroked
    // again.
    path.reset();
    path.addLines(pts.data(), count);
    // The status is held rather than returned at once, because the buffers may be released only
    // after the stroke has read them.
    const GpStatus status = gdip::strokePath(graphics, pen, path);
    if (pts.capacity() > kKeptPoints) {  // a very long polyline's buffers are not kept
        pts = {};
        path = gfx::Path();
    }
    return status;
}

// Shared by the draw and fill forms, for RectF and Rect alike. On refused input it returns false
// before anything is added, so the caller's path is left as it was.
template <typename R>
bool rectanglesPath(const R* rects, INT count, gfx::Path& path) {
    std::vector<gfx::RectF> rs;
    if (!gdip::readRects(rects, count, rs)) return false;
    // The rectangles go into one path, so a run of them costs one stroke or fill instead of one
    // per rectangle.
    for (const gfx::RectF& r : rs) path.addRectangle(r);
    return true;
}

// Rectangles are stroked as one path, and a bad array is refused before strokePath sees the
// graphics or pen.
template <typename R>
GpStatus drawRectangles(GpGraphics* graphics, GpPen* pen, const R* rects, INT count) {
    gfx::Path path;
    if (!rectanglesPath(rects, count, path)) return InvalidParameter;
    return gdip::strokePath(graphics, pen, path);
}

template <typename R>
GpStatus fillRectangles(GpGraphics* graphics, GpBrush* brush, const R* rects, INT count) {
    // With two overlapping squares, the shared part has a winding count of 2 when both run the
    // same way round. Winding paints any count other than zero, while Alternate would leave that
    // part bare.
    gfx::Path path;
    if (!rectanglesPath(rects, count, path)) return InvalidParameter;
    // Winding, so that overlapping rectangles are painted once rather than cancelling.
    return gdip::fillPath(graphics, brush, path, gfx::FillMode::Winding);
}

// Two points are accepted here, unlike a triangle-minded check: the outline then runs from the
// first to the second and back.
template <typename P>
GpStatus drawPolygon(GpGraphics* graphics, GpPen* pen, const P* points, INT count) {
    std::vector<gfx::PointF> pts;
    if (!gdip::readPoints(points, count, kMinPolygon, pts)) return InvalidParameter;
    gfx::Path path;
    path.addPolygon(pts.data(), count);
    return gdip::strokePath(graphics, pen, path);
}

// The fill mode is the caller's raw enum value, so it is checked here before fillModeOf translates
// it. Bad points and a bad mode give the same status, and neither reaches the brush.
template <typename P>
GpStatus fillPolygon(GpGraphics* graphics, GpBrush* brush, const P* points, INT count, FillMode fillMode) {
    std::vector<gfx::PointF> pts;
    if (!gdip::readPoints(points, count, kMinPolygon, pts) || !gdip::validFillMode(fillMode)) return InvalidParameter;
    gfx::Path path;
    path.addPolygon(pts.data(), count);
    return gdip::fillPath(graphics, brush, path, gdip::fillModeOf(fillMode));
}

// A chain of Bezier curves shares end points: the first curve takes four points and each further
// one takes three, being two controls and an end.
template <typename P>
GpStatus drawBeziers(GpGraphics* graphics, GpPen* pen, const P* points, INT count) {
    std::vector<gfx::PointF> pts;
    // Valid counts are 4, 7, 10 and so on: 7 gives 6 % 3 = 0, while 6 gives 5 % 3 = 2 and is
    // refused. The minimum of 4 is needed as well, since a count of 1 would pass the remainder
    // test.
    if (!gdip::readPoints(points, count, 4, pts) || (count - 1) % 3 != 0) return InvalidParameter;
    gfx::Path path;
    path.addBeziers(pts.data(), count);
    return gdip::strokePath(graphics, pen, path);
}

// Keeps NaN and infinities out of the arc geometry. Zero or negative sizes and sweeps beyond a
// full turn are finite, so they pass through to addArc and addPie.
bool arcArgs(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
    return gdip::finite({x, y, width, height, startAngle, sweepAngle});
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipDrawLines(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
    return drawLines(graphics, pen, points, count);
}

// Integer points are converted to float inside readPoints, after which both forms behave alike.
GpStatus WINGDIPAPI GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const Point* points, INT count) {
    return drawLines(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawRectangles(GpGraphics* graphics, GpPen* pen, const RectF* rects, INT count) {
    return drawRectangles(graphics, pen, rects, count);
}

GpStatus WINGDIPAPI GdipDrawRectanglesI(GpGraphics* graphics, GpPen* pen, const Rect* rects, INT count) {
    return drawRectangles(graphics, pen, rects, count);
}

GpStatus WINGDIPAPI GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const RectF* rects, INT count) {
    return fillRectangles(graphics, brush, rects, count);
}

// Same winding fill as the float form, so overlaps in integer rectangles are painted once too.
GpStatus WINGDIPAPI GdipFillRectanglesI(GpGraphics* graphics, GpBrush* brush, const Rect* rects, INT count) {
    return fillRectangles(graphics, brush, rects, count);
}

GpStatus WINGDIPAPI GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
    return drawPolygon(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const Point* points, INT count) {
    return drawPolygon(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count,
                                    FillMode fillMode) {
    return fillPolygon(graphics, brush, points, count, fillMode);
}

GpStatus WINGDIPAPI GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const Point* points, INT count,
                                     FillMode fillMode) {
    return fillPolygon(graphics, brush, points, count, fillMode);
}

// The form without a mode parameter uses Alternate: a five-pointed star drawn in one closed line
// keeps its centre unpainted.
GpStatus WINGDIPAPI GdipFillPolygon2(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count) {
    return fillPolygon(graphics, brush, points, count, FillModeAlternate);
}

GpStatus WINGDIPAPI GdipFillPolygon2I(GpGraphics* graphics, GpBrush* brush, const Point* points, INT count) {
    return fillPolygon(graphics, brush, points, count, FillModeAlternate);
}

GpStatus WINGDIPAPI GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                                   REAL y3, REAL x4, REAL y4) {
    // The four points are gathered on the stack so that a single curve passes through the same
    // checks as a chain; a count of 4 satisfies the count rule.
    const PointF pts[4] = {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4)};
    return drawBeziers(graphics, pen, pts, 4);
}

GpStatus WINGDIPAPI GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3,
                                    INT x4, INT y4) {
    // Kept as integer Points, leaving the conversion to readPoints as for the array form.
    const Point pts[4] = {Point(x1, y1), Point(x2, y2), Point(x3, y3), Point(x4, y4)};
    return drawBeziers(graphics, pen, pts, 4);
}

GpStatus WINGDIPAPI GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
    return drawBeziers(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, const Point* points, INT count) {
    return drawBeziers(graphics, pen, points, count);
}

GpStatus WINGDIPAPI GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle) {
    // Refused here because the arc is built before strokePath is called, and the geometry would
    // otherwise receive the bad numbers first.
    if (!arcArgs(x, y, width, height, startAngle, sweepAngle)) return InvalidParameter;
    gfx::Path path;
    gfx::addArc(path, gfx::RectF{x, y, width, height}, startAngle, sweepAngle);
    return gdip::strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height,
                                 REAL startAngle, REAL sweepAngle) {
    // Converted integers are finite, so of these arguments just the angles can fail the check. A
    // REAL holds integers exactly up to 16777216; larger coordinates may be rounded.
    return GdipDrawArc(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus WINGDIPAPI GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle) {
    if (!arcArgs(x, y, width, height, startAngle, sweepAngle)) return InvalidParameter;
    gfx::Path path;
    // addPie differs from addArc in outlining the whole wedge, so the stroke includes the two
    // straight sides to the centre.
    gfx::addPie(path, gfx::RectF{x, y, width, height}, startAngle, sweepAngle);
    return gdip::strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawPieI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height,
                                 REAL startAngle, REAL sweepAngle) {
    return GdipDrawPie(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus WINGDIPAPI GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height,
                                REAL startAngle, REAL sweepAngle) {
    if (!arcArgs(x, y, width, height, startAngle, sweepAngle)) return InvalidParameter;
    gfx::Path path;
    // Builds the same outline as GdipDrawPie, so a pie filled and then drawn with equal arguments
    // lines up.
    gfx::addPie(path, gfx::RectF{x, y, width, height}, startAngle, sweepAngle);
    return gdip::fillPath(graphics, brush, path, gfx::FillMode::Alternate);
}

GpStatus WINGDIPAPI GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height,
                                 REAL startAngle, REAL sweepAngle) {
    // Goes through the float form, so checks and fill mode stay in one place.
    return GdipFillPie(graphics, brush, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

}  // extern "C"
