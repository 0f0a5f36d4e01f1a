// Image attributes: colour matrices, thresholds, gamma and no-ops, each per adjustment category.
#include "api/imageattributes.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace Gdiplus;
using gdip::lookup;

namespace {

// The adjustment of one category, or null for a foreign object or a category that does not exist
// (ColorAdjustTypeCount and ColorAdjustTypeAny name none).
gfx::ColorAdjustment* category(GpImageAttributes* imageattr, ColorAdjustType type) {
    auto* a = lookup<GpImageAttributes>(imageattr);
    // The type comes straight from the caller and indexes an array below, so both ends are
    // checked. The upper test also refuses ColorAdjustTypeAny, which lies above the count.
    if (!a || type < ColorAdjustTypeDefault || type >= ColorAdjustTypeCount) return nullptr;
    // Points into the object itself, so setters change it in place and the pointer must not
    // outlive it.
    return &a->categories[type];
}

// Copies index for index without transposing: the entry at row 4, column 0 stays at row 4, column
// 0.
gfx::ColorMatrix5 toMatrix(const ColorMatrix& m) {
    gfx::ColorMatrix5 out;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) out[size_t(i)][size_t(j)] = m.m[i][j];
    return out;
}

// One NaN or infinity among the 25 entries refuses the whole matrix, before any of it is stored.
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
    // Only the categories and the wrap settings are carried over; the rest of the clone is as its
    // constructor makes it. A setting added to the object outside these two must be copied here as
    // well.
    auto* c = new GpImageAttributes();
    // Copies by value, remap tables included, so later changes to either object do not show in the
    // other.
    for (int i = 0; i < ColorAdjustTypeCount; ++i) c->categories[i] = a->categories[i];
    c->wrap = a->wrap;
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
    // Turning the matrix off ignores the remaining arguments, which may then be null, and leaves
    // the old values stored behind a cleared flag.
    if (!enableFlag) {
        c->hasMatrix = false;
        return Ok;
    }
    // All checks come before the first write, so a refused call leaves the earlier matrix and its
    // mode in force.
    if (!colorMatrix || !finiteMatrix(*colorMatrix)) return InvalidParameter;
    if (flags != ColorMatrixFlagsDefault && flags != ColorMatrixFlagsSkipGrays && flags != ColorMatrixFlagsAltGray)
        return InvalidParameter;
    // The grey matrix is needed only for AltGray. With the other flags it is neither read nor
    // checked, so null is fine.
    if (flags == ColorMatrixFlagsAltGray && (!grayMatrix || !finiteMatrix(*grayMatrix))) return InvalidParameter;
    c->hasMatrix = true;
    c->matrix = toMatrix(*colorMatrix);
    c->grayMode = flags == ColorMatrixFlagsSkipGrays ? gfx::GrayMode::Skip
                : flags == ColorMatrixFlagsAltGray   ? gfx::GrayMode::Alternate
                                                     : gfx::GrayMode::Adjust;
    // Outside AltGray the grey matrix is zeroed, so one from an earlier call does not linger.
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
    // Only NaN and infinities are refused; no range is imposed, so 1.5 is stored as given.
    if (!std::isfinite(threshold)) return InvalidParameter;
    c->hasThreshold = true;
    c->threshold = threshold;
    return Ok;
}

// The finiteness test is needed beside the sign test, because NaN compares false with `gamma <= 0`
// and would pass it. So 2.2 is stored, while 0, -1 and NaN are refused and leave the earlier gamma
// in place.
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

// Pixels whose red, green and blue each lie from the low key's to the high key's are left out.
GpStatus WINGDIPAPI GdipSetImageAttributesColorKeys(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag,
                                                    ARGB colorLow, ARGB colorHigh) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    // The flag follows the argument either way, but the two keys are written only when enabling;
    // turning the key off leaves them stored.
    c->hasColorKey = enableFlag != FALSE;
    if (enableFlag) c->keyLow = colorLow, c->keyHigh = colorHigh;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesRemapTable(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag,
                                                     UINT mapSize, const ColorMap* map) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    // There is no separate flag for this setting: an empty table means no remapping, which is why
    // an enabling call must bring at least one entry.
    if (!enableFlag) {
        c->remap.clear();
        return Ok;
    }
    // A table longer than there are colours cannot be meant; it is refused before it is read.
    if (!map || mapSize == 0 || mapSize > (1u << 24)) return InvalidParameter;
    // The table is built aside and moved in when complete, so if the allocation throws, the
    // earlier table is still whole. The check above caps it at 16,777,216 entries.
    std::vector<std::pair<uint32_t, uint32_t>> table(mapSize);
    // Each pair holds the old colour first and the new one second, both as packed ARGB values.
    for (UINT i = 0; i < mapSize; ++i) table[i] = {map[i].oldColor.GetValue(), map[i].newColor.GetValue()};
    c->remap = std::move(table);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesOutputChannel(GpImageAttributes* imageattr, ColorAdjustType type,
                                                        BOOL enableFlag, ColorChannelFlags channelFlags) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    if (!enableFlag) {
        c->hasOutputChannel = false;
        return Ok;
    }
    // Accepts the four ink channels from C to K, both ends included; ColorChannelFlagsLast lies
    // just past K and is refused.
    if (channelFlags < ColorChannelFlagsC || channelFlags > ColorChannelFlagsK) return InvalidParameter;
    c->hasOutputChannel = true;
    // A plain cast, so gfx::InkChannel must keep the same numbering as ColorChannelFlags. The same
    // holds for the wrap mode cast in GdipSetImageAttributesWrapMode.
    c->channel = gfx::InkChannel(channelFlags);
    return Ok;
}

// Wrapping belongs to the whole object, not to a category, so this looks the object up directly
// and takes no enable flag. Each call replaces mode, colour and clamp together.
GpStatus WINGDIPAPI GdipSetImageAttributesWrapMode(GpImageAttributes* imageattr, WrapMode wrap, ARGB argb, BOOL clamp) {
    auto* a = lookup<GpImageAttributes>(imageattr);
    if (!a || wrap < WrapModeTile || wrap > WrapModeClamp) return InvalidParameter;
    a->wrap = {gfx::WrapMode(wrap), argb, clamp != FALSE};
    return Ok;
}

GpStatus WINGDIPAPI GdipSetImageAttributesNoOp(GpImageAttributes* imageattr, ColorAdjustType type, BOOL enableFlag) {
    gfx::ColorAdjustment* c = category(imageattr, type);
    if (!c) return InvalidParameter;
    // Only this flag changes; the category's matrix, gamma and other settings stay stored while it
    // is set and are still there once it is cleared.
    c->noOp = enableFlag != FALSE;
    return Ok;
}

}  // extern "C"
