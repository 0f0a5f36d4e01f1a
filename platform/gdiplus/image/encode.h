// Writing images to files: PNG (libpng), JPEG (libjpeg-turbo), GIF (giflib) and BMP (ours), each
// keeping as much of the image's pixel format as its file format holds, and the resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

namespace img {

// PNG: indexed images as palette PNGs of their depth (transparent entries kept), images with
// alpha as RGBA (premultiplied pixels are stored straight), the rest as RGB.
Status encodePng(const Image& image, std::vector<uint8_t>& out);
// BMP: indexed images with their palette, 24-bit RGB as is, 32-bit RGB as 32-bit, images with
// alpha as 32-bit with an alpha mask, 16-bit ones widened to 24-bit.
Status encodeBmp(const Image& image, std::vector<uint8_t>& out);
// JPEG at a quality from 0 to 100, as 24-bit colour (alpha is dropped).
Status encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out);
// GIF: indexed images with their palette; any other image is reduced to the 256-colour
// halftone palette (nearest colours, no dithering), pixels less than half opaque becoming the
// one transparent entry.
Status encodeGif(const Image& image, std::vector<uint8_t>& out);

// Writes the bytes to a new file in the same folder, then renames it over the path, so a
// failed save never leaves a partial file nor harms a file already there. AccessDenied where
// the folder cannot be written, FileNotFound where it does not exist, WriteError otherwise.
Status writeFile(const std::string& utf8Path, const std::vector<uint8_t>& bytes);

}  // namespace img
