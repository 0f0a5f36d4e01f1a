/*
 * Encodes a surface as an 8-bit RGBA PNG through libpng, one row at a time. The checks and libpng
 * structures come first, then the header, the converted rows and the end chunk. The file and the
 * row buffer free themselves on return, while the libpng structures are destroyed by hand on each
 * path.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace win32 {

bool writePng(const std::string& path, const PixelBuffer& buffer) {
    if (buffer.width <= 0 || buffer.height <= 0) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so that a jump back from libpng does not skip the vector's construction
    // or leave its destructor unrun.
    std::vector<png_byte> row(size_t(buffer.width) * 4);
    // libpng reports errors in the calls below by jumping here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(buffer.width), png_uint_32(buffer.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < buffer.height; ++y) {
        const uint32_t* src = buffer.pixels.data() + size_t(y) * size_t(buffer.width);
        for (int x = 0; x < buffer.width; ++x) {
            uint32_t p = src[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Rounded division undoes the premultiplication: alpha 128 and red 64 give (16320 +
            // 64) / 128 = 128. Alpha 0 would divide by zero.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            png_byte* d = &row[size_t(x) * 4];
            d[0] = png_byte(r > 255 ? 255 : r);
            d[1] = png_byte(g > 255 ? 255 : g);
            d[2] = png_byte(b > 255 ? 255 : b);
            d[3] = png_byte(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace win32
