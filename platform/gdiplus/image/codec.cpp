/*
 * Rows are asked in table order and the first that recognises the bytes settles the result, so a
 * failure in its decoder is returned without trying later rows.
 */
#include "image/codec.h"

namespace img {

namespace {

const Codec kCodecs[] = {
    {"JPEG", "image/jpeg", "*.JPG;*.JPEG;*.JPE;*.JFIF", &isJpeg, &decodeJpeg},
    {"PNG", "image/png", "*.PNG", &isPng, &decodePng},
    {"GIF", "image/gif", "*.GIF", &isGif, &decodeGif},
    {"BMP", "image/bmp", "*.BMP;*.DIB;*.RLE", &isBmp, &decodeBmp},
};

}  // namespace

std::span<const Codec> codecs() { return kCodecs; }

Status decode(std::span<const uint8_t> bytes, Image& image) {
    image = Image{};
    for (const Codec& codec : codecs()) {
        if (!codec.recognises(bytes)) continue;
        const Status status = codec.decode(bytes, image);
        // A decoder can fail after allocating, as decodeBmp does on a bad palette, so partial
        // pixels are dropped.
        if (status != Status::Ok) image = Image{};
        else image.fileFormat = codec.name;
        return status;
    }
    return Status::UnknownFormat;
}

}  // namespace img
