// A path in GDI+'s data model: a list of points, each with a type byte.
//
// A figure begins with a Start point and continues with Line points or groups
// of three Bezier points (two control points and an end point). The last point
// of a closed figure carries the CloseSubpath flag. The class only records
// geometry; flattening, stroking and the like live in their own files.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/types.h"

namespace gfx {

namespace PathPointType {
constexpr uint8_t Start = 0;
constexpr uint8_t Line = 1;
constexpr uint8_t Bezier = 3;
constexpr uint8_t TypeMask = 0x07;
constexpr uint8_t DashMode = 0x10;
constexpr uint8_t PathMarker = 0x20;
constexpr uint8_t CloseSubpath = 0x80;
}  // namespace PathPointType

enum class FillMode { Alternate = 0, Winding = 1 };

// Magic constant for approximating a quarter circle with one cubic Bezier:
// 4/3 * (sqrt(2) - 1), which puts the curve's midpoint exactly on the circle.
constexpr float kEllipseKappa = 0.5522847498f;

class Path {
public:
    std::vector<PointF> points;
    std::vector<uint8_t> types;
    FillMode fillMode = FillMode::Alternate;

    Path() = default;
    explicit Path(FillMode mode) : fillMode(mode) {}

    // The next addition starts a new figure; the current one stays open.
    void startFigure() { newFigure_ = true; }
    // Closes the current figure (if it has points); the next addition starts
    // a new one.
    void closeFigure();

    // Lines and Beziers continue the current open figure, as in GDI+: when the
    // first point differs from the figure's last point, a connecting line is
    // added; when it is equal, it is not repeated.
    void addLine(PointF a, PointF b);
    void addLines(const PointF* pts, int count);
    void addBezier(PointF p1, PointF c1, PointF c2, PointF p2);
    void addBeziers(const PointF* pts, int count);  // count = 1 + 3k

    // Closed shapes always make a figure of their own.
    void addRectangle(const RectF& r);  // clockwise from the top-left corner
    void addEllipse(const RectF& r);    // four Beziers, from the rightmost point, clockwise
    void addPolygon(const PointF* pts, int count);

    void transform(const Matrix& m) { m.transformPoints(points.data(), int(points.size())); }
    // Bounds of all points, control points included. Empty path: all zero.
    RectF bounds() const;
    int figureCount() const;
    bool empty() const { return points.empty(); }
    void reset();

    // True when the next addition continues the last figure: the path has points, the last
    // figure is not closed, and no startFigure came after it.
    bool figureOpen() const { return !newFigure_ && !points.empty(); }
    // After points and types were written directly: the next addition continues the last
    // figure unless that figure is closed.
    void resumeLastFigure() {
        newFigure_ = points.empty() || (types.back() & PathPointType::CloseSubpath) != 0;
    }

private:
    // Makes `first` the current point: a Start point of a new figure, a
    // connecting Line in an open figure, or nothing if it is already there.
    void beginOrContinue(PointF first);
    void push(PointF p, uint8_t type) {
        points.push_back(p);
        types.push_back(type);
    }

    bool newFigure_ = true;
};

}  // namespace gfx
