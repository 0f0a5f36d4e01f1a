// GIF through giflib: the first image of the file, as 8-bit indexed pixels on the file's logical
// screen, the way the platform loads every GIF. The transparent index of the image's graphic
// control block gets an alpha of 0 in the palette; screen pixels outside the image take the
// transparent index, or else the background index.
//
// The records are read one by one rather than slurped, so that the image's size and position are
// checked before its pixels are decoded, and only the first image is ever decoded.
#include <algorithm>
#include <cstring>
#include <memory>

#include <gif_lib.h>

#include "image/codec.h"

namespace img {

namespace {

struct Source {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

// giflib's input callback: a short count tells it the data ran out.
int readBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    const size_t n = std::min(size_t(count < 0 ? 0 : count), source->bytes.size() - source->position);
    std::memcpy(out, source->bytes.data() + source->position, n);
    source->position += n;
    return int(n);
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Reads records up to the first image descriptor; the transparent index of a graphic control
// block before it is kept, or -1.
Status findFirstImage(GifFileType* gif, int& transparent) {
    transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Status::Corrupt;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_ERROR ? Status::Corrupt : Status::Ok;
        if (type != EXTENSION_RECORD_TYPE) return Status::Corrupt;  // the trailer, before any image
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return Status::Corrupt;
        // A graphic control block: size 4, flags, delay (2 bytes), transparent index.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) transparent = (block[1] & 1) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return Status::Corrupt;
    }
}

Status readFirstImage(GifFileType* gif, Image& image) {
    if (gif->SWidth <= 0 || gif->SHeight <= 0) return Status::Corrupt;
    int transparent = -1;
    if (Status s = findFirstImage(gif, transparent); s != Status::Ok) return s;
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0 || map->ColorCount > 256 || !map->Colors) return Status::Corrupt;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0) return Status::Corrupt;
    // The image inside the screen is decoded row by row even where the screen cuts it, so its
    // own size is held to the same limit: a small file cannot buy unbounded decoding time.
    if (uint64_t(desc.Width) * uint64_t(desc.Height) > kMaxPixels) return Status::TooLarge;
    if (Status s = allocate(image, gif->SWidth, gif->SHeight, Format::Indexed8); s != Status::Ok) return s;

    image.palette.resize(size_t(map->ColorCount));
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        image.palette[size_t(i)] = (i == transparent ? 0u : 0xFF000000u) | uint32_t(c.Red) << 16 |
                                   uint32_t(c.Green) << 8 | c.Blue;
    }
    const int fill = transparent >= 0 ? transparent : gif->SBackGroundColor;
    std::memset(image.data.data(), fill, image.data.size());

    // An image reaching past the screen is cut to it. Interlaced images come in four passes:
    // every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    std::vector<GifPixelType> line(size_t(desc.Width));
    const int visible = std::min(desc.Width, image.width - std::min(desc.Left, image.width));
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0, step = desc.Interlace ? kStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            // Rows below the screen are never seen: a plain image stops there.
            if (!desc.Interlace && desc.Top + y >= image.height) break;
            if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return Status::Corrupt;
            const int row = desc.Top + y;
            if (row < image.height && visible > 0) std::memcpy(image.row(row) + desc.Left, line.data(), size_t(visible));
        }
    }
    return Status::Ok;
}

}  // namespace

bool isGif(std::span<const uint8_t> bytes) {
    return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

Status decodeGif(std::span<const uint8_t> bytes, Image& image) {
    Source source{bytes, 0};
    int error = 0;
    std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, readBytes, &error));
    if (!gif) return Status::Corrupt;
    return readFirstImage(gif.get(), image);
}

}  // namespace img
