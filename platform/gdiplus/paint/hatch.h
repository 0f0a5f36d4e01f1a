// Hatch patterns: 8 by 8 pixels of a foreground and a background colour, repeated from the
// surface origin whatever the world transform, so neighbouring fills line up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "paint/paint.h"

namespace gfx {

constexpr int kHatchStyleCount = 53;  // styles 0 .. 52

// The 8 rows of a style, top row first; in each row bit 7 is the leftmost pixel and a set bit is
// foreground. A style outside 0 .. 52 gives an empty pattern (all background).
std::array<uint8_t, 8> hatchPattern(int style);

class HatchPaint final : public Paint {
public:
    // Straight ARGB colours; the pattern's top-left pixel is at device pixel (originX, originY)
    // and every 8 pixels from it.
    HatchPaint(int style, uint32_t foreground, uint32_t background, int originX = 0, int originY = 0);

    void fetch(int x, int y, int len, uint32_t* out) override;
    const uint32_t* row(int x, int y, int len) override;
    bool isOpaque() const override { return opaque_; }

private:
    // Each pattern row repeated along a whole line (made when first asked for), so that any run
    // of a row is a stretch of one of them.
    std::vector<uint32_t> lines_[8];
    // Premultiplied colours of the 8 pixels of each pattern row, so a fetch is a copy.
    uint32_t rows_[8][8];
    bool opaque_;
    int originX_, originY_;
};

}  // namespace gfx
