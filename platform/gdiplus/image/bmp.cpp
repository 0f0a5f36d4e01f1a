// BMP, read strictly by ourselves. Accepted: the core (12-byte) and info (40, 52, 56, 108, 124
// byte) headers; 1, 4 and 8 bits through a palette, uncompressed or run-length encoded (8-bit
// RLE8, 4-bit RLE4); 16 and 32 bits uncompressed or with bit-field masks; 24 bits uncompressed.
// Indexed files stay indexed, 24-bit ones are 24-bit RGB, 32-bit ones 32-bit RGB (ARGB when the
// header gives an alpha mask), 16-bit ones are widened to 24-bit RGB.
//
// Everything the headers claim is checked against the file before it is used: the palette and
// the pixels must lie inside the file, a palette may not hold more colours than its bit depth
// addresses, masks must be contiguous and disjoint, and a run may not leave the image. Anything
// else is Corrupt.
#include <algorithm>
#include <bit>
#include <cstring>

#include "image/codec.h"

namespace img {

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

struct Header {
    int64_t width = 0, height = 0;  // height already made positive
    bool topDown = false;
    int bits = 0;
    uint32_t compression = kRgb;
    uint32_t pelsX = 0, pelsY = 0;  // resolution in pixels per metre (0: not stated)
    uint32_t colours = 0;  // palette entries the header claims (0: as many as the depth allows)
    uint32_t masks[4] = {};  // red, green, blue, alpha
    size_t paletteStart = 0, paletteEntry = 4;
    size_t pixelStart = 0;
};

// One channel of a bit-field mask: where it sits and how to widen it to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t max = 0;
    uint8_t read(uint32_t pixel) const {
        if (!mask) return 0;
        return uint8_t(((uint64_t(pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

bool contiguous(uint32_t mask) {
    if (!mask) return true;
    const uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

Channel channel(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask) {
        c.shift = std::countr_zero(mask);
        c.max = uint64_t(mask >> c.shift);
    }
    return c;
}

Status readHeader(std::span<const uint8_t> bytes, Header& h) {
    if (bytes.size() < 14 + 12) return Status::Corrupt;
    const uint8_t* p = bytes.data();
    h.pixelStart = le32(p + 10);
    const uint32_t size = le32(p + 14);
    if (size != 12 && size != 40 && size != 52 && size != 56 && size != 108 && size != 124) return Status::Corrupt;
    if (14 + size_t(size) > bytes.size()) return Status::Corrupt;
    const uint8_t* info = p + 14;
    uint32_t planes = 0;
    if (size == 12) {
        h.width = le16(info + 4);
        h.height = le16(info + 6);
        planes = le16(info + 8);
        h.bits = int(le16(info + 10));
        h.paletteEntry = 3;
    } else {
        h.width = int32_t(le32(info + 4));
        const int32_t height = int32_t(le32(info + 8));
        h.topDown = height < 0;
        h.height = height < 0 ? -int64_t(height) : int64_t(height);
        planes = le16(info + 12);
        h.bits = int(le16(info + 14));
        h.compression = le32(info + 16);
        h.pelsX = le32(info + 24);
        h.pelsY = le32(info + 28);
        h.colours = le32(info + 32);
        if (size >= 52) {
            for (int i = 0; i < (size >= 56 ? 4 : 3); ++i) h.masks[i] = le32(info + 40 + 4 * i);
        }
    }
    h.paletteStart = 14 + size_t(size);
    if (h.compression == kBitFields && size == 40) {  // the three masks follow the header
        if (h.paletteStart + 12 > bytes.size()) return Status::Corrupt;
        for (int i = 0; i < 3; ++i) h.masks[i] = le32(p + h.paletteStart + 4 * size_t(i));
        h.paletteStart += 12;
    }
    if (planes != 1 || h.width <= 0 || h.height <= 0) return Status::Corrupt;
    if (h.width > kMaxSide || h.height > kMaxSide) return Status::TooLarge;

    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    switch (h.bits) {
        case 1: if (h.compression != kRgb) return Status::Corrupt; break;
        case 4: if (h.compression != kRgb && h.compression != kRle4) return Status::Corrupt; break;
        case 8: if (h.compression != kRgb && h.compression != kRle8) return Status::Corrupt; break;
        case 24: if (h.compression != kRgb) return Status::Corrupt; break;
        case 16:
        case 32: if (h.compression != kRgb && h.compression != kBitFields) return Status::Corrupt; break;
        default: return Status::Corrupt;
    }
    if (rle && h.topDown) return Status::Corrupt;  // run-length images are always stored bottom-up
    if (h.compression == kBitFields) {
        const uint32_t limit = h.bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        uint32_t seen = 0;
        for (uint32_t mask : h.masks) {
            if (!contiguous(mask) || (mask & ~limit) || (mask & seen)) return Status::Corrupt;
            seen |= mask;
        }
        if (!h.masks[0] || !h.masks[1] || !h.masks[2]) return Status::Corrupt;
    } else if (h.bits == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F, h.masks[3] = 0;
    }
    return Status::Ok;
}

Status readPalette(std::span<const uint8_t> bytes, const Header& h, Image& image) {
    const uint32_t most = 1u << h.bits;
    const uint32_t count = h.colours ? h.colours : most;
    if (count > most) return Status::Corrupt;
    const size_t end = h.paletteStart + size_t(count) * h.paletteEntry;
    if (end > h.pixelStart || end > bytes.size()) return Status::Corrupt;
    image.palette.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = bytes.data() + h.paletteStart + size_t(i) * h.paletteEntry;
        image.palette[i] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
    }
    return Status::Ok;
}

void setIndex(Image& image, int x, int y, uint8_t index) {
    uint8_t* row = image.row(y);
    if (image.format == Format::Indexed8) {
        row[x] = index;
    } else {  // Indexed4: the left pixel in the high nibble
        uint8_t& b = row[x >> 1];
        b = x & 1 ? uint8_t((b & 0xF0) | (index & 0x0F)) : uint8_t((b & 0x0F) | (index & 0x0F) << 4);
    }
}

// Run-length data: pairs (count, index) repeat an index (RLE4: two alternating nibbles); a zero
// count escapes: 0 ends a row, 1 ends the image, 2 moves by (dx, dy), n >= 3 copies n literal
// indices padded to a 16-bit boundary. Rows go bottom-up. Pixels never written keep index 0.
//
// Without an image (`image` null) the data is only checked: a few bytes can claim a picture of
// many megabytes, so the decoder reads the whole stream once before anything is allocated. The
// stream must end with its end-of-image mark, which describes every pixel not yet reached, or
// else have reached the image's last row: data that stops short describes only the rows it
// reached, and the rest of a large image would be allocated for nothing.
Status decodeRle(std::span<const uint8_t> data, bool four, int width, int height, Image* image) {
    int x = 0, y = 0;  // y counts rows from the bottom
    size_t i = 0;
    auto put = [&](uint8_t index) {
        if (image) setIndex(*image, x, height - 1 - y, index);
        ++x;
    };
    while (i + 2 <= data.size()) {
        const int count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            if (y >= height || x + count > width) return Status::Corrupt;
            for (int k = 0; k < count; ++k) put(four ? uint8_t(k & 1 ? value & 0x0F : value >> 4) : uint8_t(value));
            continue;
        }
        if (value == 0) {  // end of row
            x = 0;
            ++y;
        } else if (value == 1) {  // end of image
            return Status::Ok;
        } else if (value == 2) {  // move
            if (i + 2 > data.size()) return Status::Corrupt;
            x += data[i];
            y += data[i + 1];
            i += 2;
            if (x > width || y > height) return Status::Corrupt;
        } else {  // literal indices
            const size_t length = four ? (size_t(value) + 1) / 2 : size_t(value);
            const size_t padded = (length + 1) & ~size_t(1);
            if (i + padded > data.size() || y >= height || x + value > width) return Status::Corrupt;
            for (int k = 0; k < value; ++k) {
                const uint8_t b = data[i + (four ? size_t(k) / 2 : size_t(k))];
                put(four ? uint8_t(k & 1 ? b & 0x0F : b >> 4) : b);
            }
            i += padded;
        }
    }
    // The data ended without the end-of-image mark: whole if it reached the last row.
    return y >= height - 1 ? Status::Ok : Status::Corrupt;
}

}  // namespace


namespace {

Status decodePixels(std::span<const uint8_t> bytes, const Header& h, Image& image) {
    if (h.pixelStart < h.paletteStart || h.pixelStart >= bytes.size()) return Status::Corrupt;
    const int width = int(h.width), height = int(h.height);

    if (h.compression == kRle8 || h.compression == kRle4) {
        const auto data = bytes.subspan(h.pixelStart);
        const bool four = h.compression == kRle4;
        if (Status s = decodeRle(data, four, width, height, nullptr); s != Status::Ok) return s;
        if (Status s = allocate(image, width, height, h.bits == 8 ? Format::Indexed8 : Format::Indexed4); s != Status::Ok)
            return s;
        if (Status s = readPalette(bytes, h, image); s != Status::Ok) return s;
        return decodeRle(data, four, width, height, &image);
    }

    // Uncompressed rows, each padded to 4 bytes, must all be in the file.
    const uint64_t stride = (uint64_t(h.width) * uint64_t(h.bits) + 31) / 32 * 4;
    if (stride * uint64_t(h.height) > bytes.size() - h.pixelStart) return Status::Corrupt;
    const uint8_t* pixels = bytes.data() + h.pixelStart;
    auto sourceRow = [&](int y) { return pixels + size_t(stride) * size_t(h.topDown ? y : height - 1 - y); };

    if (h.bits <= 8 || h.bits == 24 || (h.bits == 32 && h.compression == kRgb)) {
        // Stored exactly as the image keeps them: whole rows copy across.
        const Format format = h.bits == 1 ? Format::Indexed1 : h.bits == 4 ? Format::Indexed4
                            : h.bits == 8 ? Format::Indexed8 : h.bits == 24 ? Format::Rgb24 : Format::Rgb32;
        if (Status s = allocate(image, width, height, format); s != Status::Ok) return s;
        if (h.bits <= 8)
            if (Status s = readPalette(bytes, h, image); s != Status::Ok) return s;
        for (int y = 0; y < height; ++y) std::memcpy(image.row(y), sourceRow(y), size_t(stride));
        return Status::Ok;
    }

    // 16 bits, or 32 through masks: every pixel through its channels.
    const bool alpha = h.bits == 32 && h.masks[3] != 0;
    const Format format = h.bits == 16 ? Format::Rgb24 : alpha ? Format::Argb32 : Format::Rgb32;
    if (Status s = allocate(image, width, height, format); s != Status::Ok) return s;
    const Channel r = channel(h.masks[0]), g = channel(h.masks[1]), b = channel(h.masks[2]), a = channel(h.masks[3]);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = sourceRow(y);
        uint8_t* out = image.row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = h.bits == 16 ? le16(in + 2 * x) : le32(in + 4 * x);
            if (format == Format::Rgb24) {
                out[3 * x] = b.read(pixel), out[3 * x + 1] = g.read(pixel), out[3 * x + 2] = r.read(pixel);
            } else {
                out[4 * x] = b.read(pixel), out[4 * x + 1] = g.read(pixel), out[4 * x + 2] = r.read(pixel);
                out[4 * x + 3] = alpha ? a.read(pixel) : 0xFF;
            }
        }
    }
    return Status::Ok;
}

}  // namespace

bool isBmp(std::span<const uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

Status decodeBmp(std::span<const uint8_t> bytes, Image& image) {
    Header h;
    if (Status s = readHeader(bytes, h); s != Status::Ok) return s;
    if (Status s = decodePixels(bytes, h, image); s != Status::Ok) return s;
    // Pixels per metre to dots per inch: a metre is 39.37 inches.
    setFileResolution(image, int32_t(h.pelsX) * 0.0254, int32_t(h.pelsY) * 0.0254);
    return Status::Ok;
}

}  // namespace img
