// PNG through libpng, in the pixel format the platform gives each kind of file: palette images
// stay indexed (1, 4 or 8 bits; 2-bit ones widen to 4), images with any transparency (an alpha
// channel or a transparent colour) become 32-bit ARGB, and the rest 24-bit RGB. Sixteen-bit
// samples are cut to eight; grey is widened to RGB.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "image/codec.h"

namespace img {

namespace {

// Ancillary chunks (text, colour profiles) may ask libpng for memory; this bounds each one.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(8) << 20;

struct Source {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

void readBytes(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->position) png_error(png, "truncated");
    std::memcpy(out, source->bytes.data() + source->position, count);
    source->position += count;
}

// libpng reports fatal errors here; this must not return, so it jumps back to decodePng.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// 2-bit indices, four to a byte, widened in place to 4-bit ones, two to a byte. Works from the
// right end so no index is overwritten before it is read.
void widenTwoBitRow(uint8_t* row, int width) {
    for (int x = width - 1; x >= 0; --x) {
        const uint8_t index = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
        uint8_t& out = row[x >> 1];
        out = x & 1 ? uint8_t((out & 0xF0) | index) : uint8_t((out & 0x0F) | index << 4);
    }
}

// Everything that may fail inside libpng. An error jumps out of this frame, so it holds only
// trivially destructible locals; what it allocates belongs to the caller (`image`, `rows`).
Status readPng(png_structp png, png_infop info, Source& source, Image& image, std::vector<png_bytep>& rows) {
    png_set_read_fn(png, &source, readBytes);
    // The header's size is refused by libpng itself beyond our limits, before anything is sized.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);

    Format format;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        format = depth == 1 ? Format::Indexed1 : depth == 8 ? Format::Indexed8 : Format::Indexed4;
    } else {
        const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        format = alpha ? Format::Argb32 : Format::Rgb24;
        png_set_strip_16(png);
        png_set_expand(png);  // low-bit grey to 8 bits, a transparent colour to an alpha channel
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
    }
    if (Status s = allocate(image, int(width), int(height), format); s != Status::Ok) return s;
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) > size_t(image.stride)) return Status::Corrupt;

    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &colours, &count) || count <= 0) return Status::Corrupt;
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
        image.palette.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            const uint32_t a = alphas && i < alphaCount ? alphas[i] : 0xFF;
            image.palette[size_t(i)] = a << 24 | uint32_t(colours[i].red) << 16 | uint32_t(colours[i].green) << 8 |
                                       colours[i].blue;
        }
    }

    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.row(int(y));
    png_read_image(png, rows.data());
    if (colorType == PNG_COLOR_TYPE_PALETTE && depth == 2)
        for (png_uint_32 y = 0; y < height; ++y) widenTwoBitRow(image.row(int(y)), int(width));
    png_uint_32 ppmX = 0, ppmY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &ppmX, &ppmY, &unit) && unit == PNG_RESOLUTION_METER)
        setFileResolution(image, ppmX * 0.0254, ppmY * 0.0254);
    return Status::Ok;
}

}  // namespace

bool isPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

Status decodePng(std::span<const uint8_t> bytes, Image& image) {
    // The size in the header (the first chunk, IHDR) is looked at first, so an image beyond our
    // limits is told apart from a damaged one; libpng would refuse both alike.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        auto be32 = [&](size_t i) {
            return uint32_t(bytes[i]) << 24 | uint32_t(bytes[i + 1]) << 16 | uint32_t(bytes[i + 2]) << 8 | bytes[i + 3];
        };
        if (be32(16) > uint32_t(kMaxSide) || be32(20) > uint32_t(kMaxSide)) return Status::TooLarge;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return Status::TooLarge;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Status::TooLarge;
    }
    Source source{bytes, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Status::Corrupt;
    }
    const Status status = readPng(png, info, source, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return status;
}

}  // namespace img
