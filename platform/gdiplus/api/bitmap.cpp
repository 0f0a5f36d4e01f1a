// Images as bitmaps: made in memory, read and set pixel by pixel, turned and mirrored in place,
// and drawn on through a graphics object.
#include <cstring>

#include "api/image.h"
#include "api/target.h"
#include "image/drawn.h"
#include "image/edit.h"
#include "paint/color.h"
#include "raster/clip_mask.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// The palette a new indexed bitmap starts with: black and white, then the sixteen colours of
// the standard VGA palette, then greys; every entry opaque.
void defaultPalette(img::Image& image) {
    static constexpr uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const size_t count = size_t(1) << img::bitsPerPixel(image.format);
    image.palette.resize(count);
    if (count == 2) {
        image.palette = {0xFF000000u, 0xFFFFFFFFu};
        return;
    }
    for (size_t i = 0; i < count; ++i)
        image.palette[i] = 0xFF000000u | (i < 16 ? kVga[i] : uint32_t(i) * 0x010101u);
}

}  // namespace

namespace gdip {

bool drawable(const img::Image& image) { return !img::isIndexed(image.format) && image.format != img::Format::Gray16; }

bool Target::resolveImage(const GpGraphics& g) {
    GpImage* i = lookup<GpImage>(g.image);
    if (!i || !gdip::drawable(i->image) || i->image.data.empty()) return false;
    canvas = &i->drawingPixmap();
    surface = gfx::Surface{canvas->pixels.data(), canvas->width, canvas->height, canvas->width};
    state = renderState(g);
    state.clip = surface.bounds();
    reach = surface.bounds();
    return true;
}

void Target::doneImage(const GpGraphics& g) {
    GpImage* i = lookup<GpImage>(g.image);
    if (!i || !canvas) return;
    gfx::IntRect rect = reach.intersect(state.clip);
    if (state.clipMask) rect = rect.intersect(state.clipMask->bounds);
    img::storeDrawn(i->image, *canvas, rect, i->translucentCount());
}

}  // namespace gdip

extern "C" {

GpStatus WINGDIPAPI GdipImageRotateFlip(GpImage* image, RotateFlipType rfType) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || rfType < RotateNoneFlipNone || rfType > Rotate270FlipX) return InvalidParameter;
    img::rotateFlip(i->image, rfType & 3, (rfType & 4) != 0);
    i->changed();
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    if (!graphics) return InvalidParameter;
    *graphics = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    GpImage* i = lookup<GpImage>(image);
    if (!i) return InvalidParameter;
    // Indexed and 16-bit grey pixels cannot be drawn on; the platform answers OutOfMemory.
    if (!gdip::drawable(i->image) || i->image.data.empty()) return OutOfMemory;
    auto* g = new GpGraphics();
    g->image = i;
    *graphics = g;
    return Ok;
}

GpStatus WINGDIPAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                              GpBitmap** bitmap) {
    if (!bitmap) return InvalidParameter;
    *bitmap = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    img::Format f;
    if (width <= 0 || height <= 0 || !gdip::imageFormatOf(format, f)) return InvalidParameter;
    img::Image decoded;
    if (img::allocate(decoded, width, height, f) != img::Status::Ok) return OutOfMemory;
    if (scan0) {
        // The caller's rows are copied in: a stride of at least a row, a multiple of 4; a
        // negative one walks the rows upwards from scan0.
        const int64_t rowBytes = (int64_t(width) * img::bitsPerPixel(f) + 7) / 8;
        const int64_t magnitude = stride < 0 ? -int64_t(stride) : int64_t(stride);
        if (magnitude < rowBytes || magnitude % 4 != 0) return InvalidParameter;
        for (int y = 0; y < height; ++y)
            std::memcpy(decoded.row(y), scan0 + int64_t(stride) * y, size_t(rowBytes));
    }
    if (img::isIndexed(f)) defaultPalette(decoded);
    auto* i = new GpImage();
    i->image = std::move(decoded);
    *bitmap = i;
    return Ok;
}

GpStatus WINGDIPAPI GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
    GpImage* i = lookup<GpImage>(bitmap);
    if (!i || !color || x < 0 || y < 0 || x >= i->image.width || y >= i->image.height) return InvalidParameter;
    *color = i->image.pixel(x, y);
    return Ok;
}

GpStatus WINGDIPAPI GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color) {
    GpImage* i = lookup<GpImage>(bitmap);
    if (!i || x < 0 || y < 0 || x >= i->image.width || y >= i->image.height) return InvalidParameter;
    img::Image& image = i->image;
    if (img::isIndexed(image.format)) return InvalidParameter;  // an index cannot be set by colour
    i->changed();
    image.setPixel(x, y, color);
    return Ok;
}

}  // extern "C"
