// Paths: figures of lines and curves that can be drawn, filled and measured.
#pragma once

#include "gdiplusbase.h"
#include "gdiplusmatrix.h"
#include "gdipluspen.h"
#include "gdiplustext.h"

namespace Gdiplus {

class Graphics;

class GraphicsPath : public GdiplusWrapper {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate) {
        lastResult = GdipCreatePath(fillMode, &nativePath);
    }
    ~GraphicsPath() { GdipDeletePath(nativePath); }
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
    Status StartFigure() { return SetStatus(GdipStartPathFigure(nativePath)); }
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
        return matrix ? SetStatus(GdipTransformPath(nativePath, matrix->nativeMatrix)) : Ok;
    }
    // Curves become lines within the flatness.
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault) {
        return SetStatus(GdipFlattenPath(nativePath, matrix ? matrix->nativeMatrix : nullptr, flatness));
    }
    // The path becomes the outline of what the pen draws along it.
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault) {
        return SetStatus(GdipWidenPath(nativePath, pen ? pen->nativePen : nullptr,
                                       matrix ? matrix->nativeMatrix : nullptr, flatness));
    }
    // The rectangle's corners go to the points: top-left, top-right, bottom-left, bottom-right.
    Status Warp(const PointF* destPoints, INT count, const RectF& srcRect, const Matrix* matrix = nullptr,
                WarpMode warpMode = WarpModePerspective, REAL flatness = FlatnessDefault) {
        return SetStatus(GdipWarpPath(nativePath, matrix ? matrix->nativeMatrix : nullptr, destPoints, count, srcRect.X,
                                      srcRect.Y, srcRect.Width, srcRect.Height, warpMode, flatness));
    }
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
    BOOL IsVisible(INT x, INT y, const Graphics* graphics = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* graphics = nullptr) const {
        return IsVisible(point.X, point.Y, graphics);
    }
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* graphics = nullptr) const;
    BOOL IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* graphics = nullptr) const {
        return IsOutlineVisible(point.X, point.Y, pen, graphics);
    }
    BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* graphics = nullptr) const;
    BOOL IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* graphics = nullptr) const {
        return IsOutlineVisible(point.X, point.Y, pen, graphics);
    }


protected:
    GpPath* nativePath = nullptr;

    friend class Graphics;
};

}  // namespace Gdiplus
