// Image objects behind GpImage: a decoded image in its own pixel format.
#pragma once

#include <memory>

#include "api/objects.h"
#include "image/drawn.h"
#include "image/image.h"

struct GpImage : gdip::Object {
    img::Image image;

    // A rectangle locked by GdipBitmapLockBits until GdipBitmapUnlockBits: the caller works on
    // `scan0` (our `buffer`, or the caller's own memory) in `format`.
    struct Lock {
        bool active = false;
        Gdiplus::Rect rect;
        UINT flags = 0;
        img::Format format = img::Format::Argb32;
        img::Image buffer;  // the locked pixels unless the caller gave its own
        uint8_t* scan0 = nullptr;
        int64_t stride = 0;
        std::vector<uint32_t> palette;  // of an indexed lock format
    } lock;

    // The pixels premultiplied, for drawing: made when first asked for and kept until changed()
    // says `image` was altered, so repainting an unchanged image converts nothing.
    std::shared_ptr<const gfx::Pixmap> pixmap() { return cache(); }
    void changed() {
        cachedPixmap.reset();
        translucent = -1;
    }

    // The premultiplied pixels to draw on in place, held by no one else (a pixmap still held by
    // a brush or a draw in progress is copied first, so what they read stays as it was). After
    // the draw, img::storeDrawn() brings the image and the view back into step, with the count
    // of translucent pixels it keeps.
    gfx::Pixmap& drawingPixmap() {
        cache();
        if (cachedPixmap.use_count() > 1) cachedPixmap = std::make_shared<gfx::Pixmap>(*cachedPixmap);
        return *cachedPixmap;
    }
    int64_t& translucentCount() {
        if (translucent < 0) translucent = cache()->opaque ? 0 : img::countTranslucent(*cachedPixmap);
        return translucent;
    }

private:
    const std::shared_ptr<gfx::Pixmap>& cache() {
        if (!cachedPixmap) cachedPixmap = std::make_shared<gfx::Pixmap>(img::toPixmap(image));
        return cachedPixmap;
    }
    std::shared_ptr<gfx::Pixmap> cachedPixmap;
    int64_t translucent = -1;  // pixels of the cached view with alpha below 255; -1 not counted
};

namespace gfx {
enum class Filter;
}

namespace gdip {

// How images and texture brushes are sampled under a graphics' interpolation mode.
gfx::Filter filterOf(Gdiplus::InterpolationMode mode);

// The flat interface's status for an image loading or decoding result.
Status imageStatus(img::Status status);

// The pixel formats bitmaps are made in, and back; false (Undefined) for any other.
bool imageFormatOf(PixelFormat format, img::Format& out);
PixelFormat pixelFormatOf(img::Format format);

// Whether a graphics object can be made on the image: not on indexed nor 16-bit grey pixels.
bool drawable(const img::Image& image);

// A new image object holding `image`.
GpImage* newImage(img::Image&& image);

// An image object from a decoding result: the object in `*image` when `status` is Ok, else null
// there and the status. Files and streams load through it.
Status finishLoad(img::Status status, img::Image&& decoded, GpImage** image);

// The image encoded by the encoder of that class id, with its parameters (JPEG's quality), into
// `bytes`: what saving to a file and to a stream write.
Status encodeImage(GpImage* image, const CLSID* clsidEncoder, const Gdiplus::EncoderParameters* encoderParams,
                   std::vector<uint8_t>& bytes);

}  // namespace gdip
