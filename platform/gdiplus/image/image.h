// Decoded images in the pixel format their file gave them, and their conversion to a pixmap for
// painting. Everything that comes from a file is checked against the limits here before any
// allocation that it sizes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "paint/pixmap.h"

namespace img {

// Byte orders as the platform lays pixels out in memory: Rgb24 is B, G, R; the 32-bit formats
// are 0xAARRGGBB words (B, G, R, A bytes); the indexed ones are palette indices, the leftmost
// pixel in the high bits of a byte.
enum class Format { Indexed1, Indexed4, Indexed8, Rgb24, Rgb32, Argb32, PArgb32 };

int bitsPerPixel(Format format);
bool isIndexed(Format format);

// The largest image accepted: each side up to 65535 pixels and at most 32 Mi pixels, whatever
// the stored format. Drawing expands every image to 32-bit pixels, so the bound is on the pixels,
// not on the stored bytes: a 1-bit image may not claim 32 times the memory it takes to store.
// 32 Mi pixels hold a 8192 by 4096 picture (more than a 24-megapixel photograph) and cost at most
// 128 MiB drawn; a hostile header can make a load cost no more than that and its decoding time.
constexpr int kMaxSide = 65535;
constexpr uint64_t kMaxPixels = uint64_t(32) << 20;
constexpr uint64_t kMaxImageBytes = kMaxPixels * 4;
// Files larger than this are not read at all.
constexpr uint64_t kMaxFileBytes = uint64_t(256) << 20;

struct Image {
    int width = 0, height = 0;
    Format format = Format::Argb32;
    int stride = 0;                 // bytes per row, a multiple of 4
    std::vector<uint8_t> data;      // height * stride bytes
    std::vector<uint32_t> palette;  // straight ARGB, for the indexed formats

    const uint8_t* row(int y) const { return data.data() + size_t(y) * size_t(stride); }
    uint8_t* row(int y) { return data.data() + size_t(y) * size_t(stride); }
    // The straight ARGB colour of a pixel (an index beyond the palette is transparent black).
    uint32_t pixel(int x, int y) const;
};

// NotAFile: the name is a folder, a named pipe, a device or anything else but a regular file.
enum class Status { Ok, FileNotFound, AccessDenied, ReadError, UnknownFormat, Corrupt, TooLarge, NotAFile };

// Sizes `image` for width x height pixels of `format`, zero-filled; TooLarge beyond the limits
// above (or for a side of 0 or less), and then nothing is allocated.
Status allocate(Image& image, int width, int height, Format format);

// The image as premultiplied ARGB.
gfx::Pixmap toPixmap(const Image& image);

// Reads and decodes a file through the codec table (codec.h).
Status loadFile(const std::string& utf8Path, Image& image);

}  // namespace img
