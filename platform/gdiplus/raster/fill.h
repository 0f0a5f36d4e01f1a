// Filling a run of pixels with one value, the innermost loop of opaque drawing.
#pragma once

#include <cstdint>
#include <cwchar>

namespace gfx {

// Sets dst[0 .. len-1] to `pixel`. The C library's wmemset is the fastest fill of 32-bit values at
// hand (it picks the widest stores the processor has at run time, where our own loop would be
// held to the baseline instruction set), and wchar_t is 32 bits here. Short runs are cheaper
// without the call.
inline void fillPixels(uint32_t* dst, int len, uint32_t pixel) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    if (len >= 8) {
        std::wmemset(reinterpret_cast<wchar_t*>(dst), static_cast<wchar_t>(pixel), size_t(len));
        return;
    }
    for (int i = 0; i < len; ++i) dst[i] = pixel;
}

}  // namespace gfx
