// Colour arithmetic on 8-bit channels packed as A<<24 | R<<16 | G<<8 | B.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gfx {

// round(a * b / 255) for a, b in 0..255, exactly.
constexpr uint32_t mulDiv255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel of `c` multiplied by a/255, rounded exactly as mulDiv255.
// Works on two channels at a time (R and B, then A and G).
constexpr uint32_t scalePixel(uint32_t c, uint32_t a) {
    uint32_t rb = (c & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((c >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Straight ARGB to premultiplied.
constexpr uint32_t premultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    return (scalePixel(argb | 0xFF000000u, a) & 0x00FFFFFFu) | (a << 24);
}

// Premultiplied source over premultiplied destination.
constexpr uint32_t sourceOver(uint32_t src, uint32_t dst) {
    return src + scalePixel(dst, 255 - (src >> 24));
}

// The transfer between 8-bit channel values and linear light, with gamma 2.2: the one the
// platform uses for gamma-corrected gradients and gamma-corrected compositing.
inline double toLinear(uint32_t c) { return std::pow(c / 255.0, 2.2); }
inline uint32_t fromLinear(double v) {
    return uint32_t(std::lround(std::pow(std::clamp(v, 0.0, 1.0), 1 / 2.2) * 255));
}

}  // namespace gfx
