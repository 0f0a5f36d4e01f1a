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
// `clip` (device pixels).
// Underlines and strikeouts are drawn with the glyphs. `contrast` (0..12, 4 leaves coverage as
// rendered) shapes the edges of anti-aliased glyph masks.
// False when drawn as outlines that would flatten past the engine's bound (nothing is drawn).
bool drawText(Surface& surface, const TextLayout& layout, const Matrix& world, GlyphMode mode, const IntRect& clip,
              Paint& paint, unsigned contrast = 4);
// The same under a whole render state: its world transform, clip rectangle and clip mask, which
// glyphs filled as outlines honour as any shape does (glyph masks take the clip rectangle).
bool drawText(Surface& surface, const TextLayout& layout, const RenderState& state, GlyphMode mode, Paint& paint,
              unsigned contrast = 4);

// The outlines of every glyph of a layout, in world units.
Path layoutOutlines(const TextLayout& layout);

// The underlines and strikeouts of a layout as rectangles, in world units, at least one device
// pixel thick under `world`; with `snap`, in device pixels, on whole pixels.
Path decorationOutlines(const TextLayout& layout, const Matrix& world, bool snap = false);

}  // namespace gfx::text
