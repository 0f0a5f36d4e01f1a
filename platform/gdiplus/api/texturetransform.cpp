// The transform of a texture brush: brush space (where texel (i, j) covers the unit square from
// (i, j)) to world, applied when the brush's paint is made.
#include "api/brushes.h"
#include "api/transformcalls.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

struct TextureTransform {
    using Handle = GpTexture;
    static gfx::Matrix* matrixOf(GpTexture* brush) {
        auto* b = lookup<gdip::TextureFill>(brush);
        return b ? &b->transform : nullptr;
    }
};
using Transforms = gdip::TransformCalls<TextureTransform>;

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix) {
    return Transforms::set(brush, matrix);
}

GpStatus WINGDIPAPI GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix) {
    return Transforms::get(brush, matrix);
}

GpStatus WINGDIPAPI GdipResetTextureTransform(GpTexture* brush) { return Transforms::reset(brush); }

GpStatus WINGDIPAPI GdipMultiplyTextureTransform(GpTexture* brush, const GpMatrix* matrix, MatrixOrder order) {
    return Transforms::multiply(brush, matrix, order);
}

GpStatus WINGDIPAPI GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, MatrixOrder order) {
    return Transforms::translate(brush, dx, dy, order);
}

GpStatus WINGDIPAPI GdipScaleTextureTransform(GpTexture* brush, REAL sx, REAL sy, MatrixOrder order) {
    return Transforms::scale(brush, sx, sy, order);
}

GpStatus WINGDIPAPI GdipRotateTextureTransform(GpTexture* brush, REAL angle, MatrixOrder order) {
    return Transforms::rotate(brush, angle, order);
}

}  // extern "C"
