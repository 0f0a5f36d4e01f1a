// Images: loading from a file through the codec table, disposing, size and pixel format.
#include "api/image.h"

#include "core/text.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

// Several results share one answer, so a caller cannot tell a corrupt file from one that is too
// large. The switch has no default: a value outside the enumeration falls through to GenericError.
Status imageStatus(img::Status status) {
    switch (status) {
        case img::Status::Ok: return Ok;
        case img::Status::FileNotFound: return FileNotFound;
        case img::Status::AccessDenied: return AccessDenied;
        // A folder, pipe or device cannot be opened as an image file, as on the platform.
        case img::Status::NotAFile: return AccessDenied;
        case img::Status::ReadError:
        case img::Status::WriteError: return Win32Error;
        case img::Status::UnknownFormat: return UnknownImageFormat;
        // Damaged data and sizes beyond the limits: the platform answers OutOfMemory to both.
        case img::Status::Corrupt:
        case img::Status::TooLarge: return OutOfMemory;
    }
    return GenericError;
}

// imageFormatOf searches this mapping backwards, so a format added here must also join the list
// there or it will not convert back.
PixelFormat pixelFormatOf(img::Format format) {
    switch (format) {
        case img::Format::Indexed1: return PixelFormat1bppIndexed;
        case img::Format::Indexed4: return PixelFormat4bppIndexed;
        case img::Format::Indexed8: return PixelFormat8bppIndexed;
        case img::Format::Rgb24: return PixelFormat24bppRGB;
        case img::Format::Rgb32: return PixelFormat32bppRGB;
        case img::Format::Argb32: return PixelFormat32bppARGB;
        case img::Format::PArgb32: return PixelFormat32bppPARGB;
        case img::Format::Rgb555: return PixelFormat16bppRGB555;
        case img::Format::Rgb565: return PixelFormat16bppRGB565;
        case img::Format::Argb1555: return PixelFormat16bppARGB1555;
        case img::Format::Gray16: return PixelFormat16bppGrayScale;
    }
    return PixelFormatUndefined;
}

// Inverts pixelFormatOf by trying each format in turn: PixelFormat24bppRGB fails against the three
// indexed formats and matches at Rgb24. PixelFormatUndefined matches none, since every format
// listed has a case of its own. When nothing matches, `out` is left as it was.
bool imageFormatOf(PixelFormat format, img::Format& out) {
    for (img::Format f : {img::Format::Indexed1, img::Format::Indexed4, img::Format::Indexed8, img::Format::Rgb24,
                          img::Format::Rgb32, img::Format::Argb32, img::Format::PArgb32, img::Format::Rgb555,
                          img::Format::Rgb565, img::Format::Argb1555, img::Format::Gray16})
        if (pixelFormatOf(f) == format) {
            out = f;
            return true;
        }
    return false;
}

// The pixels are moved, not copied, so the argument is spent afterwards. The caller owns the new
// object, which GdipDisposeImage deletes.
GpImage* newImage(img::Image&& image) {
    auto* i = new GpImage();
    i->image = std::move(image);
    return i;
}

// On failure whatever was partly decoded is not wrapped in an object: the caller gets null and the
// translated status.
Status finishLoad(img::Status status, img::Image&& decoded, GpImage** image) {
    *image = nullptr;
    if (status != img::Status::Ok) return imageStatus(status);
    *image = newImage(std::move(decoded));
    return Ok;
}

}  // namespace gdip


extern "C" {

// The checks run in a fixed order: a null out pointer first, as nothing can be reported through
// it, then startup, then the name. An empty name is refused here and does not reach the file
// loader.
GpStatus WINGDIPAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image) {
    if (!image) return InvalidParameter;
    *image = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!filename || !*filename) return InvalidParameter;
    img::Image decoded;
    // The loader takes a UTF-8 path, so the wide name is converted first. Its status is not
    // examined here; finishLoad decides whether `decoded` is used.
    const img::Status status = img::loadFile(win32::toUtf8(win32::wideView(filename)), decoded);
    return gdip::finishLoad(status, std::move(decoded), image);
}

GpStatus WINGDIPAPI GdipDisposeImage(GpImage* image) {
    GpImage* i = lookup<GpImage>(image);
    if (!i) return InvalidParameter;
    // Drops the object's own reference to its cached pixmap. A holder of the shared pointer from
    // pixmap() keeps those pixels alive, but a locked `buffer` goes with the object.
    delete i;
    return Ok;
}

// Unlike loading, the getters leave the output untouched when they fail.
GpStatus WINGDIPAPI GdipGetImageWidth(GpImage* image, UINT* width) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !width) return InvalidParameter;
    *width = UINT(i->image.width);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageHeight(GpImage* image, UINT* height) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !height) return InvalidParameter;
    *height = UINT(i->image.height);
    return Ok;
}

// Reports the format the image is stored in, not that of the premultiplied view cached for
// drawing: an Indexed8 image answers PixelFormat8bppIndexed even after that view has been made.
GpStatus WINGDIPAPI GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !format) return InvalidParameter;
    *format = gdip::pixelFormatOf(i->image.format);
    return Ok;
}

}  // extern "C"
