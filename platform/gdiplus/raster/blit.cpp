#include "raster/blit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "paint/color.h"
#include "raster/fill.h"

namespace gfx {

namespace {

std::vector<uint32_t>& rowBuffer() {
    thread_local std::vector<uint32_t> buffer;
    return buffer;
}

#if defined(__SSE2__)

// round(a * b / 255) in each 16-bit lane, exactly as mulDiv255: the product
// plus 128 stays below 2^16.
inline __m128i mulDiv255x8(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The solid-colour mask blend of the loop in Blitter::mask for four pixels, in 16-bit lanes, with
// the same arithmetic (the two scaled parts are added as whole pixels, as the scalar code adds
// them).
// `four` holds the four coverage bytes, the first pixel's lowest.
inline void blendSolid4(uint32_t* px, uint32_t color, uint32_t four) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);  // 2 pixels, 16-bit lanes
    const __m128i full = _mm_set1_epi16(255);
    __m128i c = _mm_cvtsi32_si128(int(four));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);  // each coverage byte four times
    const __m128i srcLo = mulDiv255x8(colour, _mm_unpacklo_epi8(c, zero));
    const __m128i srcHi = mulDiv255x8(colour, _mm_unpackhi_epi8(c, zero));
    // 255 minus each pixel's alpha (lane 3 of its four), in all its lanes.
    auto inverse = [&](__m128i s) {
        return _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF));
    };
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const __m128i dstLo = mulDiv255x8(_mm_unpacklo_epi8(d, zero), inverse(srcLo));
    const __m128i dstHi = mulDiv255x8(_mm_unpackhi_epi8(d, zero), inverse(srcHi));
    const __m128i out = _mm_add_epi32(_mm_packus_epi16(srcLo, srcHi), _mm_packus_epi16(dstLo, dstHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), out);
}

#if defined(__x86_64__) || defined(__i386__)
#define GFX_DISPATCH_AVX2 1
// Compiled for AVX2 (the attribute, which both GCC and Clang take), called only where the
// processor has it (hasAvx2 below).
#define GFX_AVX2 __attribute__((target("avx2")))

// round(a * b / 255) in each 16-bit lane, as mulDiv255x8, sixteen lanes at a time.
GFX_AVX2 inline __m256i mulDiv255x16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// 255 minus each pixel's alpha (lane 3 of its four), in all its lanes.
GFX_AVX2 inline __m256i inverseAlpha16(__m256i s) {
    return _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF));
}


// round(a * b / 255) for the bytes 1 and 3 of each pixel, given shifted down to bytes 0 and 2 (a's
// low byte in each 16-bit lane): the results in place, in the high byte of each lane. (Bytes 0
// and 2 are mulDiv255x16 of the pixels' lanes masked to their low bytes.)
GFX_AVX2 inline __m256i mulDiv255Odd(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_and_si256(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(int16_t(0xFF00)));
}

// Eight pixels of an opaque colour at partial coverage: the pixels' even and odd bytes are
// scaled in place in 16-bit lanes, with no unpacking. The scaled source's alpha is the coverage
// itself (255 * c / 255 is c), so the destination's weight 255 - c comes straight from it; a
// black source is nothing but that alpha. `colourEven` and `colourOdd` hold the colour's even
// and odd bytes in 16-bit lanes.
template <bool kBlack>
GFX_AVX2 inline void blendOpaqueGroup8(uint32_t* dst, __m256i colourEven, __m256i colourOdd, uint64_t eight) {
    __m256i* px = reinterpret_cast<__m256i*>(dst);
    const __m256i c = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(eight)));  // a coverage per pixel
    const __m256i cc = _mm256_or_si256(c, _mm256_slli_epi32(c, 16));            // in both 16-bit lanes
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), cc);
    const __m256i d = _mm256_loadu_si256(px);
    const __m256i even = _mm256_and_si256(d, _mm256_set1_epi16(0xFF));
    const __m256i scaled = _mm256_or_si256(mulDiv255x16(even, inverse), mulDiv255Odd(_mm256_srli_epi16(d, 8), inverse));
    const __m256i src = kBlack ? _mm256_slli_epi32(c, 24)
                               : _mm256_or_si256(mulDiv255x16(colourEven, cc), mulDiv255Odd(colourOdd, cc));
    _mm256_storeu_si256(px, _mm256_add_epi32(src, scaled));
}

// What a solid colour is, for the blend of eight pixels: translucent, opaque, or opaque black.
enum class Solid { Translucent, Opaque, Black };

// The colour in the forms the groups of eight take.
struct SolidColour {
    __m256i wide;   // 4 pixels, 16-bit lanes
    __m256i eight;  // 8 pixels
    __m256i even, odd;  // its even and odd bytes in 16-bit lanes
};

GFX_AVX2 inline SolidColour solidColour(uint32_t color) {
    SolidColour colour;
    colour.wide = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(color)));
    colour.eight = _mm256_set1_epi32(int(color));
    colour.even = _mm256_and_si256(colour.eight, _mm256_set1_epi16(0xFF));
    colour.odd = _mm256_srli_epi16(colour.eight, 8);
    return colour;
}

// One group of eight pixels of the solid-colour mask blend, the arithmetic of blendSolid4: no
// coverage leaves the pixels, full coverage of an opaque colour is a store, an opaque colour
// takes blendOpaqueGroup8.
template <Solid kSolid>
GFX_AVX2 inline void blendSolidGroup8(uint32_t* dst, const SolidColour& colour, uint64_t eight) {
    if (eight == 0) return;
    __m256i* px = reinterpret_cast<__m256i*>(dst);
    if (kSolid != Solid::Translucent) {
        if (eight == ~uint64_t(0)) _mm256_storeu_si256(px, colour.eight);
        else blendOpaqueGroup8<kSolid == Solid::Black>(dst, colour.even, colour.odd, eight);
        return;
    }
    const __m128i firstFour = _mm_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m128i lastFour = _mm_setr_epi8(4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    const __m128i c = _mm_cvtsi64_si128(int64_t(eight));
    const __m256i srcLo = mulDiv255x16(colour.wide, _mm256_cvtepu8_epi16(_mm_shuffle_epi8(c, firstFour)));
    const __m256i srcHi = mulDiv255x16(colour.wide, _mm256_cvtepu8_epi16(_mm_shuffle_epi8(c, lastFour)));
    const __m256i d = _mm256_loadu_si256(px);
    const __m256i dstLo = mulDiv255x16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(d)), inverseAlpha16(srcLo));
    const __m256i dstHi = mulDiv255x16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(d, 1)), inverseAlpha16(srcHi));
    // Packing works within each 128-bit half: pixels 0-1, 4-5, 2-3, 6-7; put them in order.
    const __m256i out = _mm256_add_epi32(_mm256_packus_epi16(srcLo, srcHi), _mm256_packus_epi16(dstLo, dstHi));
    _mm256_storeu_si256(px, _mm256_permute4x64_epi64(out, 0xD8));
}

// blendSolidMask's groups, eight pixels at a time where the processor has AVX2: the same lanes
// and arithmetic as blendSolid4, two such groups per step. Returns how many pixels it did.
GFX_AVX2 int blendSolidMask8(uint32_t* dst, int len, uint32_t color, const uint8_t* coverage) {
    const bool opaque = color >> 24 == 255;
    const SolidColour colour = solidColour(color);
    int i = 0;
    for (; i + 8 <= len; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, coverage + i, 8);
        if (eight == ~uint64_t(0) && opaque) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), colour.eight);
        else blendSolidGroup8<Solid::Translucent>(dst + i, colour, eight);
    }
    return i;
}

// The rows of a mask, eight pixels at a time. A row's last few pixels are blended as a whole
// group when the coverage has `slack` zeros after them and the surface row has `room` pixels
// after them (coverage 0 leaves a pixel as it is); else one by one.
template <Solid kSolid>
GFX_AVX2 void blendSolidRect8(uint32_t* dst, size_t dstStride, const uint8_t* coverage, size_t stride, int width,
                              int height, int slack, int room, uint32_t color) {
    const SolidColour colour = solidColour(color);
    const int rest = width & 7;
    const bool wholeLast = rest && slack >= 8 - rest && room >= 8 - rest;
    for (int y = 0; y < height; ++y, dst += dstStride, coverage += stride) {
        // The next row's pixels, asked for while this row is blended.
        if (y + 1 < height) __builtin_prefetch(dst + dstStride, 1);
        int i = 0;
        for (; i + 8 <= width; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, coverage + i, 8);
            blendSolidGroup8<kSolid>(dst + i, colour, eight);
        }
        if (!rest) continue;
        if (wholeLast) {
            uint64_t eight;
            std::memcpy(&eight, coverage + i, 8);
            blendSolidGroup8<kSolid>(dst + i, colour, eight);
            continue;
        }
        for (; i < width; ++i) {
            const uint32_t src = scalePixel(color, coverage[i]);
            dst[i] = src + scalePixel(dst[i], 255 - (src >> 24));
        }
    }
}

bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

// The solid-colour mask blend, four pixels at a time (eight with AVX2). Returns how many pixels
// it did; the rest are left to the scalar loop. Four pixels of coverage 0 are left as they are,
// and four of full coverage of an opaque colour take the colour: what the blend gives them
// (255 * d / 255 rounds back to d; the destination of an opaque colour is scaled by 0), without
// the arithmetic. Glyph masks are mostly such groups.
int blendSolidMask(uint32_t* dst, int len, uint32_t color, const uint8_t* coverage) {
    const bool opaque = color >> 24 == 255;
    const __m128i colour4 = _mm_set1_epi32(int(color));
    int i = 0;
#if defined(GFX_DISPATCH_AVX2)
    if (len >= 8 && hasAvx2()) i = blendSolidMask8(dst, len, color, coverage);
#endif
    for (; i + 4 <= len; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu && opaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), colour4);
            continue;
        }
        blendSolid4(dst + i, color, four);
    }
    return i;
}

// Source-over at full coverage, four pixels at a time where all four colours are opaque (stored)
// or all four empty (skipped); a group of any other mix is blended pixel by pixel. Returns how
// many pixels it did; the rest are left to the caller's loop.
int storeOpaqueSkipEmpty(uint32_t* dst, const uint32_t* src, int len) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= len; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const int full = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque));
        if (full == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        for (int k = i; k < i + 4; ++k)
            if (src[k]) dst[k] = sourceOver(src[k], dst[k]);
    }
    return i;
}

// The last one to three pixels of a mask as one group of four, when the row has room for the
// whole group: the pixels past the mask get coverage 0, which blends them into themselves
// (255 * d / 255 rounds back to d), so they are stored unchanged. Short masks along a shape's
// edges are mostly such tails. Returns how many pixels it did (0 or `len`).
int blendSolidTail(uint32_t* dst, int len, int room, uint32_t color, const uint8_t* coverage) {
    if (len <= 0 || len >= 4 || room < 4) return 0;
    // Gathered in a register: bytes stored one by one and loaded as a word would stall the load.
    uint32_t four = 0;
    for (int k = 0; k < len; ++k) four |= uint32_t(coverage[k]) << (8 * k);
    blendSolid4(dst, color, four);
    return len;
}

#else

int blendSolidMask(uint32_t*, int, uint32_t, const uint8_t*) { return 0; }
int blendSolidTail(uint32_t*, int, int, uint32_t, const uint8_t*) { return 0; }
int storeOpaqueSkipEmpty(uint32_t*, const uint32_t*, int) { return 0; }

#endif

// A premultiplied pixel's colour channel (at `shift`) in linear light, straight (not multiplied
// by alpha): 0 where the pixel is fully transparent.
double linearChannel(uint32_t pixel, int shift) {
    const uint32_t a = pixel >> 24;
    if (a == 0) return 0;
    const uint32_t premultiplied = (pixel >> shift) & 0xFF;
    return toLinear(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
}

// Mixes `src` (weight `srcWeight`) with `dst` (weight `dstWeight`), both premultiplied, in linear
// light: the alphas add by weight, the colours by weight and alpha, and the result is stored
// premultiplied again.
uint32_t mixLinear(uint32_t src, double srcWeight, uint32_t dst, double dstWeight) {
    const double sa = (src >> 24) / 255.0 * srcWeight, da = (dst >> 24) / 255.0 * dstWeight;
    const double alpha = sa + da;
    if (alpha <= 0) return 0;
    uint32_t straight = uint32_t(std::lround(std::min(alpha, 1.0) * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double c = (linearChannel(src, shift) * sa + linearChannel(dst, shift) * da) / alpha;
        straight |= fromLinear(c) << shift;
    }
    return premultiply(straight);
}

// One pixel of `src` at coverage `c` (not 0) onto `dst`.
uint32_t composePixel(uint32_t src, uint32_t dst, uint8_t c, bool copy, bool gamma) {
    if (!gamma) {
        if (copy) return c == 255 ? src : scalePixel(src, c) + scalePixel(dst, 255u - c);
        return sourceOver(c == 255 ? src : scalePixel(src, c), dst);
    }
    const double cover = c / 255.0;
    if (copy) return mixLinear(src, cover, dst, 1 - cover);
    return mixLinear(src, cover, dst, 1 - cover * ((src >> 24) / 255.0));
}

}  // namespace

Blitter::Blitter(Surface& surface, Paint& paint, Composite composite, bool gammaCorrect)
    : surface_(surface), paint_(paint), solid_(paint.isSolid()), opaque_(paint.isOpaque()),
      copy_(composite == Composite::SourceCopy), gamma_(gammaCorrect), general_(copy_ || gamma_),
      color_(paint.isSolid() ? paint.solidColor() : 0), row_(rowBuffer()) {
    if ((!solid_ || general_) && row_.size() < size_t(surface.width)) row_.resize(surface.width);
}

void Blitter::compose(int y, int x, int len, const uint8_t* coverage, uint8_t uniform) {
    uint32_t* dst = surface_.row(y) + x;
    uint32_t* src = row_.data();
    if (solid_) std::fill(src, src + len, color_);
    else paint_.fetch(x, y, len, src);
    for (int i = 0; i < len; ++i) {
        const uint8_t c = coverage ? coverage[i] : uniform;
        if (c) dst[i] = composePixel(src[i], dst[i], c, copy_, gamma_);
    }
}

const uint32_t* Blitter::source(int y, int x, int len) {
    if (const uint32_t* kept = paint_.row(x, y, len)) return kept;
    paint_.fetch(x, y, len, row_.data());
    return row_.data();
}

void Blitter::storeOpaque(uint32_t* dst, int y, int x, int len) {
    if (const uint32_t* kept = paint_.row(x, y, len)) std::memcpy(dst, kept, size_t(len) * sizeof(uint32_t));
    else paint_.fetch(x, y, len, dst);
}

void Blitter::span(int y, int x, int len, uint8_t coverage) {
    if (general_) return compose(y, x, len, nullptr, coverage);
    uint32_t* dst = surface_.row(y) + x;
    if (solid_) {
        // As for masks: the next row's pixels at this place are asked for now.
        if (y + 1 < surface_.height) {
            __builtin_prefetch(surface_.row(y + 1) + x, 1);
            __builtin_prefetch(surface_.row(y + 1) + x + len - 1, 1);
        }
        if (coverage == 255 && opaque_) {
            fillPixels(dst, len, color_);
            return;
        }
        const uint32_t src = coverage == 255 ? color_ : scalePixel(color_, coverage);
        if (src == 0) return;
        const uint32_t inv = 255 - (src >> 24);
        for (int i = 0; i < len; ++i) dst[i] = src + scalePixel(dst[i], inv);
        return;
    }
    if (coverage == 255 && opaque_) return storeOpaque(dst, y, x, len);
    if (coverage == 255 && paint_.storeOrSkip(x, y, len, dst)) return;
    const uint32_t* src = source(y, x, len);
    if (coverage == 255) {
        // An opaque colour replaces the pixel and an empty one leaves it, exactly as the blend
        // would: a paint that is opaque in places and empty in others (a path gradient's tiles)
        // blends only its edges.
        for (int i = storeOpaqueSkipEmpty(dst, src, len); i < len; ++i) {
            const uint32_t a = src[i] >> 24;
            if (a == 255) dst[i] = src[i];
            else if (src[i]) dst[i] = sourceOver(src[i], dst[i]);
        }
    } else {
        for (int i = 0; i < len; ++i) dst[i] = sourceOver(scalePixel(src[i], coverage), dst[i]);
    }
}

void Blitter::fullRows(int y0, int count, const Run* runs) {
    if (!solid_ || !opaque_ || general_) {
        SpanSink::fullRows(y0, count, runs);
        return;
    }
    // An opaque colour: nothing but fills, one row after another.
    uint32_t* row = surface_.row(y0);
    for (int i = 0; i < count; ++i, row += surface_.stride) fillPixels(row + runs[i].x, runs[i].len, color_);
}

void Blitter::maskRect(int y, int x, int width, int height, const uint8_t* coverage, size_t stride, int slack) {
    if (width <= 0 || height <= 0) return;
#if defined(GFX_DISPATCH_AVX2)
    if (solid_ && !general_ && hasAvx2()) {
        const int room = surface_.width - (x + width);
        uint32_t* dst = surface_.row(y) + x;
        const size_t dstStride = size_t(surface_.stride);
        if (color_ == 0xFF000000u)
            blendSolidRect8<Solid::Black>(dst, dstStride, coverage, stride, width, height, slack, room, color_);
        else if (color_ >> 24 == 255)
            blendSolidRect8<Solid::Opaque>(dst, dstStride, coverage, stride, width, height, slack, room, color_);
        else
            blendSolidRect8<Solid::Translucent>(dst, dstStride, coverage, stride, width, height, slack, room, color_);
        return;
    }
#endif
    (void)slack;
    for (int i = 0; i < height; ++i) mask(y + i, x, width, coverage + size_t(i) * stride);
}

void Blitter::mask(int y, int x, int len, const uint8_t* coverage) {
    if (general_) return compose(y, x, len, coverage, 0);
    uint32_t* dst = surface_.row(y) + x;
    if (solid_) {
        // A shape's edge comes down through the next rows at about the same place: ask for those
        // pixels now (both ends of the mask, which may lie on two cache lines), so that they are
        // in the cache by the time they are blended.
        if (y + 2 < surface_.height) {
            __builtin_prefetch(surface_.row(y + 1) + x, 1);
            __builtin_prefetch(surface_.row(y + 1) + x + len - 1, 1);
            __builtin_prefetch(surface_.row(y + 2) + x, 1);
            __builtin_prefetch(surface_.row(y + 2) + x + len - 1, 1);
        }
        // No special cases: coverage 0 leaves the pixel as it is, and full
        // coverage of an opaque colour scales the destination by zero.
        int done = blendSolidMask(dst, len, color_, coverage);
        done += blendSolidTail(dst + done, len - done, surface_.width - (x + done), color_, coverage + done);
        if (opaque_) {
            // Full coverage of an opaque colour is the colour itself (the
            // destination is scaled by zero), and zero coverage leaves the
            // pixel: the short runs along an edge are mostly such pixels.
            for (int i = done; i < len; ++i) {
                const uint8_t c = coverage[i];
                if (c == 255) {
                    dst[i] = color_;
                } else if (c) {
                    const uint32_t src = scalePixel(color_, c);
                    dst[i] = src + scalePixel(dst[i], 255 - (src >> 24));
                }
            }
            return;
        }
        for (int i = done; i < len; ++i) {
            const uint32_t src = scalePixel(color_, coverage[i]);
            dst[i] = src + scalePixel(dst[i], 255 - (src >> 24));
        }
        return;
    }
    const uint32_t* src = source(y, x, len);
    for (int i = 0; i < len; ++i)
        if (coverage[i]) dst[i] = sourceOver(coverage[i] == 255 ? src[i] : scalePixel(src[i], coverage[i]), dst[i]);
}

}  // namespace gfx
