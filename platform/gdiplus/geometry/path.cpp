/*
 * Builds a path as points with a matching type byte each, while newFigure_ records whether the
 * next segment starts a figure or joins the current one. Open segments first pass through
 * beginOrContinue, which supplies their starting point. Closed shapes raise the flag beforehand,
 * so they never join an open figure, and close themselves afterwards.
 */
#include "geometry/path.h"

#include <algorithm>

namespace gfx {

// Closing sets a bit on the last type and adds no point. A repeated call changes nothing, since
// the flag is already set.
void Path::closeFigure() {
    if (!newFigure_ && !types.empty()) types.back() |= PathPointType::CloseSubpath;
    newFigure_ = true;
}

void Path::reset() {
    points.clear();
    types.clear();
    fillMode = FillMode::Alternate;
    newFigure_ = true;
}

// A segment starting exactly at the last point shares it; otherwise a line bridges the gap. After
// (0,0)-(5,0), adding (5,0)-(5,5) gives three points in total, but adding (6,0)-(5,5) gives four.
void Path::beginOrContinue(PointF first) {
    if (newFigure_ || points.empty()) {
        push(first, PathPointType::Start);
        newFigure_ = false;
    } else if (!(points.back() == first)) {
        push(first, PathPointType::Line);
    }
}

void Path::addLine(PointF a, PointF b) {
    beginOrContinue(a);
    push(b, PathPointType::Line);
}

void Path::addLines(const PointF* pts, int count) {
    if (count < 2) return;
    beginOrContinue(pts[0]);
    for (int i = 1; i < count; ++i) push(pts[i], PathPointType::Line);
}

void Path::addBezier(PointF p1, PointF c1, PointF c2, PointF p2) {
    beginOrContinue(p1);
    push(c1, PathPointType::Bezier);
    push(c2, PathPointType::Bezier);
    push(p2, PathPointType::Bezier);
}

void Path::addBeziers(const PointF* pts, int count) {
    // Consecutive curves share an end, so valid counts are 4, 7, 10 and so on; any other count
    // adds nothing at all.
    if (count < 4 || (count - 1) % 3 != 0) return;
    beginOrContinue(pts[0]);
    for (int i = 1; i < count; ++i) push(pts[i], PathPointType::Bezier);
}

void Path::addRectangle(const RectF& r) {
    PointF pts[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    addPolygon(pts, 4);
}

void Path::addEllipse(const RectF& r) {
    const float rx = r.width / 2, ry = r.height / 2;
    const float cx = r.x + rx, cy = r.y + ry;
    const float kx = rx * kEllipseKappa, ky = ry * kEllipseKappa;
    // One start and four quarter curves of three points each, beginning at the right and going
    // through the bottom first when y points down. The last point repeats the first.
    const PointF pts[13] = {
        {cx + rx, cy},
        {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry},
        {cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy},
        {cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry},
        {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy},
    };
    newFigure_ = true;
    addBeziers(pts, 13);
    closeFigure();
}

void Path::addPolygon(const PointF* pts, int count) {
    // Tested before the flag is raised, so a rejected call leaves the current figure open to
    // continue.
    if (count < 2) return;
    newFigure_ = true;
    addLines(pts, count);
    closeFigure();
}

RectF Path::bounds() const {
    if (points.empty()) return {};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    // Bezier control points count too, so the box can be larger than the curve itself.
    for (const PointF& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

int Path::figureCount() const {
    // The mask strips the close bit, so a figure of one closed point is still counted.
    return int(std::count_if(types.begin(), types.end(), [](uint8_t t) {
        return (t & PathPointType::TypeMask) == PathPointType::Start;
    }));
}

}  // namespace gfx
