// Cardinal splines drawn with a pen or filled with a brush: open curves through points (all of
// them or a stretch), and closed curves.
#include <vector>

#include "api/points.h"
#include "geometry/shapes.h"

using namespace Gdiplus;

namespace {

// Curves through fewer points are refused: an open one needs two, a closed one three.
constexpr INT kMinOpenCurve = 2, kMinClosedCurve = 3;

// P is the API's point type, PointF or Point. readPoints turns either into gfx::PointF in pts, so
// the float and integer entry points share one body from there on. Graphics and pen are only
// passed through, and strokePath's status is the caller's result.
template <typename P>
GpStatus drawCurve(GpGraphics* graphics, GpPen* pen, const P* points, INT count, INT offset, INT segments,
                   REAL tension) {
    std::vector<gfx::PointF> pts;
    // The tests run left to right and stop at the first failure, so the count is held to its
    // minimum before the stretch is measured against it. Bad input returns here before graphics or
    // pen is used.
    if (!gdip::readPoints(points, count, kMinOpenCurve, pts) || !gdip::validTension(tension) ||
        !gdip::validCurveStretch(count, offset, segments))
        return InvalidParameter;
    gfx::Path path;
    // All the points go in together with the stretch, not just those the stretch covers. With 5
    // points, offset 1 and 2 segments, the curve runs from pts[1] to pts[3].
    gfx::addCurve(path, pts.data(), count, offset, segments, tension);
    return gdip::strokePath(graphics, pen, path);
}

// A closed curve has no offset or segment count: it goes through all the points and back to the
// first, so 4 points give 4 segments where an open curve has 3.
template <typename P>
GpStatus drawClosedCurve(GpGraphics* graphics, GpPen* pen, const P* points, INT count, REAL tension) {
    std::vector<gfx::PointF> pts;
    if (!gdip::readPoints(points, count, kMinClosedCurve, pts) || !gdip::validTension(tension))
        return InvalidParameter;
    gfx::Path path;
    gfx::addClosedCurve(path, pts.data(), count, tension);
    return gdip::strokePath(graphics, pen, path);
}

// Builds the same outline as drawClosedCurve for equal points and tension, so a fill and a stroke
// of one curve match.
template <typename P>
GpStatus fillClosedCurve(GpGraphics* graphics, GpBrush* brush, const P* points, INT count, REAL tension,
                         FillMode fillMode) {
    std::vector<gfx::PointF> pts;
    if (!gdip::readPoints(points, count, kMinClosedCurve, pts) || !gdip::validTension(tension) ||
        !gdip::validFillMode(fillMode))
        return InvalidParameter;
    gfx::Path path;
    gfx::addClosedCurve(path, pts.data(), count, tension);
    // The API's fill mode is converted only here, after validFillMode has accepted it. It matters
    // where the curve crosses or overlaps itself.
    return gdip::fillPath(graphics, brush, path, gdip::fillModeOf(fillMode));
}

}  // namespace

extern "C" {

// The count reaches wholeCurveSegments unchecked; drawCurve refuses a count below two afterwards.
// Offset 0 starts the stretch at the first point.
GpStatus WINGDIPAPI GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
    return drawCurve(graphics, pen, points, count, 0, gdip::wholeCurveSegments(count), gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const Point* points, INT count) {
    return drawCurve(graphics, pen, points, count, 0, gdip::wholeCurveSegments(count), gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count, REAL tension) {
    return drawCurve(graphics, pen, points, count, 0, gdip::wholeCurveSegments(count), tension);
}

GpStatus WINGDIPAPI GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const Point* points, INT count, REAL tension) {
    return drawCurve(graphics, pen, points, count, 0, gdip::wholeCurveSegments(count), tension);
}

// The only open-curve form where the caller picks the stretch, so offset and numberOfSegments are
// caller input and rely on the check in drawCurve.
GpStatus WINGDIPAPI GdipDrawCurve3(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count, INT offset,
                                   INT numberOfSegments, REAL tension) {
    return drawCurve(graphics, pen, points, count, offset, numberOfSegments, tension);
}

GpStatus WINGDIPAPI GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, const Point* points, INT count, INT offset,
                                    INT numberOfSegments, REAL tension) {
    return drawCurve(graphics, pen, points, count, offset, numberOfSegments, tension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
    return drawClosedCurve(graphics, pen, points, count, gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const Point* points, INT count) {
    return drawClosedCurve(graphics, pen, points, count, gdip::kDefaultTension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count,
                                         REAL tension) {
    return drawClosedCurve(graphics, pen, points, count, tension);
}

GpStatus WINGDIPAPI GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const Point* points, INT count,
                                          REAL tension) {
    return drawClosedCurve(graphics, pen, points, count, tension);
}

// Without a fill mode argument the fill is alternate: areas enclosed an even number of times stay
// empty.
GpStatus WINGDIPAPI GdipFillClosedCurve(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count) {
    return fillClosedCurve(graphics, brush, points, count, gdip::kDefaultTension, FillModeAlternate);
}

GpStatus WINGDIPAPI GdipFillClosedCurveI(GpGraphics* graphics, GpBrush* brush, const Point* points, INT count) {
    return fillClosedCurve(graphics, brush, points, count, gdip::kDefaultTension, FillModeAlternate);
}

// The caller's fillMode goes on as given, and a value that validFillMode refuses gives
// InvalidParameter with nothing drawn.
GpStatus WINGDIPAPI GdipFillClosedCurve2(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count,
                                         REAL tension, FillMode fillMode) {
    return fillClosedCurve(graphics, brush, points, count, tension, fillMode);
}

GpStatus WINGDIPAPI GdipFillClosedCurve2I(GpGraphics* graphics, GpBrush* brush, const Point* points, INT count,
                                          REAL tension, FillMode fillMode) {
    return fillClosedCurve(graphics, brush, points, count, tension, fillMode);
}

}  // extern "C"
