// Path-gradient brushes made from points: a centre colour at a centre point, a surround colour
// at each point.
#include <algorithm>
#include <cmath>

#include "api/brushes.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

// Makes path gradient brushes from arrays of points and reads and sets their colours, centre point
// and wrap mode. The exported create calls go through createFrom, which checks and converts the
// points, and create, which fills in the shape that makePaint later hands to gfx. Colours are held
// twice: surround has one for each point the caller gave, shape.colors one for each point of the
// shape. updateColors works out the second from the first, so it has to run after a change to
// surround or sources.
std::unique_ptr<GpBrush> Radiashade::clone() const {
    // The copy is made field by field, so a field added to the brush must be added here too or
    // clones lose it.
    auto c = std::make_unique<Radiashade>();
    c->shape = shape;
    c->boundary = boundary;
    c->surround = surround;
    c->sources = sources;
    c->surroundCount = surroundCount;
    c->wrap = wrap;
    c->transform = transform;
    return c;
}

std::unique_ptr<gfx::Paint> Radiashade::makePaint(const gfx::Matrix& world) const {
    // The transform is applied only here and never worked into shape's points, so the getters keep
    // reporting the untransformed brush. The cast keeps the number of the wrap mode, so both enums
    // must number their modes alike.
    return gfx::makePathGradientPaint(shape, gfx::Matrix::product(transform, world), gfx::WrapMode(wrap));
}

void Radiashade::updateColors() {
    // With no sources the shape's points are the caller's points one for one, and the colours
    // carry straight over.
    if (sources.empty()) {
        shape.colors = surround;
        return;
    }
    shape.colors.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        // A source names two entries of surround and how far between them the point lies. A point
        // that is not on a curve names the same entry twice with 0, which gives that entry's
        // colour unchanged.
        const ARGB a = surround[sources[i].from], b = surround[sources[i].to];
        const double t = sources[i].at;
        ARGB c = 0;
        // Alpha and the three colour channels are mixed separately. From 0xFF000000 to 0xFFFFFFFF
        // at 0.25, each colour channel is 63.75, rounded to 64, so the result is 0xFF404040.
        for (int shift = 0; shift < 32; shift += 8) {
            const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
            c |= ARGB(std::lround(v)) << shift;
        }
        shape.colors[i] = c;
    }
}

// The centroid by the cross-product sum, where area adds up to twice the signed area. The square
// (0,0), (2,0), (2,2), (0,2) gives area 8 and cx 24, so x is 24 / (3 * 8) = 1. Figures wound the
// opposite way subtract, as holes do.
gfx::PointF areaCentre(const std::vector<gfx::PointF>& p, const std::vector<uint32_t>& figureEnds) {
    double area = 0, cx = 0, cy = 0, mx = 0, my = 0;
    size_t first = 0;
    const size_t figures = figureEnds.empty() ? 1 : figureEnds.size();
    for (size_t f = 0; f < figures; ++f) {
        // figureEnds holds the index just past each figure's last point; an empty list means one
        // figure of all the points.
        const size_t end = figureEnds.empty() ? p.size() : figureEnds[f];
        for (size_t i = first; i < end; ++i) {
            // The last point pairs with the first of its own figure, which closes the polygon
            // without a repeated point.
            const gfx::PointF a = p[i], b = p[i + 1 < end ? i + 1 : first];
            const double cross = double(a.x) * b.y - double(b.x) * a.y;
            area += cross;
            cx += (double(a.x) + b.x) * cross;
            cy += (double(a.y) + b.y) * cross;
            mx += a.x;
            my += a.y;
        }
        first = end;
    }
    // Points on one line, or figures that cancel out, have no area to divide by, so the plain mean
    // is used: (0,0) and (4,2) give (2,1). p must not be empty.
    if (std::abs(area) < 1e-9) return {float(mx / p.size()), float(my / p.size())};
    return {float(cx / (3 * area)), float(cy / (3 * area))};
}

gfx::RectF pointBounds(const std::vector<gfx::PointF>& p) {
    // The iterators are dereferenced below, so p needs at least one point; the callers ensure two.
    // Width or height is 0 for points on a vertical or horizontal line.
    auto [minX, maxX] = std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.y < b.y; });
    return {minX->x, minY->y, maxX->x - minX->x, maxY->y - minY->y};
}

}  // namespace gdip

namespace {

// More points than anyone draws, and few enough that copying them cannot exhaust memory.
constexpr INT kMaxPoints = 1 << 20;

Status create(std::vector<gfx::PointF> points, WrapMode wrap, GpRadiashade** brush) {
    // Checked before the allocation, so a bad mode leaves nothing to free and *brush still null
    // from createFrom.
    if (wrap < WrapModeTile || wrap > WrapModeClamp) return InvalidParameter;
    auto* b = new gdip::Radiashade();
    gfx::PathGradientShape& s = b->shape;
    s.points = std::move(points);
    b->surround.assign(s.points.size(), 0xFFFFFFFF);  // white all round
    s.colors = b->surround;
    s.centerColor = 0xFF000000;                       // and a black centre, until they are set
    b->boundary.addPolygon(s.points.data(), int(s.points.size()));
    s.center = gdip::areaCentre(s.points, s.figureEnds);
    s.bounds = gdip::pointBounds(s.points);
    b->wrap = wrap;
    *brush = b;
    return Ok;
}

template <typename P>
Status createFrom(const P* points, INT count, WrapMode wrap, GpRadiashade** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // Negative counts stop here, before the cast to size_t would turn them into huge sizes.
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
    const INT points = INT(b->surround.size());
    // The limit is the number of points the caller gave, not the flattened points of the shape.
    // With five points and two colours A and B, surround becomes A, B, B, B, B.
    if (*count < 1 || *count > points) return InvalidParameter;
    // Fewer colours than points: the last one goes on to the end.
    for (INT i = 0; i < points; ++i) b->surround[i] = colors[std::min(i, *count - 1)];
    // Kept so that the getters report only the colours that were given, without the repeats.
    b->surroundCount = *count;
    b->updateColors();
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeSurroundColorsWithCount(GpRadiashade* brush, ARGB* colors, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !colors || !count) return InvalidParameter;
    // On entry *count is the room in colors; on success it becomes the number written.
    if (*count < b->surroundCount) return InsufficientBuffer;
    std::copy_n(b->surround.begin(), b->surroundCount, colors);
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
    *count = INT(b->surround.size());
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
    // Clamped before rounding so the result fits an INT. 2147483520 is the largest float below
    // 2^31; 2147483647 as a float would round up to 2^31 itself.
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
