// Image attributes: colour matrices, thresholds, gamma and no-ops, each per adjustment category.
#include "api/imageattributes.h"

#include <cmath>

using namespace Gdiplus;
using gdip::lookup;

namespace {

// The adjustment of one category, or null for a foreign object or a category that does not exist
// (ColorAdjustTypeCount and ColorAdjustTypeAny name none).
gfx::ColorAdjustment* category(GpImageAttributes* imageattr, ColorAdjustType type) {
    auto* a = lookup<GpImageAttributes>(imageattr);
    if (!a || type < ColorAdjustTypeDefault || type >= ColorAdjustTypeCount) return nullptr;
    return &a->categories[type];
}

gfx::ColorMatrix5 toMatrix(const ColorMatrix& m) {
    gfx::ColorMatrix5 out;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) out[size_t(i)][size_t(j)] = m.m[i][j];
    return out;
}

bool finiteMatrix(const ColorMatrix& m) {
    for (const auto& row : m.m)
        for (float v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateImageAttributes(GpImageAttributes** imageattr) {
    if (!imageattr) return InvalidParameter;
    *imageattr = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    *imageattr = new GpImageAttributes();
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneImageAttributes(const GpImageAttributes* imageattr, GpImageAttributes** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;
    const auto* a = lookup<GpImageAttributes>(const_cast<GpImageAttributes*>(imageattr));
    if (!a) return InvalidParameter;
    auto* c = new GpImageAttributes();
    for (int i = 0; i < ColorAdjustTypeCount; ++i) c->categories[i] = a->categories[i];
    *clone = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDisposeImageAttributes(GpImageAttributes* imageattr) {
    auto* a = lookup<GpImageAttributes>(imageattr);
    if (!a) return InvalidParameter;
    delete a;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag,
                                                      const ColorMatrix* colorMatrix, const ColorMatrix* grayMatrix,
                                                      ColorMatrixFlags flags) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    if (!enableFlag) {
        c->hasMatrix = false;
        return Ok;
    }
    if (!colorMatrix || !finiteMatrix(*colorMatrix)) return InvalidParameter;
    if (flags != ColorMatrixFlagsDefault && flags != ColorMatrixFlagsSkipGrays && flags != ColorMatrixFlagsAltGray)
        return InvalidParameter;
    if (flags == ColorMatrixFlagsAltGray && (!grayMatrix || !finiteMatrix(*grayMatrix))) return InvalidParameter;
    c->hasMatrix = true;
    c->matrix = toMatrix(*colorMatrix);
    c->grayMode = flags == ColorMatrixFlagsSkipGrays ? gfx::GrayMode::Skip
                : flags == ColorMatrixFlagsAltGray   ? gfx::GrayMode::Alternate
                                                     : gfx::GrayMode::Adjust;
    c->grayMatrix = flags == ColorMatrixFlagsAltGray ? toMatrix(*grayMatrix) : gfx::ColorMatrix5{};
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesThreshold(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag,
                                                    REAL threshold) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    if (!enableFlag) {
        c->hasThreshold = false;
        return Ok;
    }
    if (!std::isfinite(threshold)) return InvalidParameter;
    c->hasThreshold = true;
    c->threshold = threshold;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesGamma(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag,
                                                REAL gamma) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    if (!enableFlag) {
        c->hasGamma = false;
        return Ok;
    }
    // A gamma of zero or less has no tone curve.
    if (!std::isfinite(gamma) || gamma <= 0) return InvalidParameter;
    c->hasGamma = true;
    c->gamma = gamma;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesNoOp(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    c->noOp = enableFlag != FALSE;
    return Ok;
}

}  // extern "C"
