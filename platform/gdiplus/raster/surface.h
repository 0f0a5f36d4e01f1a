// A view of 32-bit premultiplied ARGB pixels (A<<24 | R<<16 | G<<8 | B).
#pragma once

#include <cstdint>

#include "geometry/types.h"

namespace gfx {

struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // in pixels

    uint32_t* row(int y) const { return pixels + static_cast<long>(y) * stride; }
    IntRect bounds() const { return {0, 0, width, height}; }
};

}  // namespace gfx
