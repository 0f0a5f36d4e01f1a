// What the fuzz targets share: GDI+ started once, a reader of hostile values from the input,
// and a small 32-bit bitmap with a graphics on it to draw into.
#pragma once

#include <gdiplus.h>

#include <cstdint>
#include <array>
#include <cstring>

namespace fuzz {

inline void startGdiplus() {
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

// Reads values from the input front to back; past its end every value is zero.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    INT integer() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return INT(v);
    }
    // Any bit pattern, NaN, infinities and denormals included; a quarter of the time a small
    // whole number instead, so that plain shapes in view are found as well.
    float real() {
        const uint8_t kind = byte();
        if (kind < 64) return float(int(byte()) - 64);
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | byte();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // N numbers read in order. Function arguments are evaluated in an order the compiler picks
    // (Clang left to right, GCC right to left), so a call never reads more than once among its
    // arguments: it takes what was read before it, and an input decodes to the same operations
    // in the fuzzers' Clang build and in the replays of every other build. (A braced list is
    // evaluated left to right by every compiler.)
    template <size_t N>
    std::array<float, N> reals() {
        std::array<float, N> v;
        for (float& x : v) x = real();
        return v;
    }
    // The rest of the input.
    const uint8_t* rest(size_t* size) {
        *size = pos_ < size_ ? size_ - pos_ : 0;
        const uint8_t* p = data_ + (pos_ < size_ ? pos_ : size_);
        pos_ = size_;
        return p;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A 32 by 32 ARGB bitmap and a graphics on it, deleted at the end of the scope.
struct Canvas {
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    Canvas() {
        GdipCreateBitmapFromScan0(32, 32, 0, Gdiplus::PixelFormat32bppARGB, nullptr, &bitmap);
        GdipGetImageGraphicsContext(bitmap, &graphics);
    }
    ~Canvas() {
        GdipDeleteGraphics(graphics);
        GdipDisposeImage(bitmap);
    }
};

}  // namespace fuzz
