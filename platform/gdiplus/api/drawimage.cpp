// Drawing images: a source rectangle of the image mapped onto a destination rectangle, through the
// world transform, optionally through the colour adjustments of an image-attributes object. The
// destination rectangle is filled with the image as a clamped texture, so clipping, transforms and
// compositing are those of any fill.
#include "api/image.h"
#include "api/imageattributes.h"
#include "api/target.h"
#include "paint/texture.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

Status drawImage(GpGraphics* graphics, GpImage* image, gfx::RectF dst, gfx::RectF src, Unit srcUnit,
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
    if (!gdip::finite({dst.x, dst.y, dst.width, dst.height, src.x, src.y, src.width, src.height})) return InvalidParameter;
    // Source rectangles in pixels only: our images carry no resolution to convert other units by.
    // A value that names no unit at all is the caller's mistake.
    if (srcUnit < UnitWorld || srcUnit > UnitMillimeter) return InvalidParameter;
    if (srcUnit != UnitPixel) return NotImplemented;
    if (src.width <= 0 || src.height <= 0) return InvalidParameter;
    if (callback && callback(callbackData)) return Aborted;
    if (dst.width == 0 || dst.height == 0) return Ok;

    gdip::Target t;
    if (!t.resolve(*g)) return Ok;
    // Taken before anything is drawn: an image drawn into itself reads its old pixels.
    std::shared_ptr<const gfx::Pixmap> pixels = i->pixmap();
    gfx::Matrix imageToDevice;
    imageToDevice.translate(-src.x, -src.y);
    imageToDevice.scale(dst.width / src.width, dst.height / src.height, gfx::MatrixOrder::Append);
    imageToDevice.translate(dst.x, dst.y, gfx::MatrixOrder::Append);
    imageToDevice.multiply(t.state.world, gfx::MatrixOrder::Append);
    std::unique_ptr<gfx::Paint> paint = gfx::makeTexturePaint(std::move(pixels), imageToDevice, gfx::WrapMode::Clamp);
    if (attributes) paint = gfx::makeAdjustedPaint(std::move(paint), attributes->forBitmaps());
    gfx::Path path;
    path.addRectangle(dst);
    gfx::fillPath(t.surface, path, gfx::FillMode::Winding, t.state, *paint);
    t.done(*g);
    return Ok;
}

gfx::RectF whole(GpImage* image) {
    GpImage* i = lookup<GpImage>(image);
    return i ? gfx::RectF{0, 0, float(i->image.width), float(i->image.height)} : gfx::RectF{0, 0, 1, 1};
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y) {
    // At its pixel size: the images here have the screen's resolution.
    const gfx::RectF src = whole(image);
    return drawImage(graphics, image, {x, y, src.width, src.height}, src, UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
    return GdipDrawImage(graphics, image, REAL(x), REAL(y));
}

GpStatus WINGDIPAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
    return drawImage(graphics, image, {x, y, width, height}, whole(image), UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus WINGDIPAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    return GdipDrawImageRect(graphics, image, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                                          REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                                          Unit srcUnit, const GpImageAttributes* imageAttributes,
                                          DrawImageAbort callback, void* callbackData) {
    return drawImage(graphics, image, {dstx, dsty, dstwidth, dstheight}, {srcx, srcy, srcwidth, srcheight}, srcUnit,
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

}  // extern "C"
