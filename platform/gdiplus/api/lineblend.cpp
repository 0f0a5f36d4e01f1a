// Linear gradients beyond two colours: blends (how far towards the second colour the gradient is
// at each position), preset colours at positions, the bell and triangular blend shapes, and the
// brush's transform.
#include <algorithm>
#include <cmath>
#include <vector>

#include "api/blend.h"
#include "api/brushes.h"
#include "api/target.h"
#include "api/transformcalls.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

using gdip::unitValue;

// Sets a blend made by `shape` for a focus and scale, both within 0 and 1.
template <typename Shape>
GpStatus setShapedBlend(GpLineGradient* brush, REAL focus, REAL scale, Shape shape) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !unitValue(focus) || !unitValue(scale)) return InvalidParameter;
    // The shape writes straight into the brush's two vectors, so the handle and both values are
    // checked first: a refused call leaves the old blend as it was.
    shape(focus, scale, b->blendFactors, b->blendPositions);
    // makePaint looks for preset colours before blend factors, so presets left by an earlier call
    // would hide the new shape. Colours and positions go together because makePaint reads both
    // with the one count.
    b->presetColors.clear();
    b->presetPositions.clear();
    return Ok;
}

// The brush's transform, through the calls shared with every object that has one.
struct LineTransform {
    using Handle = GpLineGradient;
    // The pointer leads into the brush itself, so the shared calls change its transform in place;
    // null stands for a handle that lookup did not accept. The kept ramp does not depend on the
    // transform, so a change made here does not cause the ramp to be rebuilt.
    static gfx::Matrix* matrixOf(GpLineGradient* brush) {
        auto* b = lookup<gdip::LineGradient>(brush);
        return b ? &b->transform : nullptr;
    }
};
using Transforms = gdip::TransformCalls<LineTransform>;

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b) return InvalidParameter;
    // Only the handle is checked here; the arrays and the count are passed on as given, and the
    // helper's status is the result.
    return gdip::setBlend(*b, blend, positions, count);
}

// Tells a caller how large to make both arrays for GdipGetLineBlend, as there is one position for
// each factor. Zero means that no blend is stored.
GpStatus WINGDIPAPI GdipGetLineBlendCount(GpLineGradient* brush, INT* count) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !count) return InvalidParameter;
    *count = INT(b->blendFactors.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLineBlend(GpLineGradient* brush, REAL* blend, REAL* positions, INT count) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b) return InvalidParameter;
    return gdip::getBlend(*b, blend, positions, count);
}

GpStatus WINGDIPAPI GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b) return InvalidParameter;
    return gdip::setPresetBlend(*b, blend, positions, count);
}

// Counts the presets alone: after a sigma or linear blend this gives 0, since those clear the
// presets, while GdipGetLineBlendCount reports the factors they made.
GpStatus WINGDIPAPI GdipGetLinePresetBlendCount(GpLineGradient* brush, INT* count) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !count) return InvalidParameter;
    *count = INT(b->presetColors.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLinePresetBlend(GpLineGradient* brush, ARGB* blend, REAL* positions, INT count) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b) return InvalidParameter;
    return gdip::getPresetBlend(*b, blend, positions, count);
}

// Differs from GdipSetLineLinearBlend only in the shape function it passes, so both have the same
// range checks and both drop the presets.
GpStatus WINGDIPAPI GdipSetLineSigmaBlend(GpLineGradient* brush, REAL focus, REAL scale) {
    return setShapedBlend(brush, focus, scale, gfx::bellBlend);
}

GpStatus WINGDIPAPI GdipSetLineLinearBlend(GpLineGradient* brush, REAL focus, REAL scale) {
    return setShapedBlend(brush, focus, scale, gfx::triangularBlend);
}

GpStatus WINGDIPAPI GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix) {
    return Transforms::set(brush, matrix);
}

GpStatus WINGDIPAPI GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix) {
    return Transforms::get(brush, matrix);
}

GpStatus WINGDIPAPI GdipResetLineTransform(GpLineGradient* brush) {
    return Transforms::reset(brush);
}

GpStatus WINGDIPAPI GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, MatrixOrder order) {
    return Transforms::multiply(brush, matrix, order);
}

GpStatus WINGDIPAPI GdipTranslateLineTransform(GpLineGradient* brush, REAL dx, REAL dy, MatrixOrder order) {
    return Transforms::translate(brush, dx, dy, order);
}

GpStatus WINGDIPAPI GdipScaleLineTransform(GpLineGradient* brush, REAL sx, REAL sy, MatrixOrder order) {
    return Transforms::scale(brush, sx, sy, order);
}

GpStatus WINGDIPAPI GdipRotateLineTransform(GpLineGradient* brush, REAL angle, MatrixOrder order) {
    return Transforms::rotate(brush, angle, order);
}

}  // extern "C"
