// Path gradients made from paths, and the options that shape how the colour runs from the
// boundary to the centre: focus scales, blends, preset colours and gamma correction.
#include <algorithm>
#include <cmath>

#include "api/blend.h"
#include "api/brushes.h"
#include "api/target.h"
#include "geometry/flatten.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// More points than anyone draws, and few enough that copying them cannot exhaust memory.
constexpr size_t kMaxPoints = size_t(1) << 20;

// Curves of the boundary are flattened within this much of brush space: finer than drawing's
// tolerance, so a brush scaled up by its transform still shows a smooth edge.
constexpr float kBoundaryTolerance = gfx::kFillTolerance / 4;

// Makes `b`'s boundary, shape points and their sources from `path`: each figure becomes a closed
// polygon, its curves flattened; a polygon point on a curve takes its colour between the curve's
// end points by how far along the curve it is. False when the path has fewer than two points, a
// non-finite point, or too many points.
bool shapeFromPath(const gfx::Path& path, gdip::Radiashade& b) {
    namespace T = gfx::PathPointType;
    const size_t n = path.points.size();
    if (n < 2 || n > kMaxPoints) return false;
    for (const gfx::PointF& p : path.points)
        if (!gdip::finite({p.x, p.y})) return false;
    std::vector<gfx::PointF> points;
    std::vector<gdip::Radiashade::Source> sources;
    std::vector<uint32_t> ends;
    auto add = [&](gfx::PointF p, gdip::Radiashade::Source src) {
        const size_t first = ends.empty() ? 0 : ends.back();
        if (points.size() > first && points.back().x == p.x && points.back().y == p.y) return;
        points.push_back(p);
        sources.push_back(src);
    };
    auto endFigure = [&]() {
        const size_t first = ends.empty() ? 0 : ends.back();
        // A closed figure does not repeat its first point at its end.
        if (points.size() > first + 1 && points.back().x == points[first].x && points.back().y == points[first].y) {
            points.pop_back();
            sources.pop_back();
        }
        if (points.size() > first) ends.push_back(uint32_t(points.size()));
    };
    for (size_t i = 0; i < n;) {
        const uint8_t kind = path.types[i] & T::TypeMask;
        if (kind == T::Start) {
            if (!points.empty() && (ends.empty() || ends.back() != points.size())) endFigure();
            add(path.points[i], {uint32_t(i), uint32_t(i), 0});
            ++i;
        } else if (kind == T::Bezier && i + 2 < n && i > 0) {
            const gfx::PointF p0 = path.points[i - 1], p1 = path.points[i], p2 = path.points[i + 1], p3 = path.points[i + 2];
            const int pieces = gfx::bezierPieces(p0, p1, p2, p3, kBoundaryTolerance);
            if (points.size() + size_t(pieces) > kMaxPoints) return false;
            for (int k = 1; k <= pieces; ++k) {
                const double t = double(k) / pieces, u = 1 - t;
                const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                const gfx::PointF p{float(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x),
                                    float(w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y)};
                add(k == pieces ? p3 : p, {uint32_t(i - 1), uint32_t(i + 2), float(t)});
            }
            i += 3;
        } else {
            add(path.points[i], {uint32_t(i), uint32_t(i), 0});
            ++i;
        }
    }
    if (!points.empty() && (ends.empty() || ends.back() != points.size())) endFigure();
    if (points.size() < 2) return false;
    if (ends.size() == 1) ends.clear();  // one polygon of all the points
    gfx::PathGradientShape& s = b.shape;
    s.points = std::move(points);
    s.figureEnds = std::move(ends);
    s.bounds = gdip::pointBounds(s.points);
    s.center = gdip::areaCentre(s.points, s.figureEnds);
    b.sources = std::move(sources);
    b.boundary = path;
    b.surround.assign(n, 0xFFFFFFFF);
    b.surroundCount = 1;
    b.updateColors();
    return true;
}

// Sets a blend made by `shape` for a focus and scale, both within 0 and 1.
template <typename Shape>
GpStatus setShapedBlend(GpRadiashade* brush, REAL focus, REAL scale, Shape shape) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !gdip::unitValue(focus) || !gdip::unitValue(scale)) return InvalidParameter;
    shape(focus, scale, b->shape.blendFactors, b->shape.blendPositions);
    b->shape.presetColors.clear();
    b->shape.presetPositions.clear();
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateRadiashadeFromPath(const GpPath* path, GpRadiashade** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    const GpPath* p = lookup<GpPath>(const_cast<GpPath*>(path));
    if (!p) return InvalidParameter;
    auto b = std::make_unique<gdip::Radiashade>();
    if (!shapeFromPath(p->path, *b)) return p->path.points.size() > kMaxPoints ? OutOfMemory : InvalidParameter;
    b->shape.centerColor = 0xFF000000;
    *brush = b.release();
    return Ok;
}

// The boundary: the path the brush was made from, or the closed polygon of its points.
GpStatus WINGDIPAPI GdipGetRadiashadePath(GpRadiashade* brush, GpPath* path) {
    auto* b = lookup<gdip::Radiashade>(brush);
    GpPath* p = lookup<GpPath>(path);
    if (!b || !p) return InvalidParameter;
    p->path = b->boundary;
    return Ok;
}

// A new boundary: the surround colours go back to white and the centre point to the centre of
// the new area; the centre colour and every other option stay.
GpStatus WINGDIPAPI GdipSetRadiashadePath(GpRadiashade* brush, GpPath* path) {
    auto* b = lookup<gdip::Radiashade>(brush);
    const GpPath* p = lookup<GpPath>(path);
    if (!b || !p) return InvalidParameter;
    gdip::Radiashade changed;
    changed.shape = b->shape;
    if (!shapeFromPath(p->path, changed)) return p->path.points.size() > kMaxPoints ? OutOfMemory : InvalidParameter;
    b->shape = std::move(changed.shape);
    b->boundary = std::move(changed.boundary);
    b->surround = std::move(changed.surround);
    b->sources = std::move(changed.sources);
    b->surroundCount = changed.surroundCount;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeFocusScales(GpRadiashade* brush, REAL xScale, REAL yScale) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !gdip::finite({xScale, yScale})) return InvalidParameter;
    b->shape.focusX = xScale;
    b->shape.focusY = yScale;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeFocusScales(GpRadiashade* brush, REAL* xScale, REAL* yScale) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !xScale || !yScale) return InvalidParameter;
    *xScale = b->shape.focusX;
    *yScale = b->shape.focusY;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRadiashadeBlend(GpRadiashade* brush, const REAL* blend, const REAL* positions, INT count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    return gdip::setBlend(b->shape, blend, positions, count);
}

GpStatus WINGDIPAPI GdipGetRadiashadeBlendCount(GpRadiashade* brush, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !count) return InvalidParameter;
    *count = INT(b->shape.blendFactors.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeBlend(GpRadiashade* brush, REAL* blend, REAL* positions, INT count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    return gdip::getBlend(b->shape, blend, positions, count);
}

GpStatus WINGDIPAPI GdipSetRadiashadePresetBlend(GpRadiashade* brush, const ARGB* blend, const REAL* positions,
                                                 INT count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    return gdip::setPresetBlend(b->shape, blend, positions, count);
}

GpStatus WINGDIPAPI GdipGetRadiashadePresetBlendCount(GpRadiashade* brush, INT* count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !count) return InvalidParameter;
    *count = INT(b->shape.presetColors.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadePresetBlend(GpRadiashade* brush, ARGB* blend, REAL* positions, INT count) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    return gdip::getPresetBlend(b->shape, blend, positions, count);
}

GpStatus WINGDIPAPI GdipSetRadiashadeSigmaBlend(GpRadiashade* brush, REAL focus, REAL scale) {
    return setShapedBlend(brush, focus, scale, gfx::bellBlend);
}

GpStatus WINGDIPAPI GdipSetRadiashadeLinearBlend(GpRadiashade* brush, REAL focus, REAL scale) {
    return setShapedBlend(brush, focus, scale, gfx::triangularBlend);
}

GpStatus WINGDIPAPI GdipSetRadiashadeGammaCorrection(GpRadiashade* brush, BOOL useGammaCorrection) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b) return InvalidParameter;
    b->shape.gammaCorrected = useGammaCorrection != FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRadiashadeGammaCorrection(GpRadiashade* brush, BOOL* useGammaCorrection) {
    auto* b = lookup<gdip::Radiashade>(brush);
    if (!b || !useGammaCorrection) return InvalidParameter;
    *useGammaCorrection = b->shape.gammaCorrected ? TRUE : FALSE;
    return Ok;
}

}  // extern "C"
