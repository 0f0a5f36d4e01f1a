// Changing a decoded image in place, in its own pixel format: turning and mirroring it, and
// writing back pixels that were drawn on a premultiplied copy of it.
#pragma once

#include "image/image.h"

namespace img {

// A quarter turns clockwise (0 to 3), then, when `mirror` is set, a mirror left to right: the
// eight ways to turn and mirror a rectangle. A quarter turn swaps width and height. Works on
// every format, the indexed ones included, and keeps the palette.
void rotateFlip(Image& image, int quarterTurns, bool mirror);

// Stores premultiplied pixels (a pixmap of the image's size) into the image, converted to its
// format; pixels equal to those in `before` (what the image held when the pixmap was made from
// it) are left alone, so an untouched pixel never loses precision in the round trip. Formats
// without alpha keep the colour as drawn over their opaque content. Indexed images are never
// drawn on and are left unchanged.
void storePixels(Image& image, const gfx::Pixmap& before, const gfx::Pixmap& after);

}  // namespace img
