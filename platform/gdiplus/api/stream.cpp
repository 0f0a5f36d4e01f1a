// Images loaded from and saved to streams (IStream): the same decoders, encoders and limits as
// files. A load reads the rest of the stream from its position and decodes it at once, so the
// image does not keep the stream; a save writes the encoded file at the stream's position.
#include <algorithm>
#include <new>

#include "api/image.h"
#include "image/codec.h"

using namespace Gdiplus;

namespace {

// Reads the stream from its position to its end into `bytes`. Whatever the stream says of its
// size, the bytes are read in chunks and a stream longer than a file may be is refused once it
// passes that bound (TooLarge); a failing Read, or one that claims more bytes than were asked
// for, is a ReadError. Both leave nothing allocated beyond the bound.
img::Status readStream(IStream* stream, std::vector<uint8_t>& bytes) {
    constexpr ULONG kChunk = 64 * 1024;
    try {
        for (;;) {
            const size_t have = bytes.size();
            if (have > img::kMaxFileBytes) return img::Status::TooLarge;
            // One byte past the bound is enough to tell the stream is too long.
            const ULONG ask = ULONG(std::min<uint64_t>(kChunk, img::kMaxFileBytes + 1 - have));
            // Capacity doubles, but never past the bound: a stream at the bound costs at most
            // one and a half times the bound while the buffer moves.
            if (have + ask > bytes.capacity())
                bytes.reserve(size_t(std::min<uint64_t>(std::max<uint64_t>(2 * bytes.capacity(), have + ask),
                                                        img::kMaxFileBytes + 1)));
            bytes.resize(have + ask);
            ULONG got = 0;
            const HRESULT hr = stream->Read(bytes.data() + have, ask, &got);
            if (FAILED(hr) || got > ask) return img::Status::ReadError;
            bytes.resize(have + got);
            if (got == 0) return img::Status::Ok;
        }
    } catch (const std::bad_alloc&) {
        return img::Status::TooLarge;
    }
}

GpStatus loadFromStream(IStream* stream, GpImage** image) {
    if (!image) return InvalidParameter;
    *image = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!stream) return InvalidParameter;
    std::vector<uint8_t> bytes;
    img::Status status = readStream(stream, bytes);
    img::Image decoded;
    if (status == img::Status::Ok) status = img::decode(bytes, decoded);
    return gdip::finishLoad(status, std::move(decoded), image);
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipLoadImageFromStream(IStream* stream, GpImage** image) { return loadFromStream(stream, image); }

// Colour management of embedded profiles is not done here: the ICM forms load the same pixels.
GpStatus WINGDIPAPI GdipLoadImageFromStreamICM(IStream* stream, GpImage** image) { return loadFromStream(stream, image); }

GpStatus WINGDIPAPI GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
    return loadFromStream(stream, bitmap);
}

GpStatus WINGDIPAPI GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) {
    return loadFromStream(stream, bitmap);
}

// The encoded file in writes of at most 1 MiB. A Write that fails, or that says it wrote less
// than it was given, ends the save with Win32Error (the stream then holds part of the file).
GpStatus WINGDIPAPI GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsidEncoder,
                                          const EncoderParameters* encoderParams) {
    if (!stream) return InvalidParameter;
    std::vector<uint8_t> bytes;
    if (GpStatus s = gdip::encodeImage(image, clsidEncoder, encoderParams, bytes); s != Ok) return s;
    constexpr size_t kChunk = size_t(1) << 20;
    for (size_t at = 0; at < bytes.size();) {
        const ULONG ask = ULONG(std::min(kChunk, bytes.size() - at));
        ULONG put = 0;
        const HRESULT hr = stream->Write(bytes.data() + at, ask, &put);
        if (FAILED(hr) || put != ask) return Win32Error;
        at += ask;
    }
    return Ok;
}

}  // extern "C"
