// The brush kinds beyond the solid fill: hatch, linear gradient, texture and path gradient.
// Each keeps what its flat functions set and get, and makes the paint that fills with it.
#pragma once

#include "api/objects.h"

namespace gdip {

struct HatchFill final : GpBrush {
    HatchFill(HatchStyle s, ARGB fore, ARGB back) : style(s), foreColor(fore), backColor(back) {}
    BrushType type() const override { return BrushTypeHatchFill; }
    std::unique_ptr<GpBrush> clone() const override { return std::make_unique<HatchFill>(style, foreColor, backColor); }
    // Hatches ignore the world transform: the pattern is anchored at the surface origin.
    std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const override;
    HatchStyle style;
    ARGB foreColor, backColor;
};

}  // namespace gdip
