// Drawing a laid-out text: glyph masks composited with any paint, or, for large sizes and for
// transforms that turn or shear, the glyph outlines filled by the rasterizer.
#pragma once

#include "geometry/matrix.h"
#include "paint/paint.h"
#include "raster/render.h"
#include "raster/surface.h"
#include "text/glyphs.h"
#include "text/layout.h"

namespace gfx::text {

// Draws `layout` (in world units) through `world` (world to device) into the surface, inside
// `clip` (device pixels), and inside `clipMask` when there is one (its coverage scales the
// glyphs' own).
// False when drawn as outlines that would flatten past the engine's bound (nothing is drawn).
bool drawText(Surface& surface, const TextLayout& layout, const Matrix& world, GlyphMode mode, const IntRect& clip,
              Paint& paint, const ClipMask* clipMask = nullptr);

// The outlines of every glyph of a layout, in world units.
Path layoutOutlines(const TextLayout& layout);

}  // namespace gfx::text
