// Bitmaps beyond pixel by pixel: locked rectangles of pixels in any format, resolution, clones
// of rectangles in another format, palettes, thumbnails, what an image is (size, bounds, type,
// flags, the format it came from), and bitmaps made from files, graphics and GDI bitmaps.
#include <cmath>
#include <cstring>
#include <new>

#include "api/image.h"
#include "core/gdi.h"
#include "core/text.h"
#include "core/window.h"
#include "paint/color.h"
#include "paint/texture.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

bool inside(const img::Image& image, INT x, INT y, INT width, INT height) {
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x <= image.width - width && y <= image.height - height;
}

// The documented row length of a locked rectangle: its bits rounded up to whole 4-byte words.
int64_t lockStride(int width, img::Format format) { return (int64_t(width) * img::bitsPerPixel(format) + 31) / 32 * 4; }

// The locked rows of the caller's (or our) memory as an image of their own, for conversion.
img::Image viewOfLock(const GpImage::Lock& lock) {
    img::Image view;
    if (img::allocate(view, lock.rect.Width, lock.rect.Height, lock.format) != img::Status::Ok) return view;
    view.palette = lock.palette;
    const size_t rowBytes = size_t((int64_t(lock.rect.Width) * img::bitsPerPixel(lock.format) + 7) / 8);
    for (int y = 0; y < lock.rect.Height; ++y) std::memcpy(view.row(y), lock.scan0 + lock.stride * y, rowBytes);
    return view;
}

GpStatus cloneArea(double x, double y, double width, double height, PixelFormat format, GpBitmap* srcBitmap,
                   GpBitmap** dstBitmap) {
    if (!dstBitmap) return InvalidParameter;
    *dstBitmap = nullptr;
    GpImage* i = lookup<GpImage>(srcBitmap);
    if (!i) return InvalidParameter;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return InvalidParameter;
    // Fractional rectangles take the pixels they start in, as many as they are long, rounded.
    const double ix = std::floor(x), iy = std::floor(y), iw = std::round(width), ih = std::round(height);
    if (ix < 0 || iy < 0 || iw <= 0 || ih <= 0 || ix + iw > i->image.width || iy + ih > i->image.height)
        return InvalidParameter;
    img::Format f = i->image.format;
    if (format != PixelFormatDontCare && !gdip::imageFormatOf(format, f)) return InvalidParameter;
    img::Image copy;
    if (img::convert(i->image, int(ix), int(iy), int(iw), int(ih), f, copy) != img::Status::Ok) return OutOfMemory;
    copy.resolutionFromFile = i->image.resolutionFromFile;
    *dstBitmap = gdip::newImage(std::move(copy));
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipBitmapLockBits(GpBitmap* bitmap, const Rect* rect, UINT flags, PixelFormat format,
                                       BitmapData* lockedBitmapData) {
    GpImage* i = lookup<GpImage>(bitmap);
    if (!i || !lockedBitmapData) return InvalidParameter;
    // One lock at a time, as documented.
    if (i->lock.active) return WrongState;
    const Rect r = rect ? *rect : Rect(0, 0, i->image.width, i->image.height);
    if (!inside(i->image, r.X, r.Y, r.Width, r.Height)) return InvalidParameter;
    constexpr UINT kAll = ImageLockModeRead | ImageLockModeWrite | ImageLockModeUserInputBuf;
    if ((flags & ~kAll) || !(flags & (ImageLockModeRead | ImageLockModeWrite))) return InvalidParameter;
    img::Format f;
    if (!gdip::imageFormatOf(format, f)) return InvalidParameter;

    GpImage::Lock lock;
    lock.rect = r;
    lock.flags = flags;
    lock.format = f;
    if (flags & ImageLockModeUserInputBuf) {
        // The caller's rows: at least a row's bytes apart, either way.
        const int64_t rowBytes = (int64_t(r.Width) * img::bitsPerPixel(f) + 7) / 8;
        const int64_t stride = lockedBitmapData->Stride;
        if (!lockedBitmapData->Scan0 || (stride < 0 ? -stride : stride) < rowBytes) return InvalidParameter;
        lock.scan0 = static_cast<uint8_t*>(lockedBitmapData->Scan0);
        lock.stride = stride;
    }
    // The pixels in the lock's format (for a write-only lock too: the caller may leave some as
    // they are, and unlocking writes back every pixel).
    img::Image converted;
    if (img::convert(i->image, r.X, r.Y, r.Width, r.Height, f, converted) != img::Status::Ok) return OutOfMemory;
    lock.palette = converted.palette;
    if (lock.scan0) {
        if (flags & ImageLockModeRead) {
            const size_t rowBytes = size_t((int64_t(r.Width) * img::bitsPerPixel(f) + 7) / 8);
            for (int y = 0; y < r.Height; ++y) std::memcpy(lock.scan0 + lock.stride * y, converted.row(y), rowBytes);
        }
    } else {
        lock.buffer = std::move(converted);
        lock.scan0 = lock.buffer.data.data();
        lock.stride = lockStride(r.Width, f);
    }
    lock.active = true;
    i->lock = std::move(lock);
    if (!(flags & ImageLockModeUserInputBuf)) i->lock.scan0 = i->lock.buffer.data.data();
    lockedBitmapData->Width = UINT(r.Width);
    lockedBitmapData->Height = UINT(r.Height);
    lockedBitmapData->Stride = INT(i->lock.stride);
    lockedBitmapData->PixelFormat = format;
    lockedBitmapData->Scan0 = i->lock.scan0;
    lockedBitmapData->Reserved = 0;
    return Ok;
}

// Writes a write lock's pixels back, converted to the bitmap's format; the rows are taken from
// where the lock put them (not from the structure, which the caller may have changed).
GpStatus WINGDIPAPI GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedBitmapData) {
    GpImage* i = lookup<GpImage>(bitmap);
    if (!i || !lockedBitmapData) return InvalidParameter;
    if (!i->lock.active) return WrongState;
    GpImage::Lock lock = std::move(i->lock);
    i->lock = GpImage::Lock{};
    if (!(lock.flags & ImageLockModeWrite)) return Ok;
    const img::Image view = viewOfLock(lock);
    if (view.data.empty()) return OutOfMemory;
    img::Image& image = i->image;
    const bool same = lock.format == image.format && lock.palette == image.palette;
    for (int y = 0; y < lock.rect.Height; ++y)
        for (int x = 0; x < lock.rect.Width; ++x) {
            if (same) image.setRaw(lock.rect.X + x, lock.rect.Y + y, view.raw(x, y));
            else image.setPixel(lock.rect.X + x, lock.rect.Y + y, view.pixel(x, y));
        }
    i->changed();
    return Ok;
}

GpStatus WINGDIPAPI GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi) {
    GpImage* i = lookup<GpImage>(bitmap);
    if (!i || !std::isfinite(xdpi) || !std::isfinite(ydpi) || xdpi <= 0 || ydpi <= 0) return InvalidParameter;
    i->image.dpiX = xdpi;
    i->image.dpiY = ydpi;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !resolution) return InvalidParameter;
    *resolution = i->image.dpiX;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageVerticalResolution(GpImage* image, REAL* resolution) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !resolution) return InvalidParameter;
    *resolution = i->image.dpiY;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format,
                                        GpBitmap* srcBitmap, GpBitmap** dstBitmap) {
    return cloneArea(x, y, width, height, format, srcBitmap, dstBitmap);
}

GpStatus WINGDIPAPI GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* srcBitmap,
                                         GpBitmap** dstBitmap) {
    return cloneArea(x, y, width, height, format, srcBitmap, dstBitmap);
}

GpStatus WINGDIPAPI GdipCloneImage(GpImage* image, GpImage** cloneImage) {
    if (!cloneImage) return InvalidParameter;
    *cloneImage = nullptr;
    GpImage* i = lookup<GpImage>(image);
    if (!i) return InvalidParameter;
    try {
        img::Image copy = i->image;
        *cloneImage = gdip::newImage(std::move(copy));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

// A palette's size in bytes: the structure with room for every entry (an image without a
// palette has a structure of no entries).
GpStatus WINGDIPAPI GdipGetImagePaletteSize(GpImage* image, INT* size) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !size) return InvalidParameter;
    const size_t count = i->image.palette.size();
    *size = INT(sizeof(ColorPalette) + sizeof(ARGB) * (count ? count - 1 : 0));
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImagePalette(GpImage* image, ColorPalette* palette, INT size) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !palette) return InvalidParameter;
    INT needed = 0;
    GdipGetImagePaletteSize(image, &needed);
    if (size < needed) return InvalidParameter;
    const std::vector<uint32_t>& entries = i->image.palette;
    UINT flags = 0;
    bool grey = !entries.empty();
    for (uint32_t c : entries) {
        if ((c >> 24) != 0xFF) flags |= PaletteFlagsHasAlpha;
        if (((c >> 16) & 0xFF) != (c & 0xFF) || ((c >> 8) & 0xFF) != (c & 0xFF)) grey = false;
    }
    if (grey) flags |= PaletteFlagsGrayScale;
    palette->Flags = flags;
    palette->Count = UINT(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) palette->Entries[k] = entries[k];
    return Ok;
}

// An indexed image takes up to as many entries as its indices reach; an index past the new
// palette's end shows transparent black. Other images have no palette and are left alone.
GpStatus WINGDIPAPI GdipSetImagePalette(GpImage* image, const ColorPalette* palette) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !palette || palette->Count == 0 || palette->Count > 256) return InvalidParameter;
    if (!img::isIndexed(i->image.format)) return Ok;
    if (palette->Count > (1u << img::bitsPerPixel(i->image.format))) return InvalidParameter;
    i->image.palette.assign(palette->Entries, palette->Entries + palette->Count);
    i->changed();
    return Ok;
}

// A 32-bit premultiplied copy scaled to the given size (120 x 120 when both are 0, the
// platform's default size) with high-quality filtering.
GpStatus WINGDIPAPI GdipGetImageThumbnail(GpImage* image, UINT thumbWidth, UINT thumbHeight, GpImage** thumbImage,
                                          GetThumbnailImageAbort callback, void* callbackData) {
    if (!thumbImage) return InvalidParameter;
    *thumbImage = nullptr;
    GpImage* i = lookup<GpImage>(image);
    if (!i) return InvalidParameter;
    if (thumbWidth == 0 && thumbHeight == 0) thumbWidth = thumbHeight = 120;
    if (thumbWidth == 0 || thumbHeight == 0) return InvalidParameter;
    if (thumbWidth > UINT(img::kMaxSide) || thumbHeight > UINT(img::kMaxSide)) return OutOfMemory;
    if (callback && callback(callbackData)) return Aborted;
    img::Image thumb;
    if (img::allocate(thumb, int(thumbWidth), int(thumbHeight), img::Format::PArgb32) != img::Status::Ok)
        return OutOfMemory;
    gfx::Matrix imageToThumb(float(thumbWidth) / float(i->image.width), 0, 0,
                             float(thumbHeight) / float(i->image.height), 0, 0);
    auto paint = gfx::makeImagePaint(i->pixmap(), imageToThumb, gfx::Filter::HighQualityBicubic);
    std::vector<uint32_t> row(thumbWidth);
    for (int y = 0; y < thumb.height; ++y) {
        paint->fetch(0, y, thumb.width, row.data());
        for (int x = 0; x < thumb.width; ++x) thumb.setRaw(x, y, row[size_t(x)]);
    }
    *thumbImage = gdip::newImage(std::move(thumb));
    return Ok;
}

// A bitmap's size in pixels (the platform gives metafiles theirs in hundredths of millimetres).
GpStatus WINGDIPAPI GdipGetImageDimension(GpImage* image, REAL* width, REAL* height) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !width || !height) return InvalidParameter;
    *width = REAL(i->image.width);
    *height = REAL(i->image.height);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageBounds(GpImage* image, RectF* srcRect, Unit* srcUnit) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !srcRect || !srcUnit) return InvalidParameter;
    *srcRect = RectF(0, 0, REAL(i->image.width), REAL(i->image.height));
    *srcUnit = UnitPixel;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageType(GpImage* image, ImageType* type) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !type) return InvalidParameter;
    *type = ImageTypeBitmap;
    return Ok;
}

// Alpha when the format (or an indexed image's palette) has it, RGB colour space; an image
// from a file has its real pixel size, and its real resolution when the file stated one, and
// a JPEG file's colours were YCbCr.
GpStatus WINGDIPAPI GdipGetImageFlags(GpImage* image, UINT* flags) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !flags) return InvalidParameter;
    const img::Image& im = i->image;
    UINT f = 0;
    bool alpha = img::hasAlpha(im.format), translucent = im.format == img::Format::Argb32 || im.format == img::Format::PArgb32;
    for (uint32_t c : im.palette) {
        if ((c >> 24) != 0xFF) alpha = true;
        if ((c >> 24) != 0xFF && (c >> 24) != 0) translucent = true;
    }
    if (alpha) f |= ImageFlagsHasAlpha;
    if (alpha && translucent) f |= ImageFlagsHasTranslucent;
    f |= im.fileFormat == "JPEG" ? ImageFlagsColorSpaceYCBCR : ImageFlagsColorSpaceRGB;
    if (!im.fileFormat.empty()) f |= ImageFlagsHasRealPixelSize | ImageFlagsReadOnly;
    if (im.resolutionFromFile) f |= ImageFlagsHasRealDPI;
    *flags = f;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageRawFormat(GpImage* image, GUID* format) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !format) return InvalidParameter;
    const std::string& name = i->image.fileFormat;
    *format = name == "PNG" ? ImageFormatPNG : name == "JPEG" ? ImageFormatJPEG : name == "GIF" ? ImageFormatGIF
            : name == "BMP" ? ImageFormatBMP : ImageFormatMemoryBMP;
    return Ok;
}

GpStatus WINGDIPAPI GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap) {
    return GdipLoadImageFromFile(filename, bitmap);
}

// A 32-bit premultiplied bitmap with the resolution of the graphics' device (96 DPI here).
GpStatus WINGDIPAPI GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap) {
    if (!bitmap) return InvalidParameter;
    *bitmap = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!lookup<GpGraphics>(target) || width <= 0 || height <= 0) return InvalidParameter;
    img::Image image;
    if (img::allocate(image, width, height, img::Format::PArgb32) != img::Status::Ok) return OutOfMemory;
    *bitmap = gdip::newImage(std::move(image));
    return Ok;
}

// A GDI bitmap's pixels as a 32-bit RGB bitmap (GDI bitmaps here hold opaque 32-bit colour,
// so the palette has nothing to add).
GpStatus WINGDIPAPI GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, GpBitmap** bitmap) {
    if (!bitmap) return InvalidParameter;
    *bitmap = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    win32::GdiObject* o = hbm ? win32::findGdiObject(hbm) : nullptr;
    if (!o || o->kind != win32::GdiKind::Bitmap || !o->bitmap) return InvalidParameter;
    win32::PixelBuffer& pixels = *o->bitmap;
    img::Image image;
    if (img::allocate(image, pixels.width, pixels.height, img::Format::Rgb32) != img::Status::Ok) return OutOfMemory;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* in = pixels.row(y);
        for (int x = 0; x < image.width; ++x) image.setRaw(x, y, in[x] | 0xFF000000u);
    }
    *bitmap = gdip::newImage(std::move(image));
    return Ok;
}

// A new GDI bitmap (top-down, 32-bit) of the image composed over the background colour, whose
// alpha is ignored as GDI has none. The caller deletes it with DeleteObject.
GpStatus WINGDIPAPI GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background) {
    if (!hbmReturn) return InvalidParameter;
    *hbmReturn = nullptr;
    GpImage* i = lookup<GpImage>(bitmap);
    if (!i) return InvalidParameter;
    const std::shared_ptr<const gfx::Pixmap> pixels = i->pixmap();
    win32::GdiObject o;
    o.kind = win32::GdiKind::Bitmap;
    o.bitmap = std::make_shared<win32::PixelBuffer>();
    o.bitmap->resize(pixels->width, pixels->height, 0);
    const uint32_t back = background | 0xFF000000u;
    for (int y = 0; y < pixels->height; ++y) {
        const uint32_t* in = pixels->row(y);
        uint32_t* out = o.bitmap->row(y);
        for (int x = 0; x < pixels->width; ++x) {
            const uint32_t p = in[x], a = p >> 24;
            if (a == 0xFF) {
                out[x] = p;
                continue;
            }
            // Source over the opaque background, premultiplied source: s + b * (1 - a).
            uint32_t c = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t s = (p >> shift) & 0xFF, b = (back >> shift) & 0xFF;
                c |= std::min<uint32_t>(255, s + (b * (255 - a) + 127) / 255) << shift;
            }
            out[x] = c;
        }
    }
    HGDIOBJ handle = win32::addGdiObject(o);
    if (!handle) return OutOfMemory;
    *hbmReturn = static_cast<HBITMAP>(handle);
    return Ok;
}

}  // extern "C"
