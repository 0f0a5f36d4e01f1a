// Lines and polygons on a device context: MoveToEx, LineTo, Polyline, Polygon, and the curved
// figures made of them: RoundRect, Arc, Pie.
//
// A one-pixel pen draws by Bresenham's walk, the last pixel of each line left out as GDI does,
// with the patterned styles' dashes (cosmetic lengths: dash 18 on 6 off, dot 3 on 3 off, ...);
// the gaps take the background colour in OPAQUE mode. A wider pen is the GDI+ engine's stroke of
// that width with round ends and joins (GDI's geometric pen defaults), aliased. Polygon
// interiors are the engine's aliased fill, by the DC's fill mode. Every pixel goes through the
// DC's binary raster operation (SetROP2).
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "core/error.h"
#include "core/gdi.h"
#include "core/window.h"
#include "gdi32/outline.h"
#include "paint/solid.h"
#include "raster/render.h"

using namespace win32;

namespace {

constexpr int kMaxCoord = 1 << 27;
constexpr int kMaxPoints = 1 << 20;
constexpr double kPi = std::numbers::pi;

bool validPoints(const POINT* points, int count) {
    if (!points || count < 0 || count > kMaxPoints) return false;
    for (int i = 0; i < count; ++i)
        if (std::abs(points[i].x) > kMaxCoord || std::abs(points[i].y) > kMaxCoord) return false;
    return true;
}

// The on/off runs of the patterned styles, in pixels.
std::vector<int> dashesOf(int style) {
    switch (style) {
        case PS_DASH: return {18, 6};
        case PS_DOT: return {3, 3};
        case PS_DASHDOT: return {9, 6, 3, 6};
        case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
        default: return {};
    }
}

class PenDrawer {
public:
    PenDrawer(DrawTarget& t, const GdiObject& pen) : t_(t), pen_(pen), dashes_(dashesOf(pen.style)) {
        paint_.valid = true;
        paint_.color = pixelFromColorRef(pen.color);
        gap_.valid = t.dc->bkMode == OPAQUE;
        gap_.color = pixelFromColorRef(t.dc->bkColor);
    }

    bool wide() const { return pen_.width > 1; }

    // One device pixel of the line, the pattern moving on by one.
    void plot(int x, int y) {
        const BrushPaint* paint = &paint_;
        if (!dashes_.empty()) {
            // Where along the pattern this pixel falls.
            int total = 0;
            for (int d : dashes_) total += d;
            int at = step_++ % total, i = 0;
            while (at >= dashes_[size_t(i)]) at -= dashes_[size_t(i++)];
            if (i % 2) paint = &gap_;
        }
        if (x < t_.clip.left || x >= t_.clip.right || y < t_.clip.top || y >= t_.clip.bottom) return;
        if (paint->valid) fillSpan(*t_.surface, y, x, x + 1, *paint, t_.dc->rop2);
    }

    // A one-pixel line from a to b, b left out; device coordinates.
    void thinLine(POINT a, POINT b) {
        int x = a.x, y = a.y;
        const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        while (x != b.x || y != b.y) {
            plot(x, y);
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x += sx;
            if (e2 <= dx) err += dx, y += sy;
        }
    }

    // A stroke of the pen's width along the points (device coordinates), through a mask.
    void wideLines(const std::vector<gfx::PointF>& points, bool closed) {
        gfx::Path path;
        if (closed) path.addPolygon(points.data(), int(points.size()));
        else path.addLines(points.data(), int(points.size()));
        gfx::StrokeStyle style;
        style.width = float(pen_.width);
        style.startCap = style.endCap = gfx::LineCap::Round;
        style.join = gfx::LineJoin::Round;
        maskDraw(path, [&](gfx::Surface& mask, const gfx::RenderState& state) {
            gfx::SolidPaint white(0xFFFFFFFFu);
            gfx::strokePath(mask, path, style, state, white);
        }, pen_.width, paint_);
    }

    // Runs `render` into a coverage mask over the path's bounds (grown by `margin`) and paints
    // the covered pixels with `paint`.
    template <typename Render>
    void maskDraw(const gfx::Path& path, Render&& render, int margin, const BrushPaint& paint) {
        const gfx::RectF b = path.bounds();
        const int x0 = std::max<int>(t_.clip.left, int(std::floor(b.x)) - margin - 1);
        const int y0 = std::max<int>(t_.clip.top, int(std::floor(b.y)) - margin - 1);
        const int x1 = std::min<int>(t_.clip.right, int(std::ceil(b.x + b.width)) + margin + 2);
        const int y1 = std::min<int>(t_.clip.bottom, int(std::ceil(b.y + b.height)) + margin + 2);
        if (x0 >= x1 || y0 >= y1) return;
        std::vector<uint32_t> pixels(size_t(x1 - x0) * size_t(y1 - y0), 0);
        gfx::Surface mask{pixels.data(), x1 - x0, y1 - y0, x1 - x0};
        gfx::RenderState state;
        state.world.translate(float(-x0), float(-y0));
        render(mask, state);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* m = mask.row(y - y0);
            for (int x = x0; x < x1;) {
                if (!(m[x - x0] >> 24)) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < x1 && (m[end - x0] >> 24)) ++end;
                fillSpan(*t_.surface, y, x, end, paint, t_.dc->rop2);
                x = end;
            }
        }
    }

private:
    DrawTarget& t_;
    const GdiObject& pen_;
    std::vector<int> dashes_;
    int step_ = 0;
    BrushPaint paint_, gap_;
};

// The pen of a DC, or null for the null pen.
const GdiObject* penOf(const DeviceContext& dc) {
    const GdiObject* pen = findGdiObject(dc.pen);
    return pen && pen->kind == GdiKind::Pen && !pen->null ? pen : nullptr;
}

// Draws the connected lines through points (DC coordinates) with the DC's pen.
void drawLines(DrawTarget& t, const POINT* points, int count, bool closed) {
    const GdiObject* pen = penOf(*t.dc);
    if (!pen || count < 2) return;
    PenDrawer drawer(t, *pen);
    auto device = [&](const POINT& p) { return POINT{p.x + t.dx, p.y + t.dy}; };
    if (!drawer.wide()) {
        for (int i = 0; i + 1 < count; ++i) drawer.thinLine(device(points[i]), device(points[i + 1]));
        if (closed) drawer.thinLine(device(points[count - 1]), device(points[0]));
        return;
    }
    std::vector<gfx::PointF> pts;
    for (int i = 0; i < count; ++i) pts.push_back(gfx::PointF{float(points[i].x + t.dx), float(points[i].y + t.dy)});
    drawer.wideLines(pts, closed);
}

}  // namespace

namespace win32 {

bool patternedPen(const GdiObject& pen) { return !pen.null && !dashesOf(pen.style).empty(); }

void plotPatterned(DrawTarget& t, const GdiObject& pen, const std::vector<POINT>& pixels) {
    PenDrawer drawer(t, pen);
    for (const POINT& p : pixels) drawer.plot(p.x, p.y);
}

void drawClosedOutline(DrawTarget& t, const POINT* points, int count) { drawLines(t, points, count, true); }

}  // namespace win32

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) {
        setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (previous) *previous = dc->position;
    dc->position = POINT{std::clamp(x, -kMaxCoord, kMaxCoord), std::clamp(y, -kMaxCoord, kMaxCoord)};
    return TRUE;
}

// From the current position to (x, y), which is left out and becomes the current position.
BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    DrawTarget t;
    if (!dcTarget(hdc, t)) {
        if (!findDC(hdc)) setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (std::abs(x) > kMaxCoord || std::abs(y) > kMaxCoord) return FALSE;
    const POINT line[2] = {t.dc->position, POINT{x, y}};
    drawLines(t, line, 2, false);
    t.dc->position = line[1];
    targetChanged(t);
    return TRUE;
}

// Lines through the points; the current position is neither used nor changed.
BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count) {
    DrawTarget t;
    if (!dcTarget(hdc, t)) {
        if (!findDC(hdc)) setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!validPoints(points, count) || count < 2) {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    drawLines(t, points, count, false);
    targetChanged(t);
    return TRUE;
}

namespace {

// A closed figure: the interior with the DC's brush (by its fill mode), then the outline with
// its pen. Points in DC coordinates.
void drawFigure(DrawTarget& t, const POINT* points, int count) {
    const BrushPaint brush = brushPaint(static_cast<HBRUSH>(t.dc->brush), t.dc);
    if (brush.valid) {
        std::vector<gfx::PointF> pts;
        for (int i = 0; i < count; ++i) pts.push_back(gfx::PointF{float(points[i].x + t.dx), float(points[i].y + t.dy)});
        gfx::Path path(t.dc->polyFillMode == WINDING ? gfx::FillMode::Winding : gfx::FillMode::Alternate);
        path.addPolygon(pts.data(), count);
        GdiObject thin;
        thin.kind = GdiKind::Pen;
        PenDrawer filler(t, thin);
        filler.maskDraw(path, [&](gfx::Surface& mask, const gfx::RenderState& state) {
            gfx::SolidPaint white(0xFFFFFFFFu);
            gfx::fillPath(mask, path, path.fillMode, state, white);
        }, 0, brush);
    }
    drawLines(t, points, count, true);
}

bool validBox(int left, int top, int right, int bottom) {
    for (int v : {left, top, right, bottom})
        if (v < -kMaxCoord || v > kMaxCoord) return false;
    return true;
}

// Points along the ellipse inscribed in the box [left, right) x [top, bottom), whose pixel centres
// run from left to right - 1: from parameter angle `from` through `sweep` (radians; negative is
// counterclockwise on the screen), rounded to pixels, repeats dropped.
void ellipsePoints(std::vector<POINT>& out, double cx, double cy, double rx, double ry, double from, double sweep) {
    const double perimeter = std::abs(sweep) * std::max(rx, ry);
    const int n = std::clamp(int(perimeter / 2), 4, 4096);
    for (int i = 0; i <= n; ++i) {
        const double a = from + sweep * i / n;
        const POINT p{LONG(std::lround(cx + rx * std::cos(a))), LONG(std::lround(cy + ry * std::sin(a)))};
        if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
    }
}

// The parameter angle of the ellipse point in the direction of (x, y) from the box's centre.
double angleTowards(double cx, double cy, double rx, double ry, int x, int y) {
    const double theta = std::atan2(double(y) - cy, double(x) - cx);
    return std::atan2(std::max(rx, 0.5) * std::sin(theta), std::max(ry, 0.5) * std::cos(theta));
}

struct ArcGeometry {
    double cx, cy, rx, ry, from, sweep;
};

// An arc counterclockwise (GDI's default direction) from the radial through the start point to
// the one through the end point; the same radial twice is the whole ellipse.
ArcGeometry arcOf(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    ArcGeometry g;
    g.cx = (left + right - 1) / 2.0, g.cy = (top + bottom - 1) / 2.0;
    g.rx = (right - left - 1) / 2.0, g.ry = (bottom - top - 1) / 2.0;
    const double centreX = (left + right) / 2.0, centreY = (top + bottom) / 2.0;
    g.from = angleTowards(centreX, centreY, g.rx, g.ry, xs, ys);
    double to = angleTowards(centreX, centreY, g.rx, g.ry, xe, ye);
    // Counterclockwise on a screen whose y grows downwards: the parameter decreases.
    while (to >= g.from) to -= 2 * kPi;
    while (to < g.from - 2 * kPi) to += 2 * kPi;
    if (std::abs(to - g.from) < 1e-9) to = g.from - 2 * kPi;
    g.sweep = to - g.from;
    return g;
}

bool targetOrError(HDC hdc, DrawTarget& t) {
    if (dcTarget(hdc, t)) return true;
    if (!findDC(hdc)) setLastError(ERROR_INVALID_HANDLE);
    return false;
}

}  // namespace

// The polygon's interior with the brush (by the fill mode), then its closed outline with the pen.
BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count) {
    DrawTarget t;
    if (!targetOrError(hdc, t)) return FALSE;
    if (!validPoints(points, count) || count < 2) {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    drawFigure(t, points, count);
    targetChanged(t);
    return TRUE;
}

// A rectangle with corners rounded by quarters of a width x height ellipse, in the box
// [left, right) x [top, bottom): filled with the brush, outlined with the pen.
BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    DrawTarget t;
    if (!targetOrError(hdc, t)) return FALSE;
    if (!validBox(left, top, right, bottom) || std::abs(width) > kMaxCoord || std::abs(height) > kMaxCoord) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 2 || bottom - top < 2) return TRUE;
    const double x0 = left, y0 = top, x1 = right - 1, y1 = bottom - 1;
    const double rx = std::clamp(std::abs(width) / 2.0, 0.0, (x1 - x0) / 2), ry = std::clamp(std::abs(height) / 2.0, 0.0, (y1 - y0) / 2);
    std::vector<POINT> pts;
    ellipsePoints(pts, x1 - rx, y0 + ry, rx, ry, -kPi / 2, kPi / 2);  // top right
    ellipsePoints(pts, x1 - rx, y1 - ry, rx, ry, 0, kPi / 2);          // bottom right
    ellipsePoints(pts, x0 + rx, y1 - ry, rx, ry, kPi / 2, kPi / 2);   // bottom left
    ellipsePoints(pts, x0 + rx, y0 + ry, rx, ry, kPi, kPi / 2);       // top left
    drawFigure(t, pts.data(), int(pts.size()));
    targetChanged(t);
    return TRUE;
}

// The part of the box's ellipse counterclockwise from the radial through (xStart, yStart) to the
// one through (xEnd, yEnd), with the pen; the current position is neither used nor changed.
BOOL WINAPI Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    DrawTarget t;
    if (!targetOrError(hdc, t)) return FALSE;
    if (!validBox(left, top, right, bottom) || !validBox(xStart, yStart, xEnd, yEnd)) return FALSE;
    const ArcGeometry g = arcOf(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    std::vector<POINT> pts;
    ellipsePoints(pts, g.cx, g.cy, g.rx, g.ry, g.from, g.sweep);
    if (pts.size() >= 2) {
        drawLines(t, pts.data(), int(pts.size()), false);
        // A one-pixel pen's lines leave out their last point; the arc's last point is part of it.
        if (const GdiObject* pen = penOf(*t.dc); pen && pen->width <= 1) {
            const POINT end[2] = {pts.back(), POINT{pts.back().x + 1, pts.back().y}};
            drawLines(t, end, 2, false);
        }
    }
    targetChanged(t);
    return TRUE;
}

// The arc's wedge: the arc and the two radials to the centre, filled with the brush and outlined
// with the pen.
BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    DrawTarget t;
    if (!targetOrError(hdc, t)) return FALSE;
    if (!validBox(left, top, right, bottom) || !validBox(xStart, yStart, xEnd, yEnd)) return FALSE;
    const ArcGeometry g = arcOf(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    std::vector<POINT> pts;
    ellipsePoints(pts, g.cx, g.cy, g.rx, g.ry, g.from, g.sweep);
    pts.push_back(POINT{LONG(std::lround(g.cx)), LONG(std::lround(g.cy))});
    drawFigure(t, pts.data(), int(pts.size()));
    targetChanged(t);
    return TRUE;
}
