/*
 * Carries pixels drawn on a premultiplied view back into the image and puts in the view what the
 * image could hold. storeDrawn compares the two pixel by pixel, writes differences through
 * storePremultiplied and reads them back through premultipliedFast, which leaves the less common
 * cases to premultipliedAt. The translucent count belongs to the caller and is only adjusted here,
 * so it must already be right for the view before drawing.
 */
#include "image/drawn.h"

#include <algorithm>

#include "paint/color.h"

namespace img {

uint32_t premultipliedAt(const Image& image, int x, int y) {
    if (image.format == Format::Rgb24) {
        const uint8_t* p = image.row(y) + 3 * x;
        return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    return gfx::premultiply(image.pixel(x, y));
}

void storePremultiplied(Image& image, int x, int y, uint32_t p) {
    uint32_t word = p;  // premultiplied, as PArgb32 keeps it
    const bool sixteen = bitsPerPixel(image.format) == 16;
    if (image.format == Format::Argb32 || sixteen) {
        const uint32_t a = p >> 24;
        // Rounds to nearest: alpha 128 and channel 64 give (16320 + 64) / 128 = 128. The cap
        // matters when a channel exceeds its alpha, and the zero test below keeps the division
        // from being reached with a = 0.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        word = a == 0 ? 0 : a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
    }
    if (sixteen) {
        image.setPixel(x, y, word);
    } else if (image.format == Format::Rgb24) {
        uint8_t* q = image.row(y) + 3 * x;
        // Alpha is dropped and the premultiplied colour stays, as if drawn over black: 0x80400000
        // stores red 0x40 and reads back as 0xFF400000.
        q[0] = uint8_t(word), q[1] = uint8_t(word >> 8), q[2] = uint8_t(word >> 16);
    } else {
        uint8_t* q = image.row(y) + 4 * x;
        q[0] = uint8_t(word), q[1] = uint8_t(word >> 8), q[2] = uint8_t(word >> 16), q[3] = uint8_t(word >> 24);
    }
}

int64_t countTranslucent(const gfx::Pixmap& view) {
    int64_t n = 0;
    for (uint32_t p : view.pixels) n += (p >> 24) != 0xFF;
    return n;
}

namespace {

// premultipliedAt() for the pixels most drawing meets, without the general conversion.
inline uint32_t premultipliedFast(const Image& image, const uint8_t* row, int x, int y) {
    switch (image.format) {
        case Format::Rgb24: {
            const uint8_t* p = row + 3 * x;
            return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
        case Format::Rgb32:
        case Format::Argb32:
        case Format::PArgb32: {
            const uint8_t* p = row + 4 * x;
            const uint32_t word = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            // The fourth byte is ignored because storePremultiplied may have left a partial alpha
            // there.
            if (image.format == Format::Rgb32) return word | 0xFF000000u;
            if (image.format == Format::Argb32) return gfx::premultiply(word);
            // Premultiplied words of full and of no alpha come back from straight unchanged
            // and as 0; the others take the round trip through straight.
            if (word >> 24 == 0xFF) return word;
            if (word >> 24 == 0) return 0;
            break;
        }
        default: break;
    }
    return premultipliedAt(image, x, y);
}

}  // namespace

void storeDrawn(Image& image, gfx::Pixmap& view, gfx::IntRect rect, int64_t& translucent) {
    if (isIndexed(image.format) || view.width != image.width || view.height != image.height) return;
    rect = rect.intersect({0, 0, image.width, image.height});
    if (rect.empty()) return;
    const bool words = image.format == Format::Rgb32 || image.format == Format::Argb32 || image.format == Format::PArgb32;
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint32_t* drawn = view.pixels.data() + size_t(y) * size_t(view.width);
        uint8_t* row = image.row(y);
        for (int x = rect.left; x < rect.right; ++x) {
            const uint32_t was = premultipliedFast(image, row, x, y);
            const uint32_t now = drawn[x];
            // Equal pixels are not rewritten: several straight colours of low alpha share one
            // premultiplied word, so storing it again could change the image's colour.
            if (now == was) continue;
            uint32_t kept = now;
            if (words && now >> 24 == 0xFF) {
                // Opaque: every 32-bit format stores the word as it is and reads it back so.
                uint8_t* q = row + 4 * x;
                q[0] = uint8_t(now), q[1] = uint8_t(now >> 8), q[2] = uint8_t(now >> 16), q[3] = 0xFF;
            } else {
                storePremultiplied(image, x, y, now);
                kept = premultipliedFast(image, row, x, y);
            }
            // Uses the value read back, not the one drawn: a translucent colour on Rgb24 returns
            // opaque and adds 0, while an opaque one over a translucent Argb32 pixel adds -1.
            translucent += int64_t((kept >> 24) != 0xFF) - int64_t((was >> 24) != 0xFF);
            drawn[x] = kept;
        }
    }
    view.opaque = translucent == 0;
}

}  // namespace img
