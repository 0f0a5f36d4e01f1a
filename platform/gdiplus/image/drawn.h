// Writing pixels drawn on a premultiplied view of an image back into the image's own format,
// a rectangle at a time, keeping the view equal to what a fresh conversion of the image gives.
#pragma once

#include <cstdint>

#include "geometry/types.h"
#include "image/image.h"

namespace img {

// The premultiplied pixel toPixmap() makes of pixel (x, y).
uint32_t premultipliedAt(const Image& image, int x, int y);

// Stores one premultiplied pixel in the image's format: straight for the formats with straight
// alpha and the 16-bit ones, as is for PArgb32; formats without alpha keep the colour channels.
void storePremultiplied(Image& image, int x, int y, uint32_t premultiplied);

// `view` is a premultiplied pixmap of the image's size that equalled toPixmap(image) before
// something was drawn on it inside `rect` (clamped to the image). Every pixel of the rectangle
// that differs from the image's own is stored into the image, and the view's pixel is replaced
// by the premultiplied value of what was stored (a colour drawn on an image without alpha becomes
// opaque, a straight colour loses what its 8 bits cannot hold), so the view again equals a
// fresh conversion. `translucent` counts the view's pixels whose alpha is below 255 and is kept
// up to date; view.opaque follows it. Indexed images are never drawn on and are left unchanged.
void storeDrawn(Image& image, gfx::Pixmap& view, gfx::IntRect rect, int64_t& translucent);

// The number of pixels of a pixmap whose alpha is below 255.
int64_t countTranslucent(const gfx::Pixmap& view);

}  // namespace img
