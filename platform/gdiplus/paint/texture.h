// Texture paints: an image repeated over the plane with a wrap mode. Texel (i, j) covers the
// unit square from (i, j) in brush space; brush space maps to the device by `brushToDevice`.
#pragma once

#include <memory>

#include "geometry/matrix.h"
#include "paint/paint.h"
#include "paint/pixmap.h"
#include "paint/wrap.h"

namespace gfx {

// How a texel colour is found for a point between texel centres. Nearest takes the texel the
// point lies in; Bilinear blends the four nearest texels, Bicubic the sixteen nearest (Keys'
// cubic, a = -0.5). The high-quality variants first average the image down by whole factors
// when it is drawn smaller (a box filter, so a 4:1 reduction is the mean of each 4 x 4 block and
// does not alias), then blend as their plain forms do.
enum class Filter { Nearest, Bilinear, Bicubic, HighQualityBilinear, HighQualityBicubic };

// Tile repeats the image; FlipX mirrors every second copy left to right, FlipY every second row
// of copies top to bottom, FlipXY both; Clamp paints the image once and nothing around it.
// Pixels are sampled by `filter`; the blended filters reach across the image's edges as the
// wrap mode repeats it (Clamp: transparent). An empty image or a singular transform gives a
// paint that draws nothing. Under a translation by whole pixels every filter gives the texels
// themselves, and a fast path copies them.
std::unique_ptr<Paint> makeTexturePaint(std::shared_ptr<const Pixmap> image, const Matrix& brushToDevice,
                                        WrapMode wrap, Filter filter = Filter::Nearest);

// An image drawn once: as a Clamp texture, except that the blended filters repeat the edge
// texels outward instead of blending them with transparency, so the drawn rectangle's border
// pixels keep the image's edge colours (the caller's shape bounds what is painted).
std::unique_ptr<Paint> makeImagePaint(std::shared_ptr<const Pixmap> image, const Matrix& imageToDevice, Filter filter);

}  // namespace gfx
