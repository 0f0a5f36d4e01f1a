// Drawing images: a source rectangle of the image mapped onto a parallelogram (a destination
// rectangle is the parallelogram of its top-left, top-right and bottom-left corners), through the
// world transform, optionally through the colour adjustments of an image-attributes object. The
// parallelogram is filled with the image as a texture sampled by the graphics' interpolation
// mode, so clipping, transforms and compositing are those of any fill.
#include <cmath>

#include "api/image.h"
#include "api/imageattributes.h"
#include "api/target.h"
#include "paint/texture.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

gfx::Filter filterOf(InterpolationMode mode) {
    switch (mode) {
        case InterpolationModeNearestNeighbor: return gfx::Filter::Nearest;
        case InterpolationModeBicubic: return gfx::Filter::Bicubic;
        case InterpolationModeHighQualityBilinear: return gfx::Filter::HighQualityBilinear;
        case InterpolationModeHighQuality:
        case InterpolationModeHighQualityBicubic: return gfx::Filter::HighQualityBicubic;
        default: return gfx::Filter::Bilinear;  // Default, LowQuality and Bilinear
    }
}

}  // namespace gdip

namespace {

// Image pixels per source unit along one axis, through the image's resolution in that axis;
// World and Display count as pixels for an image. 0 for a value that names no unit.
double pixelsPerSourceUnit(Unit unit, double dpi) {
    switch (unit) {
        case UnitWorld:
        case UnitDisplay:
        case UnitPixel: return 1;
        case UnitPoint: return dpi / 72;
        case UnitInch: return dpi;
        case UnitDocument: return dpi / 300;
        case UnitMillimeter: return dpi / 25.4;
    }
    return 0;
}

// Draws the source rectangle `src` (in `srcUnit`) onto the parallelogram whose top-left,
// top-right and bottom-left corners are `dst` (world coordinates).
Status drawImage(GpGraphics* graphics, GpImage* image, const PointF dst[3], gfx::RectF src, Unit srcUnit,
                 const GpImageAttributes* imageAttributes, DrawImageAbort callback, void* callbackData) {
    if (!gdip::started()) return GdiplusNotInitialized;
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpImage* i = lookup<GpImage>(image);
    if (!g || !i) return InvalidParameter;
    const GpImageAttributes* attributes = nullptr;
    if (imageAttributes) {
        attributes = lookup<GpImageAttributes>(const_cast<GpImageAttributes*>(imageAttributes));
        if (!attributes) return InvalidParameter;
    }
    if (!gdip::finite({dst[0].X, dst[0].Y, dst[1].X, dst[1].Y, dst[2].X, dst[2].Y, src.x, src.y, src.width, src.height}))
        return InvalidParameter;
    if (srcUnit < UnitWorld || srcUnit > UnitMillimeter) return InvalidParameter;
    if (src.width <= 0 || src.height <= 0) return InvalidParameter;
    // The source rectangle in image pixels.
    const double kx = pixelsPerSourceUnit(srcUnit, i->image.dpiX), ky = pixelsPerSourceUnit(srcUnit, i->image.dpiY);
    const double sx = src.x * kx, sy = src.y * ky, sw = src.width * kx, sh = src.height * ky;
    if (!(sw > 0 && sh > 0 && std::isfinite(sw) && std::isfinite(sh))) return InvalidParameter;
    if (callback && callback(callbackData)) return Aborted;
    // The parallelogram's sides; a degenerate one covers nothing.
    const double ax = dst[1].X - dst[0].X, ay = dst[1].Y - dst[0].Y;
    const double bx = dst[2].X - dst[0].X, by = dst[2].Y - dst[0].Y;
    if (ax * by - ay * bx == 0) return Ok;

    // Taken before anything is drawn, and before the target is resolved: an image drawn into
    // itself reads its old pixels, as the target then draws on a copy of them.
    std::shared_ptr<const gfx::Pixmap> pixels = i->pixmap();
    gdip::Target t;
    if (!t.resolve(*g)) return Ok;
    // Image pixel (u, v) of the source rectangle goes to dst0 + (u - sx) / sw * a + (v - sy) / sh * b.
    const gfx::Matrix unitToWorld(float(ax), float(ay), float(bx), float(by), dst[0].X, dst[0].Y);
    gfx::Matrix imageToDevice;
    imageToDevice.translate(float(-sx), float(-sy));
    imageToDevice.scale(float(1 / sw), float(1 / sh), gfx::MatrixOrder::Append);
    imageToDevice.multiply(unitToWorld, gfx::MatrixOrder::Append);
    imageToDevice.multiply(t.state.world, gfx::MatrixOrder::Append);
    std::unique_ptr<gfx::Paint> paint = gfx::makeImagePaint(std::move(pixels), imageToDevice, gdip::filterOf(g->interpolation));
    if (attributes) paint = gfx::makeAdjustedPaint(std::move(paint), attributes->forBitmaps());
    gfx::Path path;
    const gfx::PointF corners[4] = {{dst[0].X, dst[0].Y},
                                    {dst[1].X, dst[1].Y},
                                    {float(dst[1].X + bx), float(dst[1].Y + by)},
                                    {dst[2].X, dst[2].Y}};
    path.addPolygon(corners, 4);
    t.mayTouchFill(path, t.state.world);
    gfx::fillPath(t.surface, path, gfx::FillMode::Winding, t.state, *paint);
    t.done(*g);
    return Ok;
}

Status drawImageRect(GpGraphics* graphics, GpImage* image, gfx::RectF d, gfx::RectF src, Unit srcUnit,
                     const GpImageAttributes* attributes, DrawImageAbort callback, void* callbackData) {
    if (!gdip::finite({d.x, d.y, d.width, d.height})) return InvalidParameter;
    const PointF corners[3] = {PointF(d.x, d.y), PointF(d.x + d.width, d.y), PointF(d.x, d.y + d.height)};
    return drawImage(graphics, image, corners, src, srcUnit, attributes, callback, callbackData);
}

gfx::RectF whole(GpImage* image) {
    GpImage* i = lookup<GpImage>(image);
    return i ? gfx::RectF{0, 0, float(i->image.width), float(i->image.height)} : gfx::RectF{0, 0, 1, 1};
}

// The size in world units of `pixels` image pixels at `dpi`: the image keeps its physical size,
// so a 192-DPI image draws at half its pixel count on this 96-DPI device, and under a page unit
// the size is measured in that unit.
gfx::PointF physicalSize(GpGraphics* graphics, GpImage* image, float width, float height) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpImage* i = lookup<GpImage>(image);
    if (!g || !i) return {width, height};
    const float perWorld = gdip::pixelsPerUnit(g->pageUnit == UnitWorld ? UnitPixel : g->pageUnit) * g->pageScale;
    if (!(perWorld > 0)) return {width, height};
    return {float(width / i->image.dpiX * 96 / perWorld), float(height / i->image.dpiY * 96 / perWorld)};
}

bool validPoints(const PointF* points, INT count) { return points && count == 3; }

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y) {
    const gfx::RectF src = whole(image);
    const gfx::PointF size = physicalSize(graphics, image, src.width, src.height);
    return drawImageRect(graphics, image, {x, y, size.x, size.y}, src, UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
    return GdipDrawImage(graphics, image, REAL(x), REAL(y));
}

GpStatus WINGDIPAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
    return drawImageRect(graphics, image, {x, y, width, height}, whole(image), UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    return GdipDrawImageRect(graphics, image, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                                          REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                                          Unit srcUnit, const GpImageAttributes* imageAttributes,
                                          DrawImageAbort callback, void* callbackData) {
    return drawImageRect(graphics, image, {dstx, dsty, dstwidth, dstheight}, {srcx, srcy, srcwidth, srcheight}, srcUnit,
                         imageAttributes, callback, callbackData);
}

GpStatus WINGDIPAPI GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                           INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                                           Unit srcUnit, const GpImageAttributes* imageAttributes,
                                           DrawImageAbort callback, void* callbackData) {
    return GdipDrawImageRectRect(graphics, image, REAL(dstx), REAL(dsty), REAL(dstwidth), REAL(dstheight), REAL(srcx),
                                 REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes, callback,
                                 callbackData);
}

// A part of the image at a point, at its physical size as GdipDrawImage draws the whole.
GpStatus WINGDIPAPI GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcx, REAL srcy,
                                           REAL srcwidth, REAL srcheight, Unit srcUnit) {
    GpImage* i = lookup<GpImage>(image);
    if (i && srcUnit >= UnitWorld && srcUnit <= UnitMillimeter) {
        // The source size in pixels, then in world units at the image's resolution.
        const double kx = pixelsPerSourceUnit(srcUnit, i->image.dpiX), ky = pixelsPerSourceUnit(srcUnit, i->image.dpiY);
        const gfx::PointF size = physicalSize(graphics, image, float(srcwidth * kx), float(srcheight * ky));
        return drawImageRect(graphics, image, {x, y, size.x, size.y}, {srcx, srcy, srcwidth, srcheight}, srcUnit,
                             nullptr, nullptr, nullptr);
    }
    return drawImageRect(graphics, image, {x, y, 1, 1}, {srcx, srcy, srcwidth, srcheight}, srcUnit, nullptr, nullptr,
                         nullptr);
}

GpStatus WINGDIPAPI GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                            INT srcwidth, INT srcheight, Unit srcUnit) {
    return GdipDrawImagePointRect(graphics, image, REAL(x), REAL(y), REAL(srcx), REAL(srcy), REAL(srcwidth),
                                  REAL(srcheight), srcUnit);
}

// The image onto the parallelogram of three points: its top-left, top-right and bottom-left
// corners go to points[0], points[1] and points[2]. Only three points are accepted.
GpStatus WINGDIPAPI GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const PointF* dstpoints, INT count) {
    if (!validPoints(dstpoints, count)) return InvalidParameter;
    return drawImage(graphics, image, dstpoints, whole(image), UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, const Point* dstpoints, INT count) {
    if (!validPoints(reinterpret_cast<const PointF*>(dstpoints), count)) return InvalidParameter;
    const PointF p[3] = {PointF(REAL(dstpoints[0].X), REAL(dstpoints[0].Y)),
                         PointF(REAL(dstpoints[1].X), REAL(dstpoints[1].Y)),
                         PointF(REAL(dstpoints[2].X), REAL(dstpoints[2].Y))};
    return GdipDrawImagePoints(graphics, image, p, count);
}

GpStatus WINGDIPAPI GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, const PointF* points, INT count,
                                            REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit,
                                            const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                            void* callbackData) {
    if (!validPoints(points, count)) return InvalidParameter;
    return drawImage(graphics, image, points, {srcx, srcy, srcwidth, srcheight}, srcUnit, imageAttributes, callback,
                     callbackData);
}

GpStatus WINGDIPAPI GdipDrawImagePointsRectI(GpGraphics* graphics, GpImage* image, const Point* points, INT count,
                                             INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                                             const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                             void* callbackData) {
    if (!validPoints(reinterpret_cast<const PointF*>(points), count)) return InvalidParameter;
    const PointF p[3] = {PointF(REAL(points[0].X), REAL(points[0].Y)), PointF(REAL(points[1].X), REAL(points[1].Y)),
                         PointF(REAL(points[2].X), REAL(points[2].Y))};
    return drawImage(graphics, image, p, {REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight)}, srcUnit,
                     imageAttributes, callback, callbackData);
}

}  // extern "C"
