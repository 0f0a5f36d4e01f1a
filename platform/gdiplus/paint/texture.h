// Texture paints: an image repeated over the plane with a wrap mode. Texel (i, j) covers the
// unit square from (i, j) in brush space; brush space maps to the device by `brushToDevice`.
#pragma once

#include <memory>

#include "geometry/matrix.h"
#include "paint/paint.h"
#include "paint/pixmap.h"
#include "paint/wrap.h"

namespace gfx {

// Tile repeats the image; FlipX mirrors every second copy left to right, FlipY every second row
// of copies top to bottom, FlipXY both; Clamp paints the image once and nothing around it.
// Pixels are sampled at their nearest texel. An empty image or a singular transform gives a
// paint that draws nothing.
std::unique_ptr<Paint> makeTexturePaint(std::shared_ptr<const Pixmap> image, const Matrix& brushToDevice,
                                        WrapMode wrap);

}  // namespace gfx
