// The checks that blends and preset colours of every gradient brush share.
#pragma once

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

namespace gdip {

using namespace Gdiplus;

// Longer blends are refused before anything is read: a ramp has a few hundred entries, and no
// blend needs more than a few thousand positions to shape it.
constexpr INT kMaxBlendCount = 1 << 16;

// Positions of a blend or of preset colours: at least two, finite, rising (equal neighbours
// allowed), the first 0 and the last 1.
inline bool validBlendPositions(const REAL* positions, INT count) {
    if (!positions || count < 2 || count > kMaxBlendCount) return false;
    if (positions[0] != 0 || positions[count - 1] != 1) return false;
    for (INT i = 1; i < count; ++i)
        if (!std::isfinite(positions[i]) || positions[i] < positions[i - 1]) return false;
    return true;
}

// A blend factor, a focus or a scale: a number from 0 to 1.
inline bool unitValue(REAL v) { return std::isfinite(v) && v >= 0 && v <= 1; }

// The blend factors and preset colours of a gradient, which the linear and the path gradient keep
// alike (`Holder` has blendFactors, blendPositions, presetColors and presetPositions): setting
// one drops the other. The caller has looked the brush up.
template <class Holder>
Status setBlend(Holder& h, const REAL* blend, const REAL* positions, INT count) {
    if (!blend || !validBlendPositions(positions, count)) return InvalidParameter;
    for (INT i = 0; i < count; ++i)
        if (!unitValue(blend[i])) return InvalidParameter;
    h.blendFactors.assign(blend, blend + count);
    h.blendPositions.assign(positions, positions + count);
    h.presetColors.clear();
    h.presetPositions.clear();
    return Ok;
}

template <class Holder>
Status getBlend(const Holder& h, REAL* blend, REAL* positions, INT count) {
    if (!blend || !positions || count <= 0) return InvalidParameter;
    if (size_t(count) < h.blendFactors.size()) return InsufficientBuffer;
    std::copy(h.blendFactors.begin(), h.blendFactors.end(), blend);
    std::copy(h.blendPositions.begin(), h.blendPositions.end(), positions);
    return Ok;
}

template <class Holder>
Status setPresetBlend(Holder& h, const ARGB* colors, const REAL* positions, INT count) {
    if (!colors || !validBlendPositions(positions, count)) return InvalidParameter;
    h.presetColors.assign(colors, colors + count);
    h.presetPositions.assign(positions, positions + count);
    h.blendFactors.clear();
    h.blendPositions.clear();
    return Ok;
}

template <class Holder>
Status getPresetBlend(const Holder& h, ARGB* colors, REAL* positions, INT count) {
    if (!colors || !positions || count <= 0) return InvalidParameter;
    // Without preset colours there is nothing to hand out.
    if (h.presetColors.empty()) return GenericError;
    if (size_t(count) < h.presetColors.size()) return InsufficientBuffer;
    std::copy(h.presetColors.begin(), h.presetColors.end(), colors);
    std::copy(h.presetPositions.begin(), h.presetPositions.end(), positions);
    return Ok;
}

}  // namespace gdip
