// The checks that blends and preset colours of every gradient brush share.
#pragma once

#include <gdiplus.h>

#include <cmath>

namespace gdip {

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

}  // namespace gdip
