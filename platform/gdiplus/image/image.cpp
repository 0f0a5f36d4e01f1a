/*
 * Holds the pixel access that works across formats, and what is built on it: allocation,
 * conversion, palettes, the premultiplied pixmap and loading from a path. Two levels of access run
 * side by side: raw and setRaw move the stored value unchanged, while pixel and setPixel translate
 * it to and from straight ARGB. Converting between formats therefore means reading with pixel and
 * storing with setPixel, with a lookup table when reducing to a palette. None of the four
 * accessors checks coordinates, so callers keep them inside the image.
 */
#include "image/image.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

#include "image/codec.h"
#include "paint/color.h"

namespace img {

// allocate derives the row size from this, and raw and setRaw choose their layout by it. The last
// return serves a value outside the enumeration.
int bitsPerPixel(Format format) {
    switch (format) {
        case Format::Indexed1: return 1;
        case Format::Indexed4: return 4;
        case Format::Indexed8: return 8;
        case Format::Rgb24: return 24;
        case Format::Rgb555:
        case Format::Rgb565:
        case Format::Argb1555:
        case Format::Gray16: return 16;
        case Format::Rgb32:
        case Format::Argb32:
        case Format::PArgb32: return 32;
    }
    return 32;
}

bool hasAlpha(Format format) {
    return format == Format::Argb32 || format == Format::PArgb32 || format == Format::Argb1555;
}

bool isIndexed(Format format) { return format == Format::Indexed1 || format == Format::Indexed4 || format == Format::Indexed8; }

// Limits are checked before any size is computed or memory taken, and a refused call leaves the
// image as it was; zero and negative sides count as TooLarge too. Pixels start as zero and the
// palette is emptied, so a palette must be set after this call. The resolution is not touched.
Status allocate(Image& image, int width, int height, Format format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return Status::TooLarge;
    if (uint64_t(width) * uint64_t(height) > kMaxPixels) return Status::TooLarge;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which gives 3 words or 12
    // bytes.
    const uint64_t stride = (uint64_t(width) * uint64_t(bitsPerPixel(format)) + 31) / 32 * 4;
    image.width = width;
    image.height = height;
    image.format = format;
    image.stride = int(stride);
    image.data.assign(size_t(stride) * size_t(height), 0);
    image.palette.clear();
    return Status::Ok;
}

namespace {

// 5 bits widened to 8 the way the platform does: the top bits repeated below.
uint32_t widen5(uint32_t c) { return (c << 3) | (c >> 2); }
// Repeating the top bits makes the range end exactly at 255: 63 becomes 252 | 3 = 255, and 32
// becomes 128 | 2 = 130.
uint32_t widen6(uint32_t c) { return (c << 2) | (c >> 4); }

}  // namespace

// Multi-byte values are put together low byte first, whatever the host's byte order.
uint32_t Image::raw(int x, int y) const {
    const uint8_t* p = row(y);
    switch (bitsPerPixel(format)) {
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
        case 1: return (p[x >> 3] >> (7 - (x & 7))) & 1;
        // Even x is the high half of the byte, odd x the low half.
        case 4: return (p[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF;
        case 8: return p[x];
        case 16: p += 2 * x; return uint32_t(p[0]) | uint32_t(p[1]) << 8;
        case 24: p += 3 * x; return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        default: p += 4 * x; return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

// The mirror of raw: excess high bits of v are dropped. At 1 and 4 bits several pixels share a
// byte, so the byte is read, changed in part and written back.
void Image::setRaw(int x, int y, uint32_t v) {
    uint8_t* p = row(y);
    switch (bitsPerPixel(format)) {
        case 1: {
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            p[x >> 3] = uint8_t(v & 1 ? p[x >> 3] | bit : p[x >> 3] & ~bit);
            return;
        }
        case 4: {
            uint8_t& b = p[x >> 1];
            b = x & 1 ? uint8_t((b & 0xF0) | (v & 0xF)) : uint8_t((b & 0x0F) | (v & 0xF) << 4);
            return;
        }
        case 8: p[x] = uint8_t(v); return;
        case 16: p += 2 * x; p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); return;
        case 24: p += 3 * x; p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16); return;
        default:
            p += 4 * x;
            p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
            return;
    }
}

// Takes a straight ARGB colour. Indexed formats search the whole palette on each call, which is
// why convert keeps a table. For Gray16 the sum just fits 32 bits: white gives 65536 * 65535 +
// 32768, below 2^32, and is stored as 65535.
void Image::setPixel(int x, int y, uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    switch (format) {
        case Format::Indexed1:
        case Format::Indexed4:
        case Format::Indexed8: setRaw(x, y, nearestIndex(palette, c)); return;
        case Format::Rgb24: setRaw(x, y, c & 0xFFFFFF); return;
        // The unused byte is kept at 0xFF.
        case Format::Rgb32: setRaw(x, y, c | 0xFF000000u); return;
        case Format::Argb32: setRaw(x, y, c); return;
        case Format::PArgb32: setRaw(x, y, gfx::premultiply(c)); return;
        // Low bits are cut off, not rounded: a red of 0x87 is stored as 16, which pixel() widens
        // to 0x84.
        case Format::Rgb555: setRaw(x, y, (r >> 3) << 10 | (g >> 3) << 5 | b >> 3); return;
        case Format::Rgb565: setRaw(x, y, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3); return;
        // One bit of alpha: at least half opaque counts as opaque.
        case Format::Argb1555: setRaw(x, y, (c >> 31) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3); return;
        // The luma of the colour (weights 0.299, 0.587, 0.114 in 1/65536ths, summing to 65536),
        // widened by 257 so that a grey v is stored as exactly v * 257. Alpha is dropped.
        case Format::Gray16: setRaw(x, y, ((19595 * r + 38470 * g + 7471 * b) * 257 + 32768) >> 16); return;
    }
}

// Both values must be plausible or neither is taken, so the image never mixes a file's value with
// its previous one. NaN fails the comparisons and is refused as well.
void setFileResolution(Image& image, double dpiX, double dpiY) {
    auto plausible = [](double d) { return d >= 1 && d <= 1e6; };
    if (!plausible(dpiX) || !plausible(dpiY)) return;
    image.dpiX = float(dpiX), image.dpiY = float(dpiY);
    image.resolutionFromFile = true;
}

// Squared distance over all four bytes, so alpha weighs as much as a colour channel. On a tie the
// lowest index wins, and an empty palette gives 0.
uint32_t nearestIndex(const std::vector<uint32_t>& palette, uint32_t c) {
    uint32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        int64_t d = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int64_t delta = int64_t((c >> shift) & 0xFF) - int64_t((palette[i] >> shift) & 0xFF);
            d += delta * delta;
        }
        if (d < bestDistance) bestDistance = d, best = uint32_t(i);
        if (d == 0) break;
    }
    return best;
}

// Returns 2, 16 or 256 opaque colours, the next size up from `entries`. The full palette is 16
// fixed colours, a 6 * 6 * 6 cube and 24 greys: 16 + 216 + 24 = 256. Some colours occur twice,
// such as black at 0 and 16; nearestIndex finds the first.
std::vector<uint32_t> halftonePalette(int entries) {
    static constexpr uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<uint32_t> out;
    if (entries <= 2) return {0xFF000000u, 0xFFFFFFFFu};
    for (uint32_t c : kVga) out.push_back(0xFF000000u | c);
    if (entries <= 16) return out;
    // Six levels a channel, 51 apart, run from 0 to 255 exactly.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b) out.push_back(0xFF000000u | (r * 51) << 16 | (g * 51) << 8 | b * 51);
    // 24 greys between the cube's steps.
    for (uint32_t i = 1; out.size() < 256; ++i) out.push_back(0xFF000000u | (i * 10) * 0x010101u);
    return out;
}

// Copies a rectangle of the source into a new image, which must lie within the source as nothing
// here clips it. The result is built aside and moved to `out` at the end, so `out` may be the
// source itself and stays unchanged on failure.
Status convert(const Image& source, int x0, int y0, int width, int height, Format format, Image& out) {
    Image result;
    if (Status s = allocate(result, width, height, format); s != Status::Ok) return s;
    result.dpiX = source.dpiX, result.dpiY = source.dpiY;
    // The same format is copied by raw value, so no colour is rounded and indices keep their
    // meaning with the copied palette.
    if (format == source.format) {
        result.palette = source.palette;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) result.setRaw(x, y, source.raw(x0 + x, y0 + y));
        out = std::move(result);
        return Status::Ok;
    }
    if (isIndexed(format)) {
        const int entries = 1 << bitsPerPixel(format);
        // The source's palette is kept if it fits: 10 colours going to 4 bits stay, 200 give way
        // to the 16 fixed ones.
        result.palette = isIndexed(source.format) && source.palette.size() <= size_t(entries) ? source.palette
                                                                                                : halftonePalette(entries);
    }
    // Nearest palette entries are looked up once per colour of 15 bits plus alpha's top bit,
    // so a large image costs a table, not a palette search per pixel.
    std::vector<int> cache;
    // An empty table means that each pixel goes through setPixel. Slots start at -1, for not
    // looked up yet.
    if (isIndexed(format) && !isIndexed(source.format)) cache.assign(size_t(1) << 16, -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = source.pixel(x0 + x, y0 + y);
            if (cache.empty()) {
                result.setPixel(x, y, c);
                continue;
            }
            const uint32_t key = (c >> 31) << 15 | ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
            int& index = cache[key];
            // The first colour met in a slot decides for all that share its key: reds 0xF8 to 0xFF
            // end up at one entry.
            if (index < 0) index = int(nearestIndex(result.palette, c));
            result.setRaw(x, y, uint32_t(index));
        }
    out = std::move(result);
    return Status::Ok;
}

// Returns straight ARGB for every format. Formats without alpha report 0xFF, and an index past the
// palette's end reads as transparent black.
uint32_t Image::pixel(int x, int y) const {
    const uint8_t* p = row(y);
    auto indexed = [&](uint32_t index) { return index < palette.size() ? palette[index] : 0u; };
    switch (format) {
        case Format::Indexed1: return indexed((p[x >> 3] >> (7 - (x & 7))) & 1);
        case Format::Indexed4: return indexed((p[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF);
        case Format::Indexed8: return indexed(p[x]);
        case Format::Rgb24: p += 3 * x; return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        case Format::Rgb555: {
            const uint32_t w = raw(x, y);
            return 0xFF000000u | widen5((w >> 10) & 31) << 16 | widen5((w >> 5) & 31) << 8 | widen5(w & 31);
        }
        case Format::Rgb565: {
            const uint32_t w = raw(x, y);
            return 0xFF000000u | widen5((w >> 11) & 31) << 16 | widen6((w >> 5) & 63) << 8 | widen5(w & 31);
        }
        case Format::Argb1555: {
            const uint32_t w = raw(x, y);
            // A clear alpha bit still leaves the stored colour in the result, unlike PArgb32,
            // where zero alpha returns 0.
            return (w & 0x8000 ? 0xFF000000u : 0u) | widen5((w >> 10) & 31) << 16 | widen5((w >> 5) & 31) << 8 |
                   widen5(w & 31);
        }
        case Format::Gray16: {
            // Rounds back to 8 bits and undoes setPixel's widening exactly: a stored v * 257 times
            // 255 is v * 65535, so the division gives v.
            const uint32_t level = (raw(x, y) * 255 + 32767) / 65535;
            return 0xFF000000u | level * 0x010101u;
        }
        case Format::Rgb32:
        case Format::Argb32:
        case Format::PArgb32: break;
    }
    p += 4 * x;
    const uint32_t word = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    if (format == Format::Rgb32) return word | 0xFF000000u;
    if (format == Format::Argb32) return word;
    // Premultiplied to straight.
    const uint32_t a = word >> 24;
    // Avoids the division by zero below; no colour survives premultiplying by zero.
    if (a == 0) return 0;
    // Rounded to nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128 = 128. The cap
    // covers a stored channel greater than its alpha, which would otherwise spill into the next
    // channel.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | un((word >> 16) & 0xFF) << 16 | un((word >> 8) & 0xFF) << 8 | un(word & 0xFF);
}

// An image without size gives an empty pixmap. Otherwise the pixels are packed row after row,
// without the image's row padding.
gfx::Pixmap toPixmap(const Image& image) {
    gfx::Pixmap pixmap;
    if (image.width <= 0 || image.height <= 0) return pixmap;
    pixmap.width = image.width;
    pixmap.height = image.height;
    pixmap.pixels.resize(size_t(image.width) * size_t(image.height));
    // Collects the alphas by AND: a single pixel of 0xFE clears a bit for good, so only a fully
    // opaque image ends at 0xFF. The Rgb24 shortcut may skip it, being opaque throughout.
    uint32_t alphaAnd = 0xFF;
    uint32_t* out = pixmap.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        if (image.format == Format::Rgb24) {  // the common case of photographs, without the switch
            const uint8_t* p = image.row(y);
            for (int x = 0; x < image.width; ++x, p += 3)
                *out++ = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            continue;
        }
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = image.pixel(x, y);
            alphaAnd &= c >> 24;
            *out++ = gfx::premultiply(c);
        }
    }
    pixmap.opaque = alphaAnd == 0xFF;
    return pixmap;
}

// Reads the whole file into memory and leaves recognising the format to decode.
Status loadFile(const std::string& utf8Path, Image& image) {
    // Only a regular file is an image file. A named pipe would block the open until a writer
    // comes, and a device may never end; both are refused before they are opened for reading.
    struct stat info;
    if (::stat(utf8Path.c_str(), &info) != 0) return errno == EACCES ? Status::AccessDenied : Status::FileNotFound;
    if (!S_ISREG(info.st_mode)) return Status::NotAFile;
    // Opened without waiting, and looked at again once open: the name may have been replaced since.
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == EACCES ? Status::AccessDenied : Status::FileNotFound;
    // Closes the descriptor on every return below.
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    if (::fstat(fd, &info) != 0) return Status::ReadError;
    if (!S_ISREG(info.st_mode)) return Status::NotAFile;
    // The size first, so an oversized file is refused before anything is allocated for it.
    if (info.st_size < 0) return Status::ReadError;
    // Compared in 64 bits before the cast to size_t, which could be narrower.
    if (uint64_t(info.st_size) > kMaxFileBytes) return Status::TooLarge;
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // Zero here means that the file became shorter than the size just read; it is an error, so
        // decode never sees a buffer with an unread tail.
        if (n <= 0) return Status::ReadError;
        got += size_t(n);
    }
    return decode(bytes, image);
}

}  // namespace img
