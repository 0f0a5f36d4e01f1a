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

    // The colours of pixels x .. x+len-1 of row y as fetch() would write them, kept by the paint
    // itself, or null. Paints whose rows repeat (a gradient along x, a pattern) compute such a
    // row once and hand it out again, so that the compositor copies it instead of fetching.
    // The pointer stays valid until the next call on the paint.
    virtual const uint32_t* row(int x, int y, int len) {
        (void)x, (void)y, (void)len;
        return nullptr;
    }

    // Source-over at full coverage onto dst[0 .. len-1] (pixels x .. x+len-1 of row y), straight
    // from the paint, for a paint whose colours on the run are each opaque or fully transparent:
    // the opaque ones replace the pixel, the others leave it, exactly as blending what fetch()
    // writes would. False, with nothing written, when the paint cannot say that (the default).
    virtual bool storeOrSkip(int x, int y, int len, uint32_t* dst) {
        (void)x, (void)y, (void)len, (void)dst;
        return false;
    }

    // Fast-path hints for the compositor.
    virtual bool isSolid() const { return false; }
    virtual uint32_t solidColor() const { return 0; }  // premultiplied; valid if isSolid()
    virtual bool isOpaque() const { return false; }     // every fetched alpha is 255
};

}  // namespace gfx
