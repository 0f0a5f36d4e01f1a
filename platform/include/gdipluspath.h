// Paths: figures of lines and curves that can be drawn, filled and measured.
#pragma once

#include "gdiplusbase.h"
#include "gdiplusmatrix.h"
#include "gdipluspen.h"
#include "gdiplustext.h"

namespace Gdiplus {

// Builds and queries figures made of points and type bytes, with one native path handle per
// GraphicsPath. The Add calls append to that handle, Flatten, Outline, Widen and Warp change its
// contents in place, and the getters copy data out. Flat-call results go through SetStatus, which
// returns them; getters that return a value start from a local default, so a call that writes
// nothing yields that default. GraphicsPathIterator walks a path's figures through a native
// iterator of its own, and the brush functions at the end exchange paths with a RadiashadeBrush.
class Graphics;

class GraphicsPath : public GdiplusWrapper {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate) {
        lastResult = GdipCreatePath(fillMode, &nativePath);
    }
    ~GraphicsPath() { GdipDeletePath(nativePath); }
    // Copying is off because the destructor deletes nativePath: two wrappers holding one handle
    // would delete it twice. Clone makes an independent copy instead.
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    FillMode GetFillMode() const {
        FillMode mode = FillModeAlternate;
        SetStatus(GdipGetPathFillMode(nativePath, &mode));
        return mode;
    }
    Status SetFillMode(FillMode mode) { return SetStatus(GdipSetPathFillMode(nativePath, mode)); }

    // A line whose start is where the figure's last point is continues the figure.
    Status AddLine(INT x1, INT y1, INT x2, INT y2) {
        // Four whole numbers choose this overload and four REALs the next. A call that mixes them,
        // or uses double literals, is ambiguous and doesn't compile.
        return SetStatus(GdipAddPathLineI(nativePath, x1, y1, x2, y2));
    }
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
        return SetStatus(GdipAddPathLine(nativePath, x1, y1, x2, y2));
    }
    Status AddLine(const Point& a, const Point& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddRectangle(const Rect& r) {
        return SetStatus(GdipAddPathRectangleI(nativePath, r.X, r.Y, r.Width, r.Height));
    }
    Status AddRectangle(const RectF& r) {
        return SetStatus(GdipAddPathRectangle(nativePath, r.X, r.Y, r.Width, r.Height));
    }
    Status AddEllipse(INT x, INT y, INT width, INT height) {
        return SetStatus(GdipAddPathEllipseI(nativePath, x, y, width, height));
    }
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height) {
        return SetStatus(GdipAddPathEllipse(nativePath, x, y, width, height));
    }
    Status AddEllipse(const Rect& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
    Status AddEllipse(const RectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
    // Leaves the current figure open and makes the next segment begin a new one; without it, a
    // line added elsewhere is tied to the last point by a connecting line.
    Status StartFigure() { return SetStatus(GdipStartPathFigure(nativePath)); }
    // Joins the last point back to the figure's start and ends the figure, so what is added next
    // begins a new one. CloseAllFigures does this for every open figure.
    Status CloseFigure() { return SetStatus(GdipClosePathFigure(nativePath)); }
    INT GetPointCount() const {
        INT count = 0;
        SetStatus(GdipGetPointCount(nativePath, &count));
        return count;
    }
    Status GetPathPoints(PointF* points, INT count) const {
        return SetStatus(GdipGetPathPoints(nativePath, points, count));
    }
    Status GetPathTypes(BYTE* types, INT count) const { return SetStatus(GdipGetPathTypes(nativePath, types, count)); }

    // The outlines of a string's glyphs, laid out from an origin or in a rectangle; the em
    // size is in the path's units.
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const PointF& origin, const StringFormat* format) {
        // An origin is passed as a rectangle of no size: (10, 20) becomes (10, 20, 0, 0), which
        // leaves the text no width to wrap at.
        RectF rect(origin.X, origin.Y, 0.0f, 0.0f);
        return AddString(string, length, family, style, emSize, rect, format);
    }
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const RectF& layoutRect, const StringFormat* format) {
        return SetStatus(GdipAddPathString(nativePath, string, length, family ? family->nativeFamily : nullptr, style,
                                           emSize, &layoutRect, format ? format->nativeFormat : nullptr));
    }
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const Point& origin, const StringFormat* format) {
        Rect rect(origin.X, origin.Y, 0, 0);
        return AddString(string, length, family, style, emSize, rect, format);
    }
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const Rect& layoutRect, const StringFormat* format) {
        return SetStatus(GdipAddPathStringI(nativePath, string, length, family ? family->nativeFamily : nullptr, style,
                                            emSize, &layoutRect, format ? format->nativeFormat : nullptr));
    }

    Status Transform(const Matrix* matrix) {
        // A null matrix means nothing to do: Ok comes back at once and the path is untouched.
        // Flatten, Outline, Widen and Warp differ, passing null on to their flat calls.
        return matrix ? SetStatus(GdipTransformPath(nativePath, matrix->nativeMatrix)) : Ok;
    }
    // Curves become lines within the flatness.
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault) {
        // `flatness` is the largest distance allowed between a curve and the lines that replace
        // it, so a smaller value gives more points.
        return SetStatus(GdipFlattenPath(nativePath, matrix ? matrix->nativeMatrix : nullptr, flatness));
    }
    // The path becomes the boundary of the area it fills under its fill mode, in lines.
    Status Outline(const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault) {
        return SetStatus(GdipWindingModeOutline(nativePath, matrix ? matrix->nativeMatrix : nullptr, flatness));
    }
    // The path becomes the outline of what the pen draws along it.
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault) {
        return SetStatus(GdipWidenPath(nativePath, pen ? pen->nativePen : nullptr,
                                       matrix ? matrix->nativeMatrix : nullptr, flatness));
    }
    // The rectangle's corners go to the points: top-left, top-right, bottom-left, bottom-right.
    Status Warp(const PointF* destPoints, INT count, const RectF& srcRect, const Matrix* matrix = nullptr,
                WarpMode warpMode = WarpModePerspective, REAL flatness = FlatnessDefault) {
        // The flat call takes the matrix ahead of the points and the source rectangle as four
        // numbers, so the arguments change order here. GDI+ accepts three or four points; with
        // three, the last corner completes a parallelogram.
        return SetStatus(GdipWarpPath(nativePath, matrix ? matrix->nativeMatrix : nullptr, destPoints, count, srcRect.X,
                                      srcRect.Y, srcRect.Width, srcRect.Height, warpMode, flatness));
    }
    // With a pen, the bounds make room for the width of its stroke; without one, they cover the
    // path alone. The matrix counts for the measurement only and leaves the path as it is.
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const {
        return SetStatus(GdipGetPathWorldBounds(nativePath, bounds, matrix ? matrix->nativeMatrix : nullptr,
                                                pen ? pen->nativePen : nullptr));
    }
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const {
        return SetStatus(GdipGetPathWorldBoundsI(nativePath, bounds, matrix ? matrix->nativeMatrix : nullptr,
                                                 pen ? pen->nativePen : nullptr));
    }

    // Hit tests; without a graphics the point is in the path's own coordinates. Defined with
    // the Graphics class.
    BOOL IsVisible(REAL x, REAL y, const Graphics* graphics = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* graphics = nullptr) const {
        return IsVisible(point.X, point.Y, graphics);
    }
    // Graphics is only forward-declared above, so a body that reaches into it can't be compiled at
    // this point; the point overloads can be, because they just pass the pointer along.
    BOOL IsVisible(INT x, INT y, const Graphics* graphics = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* graphics = nullptr) const {
        return IsVisible(point.X, point.Y, graphics);
    }
    // Tests the stroke that `pen` would leave along the path, not the filled area that IsVisible
    // tests. With a thin pen, the middle of a large rectangle is visible but not on its outline.
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* graphics = nullptr) const;
    BOOL IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* graphics = nullptr) const {
        return IsOutlineVisible(point.X, point.Y, pen, graphics);
    }
    BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* graphics = nullptr) const;
    BOOL IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* graphics = nullptr) const {
        return IsOutlineVisible(point.X, point.Y, pen, graphics);
    }


    // A path made from points and their type bytes (PathPointType).
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate) {
        lastResult = GdipCreatePath2(points, types, count, fillMode, &nativePath);
    }
    GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate) {
        lastResult = GdipCreatePath2I(points, types, count, fillMode, &nativePath);
    }
    GraphicsPath* Clone() const {
        GpPath* clone = nullptr;
        SetStatus(GdipClonePath(nativePath, &clone));
        // The new wrapper takes over the native copy and deletes it in its destructor; the caller
        // deletes the wrapper. The status of the cloning goes to this object, not to the new one.
        return new GraphicsPath(clone);
    }
    // Empties the path; the fill mode goes back to alternate.
    Status Reset() { return SetStatus(GdipResetPath(nativePath)); }

    Status AddLines(const PointF* points, INT count) { return SetStatus(GdipAddPathLine2(nativePath, points, count)); }
    Status AddLines(const Point* points, INT count) { return SetStatus(GdipAddPathLine2I(nativePath, points, count)); }
    // Angles in degrees, clockwise from the x axis; the arc continues the current figure.
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipAddPathArc(nativePath, x, y, width, height, startAngle, sweepAngle));
    }
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipAddPathArcI(nativePath, x, y, width, height, startAngle, sweepAngle));
    }
    Status AddArc(const RectF& r, REAL startAngle, REAL sweepAngle) {
        return AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status AddArc(const Rect& r, REAL startAngle, REAL sweepAngle) {
        return AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
        return SetStatus(GdipAddPathBezier(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
    }
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
        return SetStatus(GdipAddPathBezierI(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
    }
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
        return AddBezier(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
    }
    Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
        return AddBezier(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
    }
    // Each curve after the first starts at its predecessor's end point, so `count` must be 1 plus
    // a multiple of 3: four points give one curve, seven give two.
    Status AddBeziers(const PointF* points, INT count) { return SetStatus(GdipAddPathBeziers(nativePath, points, count)); }
    Status AddBeziers(const Point* points, INT count) { return SetStatus(GdipAddPathBeziersI(nativePath, points, count)); }
    // A cardinal spline that passes through the given points, unlike AddBezier, whose middle two
    // points are only controls.
    Status AddCurve(const PointF* points, INT count) { return SetStatus(GdipAddPathCurve(nativePath, points, count)); }
    Status AddCurve(const Point* points, INT count) { return SetStatus(GdipAddPathCurveI(nativePath, points, count)); }
    Status AddCurve(const PointF* points, INT count, REAL tension) {
        return SetStatus(GdipAddPathCurve2(nativePath, points, count, tension));
    }
    Status AddCurve(const Point* points, INT count, REAL tension) {
        return SetStatus(GdipAddPathCurve2I(nativePath, points, count, tension));
    }
    // Adds just part of the spline, from point `offset` over `numberOfSegments` segments, while
    // the neighbouring points still shape its ends. With offset 1 and 2 segments it runs from
    // point 1 to point 3, so `count` must be at least 4.
    Status AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension) {
        return SetStatus(GdipAddPathCurve3(nativePath, points, count, offset, numberOfSegments, tension));
    }
    Status AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments, REAL tension) {
        return SetStatus(GdipAddPathCurve3I(nativePath, points, count, offset, numberOfSegments, tension));
    }
    Status AddClosedCurve(const PointF* points, INT count) {
        return SetStatus(GdipAddPathClosedCurve(nativePath, points, count));
    }
    Status AddClosedCurve(const Point* points, INT count) {
        return SetStatus(GdipAddPathClosedCurveI(nativePath, points, count));
    }
    Status AddClosedCurve(const PointF* points, INT count, REAL tension) {
        return SetStatus(GdipAddPathClosedCurve2(nativePath, points, count, tension));
    }
    Status AddClosedCurve(const Point* points, INT count, REAL tension) {
        return SetStatus(GdipAddPathClosedCurve2I(nativePath, points, count, tension));
    }
    Status AddRectangles(const RectF* rects, INT count) { return SetStatus(GdipAddPathRectangles(nativePath, rects, count)); }
    Status AddRectangles(const Rect* rects, INT count) { return SetStatus(GdipAddPathRectanglesI(nativePath, rects, count)); }
    Status AddPolygon(const PointF* points, INT count) { return SetStatus(GdipAddPathPolygon(nativePath, points, count)); }
    Status AddPolygon(const Point* points, INT count) { return SetStatus(GdipAddPathPolygonI(nativePath, points, count)); }
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipAddPathPie(nativePath, x, y, width, height, startAngle, sweepAngle));
    }
    Status AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
        return SetStatus(GdipAddPathPieI(nativePath, x, y, width, height, startAngle, sweepAngle));
    }
    Status AddPie(const RectF& r, REAL startAngle, REAL sweepAngle) {
        return AddPie(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status AddPie(const Rect& r, REAL startAngle, REAL sweepAngle) {
        return AddPie(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    // With `connect`, the first figure added joins the path's last figure if that one is open.
    Status AddPath(const GraphicsPath* addingPath, BOOL connect) {
        return SetStatus(GdipAddPathPath(nativePath, addingPath ? addingPath->nativePath : nullptr, connect));
    }
    Status CloseAllFigures() { return SetStatus(GdipClosePathFigures(nativePath)); }
    // Marks the current end of the path. The markers split it into the sections that
    // GraphicsPathIterator::NextMarker returns.
    Status SetMarker() { return SetStatus(GdipSetPathMarker(nativePath)); }
    Status ClearMarkers() { return SetStatus(GdipClearPathMarkers(nativePath)); }
    Status Reverse() { return SetStatus(GdipReversePath(nativePath)); }
    Status GetLastPoint(PointF* lastPoint) const { return SetStatus(GdipGetPathLastPoint(nativePath, lastPoint)); }
    Status GetPathPoints(Point* points, INT count) const {
        return SetStatus(GdipGetPathPointsI(nativePath, points, count));
    }
    // Fills `pathData` with arrays of its own holding the points and types.
    Status GetPathData(PathData* pathData) const {
        if (!pathData) return SetStatus(InvalidParameter);
        const INT count = GetPointCount();
        // Arrays from an earlier call are freed first, so one PathData can be filled repeatedly.
        // Its pointers must therefore be null or come from new[] when it is passed in.
        delete[] pathData->Points;
        delete[] pathData->Types;
        // Cleared at once so that the early return below leaves no pointer to freed memory, which
        // a later call would delete again.
        pathData->Points = nullptr;
        pathData->Types = nullptr;
        pathData->Count = 0;
        if (count <= 0) return Ok;
        // The nothrow form yields null on failure, which the test below turns into a status
        // instead of an exception. A path of one line has two points, hence PointF[2] and BYTE[2].
        pathData->Points = new (std::nothrow) PointF[size_t(count)];
        pathData->Types = new (std::nothrow) BYTE[size_t(count)];
        // If just one allocation worked it is freed again and both pointers go back to null, so
        // the caller gets two arrays or none; delete[] on null does nothing.
        if (!pathData->Points || !pathData->Types) {
            delete[] pathData->Points;
            delete[] pathData->Types;
            pathData->Points = nullptr;
            pathData->Types = nullptr;
            return SetStatus(OutOfMemory);
        }
        // Set only once both arrays exist, and before the flat call, which receives the whole
        // PathData and so can see how many entries there is room for.
        pathData->Count = count;
        return SetStatus(GdipGetPathData(nativePath, pathData));
    }

protected:
    // Takes ownership of an existing handle, as Clone needs: the destructor will delete it, so
    // nobody else may.
    explicit GraphicsPath(GpPath* native) : nativePath(native) {}

    GpPath* nativePath = nullptr;

    friend class Graphics;
    friend class Region;
    friend class GraphicsPathIterator;
    friend class CustomLineCap;
    friend class RadiashadeBrush;
};

// Walks a path's figures, runs of one segment kind and marker sections. It works on a copy of
// the points taken when it is made.
class GraphicsPathIterator : public GdiplusWrapper {
public:
    explicit GraphicsPathIterator(const GraphicsPath* path) {
        lastResult = GdipCreatePathIter(&nativeIterator, path ? path->nativePath : nullptr);
    }
    ~GraphicsPathIterator() { GdipDeletePathIter(nativeIterator); }
    GraphicsPathIterator(const GraphicsPathIterator&) = delete;
    GraphicsPathIterator& operator=(const GraphicsPathIterator&) = delete;

    // The number of points of the next figure (0 at the end), where it starts and ends.
    INT NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed) {
        // The native iterator remembers its place, so each call moves on to the next figure; loop
        // until 0 comes back. As `count` starts at 0, a call that fails without writing it ends
        // such a loop too.
        INT count = 0;
        SetStatus(GdipPathIterNextSubpath(nativeIterator, &count, startIndex, endIndex, isClosed));
        return count;
    }
    INT NextSubpath(GraphicsPath* path, BOOL* isClosed) {
        INT count = 0;
        SetStatus(GdipPathIterNextSubpathPath(nativeIterator, &count, path ? path->nativePath : nullptr, isClosed));
        return count;
    }
    // The next run of one kind in the current figure: it starts at the point where the last one
    // ended.
    INT NextPathType(BYTE* pathType, INT* startIndex, INT* endIndex) {
        // Works within the figure that NextSubpath last selected, so that call has to come first.
        INT count = 0;
        SetStatus(GdipPathIterNextPathType(nativeIterator, &count, pathType, startIndex, endIndex));
        return count;
    }
    INT NextMarker(INT* startIndex, INT* endIndex) {
        INT count = 0;
        SetStatus(GdipPathIterNextMarker(nativeIterator, &count, startIndex, endIndex));
        return count;
    }
    INT NextMarker(GraphicsPath* path) {
        INT count = 0;
        SetStatus(GdipPathIterNextMarkerPath(nativeIterator, &count, path ? path->nativePath : nullptr));
        return count;
    }
    INT GetCount() const {
        INT count = 0;
        SetStatus(GdipPathIterGetCount(nativeIterator, &count));
        return count;
    }
    INT GetSubpathCount() const {
        INT count = 0;
        SetStatus(GdipPathIterGetSubpathCount(nativeIterator, &count));
        return count;
    }
    BOOL HasCurve() const {
        BOOL result = FALSE;
        SetStatus(GdipPathIterHasCurve(nativeIterator, &result));
        return result;
    }
    void Rewind() { SetStatus(GdipPathIterRewind(nativeIterator)); }
    INT Enumerate(PointF* points, BYTE* types, INT count) {
        INT result = 0;
        SetStatus(GdipPathIterEnumerate(nativeIterator, &result, points, types, count));
        return result;
    }
    // Copies a range such as the one NextSubpath reports, with both end indexes included: 2 to 5
    // is four points, and both arrays must have room for them.
    INT CopyData(PointF* points, BYTE* types, INT startIndex, INT endIndex) {
        INT result = 0;
        SetStatus(GdipPathIterCopyData(nativeIterator, &result, points, types, startIndex, endIndex));
        return result;
    }

protected:
    GpPathIterator* nativeIterator = nullptr;
};

// Defined here and not with the class because reading path->nativePath needs the complete
// GraphicsPath type.
inline RadiashadeBrush::RadiashadeBrush(const GraphicsPath* path) {
    // The flat call fills a GpRadiashade pointer, so the handle lands in a local first and
    // SetNativeBrush then stores it; it starts as null in case nothing is created.
    GpRadiashade* brush = nullptr;
    lastResult = GdipCreateRadiashadeFromPath(path ? path->nativePath : nullptr, &brush);
    SetNativeBrush(brush);
}
// The caller's path object is the receiver: its native path is handed over to be filled, so it has
// to be constructed beforehand.
inline Status RadiashadeBrush::GetGraphicsPath(GraphicsPath* path) const {
    return SetStatus(GdipGetRadiashadePath(nativeBrush, path ? path->nativePath : nullptr));
}
inline Status RadiashadeBrush::SetGraphicsPath(const GraphicsPath* path) {
    return SetStatus(GdipSetRadiashadePath(nativeBrush, path ? path->nativePath : nullptr));
}

}  // namespace Gdiplus
