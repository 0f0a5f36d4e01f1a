// The codec table: each image format the engine reads, how to recognise its files by their first
// bytes, and its decoder. A format joins by adding a row to the table in codec.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "image/image.h"

namespace img {

struct Codec {
    const char* name;       // "JPEG"
    const char* mimeType;   // "image/jpeg"
    const char* extensions; // "*.JPG;*.JPEG;*.JPE;*.JFIF", as the platform lists them
    bool (*recognises)(std::span<const uint8_t> bytes);
    // Decodes a whole file; on failure `image` is left empty.
    Status (*decode)(std::span<const uint8_t> bytes, Image& image);
};

std::span<const Codec> codecs();

// Decodes with the first codec that recognises the bytes; UnknownFormat if none does.
Status decode(std::span<const uint8_t> bytes, Image& image);

// The codecs, one per file.
bool isJpeg(std::span<const uint8_t> bytes);
Status decodeJpeg(std::span<const uint8_t> bytes, Image& image);
bool isPng(std::span<const uint8_t> bytes);
Status decodePng(std::span<const uint8_t> bytes, Image& image);
bool isGif(std::span<const uint8_t> bytes);
Status decodeGif(std::span<const uint8_t> bytes, Image& image);
bool isBmp(std::span<const uint8_t> bytes);
Status decodeBmp(std::span<const uint8_t> bytes, Image& image);

}  // namespace img
