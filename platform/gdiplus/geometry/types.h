// Plain value types shared by the whole engine.
#pragma once

#include <cstdint>

namespace gfx {

// std::lround without the library call, for the engine's inner loops: the nearest whole number,
// halves away from zero. For any float or double whose whole part fits 64 bits the truncation
// and the fraction left over are exact, so the halfway test is too.
template <typename Real>
inline int64_t roundHalfAway(Real v) {
    const int64_t whole = int64_t(v);
    const Real rest = v - Real(whole);
    return whole + (rest >= Real(0.5)) - (rest <= Real(-0.5));
}

struct PointF {
    float x = 0, y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// GDI+ style rectangle: origin plus size, in world or device units.
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Pixel rectangle, right and bottom exclusive.
struct IntRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    IntRect intersect(const IntRect& o) const {
        IntRect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
                  right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        return r;
    }
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

}  // namespace gfx
