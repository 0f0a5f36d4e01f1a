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
// are 0xAARRGGBB words (B, G, R, A bytes); the 16-bit ones little-endian words of 5-5-5 (the top
// bit unused, or alpha for Argb1555) or 5-6-5 bits, red highest; the indexed ones are palette
// indices, the leftmost pixel in the high bits of a byte. Gray16 is a little-endian word of
// grey from 0 (black) to 65535 (white), on the same scale as the 8-bit channels (an 8-bit level
// v is stored as v * 257), so greys go to and from colour without loss.
enum class Format { Indexed1, Indexed4, Indexed8, Rgb24, Rgb32, Argb32, PArgb32, Rgb555, Rgb565, Argb1555, Gray16 };

int bitsPerPixel(Format format);
bool isIndexed(Format format);
bool hasAlpha(Format format);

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
    // Dots per inch; a file that states its resolution sets these, `resolutionFromFile` says so.
    float dpiX = 96, dpiY = 96;
    bool resolutionFromFile = false;
    // The name of the codec that decoded the image ("PNG"), empty for one made in memory.
    std::string fileFormat;

    const uint8_t* row(int y) const { return data.data() + size_t(y) * size_t(stride); }
    uint8_t* row(int y) { return data.data() + size_t(y) * size_t(stride); }
    // The straight ARGB colour of a pixel (an index beyond the palette is transparent black).
    uint32_t pixel(int x, int y) const;
    // Stores a straight ARGB colour in the image's format: formats without alpha keep the
    // colour's channels only; an indexed image takes the nearest palette entry.
    void setPixel(int x, int y, uint32_t argb);
    // The pixel's bits as stored (an index, a 16-bit word, B G R, or a 32-bit word), and back.
    uint32_t raw(int x, int y) const;
    void setRaw(int x, int y, uint32_t value);
};

// Takes a resolution a file states, in dots per inch, when both are plausible (from 1 to a
// million); anything else (0 means "not stated" in most formats) keeps 96.
void setFileResolution(Image& image, double dpiX, double dpiY);

// The palette entry nearest to a straight ARGB colour (alpha counts like a channel); 0 for an
// empty palette.
uint32_t nearestIndex(const std::vector<uint32_t>& palette, uint32_t argb);

// The palette of 256 colours that colour images are reduced to for an 8-bit format: the sixteen
// VGA colours, the 6 x 6 x 6 colour cube and a ramp of greys; and its 16- and 2-colour heads.
std::vector<uint32_t> halftonePalette(int entries);

// NotAFile: the name is a folder, a named pipe, a device or anything else but a regular file.
// WriteError: a file could not be written (a full disk, a folder in the way).
enum class Status { Ok, FileNotFound, AccessDenied, ReadError, UnknownFormat, Corrupt, TooLarge, NotAFile, WriteError };

// Sizes `image` for width x height pixels of `format`, zero-filled; TooLarge beyond the limits
// above (or for a side of 0 or less), and then nothing is allocated.
Status allocate(Image& image, int width, int height, Format format);

// A copy of a rectangle (within the image) in another format. An indexed result keeps the
// source's palette when the source has the same depth, else takes halftonePalette(); a format
// that is the source's copies the stored bits exactly. TooLarge when it cannot be allocated.
Status convert(const Image& source, int x, int y, int width, int height, Format format, Image& out);

// The image as premultiplied ARGB.
gfx::Pixmap toPixmap(const Image& image);

// Reads and decodes a file through the codec table (codec.h).
Status loadFile(const std::string& utf8Path, Image& image);

}  // namespace img
