// Paths: figures of lines and curves that can be drawn, filled and measured.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

class GraphicsPath : public GdiplusBase {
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

    Status GetLastStatus() const {
        Status s = lastResult;
        lastResult = Ok;
        return s;
    }

protected:
    Status SetStatus(Status s) const { return s == Ok ? s : (lastResult = s); }

    GpPath* nativePath = nullptr;
    mutable Status lastResult = Ok;

    friend class Graphics;
};

}  // namespace Gdiplus
