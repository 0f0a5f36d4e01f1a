// An image ready to paint from: premultiplied ARGB pixels, rows top to bottom, no padding.
#pragma once

#include <cstdint>
#include <vector>

namespace gfx {

struct Pixmap {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false;  // every alpha is 255, as the maker of the pixmap found

    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace gfx
