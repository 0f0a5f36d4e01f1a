/*
 * Turns an image into the bytes of a PNG, JPEG, GIF or BMP file in memory, and separately puts
 * such bytes on disk. The four encoders begin alike: they clear the output vector and refuse an
 * image without data. They then read colours through Image::pixel, which gives straight alpha, or
 * palette indices through Image::raw. libpng and libjpeg report errors by a long jump, so their
 * encoders prepare the pixel buffers first, call setjmp, and leave the writing to a helper that
 * owns nothing needing a destructor. giflib returns error codes instead, and BMP is written field
 * by field.
 */
#include "image/encode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace img {

namespace {

// Low byte first, as GIF and BMP headers want it: 0x0102 is stored as 02 01. Higher bits of v are
// dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); }
void put32(std::vector<uint8_t>& out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); }

// Dots per inch to pixels per metre, rounded.
uint32_t perMetre(float dpi) { return uint32_t(std::lround(double(dpi) / 0.0254)); }

// An indexed image's palette, lengthened to reach its highest index: an index past the end
// reads as transparent black (Image::pixel), so that is what the added entries hold. Files
// then never carry an index their colour table lacks.
std::vector<uint32_t> paletteCoveringIndices(const Image& image) {
    // A copy is lengthened, so the image itself is not changed by saving it.
    std::vector<uint32_t> palette = image.palette;
    uint32_t highest = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) highest = std::max(highest, image.raw(x, y));
    // With 4 entries and a highest index of 9 the palette grows to 10. As the highest index starts
    // at 0, even an empty palette comes back with one entry.
    if (palette.size() <= highest) palette.resize(size_t(highest) + 1, 0);
    return palette;
}

// ---- PNG

void writeBytes(png_structp png, png_bytep data, size_t count) {
    // The pointer is the output vector that encodePng hands to png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
void flushNothing(png_structp) {}
// libpng requires that its error function not return; the jump lands in the setjmp branch of
// encodePng.
[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

// The rows of `image` as libpng takes them for its colour type; `rows` is prepared beforehand,
// since a libpng error jumps out of the frame that writes.
struct PngRows {
    int colorType = PNG_COLOR_TYPE_RGB, depth = 8;
    // Stays empty for indexed images, whose rows are written straight from the image.
    std::vector<uint8_t> bytes;
    // Points into `bytes` or into the image, so the image must outlive this object. Moving the
    // object keeps the pointers good, but a copy's rows would still point into the original's
    // bytes.
    std::vector<png_bytep> rows;
};

// Indexed rows need no conversion: PNG packs 1-bit and 4-bit pixels with the leftmost in the high
// bits, just as Image::raw reads them. Other formats are unpacked to 8 bits a channel.
PngRows pngRows(const Image& image) {
    PngRows r;
    if (isIndexed(image.format)) {
        r.colorType = PNG_COLOR_TYPE_PALETTE;
        r.depth = bitsPerPixel(image.format);
        // The cast only satisfies libpng's row type; writing reads the rows and does not change
        // them.
        for (int y = 0; y < image.height; ++y) r.rows.push_back(const_cast<uint8_t*>(image.row(y)));
        return r;
    }
    const bool alpha = hasAlpha(image.format);
    const int channels = alpha ? 4 : 3;
    r.colorType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const size_t stride = size_t(image.width) * size_t(channels);
    r.bytes.resize(stride * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = r.bytes.data() + stride * size_t(y);
        for (int x = 0; x < image.width; ++x, out += channels) {
            // PNG defines its alpha as straight, so premultiplied images must go through pixel(),
            // which divides the alpha out.
            const uint32_t c = image.pixel(x, y);
            out[0] = uint8_t(c >> 16), out[1] = uint8_t(c >> 8), out[2] = uint8_t(c);
            if (alpha) out[3] = uint8_t(c >> 24);
        }
    }
    // The row pointers are taken once the buffer has its final size, since a later resize could
    // move it.
    for (int y = 0; y < image.height; ++y) r.rows.push_back(r.bytes.data() + stride * size_t(y));
    return r;
}

// Everything is passed in by reference because an error jumps out of this frame: a local vector
// here would never be destroyed.
Status writePng(png_structp png, png_infop info, const Image& image, PngRows& rows, std::vector<png_color>& colours,
                std::vector<png_byte>& alphas) {
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), rows.depth, rows.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
        // The alpha list may be shorter than the palette; PNG treats the entries it does not reach
        // as opaque. Alphas FF 00 FF FF arrive here as FF 00.
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    // PNG stores whole pixels per metre: 96 dpi is 3779.53, written as 3780.
    png_set_pHYs(png, info, perMetre(image.dpiX), perMetre(image.dpiY), PNG_RESOLUTION_METER);
    // Writes the chunks that precede the pixels, so the header, palette and resolution must all be
    // set by now.
    png_write_info(png, info);
    png_write_image(png, rows.rows.data());
    png_write_end(png, info);
    return Status::Ok;
}

// ---- JPEG

struct JpegErrors {
    // Must stay the first member: onJpegError gets a pointer to it and casts that back to the
    // whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// Replaces libjpeg's default handler, which ends the process. Like that one it must not return.
[[noreturn]] void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
// Keeps libjpeg's messages off stderr, where the default handler prints them.
void onJpegMessage(j_common_ptr) {}

// `buffer` and `size` belong to the caller, because libjpeg keeps their addresses and stores the
// result there. It allocates the buffer itself, and the caller frees it.
Status writeJpeg(jpeg_compress_struct& info, const Image& image, int quality, std::vector<uint8_t>& rgb,
                 unsigned char*& buffer, unsigned long& size) {
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space to be set already, and resets quality and density, so those are
    // set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;  // dots per inch
    // The field has 16 bits and zero is no usable density: 0.3 dpi rounds to 0 and is stored as 1,
    // 70000 as 65535.
    info.X_density = UINT16(std::clamp(std::lround(image.dpiX), 1L, 65535L));
    info.Y_density = UINT16(std::clamp(std::lround(image.dpiY), 1L, 65535L));
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + size_t(info.next_scanline) * size_t(image.width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return Status::Ok;
}

// ---- GIF

int writeGifBytes(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    // giflib takes any other count as a failed write.
    return count;
}

// Closes the encoder on the early returns. The success path closes it by hand, to see the result.
struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

}  // namespace

// For an indexed image the palette is split into two parallel lists, colours and alphas, as PNG
// keeps them in separate chunks.
Status encodePng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.data.empty()) return Status::Corrupt;
    PngRows rows = pngRows(image);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    if (rows.colorType == PNG_COLOR_TYPE_PALETTE) {
        // A PNG palette holds at most 2^depth entries and at least one.
        const std::vector<uint32_t> palette = paletteCoveringIndices(image);
        // At depth 4 a palette of 20 entries is cut to 16; no 4-bit index can reach the rest.
        const size_t count = std::clamp<size_t>(palette.size(), 1, size_t(1) << rows.depth);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t c = i < palette.size() ? palette[i] : 0xFF000000u;
            colours.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
            alphas.push_back(png_byte(c >> 24));
        }
        // Trailing opaque entries need no alpha.
        while (!alphas.empty() && alphas.back() == 0xFF) alphas.pop_back();
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return Status::TooLarge;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Status::TooLarge;
    }
    // setjmp returns 0 on the direct call and 1 after onPngError. Bytes written before the error
    // are still in `out`, hence the clear.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return Status::WriteError;
    }
    png_set_write_fn(png, &out, writeBytes, flushNothing);
    const Status status = writePng(png, info, image, rows, colours, alphas);
    png_destroy_write_struct(&png, &info);
    return status;
}

// The image is first flattened to packed RGB, three bytes a pixel without row padding, which is
// the layout writeJpeg steps through.
Status encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (image.data.empty()) return Status::Corrupt;
    std::vector<uint8_t> rgb(size_t(image.width) * size_t(image.height) * 3);
    uint8_t* p = rgb.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x, p += 3) {
            // Alpha is ignored, not blended onto a background. A PArgb32 pixel with zero alpha
            // reads as 0 and so turns black.
            const uint32_t c = image.pixel(x, y);
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
        }
    // Zeroed so that jpeg_destroy_compress can cope even if creation fails early.
    jpeg_compress_struct info{};
    JpegErrors errors{};
    // The handlers must be in place before jpeg_create_compress, which can itself report an error.
    // jpeg_std_error fills in all of them, so the two overrides come after it.
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = onJpegError;
    errors.mgr.output_message = onJpegMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return Status::WriteError;
    }
    jpeg_create_compress(&info);
    const Status status = writeJpeg(info, image, std::clamp(quality, 0, 100), rgb, buffer, size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not free the memory buffer, so it is copied and then freed
    // here.
    if (buffer) out.assign(buffer, buffer + size);
    std::free(buffer);
    return status;
}

// Both branches produce the same two things, a palette and one index byte per pixel; the rest of
// the function works on these alone. Colours of partly transparent palette entries are written as
// opaque, since GIF knows only one fully transparent index.
Status encodeGif(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.data.empty()) return Status::Corrupt;
    std::vector<uint32_t> palette;
    std::vector<GifPixelType> pixels(size_t(image.width) * size_t(image.height));
    if (isIndexed(image.format)) {
        palette = paletteCoveringIndices(image);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) pixels[size_t(y) * size_t(image.width) + size_t(x)] = GifPixelType(image.raw(x, y));
    } else {
        palette = halftonePalette(256);
        bool transparent = false;
        // Transparency must be known before any colour is matched, because it takes entry 255 away
        // from the palette. The outer condition is needed since the break leaves only one row.
        for (int y = 0; y < image.height && !transparent; ++y)
            for (int x = 0; x < image.width; ++x)
                if ((image.pixel(x, y) >> 24) < 0x80) {
                    transparent = true;
                    break;
                }
        // Entry 255 was the grey 240. An opaque pixel of that shade now goes to entry 254, the
        // grey 230.
        if (transparent) palette.back() = 0;  // the last grey gives way to the transparent entry
        // One slot for each colour of 5 bits a channel, -1 while unknown. The first pixel met in a
        // slot settles the index for all colours sharing its top bits.
        std::vector<int> cache(size_t(1) << 15, -1);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint32_t c = image.pixel(x, y);
                // Inside this loop `out` is the pixel's index, not the output vector.
                GifPixelType& out = pixels[size_t(y) * size_t(image.width) + size_t(x)];
                if (transparent && (c >> 24) < 0x80) {
                    out = 255;
                    continue;
                }
                int& index = cache[((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31)];
                // The cleared entry 255 cannot win: its alpha alone puts it 255 * 255 = 65025
                // away, while the colour cube has an entry within 25 per channel, at most 3 * 625
                // = 1875.
                if (index < 0) {
                    // Opaque colours look only among the opaque entries.
                    index = int(nearestIndex(palette, c | 0xFF000000u));
                }
                out = GifPixelType(index);
            }
    }
    if (palette.empty()) palette.push_back(0xFF000000u);
    // An image's palette may be longer than 256, but an 8-bit index cannot reach the excess.
    if (palette.size() > 256) palette.resize(256);
    // A GIF colour table has 2^k entries (2 to 256).
    int bits = 1;
    while ((size_t(1) << bits) < palette.size()) ++bits;
    // Takes the first entry whose alpha is exactly 0. If entries 3 and 7 both are, the index is 3
    // and pixels holding 7 are rewritten to 3.
    int transparentIndex = -1;
    for (size_t i = 0; i < palette.size(); ++i)
        if ((palette[i] >> 24) == 0) {
            transparentIndex = int(i);
            break;
        }

    // A GIF has one transparent entry: every fully transparent entry's pixels take it.
    if (transparentIndex >= 0)
        for (GifPixelType& p : pixels)
            if (p < palette.size() && (palette[p] >> 24) == 0) p = GifPixelType(transparentIndex);

    int error = 0;
    std::unique_ptr<GifFileType, CloseGif> gif(EGifOpen(&out, writeGifBytes, &error));
    if (!gif) return Status::TooLarge;
    // giflib accepts only a power of two here. Five colours give 3 bits and a table of 8, the last
    // three filled with black.
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return Status::TooLarge;
    for (int i = 0; i < (1 << bits); ++i) {
        const uint32_t c = size_t(i) < palette.size() ? palette[size_t(i)] : 0;
        map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    // Selects GIF89a, which the transparency extension needs. The version is written with the
    // screen descriptor, so this must come first.
    EGifSetGifVersion(gif.get(), true);
    bool ok = EGifPutScreenDesc(gif.get(), image.width, image.height, bits, 0, map) != GIF_ERROR;
    // giflib keeps its own copy of the map, so it is freed whether or not the call succeeded.
    GifFreeMapObject(map);
    // A graphic control block applies to the image that follows it, so it goes before the image
    // descriptor.
    if (ok && transparentIndex >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.DelayTime = 0;
        gcb.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_ERROR;
    }
    ok = ok && EGifPutImageDesc(gif.get(), 0, 0, image.width, image.height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < image.height; ++y)
        ok = EGifPutLine(gif.get(), pixels.data() + size_t(y) * size_t(image.width), image.width) != GIF_ERROR;
    if (!ok) {
        out.clear();
        return Status::WriteError;
    }
    // Closing writes the trailer and can fail, so its result counts. release() keeps the deleter
    // from closing a second time.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) {
        out.clear();
        return Status::WriteError;
    }
    return Status::Ok;
}

// Sizes are worked out first, in 64 bits, since the header needs them before any pixel is written.
// The header fields then follow in file order, so the sequence of put calls is the format itself.
Status encodeBmp(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.data.empty()) return Status::Corrupt;
    const bool indexed = isIndexed(image.format);
    const bool alpha = hasAlpha(image.format);
    // Rgb565 becomes 24 bits, whereas Argb1555 has alpha and becomes 32.
    const int bits = indexed ? bitsPerPixel(image.format) : (image.format == Format::Rgb32 || alpha) ? 32 : 24;
    // Alpha needs a header that carries the four channel masks (the 108-byte one).
    const uint32_t headerSize = alpha ? 108 : 40;
    const std::vector<uint32_t> palette = indexed ? paletteCoveringIndices(image) : std::vector<uint32_t>{};
    const uint32_t colours = uint32_t(std::min<size_t>(palette.size(), size_t(1) << bits));
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 30 bytes, stored as 32.
    const uint64_t stride = (uint64_t(image.width) * uint64_t(bits) + 31) / 32 * 4;
    // File header, info header, then 4 bytes a colour: 14 + 40 + 64 = 118 for 16 colours, or 14 +
    // 108 = 122 with alpha.
    const uint64_t pixelStart = 14 + headerSize + 4 * uint64_t(colours);
    const uint64_t fileSize = pixelStart + stride * uint64_t(image.height);
    // The size field in the header has 32 bits.
    if (fileSize > UINT32_MAX) return Status::TooLarge;
    out.reserve(size_t(fileSize));
    out.push_back('B'), out.push_back('M');
    put32(out, uint32_t(fileSize));
    put32(out, 0);
    put32(out, uint32_t(pixelStart));
    put32(out, headerSize);
    put32(out, uint32_t(image.width));
    put32(out, uint32_t(image.height));  // bottom-up rows
    put16(out, 1);
    put16(out, uint32_t(bits));
    put32(out, alpha ? 3 : 0);  // BI_BITFIELDS for the masks, else BI_RGB
    put32(out, uint32_t(stride * uint64_t(image.height)));
    put32(out, perMetre(image.dpiX));
    put32(out, perMetre(image.dpiY));
    put32(out, colours);
    put32(out, 0);
    if (alpha) {
        put32(out, 0x00FF0000), put32(out, 0x0000FF00), put32(out, 0x000000FF), put32(out, 0xFF000000);
        put32(out, 0x73524742);  // 'sRGB'
        // Nine end point values and three gammas; with the 40 bytes above, 16 of masks and 4 of
        // colour space they make up the 108.
        for (int i = 0; i < 12; ++i) put32(out, 0);  // end points and gamma, unused for sRGB
    }
    // The fourth byte of a table entry is reserved and must be zero, so palette alpha is lost.
    for (uint32_t i = 0; i < colours; ++i) put32(out, palette[i] & 0xFFFFFF);
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    // The positive height in the header promises the bottom row first.
    for (int y = image.height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        // Equal depth means equal layout, blue byte first, so the row can be copied. The 16-bit
        // formats take the other branch.
        if (indexed || bits == bitsPerPixel(image.format)) {
            // Stored as the image keeps them, but straight for premultiplied pixels.
            if (image.format == Format::PArgb32) {
                for (int x = 0; x < image.width; ++x) {
                    const uint32_t c = image.pixel(x, y);
                    std::memcpy(row.data() + 4 * x, &c, 4);
                }
            } else {
                std::memcpy(row.data(), image.row(y), size_t((uint64_t(image.width) * uint64_t(bits) + 7) / 8));
            }
        } else {
            for (int x = 0; x < image.width; ++x) {
                const uint32_t c = image.pixel(x, y);
                uint8_t* p = row.data() + size_t(x) * size_t(bits / 8);
                p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
                if (bits == 32) p[3] = uint8_t(c >> 24);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return Status::Ok;
}

// The rename works as one step because the temporary file is in the same folder and thus on the
// same file system.
Status writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    auto statusOf = [](int error) {
        if (error == EACCES || error == EPERM || error == EROFS) return Status::AccessDenied;
        if (error == ENOENT || error == ENOTDIR) return Status::FileNotFound;
        return Status::WriteError;
    };
    // A path naming a folder (or anything but a regular file) is not replaced.
    struct stat info;
    // A failing stat is no error here: the path may simply not exist yet.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return Status::AccessDenied;
    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the X's in place, so `temp` then holds the real name for the rename or
    // unlink. It creates the file readable by its owner alone, hence the change of mode.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return statusOf(errno);
    ::fchmod(fd, 0644);
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from `done`.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; it is reported as a full disk.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    // Closing can bring up a delayed write error, so it is checked before the rename. An earlier
    // error is kept.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return statusOf(error);
    }
    return Status::Ok;
}

}  // namespace img
