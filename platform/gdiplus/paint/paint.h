// What fills the covered pixels: a source of premultiplied colours by row.
#pragma once

#include <cstdint>

namespace gfx {

class Paint {
public:
    virtual ~Paint() = default;

    // Writes the premultiplied ARGB colours of pixels x .. x+len-1 of row y
    // (device coordinates) to out[0 .. len-1].
    virtual void fetch(int x, int y, int len, uint32_t* out) = 0;

    // Fast-path hints for the compositor.
    virtual bool isSolid() const { return false; }
    virtual uint32_t solidColor() const { return 0; }  // premultiplied; valid if isSolid()
    virtual bool isOpaque() const { return false; }     // every fetched alpha is 255
};

}  // namespace gfx
