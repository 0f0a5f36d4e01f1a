// PNG, GIF and BMP decoding: files made here decode to the pixel format the platform gives each
// kind and to the pixels written; malformed files (cut short, sizes beyond reason, bad palettes
// and masks, runs leaving the image) fail cleanly with their status and leave no image; and
// seeded random damage to good files never does worse than fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <png.h>

#include "image/codec.h"
#include "image/image.h"

using namespace img;
using Bytes = std::vector<uint8_t>;

namespace {

// ---- PNG files, written by libpng ----

struct PngSpec {
    // Depth counts bits per sample, not per pixel, so the defaults make each stored row 4 * 3 = 12
    // bytes. Nothing checks the rows against these numbers, so a test that changes one must
    // rebuild the rows to match.
    int width = 4, height = 3, colorType = PNG_COLOR_TYPE_RGB, depth = 8;
    bool interlaced = false;
    // One entry per image row, top to bottom, also for interlaced files. libpng gets bare
    // pointers, so a row shorter than width, depth and colour type imply would be read past its
    // end.
    std::vector<Bytes> rows;            // packed as the file stores them
    std::vector<png_color> palette;
    // May be shorter than the palette; entries beyond its end count as opaque.
    Bytes alphas;                       // tRNS for palette images
    bool transparentColor = false;      // tRNS for grey / RGB images: this colour
    png_color_16 transparent{};
};

// libpng's write callback. It is called many times for one file, so it appends, and it finds the
// output through the io pointer that writePng registers.
void appendBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Returns the finished file in memory. If libpng reports an error, the running test is marked
// failed and an empty file comes back.
Bytes writePng(const PngSpec& spec) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero result, so this must
    // stand before the calls that describe and write the image, and the write structs are released
    // on this path as well.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng refused the test image";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.depth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A palette image needs its PLTE before the pixels. Leaving the spec's palette empty for
    // another colour type simply omits the chunk.
    if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.alphas.empty()) png_set_tRNS(png, info, spec.alphas.data(), int(spec.alphas.size()), nullptr);
    if (spec.transparentColor) png_set_tRNS(png, info, nullptr, 0, &spec.transparent);
    // Writes the chunks that come before the pixels, so the palette and transparency must already
    // be set in info by now.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // The cast is needed because libpng takes non-const row pointers; writing only reads the rows.
    for (auto& row : spec.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // Takes whole rows and runs all the Adam7 passes itself when interlacing is on, which is why
    // plain and interlaced specs can share the same rows.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The CRC-32 that PNG chunks carry: bits taken low end first, all ones to start, complemented at
// the end. The nine ASCII digits "123456789" give 0xCBF43926, a handy check after any change here.
uint32_t crc32(const uint8_t* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// Overwrites four bytes in place, high byte first, and never grows the vector, so at + 4 must not
// pass its end. 70000 is 0x00011170 and is stored as 00 01 11 70.
void putBe32(Bytes& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

// Changes a byte of the header chunk (IHDR, data from offset 16) and mends its CRC, so that only
// the changed value is wrong.
Bytes withHeader(Bytes png, size_t offset, uint32_t value, int width = 4) {
    // The width and height (offsets 0 and 4) are four-byte values, while the bit depth (8) and
    // colour type (9) are one byte each. A width argument other than 4 selects the single byte, so
    // the neighbouring fields stay as they were.
    if (width == 4) putBe32(png, 16 + offset, value);
    else png[16 + offset] = uint8_t(value);
    // The CRC covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from offset
    // 12, with the result stored right behind them at 29.
    putBe32(png, 29, crc32(png.data() + 12, 17));
    return png;
}

// A chunk of the given type spliced in after the header chunk.
Bytes withChunk(Bytes png, const char* type, const Bytes& data) {
    // The first four bytes hold the length, which counts the data alone, without type and CRC.
    Bytes chunk(4);
    putBe32(chunk, 0, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.resize(chunk.size() + 4);
    // Starts at 4 to leave the length out of the CRC, hence data.size() + 4 bytes: the type and
    // the data.
    putBe32(chunk, chunk.size() - 4, crc32(chunk.data() + 4, data.size() + 4));
    // Offset 33 is the end of IHDR: 8 bytes of signature, then 4 for the length, 4 for the type,
    // 13 of data and 4 for the CRC.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// 4 by 3, RGB: (10 x, 20 y, 30 + x + y).
PngSpec rgbSpec() {
    // Width and height come from the spec's defaults. Red depends on x alone and green on y alone,
    // so every pixel has its own colour and a swapped or shifted one shows up in a comparison.
    PngSpec spec;
    for (int y = 0; y < spec.height; ++y) {
        Bytes row;
        for (int x = 0; x < spec.width; ++x) row.insert(row.end(), {uint8_t(10 * x), uint8_t(20 * y), uint8_t(30 + x + y)});
        spec.rows.push_back(row);
    }
    return spec;
}

// The decoded value expected for rgbSpec's pixel, as opaque ARGB. It must follow the formula
// there: (1, 1) is (10, 20, 32), or 0xFF0A1420.
uint32_t rgbSpecPixel(int x, int y) { return 0xFF000000u | uint32_t(10 * x) << 16 | uint32_t(20 * y) << 8 | uint32_t(30 + x + y); }

// ---- GIF files, written by giflib ----

struct GifSpec {
    // The screen and the image on it are sized apart, so a test can place a small image inside a
    // larger screen.
    int screenWidth = 6, screenHeight = 4, background = 0;
    int left = 0, top = 0, width = 6, height = 4;
    bool interlaced = false, localMap = false;
    // Negative means no transparent index, and writeGif then leaves out the graphics control
    // block.
    int transparent = -1;
    // giflib makes colour maps only for powers of two. With four entries the palette formula peaks
    // at 180 in red; from the sixth entry on, 60 * i would no longer fit a byte.
    int colours = 4;
    std::vector<Bytes> rows;  // top to bottom
};

// giflib's write callback; UserData is the pointer given to EGifOpen. Returning the full length
// reports that everything was taken, since giflib treats a shorter count as a failed write.
int appendGif(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Palette entry i is (60 i, 255 - 60 i, 7).
Bytes writeGif(const GifSpec& spec) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendGif, &error);
    std::vector<GifColorType> colours(size_t(spec.colours));
    for (int i = 0; i < spec.colours; ++i) colours[size_t(i)] = {GifByteType(60 * i), GifByteType(255 - 60 * i), 7};
    ColorMapObject* map = GifMakeMapObject(spec.colours, colours.data());
    // Selects GIF89a, the version that has graphics control blocks. It has to come before the
    // screen descriptor, because giflib writes the file signature together with that.
    EGifSetGifVersion(gif, true);
    // With a local map the screen gets no global palette, so the decoder can find the colours only
    // at the image itself.
    EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, spec.background, spec.localMap ? nullptr : map);
    if (spec.transparent >= 0) {
        // The 1 is the flag that makes the transparent index count; the two zeros are the delay.
        // The block applies to the image that follows it, so it is written before the image
        // descriptor.
        const GifByteType control[4] = {1, 0, 0, GifByteType(spec.transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlaced, spec.localMap ? map : nullptr);
    // Interlaced rows are stored in four passes, and giflib's writer does not reorder them, so
    // they are handed over in file order here. For 11 rows that is 0 8, then 4, then 2 6 10, then
    // 1 3 5 7 9.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (spec.interlaced ? 4 : 1); ++pass)
        for (int y = spec.interlaced ? kStart[pass] : 0; y < spec.height; y += spec.interlaced ? kStep[pass] : 1)
            EGifPutLine(gif, const_cast<GifPixelType*>(spec.rows[size_t(y)].data()), spec.width);
    // Writes the trailer and frees gif, so nothing may use gif afterwards. The colour map was made
    // here and is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// Each row is the one above shifted by one index: row 0 is 0 1 2 3 0 1 and row 1 is 1 2 3 0 1 2,
// so both a wrong row and a wrong column change the picture.
GifSpec gifSpec() {
    GifSpec spec;
    for (int y = 0; y < spec.height; ++y) {
        Bytes row;
        for (int x = 0; x < spec.width; ++x) row.push_back(uint8_t((x + y) % 4));
        spec.rows.push_back(row);
    }
    return spec;
}

// Repeats writeGif's palette formula as opaque ARGB, so the two must change together. Index 2 is
// (120, 135, 7), or 0xFF788707.
uint32_t gifColour(int i) { return 0xFF000000u | uint32_t(60 * i) << 16 | uint32_t(255 - 60 * i) << 8 | 7; }

// ---- BMP files, by hand ----

void putLe(Bytes& b, size_t at, uint32_t v, int size) {
    // Writes the low size bytes of v in place, low byte first, and drops the rest; the vector must
    // already reach that far. A height of -3 cast to unsigned becomes FD FF FF FF.
    for (int i = 0; i < size; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// What writeBmp puts in the file, taken as given: the fields are not checked against each other,
// so the malformed cases can ask for headers that contradict the palette or the pixels.
struct BmpSpec {
    // 12 selects the core header with 16-bit sizes; 40 and above share the longer layout.
    int headerSize = 40;
    // A negative height marks rows stored from the top down; otherwise the bottom row comes first.
    int32_t width = 5, height = 3;
    int bits = 24;
    uint32_t compression = 0;
    // Independent of palette.size(), so a header can claim more colours than the file holds.
    uint32_t colours = 0;  // the header's palette count
    std::vector<uint32_t> masks;  // after a 40-byte header, or in a larger one
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    // Includes any padding of rows to four bytes and any run-length codes; writeBmp adds none.
    Bytes pixels;  // as stored
};

Bytes writeBmp(const BmpSpec& spec) {
    // 14 bytes of file header plus the info header, all zero, so fields not set below are written
    // as 0.
    Bytes b(14 + size_t(spec.headerSize));
    b[0] = 'B', b[1] = 'M';
    // The core header has narrower fields at other offsets, and no room for compression, a palette
    // count or masks; those parts of the spec are not written for it.
    if (spec.headerSize == 12) {
        putLe(b, 14, 12, 4);
        putLe(b, 18, uint32_t(spec.width), 2);
        putLe(b, 20, uint32_t(spec.height), 2);
        putLe(b, 22, 1, 2);
        putLe(b, 24, uint32_t(spec.bits), 2);
    } else {
        putLe(b, 14, uint32_t(spec.headerSize), 4);
        putLe(b, 18, uint32_t(spec.width), 4);
        putLe(b, 22, uint32_t(spec.height), 4);
        putLe(b, 26, 1, 2);
        putLe(b, 28, uint32_t(spec.bits), 2);
        putLe(b, 30, spec.compression, 4);
        putLe(b, 46, spec.colours, 4);
        // Offset 54 is 14 + 40, right after the fields that all the longer headers share. Three
        // masks end at 66, just inside a 52-byte header; a fourth for alpha needs at least 56.
        if (spec.headerSize >= 52)
            for (size_t i = 0; i < spec.masks.size(); ++i) putLe(b, 54 + 4 * i, spec.masks[i], 4);
    }
    // A 40-byte header has no mask fields, so the masks follow it, ahead of the palette.
    if (spec.headerSize == 40)
        for (uint32_t m : spec.masks) b.insert(b.end(), {uint8_t(m), uint8_t(m >> 8), uint8_t(m >> 16), uint8_t(m >> 24)});
    // Entries are stored blue, green, red. Longer headers add a reserved fourth byte, while the
    // core header's entries stay three bytes wide.
    for (uint32_t c : spec.palette) {
        b.insert(b.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        if (spec.headerSize != 12) b.push_back(0);
    }
    // The pixel offset is the length reached so far, so it must be taken after masks and palette
    // and before the pixels are appended. The file size at offset 2 in turn needs the pixels in
    // place.
    putLe(b, 10, uint32_t(b.size()), 4);
    b.insert(b.end(), spec.pixels.begin(), spec.pixels.end());
    putLe(b, 2, uint32_t(b.size()), 4);
    return b;
}

// 5 by 3, 24 bits, bottom-up: stored row r is image row 2 - r; pixel (x, y) = (40 x, 100 y, 200).
BmpSpec bmp24() {
    BmpSpec spec;
    for (int r = 0; r < 3; ++r) {
        const int y = 2 - r;
        // Samples are stored blue, green, red, so the constant 200 comes first. The largest
        // values, 200 for green and 160 for red, fit a byte.
        for (int x = 0; x < 5; ++x) spec.pixels.insert(spec.pixels.end(), {200, uint8_t(100 * y), uint8_t(40 * x)});
        spec.pixels.insert(spec.pixels.end(), {0});  // 15 bytes padded to 16
    }
    return spec;
}

// Must match the formula in bmp24 and the top-down copy in the layout test. Pixel (2, 1) is (80,
// 100, 200), or 0xFF5064C8.
uint32_t bmp24Pixel(int x, int y) { return 0xFF000000u | uint32_t(40 * x) << 16 | uint32_t(100 * y) << 8 | 200; }

// 8 by 2, 8 bits through a four-colour palette, index (x + y) % 4.
BmpSpec bmp8() {
    BmpSpec spec;
    spec.width = 8, spec.height = 2, spec.bits = 8, spec.colours = 4;
    spec.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Stored row r is image row 1 - r, hence the index x + 1 - r: the first stored row begins with
    // 1 and the second with 0. Eight one-byte pixels already fill a multiple of four, so no
    // padding follows.
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < 8; ++x) spec.pixels.push_back(uint8_t((x + 1 - r) % 4));
    return spec;
}

// The same 8 by 2 image, run-length encoded: three runs of one, then a literal run of five, each row.
BmpSpec bmpRle8() {
    // A row takes 6 + 2 + 5 + 1 + 2 = 16 bytes, so the whole stream is 34 with the end mark. The
    // tests that cut it short count on these lengths.
    BmpSpec spec = bmp8();
    spec.compression = 1;
    spec.pixels.clear();
    for (int r = 0; r < 2; ++r) {
        const int y = 1 - r;
        // Each pair is a count and an index. For the bottom row, y = 1, this gives 1 1 1 2 1 3.
        spec.pixels.insert(spec.pixels.end(), {1, uint8_t(y % 4), 1, uint8_t((1 + y) % 4), 1, uint8_t((2 + y) % 4)});
        // A zero count is an escape: 0 ends the row, 1 ends the image, 2 moves the position, and 3
        // or more is the length of a literal run. A literal run of one or two pixels therefore
        // cannot be written.
        spec.pixels.insert(spec.pixels.end(), {0, 5});
        for (int x = 3; x < 8; ++x) spec.pixels.push_back(uint8_t((x + y) % 4));
        spec.pixels.push_back(0);  // pad the literal run to 16 bits
        spec.pixels.insert(spec.pixels.end(), {0, 0});  // end of row
    }
    spec.pixels.insert(spec.pixels.end(), {0, 1});  // end of image
    return spec;
}

// What a failed decode must leave behind. The message names the case, since one loop runs them all
// through here.
void expectEmpty(const Image& image, const std::string& what) {
    EXPECT_EQ(image.width, 0) << what;
    EXPECT_TRUE(image.data.empty()) << what;
    EXPECT_TRUE(image.palette.empty()) << what;
}

}  // namespace

TEST(PngCodec, EachKindDecodesToItsFormatAndPixels) {
    PngSpec rgb = rgbSpec();
    PngSpec interlaced = rgbSpec();
    interlaced.interlaced = true;
    PngSpec rgba = rgbSpec();
    rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // The rows are rebuilt with four samples a pixel. Alpha runs 0, 60, 120, 180 across the image,
    // so fully clear and partly clear pixels are both covered.
    for (int y = 0; y < 3; ++y) {
        Bytes row;
        for (int x = 0; x < 4; ++x) row.insert(row.end(), {uint8_t(10 * x), uint8_t(20 * y), uint8_t(30 + x + y), uint8_t(60 * x)});
        rgba.rows[size_t(y)] = row;
    }
    PngSpec keyed = rgbSpec();  // RGB with one transparent colour
    keyed.transparentColor = true;
    // No other pixel has red 10 together with green 20, so exactly one should turn transparent. It
    // keeps its colour and loses only its alpha: 0x000A1420.
    keyed.transparent.red = 10, keyed.transparent.green = 20, keyed.transparent.blue = 32;  // pixel (1, 1)
    PngSpec grey;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.width = 2, grey.height = 1;
    grey.rows = {{0x10, 0xF0}};
    PngSpec deep = rgbSpec();  // 16 bits a sample: the high byte counts
    deep.depth = 16;
    for (auto& row : deep.rows) {
        Bytes wide;
        // 0x77 is less than half a step of the high byte, so these small samples come out the same
        // whether the low byte is cut off or rounded.
        for (uint8_t v : row) wide.insert(wide.end(), {v, 0x77});
        row = wide;
    }

    struct Case {
        const char* what;
        Bytes file;
        Format format;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        uint32_t (*expected)(int x, int y);
    } cases[] = {
        {"RGB", writePng(rgb), Format::Rgb24, rgbSpecPixel},
        {"RGB interlaced", writePng(interlaced), Format::Rgb24, rgbSpecPixel},
        {"RGB 16-bit", writePng(deep), Format::Rgb24, rgbSpecPixel},
        {"RGBA", writePng(rgba), Format::Argb32,
         [](int x, int y) { return (rgbSpecPixel(x, y) & 0xFFFFFF) | uint32_t(60 * x) << 24; }},
        {"RGB with a transparent colour", writePng(keyed), Format::Argb32,
         [](int x, int y) { return x == 1 && y == 1 ? rgbSpecPixel(x, y) & 0xFFFFFF : rgbSpecPixel(x, y); }},
        {"grey", writePng(grey), Format::Rgb24, [](int x, int) { return x ? 0xFFF0F0F0u : 0xFF101010u; }},
    };
    for (auto& c : cases) {
        Image image;
        // Stops the test at the first file that fails to decode, as there would be no pixels to
        // compare.
        ASSERT_EQ(decode(c.file, image), Status::Ok) << c.what;
        EXPECT_EQ(image.format, c.format) << c.what;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                EXPECT_EQ(image.pixel(x, y), c.expected(x, y)) << c.what << " at " << x << "," << y;
    }
}

TEST(PngCodec, PaletteImagesStayIndexedWithTheirTransparency) {
    // Index (x + y) % 4 at every depth; 2-bit files widen to 4-bit indices.
    struct Case {
        int depth;
        Format format;
    } cases[] = {{2, Format::Indexed4}, {4, Format::Indexed4}, {8, Format::Indexed8}};
    for (auto& c : cases) {
        PngSpec spec;
        spec.colorType = PNG_COLOR_TYPE_PALETTE;
        spec.depth = c.depth;
        // Seven pixels leave the last byte partly used at depths 2 and 4: 14 bits take 2 bytes and
        // 28 bits take 4. This checks that the spare bits are not taken for pixels.
        spec.width = 7, spec.height = 2;
        spec.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
        spec.alphas = {255, 128, 0};  // the fourth entry is opaque by default
        for (int y = 0; y < 2; ++y) {
            Bytes row(size_t((7 * c.depth + 7) / 8));
            for (int x = 0; x < 7; ++x) {
                // Pixels fill a byte from its high bits down. At depth 2, x = 5 is the second of
                // four in byte 1: 8 - 2 * (1 + 1) = 4, so it occupies bits 5 and 4.
                const int perByte = 8 / c.depth, shift = 8 - c.depth * (x % perByte + 1);
                row[size_t(x / perByte)] |= uint8_t((x + y) % 4 << shift);
            }
            spec.rows.push_back(row);
        }
        Image image;
        ASSERT_EQ(decode(writePng(spec), image), Status::Ok) << c.depth;
        EXPECT_EQ(image.format, c.format) << c.depth;
        // The colours stay straight, not premultiplied: the clear third entry keeps its blue as
        // 0x000000FF.
        EXPECT_EQ(image.palette, (std::vector<uint32_t>{0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFF090909u})) << c.depth;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 7; ++x) EXPECT_EQ(image.pixel(x, y), image.palette[size_t((x + y) % 4)]) << c.depth;
    }
}

TEST(GifCodec, FirstImageAsIndexedPixelsOnItsScreen) {
    GifSpec plain = gifSpec();
    GifSpec interlaced = gifSpec();
    interlaced.interlaced = true;
    // With only four rows the second pass, which starts at row 4, would be empty.
    interlaced.height = interlaced.screenHeight = 11;  // all four passes
    interlaced.rows.clear();
    // Every row is a single index, so reading one column is enough to see whether a row landed in
    // its place.
    for (int y = 0; y < 11; ++y) interlaced.rows.push_back(Bytes(6, uint8_t(y % 4)));
    Image image;
    // The same image object takes all three decodes in this test, so each must replace the size,
    // palette and pixels of the one before.
    ASSERT_EQ(decode(writeGif(plain), image), Status::Ok);
    EXPECT_EQ(image.format, Format::Indexed8);
    EXPECT_EQ(image.width, 6);
    ASSERT_EQ(image.palette.size(), 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(image.pixel(x, y), gifColour((x + y) % 4)) << x << "," << y;

    ASSERT_EQ(decode(writeGif(interlaced), image), Status::Ok);
    for (int y = 0; y < 11; ++y) EXPECT_EQ(image.pixel(3, y), gifColour(y % 4)) << "row " << y;

    // An image smaller than the screen, with a local palette and a transparent index: the rest of
    // the screen takes the transparent index.
    GifSpec framed = gifSpec();
    // The six by four image covers columns 3 to 8 and rows 2 to 5 of the ten by eight screen.
    framed.screenWidth = 10, framed.screenHeight = 8, framed.left = 3, framed.top = 2;
    framed.localMap = true, framed.transparent = 2;
    ASSERT_EQ(decode(writeGif(framed), image), Status::Ok);
    EXPECT_EQ(image.width, 10);
    // Only the alpha is cleared; the colour stays, giving 0x00788707.
    EXPECT_EQ(image.palette[2], gifColour(2) & 0xFFFFFF) << "the transparent entry has alpha 0";
    EXPECT_EQ(image.pixel(0, 0), gifColour(2) & 0xFFFFFF);
    // The image's own top-left pixel, shifted by left and top. The next one to the right has index
    // 1, which shows that its rows begin at the offset and not at the screen's edge.
    EXPECT_EQ(image.pixel(3, 2), gifColour(0));
    EXPECT_EQ(image.pixel(4, 2), gifColour(1));
    EXPECT_EQ(image.pixel(9, 7), gifColour(2) & 0xFFFFFF);
}

TEST(BmpCodec, EachLayoutDecodes) {
    BmpSpec topDown = bmp24();  // stored row r is image row r
    // The sign alone reverses the row order, so the pixels below are stored top row first and must
    // decode to the same picture as bmp24.
    topDown.height = -3;
    topDown.pixels.clear();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) topDown.pixels.insert(topDown.pixels.end(), {200, uint8_t(100 * y), uint8_t(40 * x)});
        topDown.pixels.push_back(0);
    }
    BmpSpec core = bmp8();  // a 12-byte header with a 3-byte palette of 256 entries
    core.headerSize = 12;
    // The core header has no palette count, so 8 bits always means 256 entries. The added ones are
    // black and unused, but without them the pixels would start inside the table.
    core.palette.resize(256);
    BmpSpec rle4 = bmp8();
    rle4.bits = 4, rle4.compression = 2;
    rle4.pixels.clear();
    for (int r = 0; r < 2; ++r) {  // each row: a run of two alternating indices, a literal run of 6
        const int y = 1 - r;
        // One byte holds two indices with the left pixel in the high half. In the top row pair(2)
        // is 0x23. Run counts at 4 bits are in pixels, not bytes.
        auto pair = [y](int x) { return uint8_t((x + y) % 4 << 4 | (x + 1 + y) % 4); };
        rle4.pixels.insert(rle4.pixels.end(), {2, pair(0)});
        rle4.pixels.insert(rle4.pixels.end(), {0, 6, pair(2), pair(4), pair(6), 0});  // 3 bytes padded to 4
        rle4.pixels.insert(rle4.pixels.end(), {0, 0});
    }
    rle4.pixels.insert(rle4.pixels.end(), {0, 1});
    BmpSpec one;  // 1 bit: a 10 by 2 checkerboard of black and white
    one.width = 10, one.height = 2, one.bits = 1;
    one.palette = {0x000000, 0xFFFFFF};
    // Ten pixels need two bytes, padded to four. 0x55 is 01010101, so the bottom row starts black,
    // and 0xAA starts the top row white.
    one.pixels = {0x55, 0x40, 0, 0, 0xAA, 0x80, 0, 0};  // bottom row first
    BmpSpec r565;  // 16 bits through 5-6-5 masks: 2 by 1, pure red and pure green
    r565.width = 2, r565.height = 1, r565.bits = 16, r565.compression = 3;
    r565.masks = {0xF800, 0x07E0, 0x001F};
    // 0xF800 and 0x07E0, low byte first. Two pixels make four bytes, so no padding is needed.
    r565.pixels = {0x00, 0xF8, 0xE0, 0x07};
    BmpSpec r555 = r565;  // plain 16 bits are 5-5-5
    r555.compression = 0, r555.masks.clear();
    // Red at full strength is 0x7C00 here and green 0x03E0. Green has only five bits, yet both
    // must widen to 0xFF and not to 0xF8.
    r555.pixels = {0x00, 0x7C, 0xE0, 0x03};
    BmpSpec argb;  // 32 bits, a V4 header with an alpha mask
    argb.headerSize = 108, argb.width = 1, argb.height = 1, argb.bits = 32, argb.compression = 3;
    argb.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    // Low byte first this reads 0x80102030: alpha 0x80 and colour (0x10, 0x20, 0x30).
    argb.pixels = {0x30, 0x20, 0x10, 0x80};
    // Same pixel bytes as above, so the 0x80 must vanish and the result be opaque in a format
    // without alpha.
    BmpSpec rgb32 = argb;  // BI_RGB ignores the fourth byte
    rgb32.headerSize = 40, rgb32.compression = 0, rgb32.masks.clear();

    // bmp8's palette with full alpha, looked up by the index formula that all the 8 by 2 images
    // share.
    auto index8 = [](int x, int y) { return std::vector<uint32_t>{0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}[size_t((x + y) % 4)]; };
    // The spec is taken by value, so a change made for one case does not reach another.
    auto specWith = [](BmpSpec spec, auto change) { change(spec); return spec; };
    struct Case {
        const char* what;
        BmpSpec spec;
        Format format;
        // Holds std::function instead of a function pointer because one case captures index8.
        std::function<uint32_t(int, int)> expected;
    } cases[] = {
        {"24-bit bottom-up", bmp24(), Format::Rgb24, bmp24Pixel},
        {"24-bit top-down", topDown, Format::Rgb24, bmp24Pixel},
        {"8-bit palette", bmp8(), Format::Indexed8, index8},
        {"8-bit run-length", bmpRle8(), Format::Indexed8, index8},
        {"4-bit run-length", rle4, Format::Indexed4, index8},
        // Data that reaches the last row is whole without the end-of-image mark; the mark after
        // the bottom row leaves the rows above it at index 0.
        {"8-bit run-length without the end mark", specWith(bmpRle8(), [](BmpSpec& s) { s.pixels.resize(s.pixels.size() - 2); }),
         Format::Indexed8, index8},
        {"8-bit run-length ended after one row", specWith(bmpRle8(), [](BmpSpec& s) {
             // 34 / 2 - 1 = 16 bytes, exactly the first stored row with its end-of-row code. That
             // is image row 1, so row 0 is the one left at index 0.
             s.pixels.resize(s.pixels.size() / 2 - 1);
             s.pixels.insert(s.pixels.end(), {0, 1});
         }),
         Format::Indexed8, [&](int x, int y) { return y == 1 ? index8(x, y) : 0xFF000000u; }},
        {"core header", core, Format::Indexed8, index8},
        {"1-bit", one, Format::Indexed1, [](int x, int y) { return (x + y) % 2 ? 0xFF000000u : 0xFFFFFFFFu; }},
        {"16-bit 5-6-5", r565, Format::Rgb24, [](int x, int) { return x ? 0xFF00FF00u : 0xFFFF0000u; }},
        {"16-bit 5-5-5", r555, Format::Rgb24, [](int x, int) { return x ? 0xFF00FF00u : 0xFFFF0000u; }},
        {"32-bit with alpha", argb, Format::Argb32, [](int, int) { return 0x80102030u; }},
        {"32-bit plain", rgb32, Format::Rgb32, [](int, int) { return 0xFF102030u; }},
    };
    for (auto& c : cases) {
        Image image;
        ASSERT_EQ(decode(writeBmp(c.spec), image), Status::Ok) << c.what;
        EXPECT_EQ(image.format, c.format) << c.what;
        EXPECT_EQ(image.width, c.spec.width) << c.what;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                EXPECT_EQ(image.pixel(x, y), c.expected(x, y)) << c.what << " at " << x << "," << y;
    }
}

// Every row a file that must be refused, with the status it must be refused with, and no image.
TEST(ImageCodecs, MalformedFilesFailCleanly) {
    const Bytes png = writePng(rgbSpec());
    PngSpec paletted;
    paletted.colorType = PNG_COLOR_TYPE_PALETTE;
    paletted.palette = {{1, 2, 3}, {4, 5, 6}};
    paletted.rows.assign(3, Bytes(4, 1));
    const Bytes palettePng = writePng(paletted);
    Bytes noPalette = palettePng;  // the PLTE chunk (12 + 6 bytes after the header) cut out
    noPalette.erase(noPalette.begin() + 33, noPalette.begin() + 33 + 18);
    Bytes badCrc = png;
    // Byte 29 is the first of the header's CRC; the header's values themselves stay good.
    badCrc[29] ^= 0xFF;
    Bytes hugeText = withChunk(png, "zTXt", Bytes(16, 0));
    // Replaces the spliced chunk's length: it claims 16777216 bytes although only 16 are there.
    putBe32(hugeText, 33, 16u << 20);
    Bytes badData = png;  // the compressed pixels overwritten (the CRC then fails too)
    // 41 is the first data byte of the chunk after IHDR (33 + 4 for the length + 4 for the type),
    // and the last 12 bytes are the empty IEND chunk, which is kept.
    for (size_t i = 41; i < badData.size() - 12; ++i) badData[i] = 0x5A;

    const Bytes gif = writeGif(gifSpec());
    Bytes gifNoMap = gif;  // the global-table flag cleared: no palette anywhere
    // Byte 10 holds the screen descriptor's flags, and its top bit announces the global table.
    gifNoMap[10] &= 0x7F;
    Bytes gifZeroScreen = gif;
    // Bytes 6 and 7 are the screen width and 8 and 9 its height, low byte first, so a zero width
    // alone must be refused.
    gifZeroScreen[6] = gifZeroScreen[7] = 0;
    Bytes gifHugeScreen = gif;
    gifHugeScreen[6] = gifHugeScreen[7] = gifHugeScreen[8] = gifHugeScreen[9] = 0xFF;
    // A complete header for a 1 by 1 screen without a palette, followed directly by the trailer
    // byte 0x3B.
    const Bytes gifTrailerOnly = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
    // Drops the trailer, the zero byte that ends the data blocks and the last bytes of the
    // compressed pixels.
    Bytes gifCutData(gif.begin(), gif.end() - 6);

    // Changes the spec before writing, so the pixel offset and file size still fit the result;
    // patched changes bytes of a finished file and leaves those fields alone.
    auto bmpWith = [](BmpSpec spec, auto change) { change(spec); return writeBmp(spec); };
    const Bytes bmp = writeBmp(bmp24());
    auto patched = [](Bytes b, size_t at, uint32_t v, int size) { putLe(b, at, v, size); return b; };

    struct Case {
        const char* what;
        Bytes bytes;
        Status expected;
    } cases[] = {
        {"empty", {}, Status::UnknownFormat},
        {"unknown signature", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, Status::UnknownFormat},
        // PNG
        {"PNG signature only", Bytes(png.begin(), png.begin() + 8), Status::Corrupt},
        {"PNG cut inside its header", Bytes(png.begin(), png.begin() + 20), Status::Corrupt},
        {"PNG cut inside its pixels", Bytes(png.begin(), png.begin() + 50), Status::Corrupt},
        {"PNG zero width", withHeader(png, 0, 0), Status::Corrupt},
        {"PNG zero height", withHeader(png, 4, 0), Status::Corrupt},
        {"PNG 70000 wide", withHeader(png, 0, 70000), Status::TooLarge},
        {"PNG 2^31 high", withHeader(png, 4, 0x80000000u), Status::TooLarge},
        {"PNG 60000 by 60000", withHeader(withHeader(png, 0, 60000), 4, 60000), Status::TooLarge},
        {"PNG bit depth 3", withHeader(png, 8, 3, 1), Status::Corrupt},
        {"PNG colour type 5", withHeader(png, 9, 5, 1), Status::Corrupt},
        {"PNG header CRC wrong", badCrc, Status::Corrupt},
        {"PNG pixel data garbage", badData, Status::Corrupt},
        {"PNG palette image without a palette", noPalette, Status::Corrupt},
        {"PNG palette of 300 colours", withChunk(noPalette, "PLTE", Bytes(900, 7)), Status::Corrupt},
        {"PNG palette of 2.5 colours", withChunk(noPalette, "PLTE", Bytes(7, 7)), Status::Corrupt},
        {"PNG 16 MB text chunk claimed", hugeText, Status::Corrupt},
        // GIF
        {"GIF signature only", Bytes(gif.begin(), gif.begin() + 6), Status::Corrupt},
        {"GIF cut in the screen descriptor", Bytes(gif.begin(), gif.begin() + 9), Status::Corrupt},
        {"GIF without any palette", gifNoMap, Status::Corrupt},
        {"GIF zero-sized screen", gifZeroScreen, Status::Corrupt},
        {"GIF 65535 by 65535 screen", gifHugeScreen, Status::TooLarge},
        {"GIF with no image", gifTrailerOnly, Status::Corrupt},
        {"GIF cut inside its pixels", gifCutData, Status::Corrupt},
        // BMP
        {"BMP magic only", {'B', 'M'}, Status::Corrupt},
        {"BMP unknown header size", patched(bmp, 14, 99, 4), Status::Corrupt},
        {"BMP header larger than the file", Bytes(bmp.begin(), bmp.begin() + 40), Status::Corrupt},
        {"BMP zero width", patched(bmp, 18, 0, 4), Status::Corrupt},
        {"BMP negative width", patched(bmp, 18, uint32_t(-5), 4), Status::Corrupt},
        {"BMP zero height", patched(bmp, 22, 0, 4), Status::Corrupt},
        {"BMP height INT_MIN", patched(bmp, 22, uint32_t(INT_MIN), 4), Status::TooLarge},
        {"BMP 70000 wide", patched(bmp, 18, 70000, 4), Status::TooLarge},
        {"BMP 30000 by 30000 claimed in a small file", patched(patched(bmp, 18, 30000, 4), 22, 30000, 4), Status::Corrupt},
        {"BMP two planes", patched(bmp, 26, 2, 2), Status::Corrupt},
        {"BMP 7 bits a pixel", patched(bmp, 28, 7, 2), Status::Corrupt},
        {"BMP 24 bits run-length", patched(bmp, 30, 1, 4), Status::Corrupt},
        {"BMP unknown compression", patched(bmp, 30, 9, 4), Status::Corrupt},
        {"BMP pixels start past the end", patched(bmp, 10, 100000, 4), Status::Corrupt},
        {"BMP pixels start inside the header", patched(bmp, 10, 20, 4), Status::Corrupt},
        {"BMP last row cut", Bytes(bmp.begin(), bmp.end() - 3), Status::Corrupt},
        {"BMP 8-bit with 1000 colours", bmpWith(bmp8(), [](BmpSpec& s) { s.colours = 1000; }), Status::Corrupt},
        {"BMP 8-bit with 2^31 colours", bmpWith(bmp8(), [](BmpSpec& s) { s.colours = 0x80000000u; }), Status::Corrupt},
        {"BMP palette running into the pixels", bmpWith(bmp8(), [](BmpSpec& s) { s.colours = 40; }), Status::Corrupt},
        {"BMP overlapping masks", bmpWith(bmp24(), [](BmpSpec& s) { s.bits = 32, s.compression = 3, s.masks = {0xFF00, 0xFFF0, 0xFF}; s.pixels.resize(60); }), Status::Corrupt},
        {"BMP a zero mask", bmpWith(bmp24(), [](BmpSpec& s) { s.bits = 32, s.compression = 3, s.masks = {0xFF0000, 0, 0xFF}; s.pixels.resize(60); }), Status::Corrupt},
        {"BMP a broken mask", bmpWith(bmp24(), [](BmpSpec& s) { s.bits = 16, s.compression = 3, s.masks = {0xF00F, 0x0F00, 0x00F0}; s.pixels.resize(40); }), Status::Corrupt},
        {"BMP 16-bit mask above 16 bits", bmpWith(bmp24(), [](BmpSpec& s) { s.bits = 16, s.compression = 3, s.masks = {0x1F0000, 0x07E0, 0x1F}; s.pixels.resize(40); }), Status::Corrupt},
        {"BMP run past the row end", bmpWith(bmpRle8(), [](BmpSpec& s) { s.pixels = {9, 1, 0, 1}; }), Status::Corrupt},
        {"BMP literal run past the row end", bmpWith(bmpRle8(), [](BmpSpec& s) { s.pixels = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}; }), Status::Corrupt},
        {"BMP literal run past the data", bmpWith(bmpRle8(), [](BmpSpec& s) { s.pixels = {0, 6, 1, 2}; }), Status::Corrupt},
        {"BMP move out of the image", bmpWith(bmpRle8(), [](BmpSpec& s) { s.pixels = {0, 2, 200, 0, 1, 1}; }), Status::Corrupt},
        {"BMP rows past the top", bmpWith(bmpRle8(), [](BmpSpec& s) { s.pixels = {0, 0, 0, 0, 0, 0, 1, 1}; }), Status::Corrupt},
        {"BMP run-length top-down", bmpWith(bmpRle8(), [](BmpSpec& s) { s.height = -2; }), Status::Corrupt},
        // Run-length data that stops short of the last row without the end-of-image mark: a 71-byte
        // file of 1024 by 15874 once allocated its 16 M pixels (and drew them) for one run of 35.
        {"BMP run-length data that stops short", bmpWith(bmpRle8(), [](BmpSpec& s) { s.pixels = {3, 1}; }), Status::Corrupt},
        {"BMP 1024 by 15874 described by one run", bmpWith(bmpRle8(), [](BmpSpec& s) {
             // The data ends one row and then paints 35 pixels of the next. That is far from the
             // last of 15874 rows, so about 16.25 million claimed pixels rest on four bytes.
             s.width = 1024, s.height = 15874;
             s.pixels = {0, 0, 35, 0};
         }),
         Status::Corrupt},
    };
    for (auto& c : cases) {
        Image image;
        image.width = 7;  // must be cleared on failure
        image.palette = {1};
        // A non-fatal check, so one wrong status does not hide the results of the remaining rows.
        EXPECT_EQ(decode(c.bytes, image), c.expected) << c.what;
        if (c.expected != Status::Ok) expectEmpty(image, c.what);
    }
}

// Good files of each codec, damaged at random: whatever the damage, decoding returns, and an image
// it returns is whole. Run under the address sanitizer, this is a small fuzzer.
TEST(ImageCodecs, RandomDamageNeverDoesWorseThanFail) {
    PngSpec interlaced = rgbSpec();
    interlaced.interlaced = true;
    GifSpec framed = gifSpec();
    // The six columns from left = 2 end at 8, inside the nine-wide screen, so the undamaged file
    // is valid and exercises the border fill, transparency and interlacing together.
    framed.screenWidth = 9, framed.left = 2, framed.transparent = 1, framed.interlaced = true;
    const Bytes seeds[] = {writePng(rgbSpec()), writePng(interlaced), writeGif(gifSpec()), writeGif(framed),
                           writeBmp(bmp24()), writeBmp(bmp8()), writeBmp(bmpRle8())};
    // New on every run, so repeated runs cover different damage. The failure messages print it;
    // putting that number here replays the run.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    for (const Bytes& good : seeds) {
        // All rounds and files draw from one generator, so a failing round can be repeated only by
        // running those before it too.
        for (int round = 0; round < 300; ++round) {
            Bytes bad = good;
            const int edits = 1 + int(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // The size is never zero here, because a cut leaves at least one byte. As at is
                // below the size, the resize can only shorten the file or leave it as it is.
                const size_t at = random() % bad.size();
                switch (random() % 4) {
                    case 0: bad[at] = uint8_t(random()); break;               // a byte replaced
                    case 1: bad[at] ^= uint8_t(1u << (random() % 8)); break;  // a bit flipped
                    case 2: bad[at] = random() % 2 ? 0xFF : 0x00; break;      // an extreme value
                    default: bad.resize(std::max<size_t>(at, 1)); break;      // cut short
                }
            }
            Image image;
            const Status status = decode(bad, image);
            // Failing is a correct outcome for damaged input; what matters is that no pixels are
            // left behind.
            if (status != Status::Ok) {
                ASSERT_TRUE(image.data.empty()) << "seed " << seed;
                continue;
            }
            ASSERT_GT(image.width, 0) << "seed " << seed;
            // Every row must be backed by memory. A decoder that stopped early and returned a
            // short buffer with success would be caught here, before the reads below.
            ASSERT_EQ(image.data.size(), size_t(image.stride) * size_t(image.height)) << "seed " << seed;
            // The values do not matter. Reading each pixel gives the address sanitizer the chance
            // to catch an access outside the image's buffers.
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) (void)image.pixel(x, y);
        }
    }
}
