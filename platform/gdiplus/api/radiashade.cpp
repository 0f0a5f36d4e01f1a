// Path-gradient brushes made from points: a centre colour at a centre point, a surround colour
// at each point.
#include <algorithm>
#include <cmath>

#include "api/brushes.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

std::unique_ptr<GpBrush> Radiashade::clone() const {
    auto c = std::make_unique<Radiashade>();
    c->shape = shape;
    c->surroundCount = surroundCount;
    c->wrap = wrap;
    c->transform = transform;
    return c;
}

std::unique_ptr<gfx::Paint> Radiashade::makePaint(const gfx::Matrix& world) const {
    return gfx::makePathGradientPaint(shape, gfx::Matrix::product(transform, world), gfx::WrapMode(wrap));
}

}  // namespace gdip

namespace {

// More points than anyone draws, and few enough that copying them cannot exhaust memory.
constexpr INT kMaxPoints = 1 << 20;

// The centre of the polygon's area; for a polygon of no area, the mean of its points.
gfx::PointF centroid(const std::vector<gfx::PointF>& p) {
    double area = 0, cx = 0, cy = 0, mx = 0, my = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const gfx::PointF a = p[i], b = p[(i + 1) % p.size()];
        const double cross = double(a.x) * b.y - double(b.x) * a.y;
        area += cross;
        cx += (double(a.x) + b.x) * cross;
        cy += (double(a.y) + b.y) * cross;
        mx += a.x;
        my += a.y;
    }
    if (std::abs(area) < 1e-9) return {float(mx / p.size()), float(my / p.size())};
    return {float(cx / (3 * area)), float(cy / (3 * area))};
}

Status create(std::vector<gfx::PointF> points, WrapMode wrap, GpRadiashade** brush) {
    if (wrap < WrapModeTile || wrap > WrapModeClamp) return InvalidParameter;
    auto* b = new gdip::Radiashade();
    gfx::PathGradientShape& s = b->shape;
    s.points = std::move(points);
    s.colors.assign(s.points.size(), 0xFFFFFFFF);  // white all round
    s.centerColor = 0xFF000000;                    // and a black centre, until they are set
    s.center = centroid(s.points);
    auto [minX, maxX] = std::minmax_element(s.points.begin(), s.points.end(), [](auto a, auto b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(s.points.begin(), s.points.end(), [](auto a, auto b) { return a.y < b.y; });
    s.bounds = {minX->x, minY->y, maxX->x - minX->x, maxY->y - minY->y};
    b->wrap = wrap;
    *brush = b;
    return Ok;
}

template <typename P>
Status createFrom(const P* points, INT count, WrapMode wrap, GpRadiashade** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!points || count < 2) return InvalidParameter;
    if (count > kMaxPoints) return OutOfMemory;
    std::vector<gfx::PointF> copy(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i) {
        copy[i] = {float(points[i].X), float(points[i].Y)};
        if (!gdip::finite({copy[i].x, copy[i].y})) return InvalidParameter;
    }
    return create(std::move(copy), wrap, brush);
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateRadiashade(const PointF* points, INT count, WrapMode wrapMode, GpRadiashade** brush) {
    return createFrom(points, count, wrapMode, brush);
}

GpStatus WINGDIPAPI GdipCreateRadiashadeI(const Point* points, INT count, WrapMode wrapMode, GpRadiashade** brush) {
    return createFrom(points, count, wrapMode, brush);
}

GpStatus WINGDIPAPI GdipSetRadiashadeCenterColor(GpRadiashade* brush, ARGB color) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    b->shape.centerColor = color;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeCenterColor(GpRadiashade* brush, ARGB* color) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !color) return InvalidParameter;
    *color = b->shape.centerColor;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeSurroundColorsWithCount(GpRadiashade* brush, const ARGB* colors, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !colors || !count) return InvalidParameter;
    const INT points = INT(b->shape.points.size());
    if (*count < 1 || *count > points) return InvalidParameter;
    // Fewer colours than points: the last one goes on to the end.
    for (INT i = 0; i < points; ++i) b->shape.colors[i] = colors[std::min(i, *count - 1)];
    b->surroundCount = *count;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeSurroundColorsWithCount(GpRadiashade* brush, ARGB* colors, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !colors || !count) return InvalidParameter;
    if (*count < b->surroundCount) return InsufficientBuffer;
    std::copy_n(b->shape.colors.begin(), b->surroundCount, colors);
    *count = b->surroundCount;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeSurroundColorCount(GpRadiashade* brush, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !count) return InvalidParameter;
    *count = b->surroundCount;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadePointCount(GpRadiashade* brush, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !count) return InvalidParameter;
    *count = INT(b->shape.points.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeCenterPoint(GpRadiashade* brush, const PointF* point) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !point || !gdip::finite({point->X, point->Y})) return InvalidParameter;
    b->shape.center = {point->X, point->Y};
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeCenterPointI(GpRadiashade* brush, const Point* point) {
    if (!point) return InvalidParameter;
    const PointF p(REAL(point->X), REAL(point->Y));
    return GdipSetRadiashadeCenterPoint(brush, &p);
}

GpStatus WINGDIPAPI GdipGetRadiashadeCenterPoint(GpRadiashade* brush, PointF* point) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !point) return InvalidParameter;
    *point = PointF(b->shape.center.x, b->shape.center.y);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeCenterPointI(GpRadiashade* brush, Point* point) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !point) return InvalidParameter;
    auto round = [](float v) { return INT(std::lround(std::fmax(-2147483648.0f, std::fmin(v, 2147483520.0f)))); };
    *point = Point(round(b->shape.center.x), round(b->shape.center.y));
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeWrapMode(GpRadiashade* brush, WrapMode wrapMode) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || wrapMode < WrapModeTile || wrapMode > WrapModeClamp) return InvalidParameter;
    b->wrap = wrapMode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeWrapMode(GpRadiashade* brush, WrapMode* wrapMode) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !wrapMode) return InvalidParameter;
    *wrapMode = b->wrap;
    return Ok;
}

}  // extern "C"
