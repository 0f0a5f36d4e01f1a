/*
 * Premultiplies the colour once, at construction, so fetch only repeats one stored pixel.
 */
#include "paint/solid.h"

#include <algorithm>

#include "paint/color.h"

namespace gfx {

SolidPaint::SolidPaint(uint32_t argb) : premultiplied_(premultiply(argb)) {}

void SolidPaint::fetch(int, int, int len, uint32_t* out) { std::fill(out, out + len, premultiplied_); }

}  // namespace gfx
