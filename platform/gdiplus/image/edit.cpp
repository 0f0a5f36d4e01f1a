#include "image/edit.h"

#include "image/drawn.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace img {

namespace {

// The bits of pixel x of a row in a 1- or 4-bit format, and their replacement.
uint8_t getBits(const uint8_t* row, int x, int bits) {
    const int perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
    return uint8_t((row[x / perByte] >> shift) & ((1 << bits) - 1));
}

void setBits(uint8_t* row, int x, int bits, uint8_t value) {
    const int perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
    const uint8_t mask = uint8_t(((1 << bits) - 1) << shift);
    row[x / perByte] = uint8_t((row[x / perByte] & ~mask) | (value << shift & mask));
}

// Whole bytes per pixel: the source of each row of the result moves by a fixed step per pixel.
template <int Bytes>
void copyPixels(const Image& from, Image& to, int64_t origin, int64_t stepX, int64_t stepY) {
    for (int y = 0; y < to.height; ++y) {
        const uint8_t* in = from.data.data() + origin + stepY * y;
        uint8_t* out = to.row(y);
        for (int x = 0; x < to.width; ++x, in += stepX, out += Bytes) std::memcpy(out, in, Bytes);
    }
}

}  // namespace

void rotateFlip(Image& image, int quarterTurns, bool mirror) {
    quarterTurns &= 3;
    if (image.data.empty() || (quarterTurns == 0 && !mirror)) return;
    const int w = image.width, h = image.height;
    const bool swap = quarterTurns & 1;
    Image result;
    if (allocate(result, swap ? h : w, swap ? w : h, image.format) != Status::Ok) return;
    result.palette = image.palette;
    result.dpiX = swap ? image.dpiY : image.dpiX;
    result.dpiY = swap ? image.dpiX : image.dpiY;
    result.resolutionFromFile = image.resolutionFromFile;
    result.fileFormat = image.fileFormat;

    // Pixel (X, Y) of the result comes from (x0 + ax X + bx Y, y0 + ay X + by Y) of the image.
    // Clockwise by 90 degrees pixel (x, y) goes to (h-1-y, x); by 180 to (w-1-x, h-1-y); by 270
    // to (y, w-1-x). Mirroring the result reads its columns from the right.
    int x0 = 0, y0 = 0, ax = 1, bx = 0, ay = 0, by = 1;
    switch (quarterTurns) {
        case 1: x0 = 0, y0 = h - 1, ax = 0, bx = 1, ay = -1, by = 0; break;
        case 2: x0 = w - 1, y0 = h - 1, ax = -1, bx = 0, ay = 0, by = -1; break;
        case 3: x0 = w - 1, y0 = 0, ax = 0, bx = -1, ay = 1, by = 0; break;
        default: break;
    }
    if (mirror) {  // X becomes W-1-X
        const int lastX = result.width - 1;
        x0 += ax * lastX, y0 += ay * lastX;
        ax = -ax, ay = -ay;
    }

    const int bits = bitsPerPixel(image.format);
    if (bits < 8) {
        for (int Y = 0; Y < result.height; ++Y)
            for (int X = 0; X < result.width; ++X)
                setBits(result.row(Y), X, bits, getBits(image.row(y0 + ay * X + by * Y), x0 + ax * X + bx * Y, bits));
    } else {
        const int64_t bytes = bits / 8, stride = image.stride;
        const int64_t origin = int64_t(y0) * stride + int64_t(x0) * bytes;
        const int64_t stepX = ay * stride + ax * bytes, stepY = by * stride + bx * bytes;
        switch (bytes) {
            case 1: copyPixels<1>(image, result, origin, stepX, stepY); break;
            case 2: copyPixels<2>(image, result, origin, stepX, stepY); break;
            case 3: copyPixels<3>(image, result, origin, stepX, stepY); break;
            default: copyPixels<4>(image, result, origin, stepX, stepY); break;
        }
    }
    image = std::move(result);
}

void storePixels(Image& image, const gfx::Pixmap& before, const gfx::Pixmap& after) {
    if (isIndexed(image.format) || after.width != image.width || after.height != image.height ||
        before.width != image.width || before.height != image.height)
        return;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* was = before.row(y);
        const uint32_t* now = after.row(y);
        for (int x = 0; x < image.width; ++x)
            if (now[x] != was[x]) storePremultiplied(image, x, y, now[x]);
    }
}

}  // namespace img
