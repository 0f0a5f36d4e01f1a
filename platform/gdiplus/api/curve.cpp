// Cardinal splines drawn with a pen.
#include <vector>

#include "api/objects.h"
#include "api/target.h"
#include "geometry/curve.h"

using namespace Gdiplus;

namespace {

// Longer point arrays are refused before anything is read or allocated.
constexpr INT kMaxCurvePoints = 1 << 20;

template <typename P>
GpStatus drawCurve(GpGraphics* graphics, GpPen* pen, const P* points, INT count, REAL tension) {
    if (!points || count < 2 || count > kMaxCurvePoints || !gdip::finite({tension})) return InvalidParameter;
    std::vector<gfx::PointF> pts(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i) {
        pts[size_t(i)] = gfx::PointF{float(points[i].X), float(points[i].Y)};
        if (!gdip::finite({pts[size_t(i)].x, pts[size_t(i)].y})) return InvalidParameter;
    }
    std::vector<gfx::PointF> beziers = gfx::cardinalSpline(pts.data(), count, tension);
    gfx::Path path;
    path.addBeziers(beziers.data(), int(beziers.size()));
    return gdip::strokePath(graphics, pen, path);
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
    return drawCurve(graphics, pen, points, count, 0.5f);
}

GpStatus WINGDIPAPI GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const Point* points, INT count) {
    return drawCurve(graphics, pen, points, count, 0.5f);
}

GpStatus WINGDIPAPI GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count, REAL tension) {
    return drawCurve(graphics, pen, points, count, tension);
}

GpStatus WINGDIPAPI GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const Point* points, INT count, REAL tension) {
    return drawCurve(graphics, pen, points, count, tension);
}

}  // extern "C"
