// A single colour everywhere.
#pragma once

#include "paint/paint.h"

namespace gfx {

class SolidPaint final : public Paint {
public:
    explicit SolidPaint(uint32_t argb);  // straight ARGB

    void fetch(int x, int y, int len, uint32_t* out) override;
    bool isSolid() const override { return true; }
    // Blitter reads this once, when constructed, and blends from its copy instead of calling
    // fetch.
    uint32_t solidColor() const override { return premultiplied_; }
    // Premultiplying leaves alpha unchanged: 0x80FF0000 still gives 128, so not opaque.
    bool isOpaque() const override { return (premultiplied_ >> 24) == 255; }

private:
    uint32_t premultiplied_;
};

}  // namespace gfx
