// JPEG through libjpeg-turbo: decoded to 24-bit RGB (B, G, R bytes), as the platform loads
// photographs. Grey images are widened to RGB; CMYK ones are converted.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "image/codec.h"

namespace img {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// decodeJpeg. Nothing between the two frames owns memory of ours, so nothing leaks or is skipped.
struct ErrorManager {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// Warnings (a truncated file, a bad marker) are not printed: the image decodes as far as it can.
void onMessage(j_common_ptr) {}

// Everything that may fail inside libjpeg, with only trivially destructible locals, since an
// error jumps out of this frame. `scratch` holds one CMYK row when needed.
Status readJpeg(jpeg_decompress_struct& info, std::span<const uint8_t> bytes, Image& image, std::vector<uint8_t>& scratch) {
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return Status::Corrupt;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // The header's size is checked before libjpeg or we allocate anything it sizes.
    if (info.image_width > unsigned(kMaxSide) || info.image_height > unsigned(kMaxSide)) return Status::TooLarge;
    if (Status s = allocate(image, int(info.image_width), int(info.image_height), Format::Rgb24); s != Status::Ok) return s;
    if (cmyk) scratch.resize(size_t(info.image_width) * 4);
    jpeg_start_decompress(&info);
    // Adobe writes CMYK inverted (0 is full ink); others store it plainly.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        uint8_t* target = image.row(int(info.output_scanline));
        JSAMPROW row = cmyk ? scratch.data() : target;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return Status::Corrupt;
        if (!cmyk) continue;
        for (unsigned x = 0; x < info.output_width; ++x) {
            const uint8_t* p = scratch.data() + 4 * x;
            auto ink = [&](int i) { return unsigned(inverted ? p[i] : 255 - p[i]); };
            const unsigned k = ink(3);
            target[3 * x + 0] = uint8_t((ink(2) * k + 127) / 255);
            target[3 * x + 1] = uint8_t((ink(1) * k + 127) / 255);
            target[3 * x + 2] = uint8_t((ink(0) * k + 127) / 255);
        }
    }
    // JFIF density: unit 1 is dots per inch, 2 dots per centimetre, 0 only an aspect ratio.
    if (info.saw_JFIF_marker && info.density_unit == 1) setFileResolution(image, info.X_density, info.Y_density);
    if (info.saw_JFIF_marker && info.density_unit == 2)
        setFileResolution(image, info.X_density * 2.54, info.Y_density * 2.54);
    jpeg_finish_decompress(&info);
    return Status::Ok;
}

}  // namespace

bool isJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Status decodeJpeg(std::span<const uint8_t> bytes, Image& image) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::vector<uint8_t> scratch;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = onError;
    errors.mgr.output_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return Status::Corrupt;
    }
    jpeg_create_decompress(&info);
    const Status status = readJpeg(info, bytes, image, scratch);
    jpeg_destroy_decompress(&info);
    return status;
}

}  // namespace img
