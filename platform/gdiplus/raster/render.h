// Drawing entry points: a path, a world transform, a paint, a surface.
#pragma once

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "geometry/stroker.h"
#include "geometry/types.h"
#include "paint/paint.h"
#include "raster/blit.h"
#include "raster/surface.h"

namespace gfx {

// Large enough to mean "no clip"; drawing is always limited to the surface.
constexpr IntRect kNoClip{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};

struct ClipMask;

struct RenderState {
    Matrix world;            // world to device
    bool antialias = false;  // GDI+'s default smoothing mode is aliased
    IntRect clip = kNoClip;  // device pixels; intersected with the surface
    // Coverage of a clip that is not a rectangle, over device pixels; null when `clip` says all.
    const ClipMask* clipMask = nullptr;
    Composite composite = Composite::SourceOver;
    bool gammaCorrect = false;  // blend in linear light (CompositingQualityGammaCorrected)
};

// Fills the interior of `path` (open figures are closed implicitly).
// Alternate is the even-odd rule, Winding the nonzero rule.
// False when the path would flatten to more than kMaxFlattenedPoints (and nothing is drawn).
bool fillPath(Surface& surface, const Path& path, FillMode mode, const RenderState& state, Paint& paint);

// Strokes the outline of `path` with a pen of the given style, in world
// units (see strokePathToDevice for how thin pens are kept visible).
// False when the path or its outline would pass the flattening bound (and
// nothing is drawn).
bool strokePath(Surface& surface, const Path& path, const StrokeStyle& style, const RenderState& state,
                Paint& paint);

// Fills polygons already in device space (e.g. a stroker's output).
void fillContours(Surface& surface, const std::vector<Contour>& contours, FillMode mode, const RenderState& state,
                  Paint& paint);

}  // namespace gfx
