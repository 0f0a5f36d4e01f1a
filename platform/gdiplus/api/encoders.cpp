// Saving images: the table of encoders (one per file format we write, each with the class id
// that names it to Save), their parameters, and GdipSaveImageToFile.
#include <cstring>
#include <new>

#include "api/image.h"
#include "core/text.h"
#include "image/encode.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Selects the encoding function in encodeImage and marks the one format that takes a quality. A
// new value needs a case in that switch and a row in kCodecs.
enum class Writer { Bmp, Jpeg, Gif, Png };

// One row of the table. The strings end in a zero, which chars relies on, and all pointers refer
// to static data, so rows can be handed out by address.
struct Codec {
    Writer writer;
    CLSID clsid;
    GUID format;
    const WCHAR* name;
    const WCHAR* description;
    const WCHAR* extensions;
    const WCHAR* mimeType;
    DWORD sigCount, sigSize;
    const BYTE* pattern;  // sigCount patterns of sigSize bytes, then as many masks
};

// The pattern comes first, then a mask of the same length; a mask byte of 0xFF makes every bit of
// its pattern byte count.
constexpr BYTE kBmpSig[] = {'B', 'M', 0xFF, 0xFF};
constexpr BYTE kJpegSig[] = {0xFF, 0xD8, 0xFF, 0xFF};
// Two patterns of six bytes, one for each GIF version, then twelve mask bytes.
constexpr BYTE kGifSig[] = {'G', 'I', 'F', '8', '9', 'a', 'G', 'I', 'F', '8', '7', 'a',
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr BYTE kPngSig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The encoders' class ids: {557CF40n-1A04-11D3-9A73-0000F81EF32E}, n by format.
constexpr CLSID encoderId(DWORD n) { return {0x557cf400 + n, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}; }

// Rows are reported to callers in this order. The last two numbers must match the signature array:
// GIF's 2 and 6 mean 2 * 6 pattern bytes and as many mask bytes, 24 in all.
const Codec kCodecs[] = {
    {Writer::Bmp, encoderId(0), ImageFormatBMP, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp", 1, 2, kBmpSig},
    {Writer::Jpeg, encoderId(1), ImageFormatJPEG, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF",
     u"image/jpeg", 1, 2, kJpegSig},
    {Writer::Gif, encoderId(2), ImageFormatGIF, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif", 2, 6, kGifSig},
    {Writer::Png, encoderId(6), ImageFormatPNG, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png", 1, 8, kPngSig},
};
constexpr UINT kCount = sizeof(kCodecs) / sizeof(kCodecs[0]);

// Counts the terminating zero too, so that sizes and copies include it.
size_t chars(const WCHAR* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n + 1;
}

// The codecs' descriptions and, after them in the same buffer, their strings and signatures,
// so the caller frees one block.
UINT tableSize() {
    size_t size = sizeof(ImageCodecInfo) * kCount;
    // Must add up exactly what fillTable copies. The BMP row takes 19 + 4 + 18 + 10 = 51
    // characters, or 102 bytes, and 4 signature bytes.
    for (const Codec& c : kCodecs) {
        size += sizeof(WCHAR) * (chars(c.name) + chars(c.description) + chars(c.extensions) + chars(c.mimeType));
        size += 2 * size_t(c.sigCount) * c.sigSize;
    }
    return UINT(size);
}

// The count must be exact, while a larger size is accepted. Nothing is written unless both fit, so
// the copying below needs no further bounds checks.
GpStatus fillTable(UINT count, UINT size, ImageCodecInfo* out, DWORD flags) {
    if (!out || count != kCount || size < tableSize()) return InvalidParameter;
    // The strings and signatures start right behind the last ImageCodecInfo.
    char* heap = reinterpret_cast<char*>(out + kCount);
    // Appends a piece to the block and returns where it went. Pattern and mask together take an
    // even number of bytes, so the next row's strings stay aligned for WCHAR.
    auto copy = [&heap](const void* data, size_t bytes) {
        void* at = heap;
        std::memcpy(heap, data, bytes);
        heap += bytes;
        return at;
    };
    for (UINT k = 0; k < kCount; ++k) {
        const Codec& c = kCodecs[k];
        ImageCodecInfo& info = out[k];
        info.Clsid = c.clsid;
        info.FormatID = c.format;
        // This and the other pointers lead into the caller's own block, so they hold only while
        // that block stays where it is.
        info.CodecName = static_cast<const WCHAR*>(copy(c.name, sizeof(WCHAR) * chars(c.name)));
        info.DllName = nullptr;
        info.FormatDescription = static_cast<const WCHAR*>(copy(c.description, sizeof(WCHAR) * chars(c.description)));
        info.FilenameExtension = static_cast<const WCHAR*>(copy(c.extensions, sizeof(WCHAR) * chars(c.extensions)));
        info.MimeType = static_cast<const WCHAR*>(copy(c.mimeType, sizeof(WCHAR) * chars(c.mimeType)));
        info.Flags = flags;
        info.Version = 1;
        info.SigCount = c.sigCount;
        info.SigSize = c.sigSize;
        const size_t sigBytes = size_t(c.sigCount) * c.sigSize;
        info.SigPattern = static_cast<const BYTE*>(copy(c.pattern, sigBytes));
        // The masks follow all the patterns in the source array: for GIF they start at byte 12.
        info.SigMask = static_cast<const BYTE*>(copy(c.pattern + sigBytes, sigBytes));
    }
    return Ok;
}

// Marks each entry as both encoder and decoder, which lets the two listings share one table.
constexpr DWORD kFlags = ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap | ImageCodecFlagsBuiltin;

// The result points into the static table and needs no freeing; it is null for an id that is not
// in the table.
const Codec* findCodec(const CLSID& clsid) {
    for (const Codec& c : kCodecs)
        if (c.clsid == clsid) return &c;
    return nullptr;
}

// The JPEG quality from the parameters: 75 unless an EncoderQuality parameter (one Long value,
// 0 to 100) gives another; parameters of other categories are not used by these encoders.
GpStatus jpegQuality(const EncoderParameters* params, int& quality) {
    // Set before anything else, so a null or empty list leaves the default.
    quality = 75;
    if (!params) return Ok;
    // The count comes from the caller and drives the loop below, so it is bounded before any entry
    // is read.
    if (params->Count > 64) return InvalidParameter;
    for (UINT k = 0; k < params->Count; ++k) {
        const EncoderParameter& p = params->Parameter[k];
        // Entries of other categories are skipped without checking their type or value. If several
        // give a quality, the last one wins, but a bad one anywhere fails the call.
        if (p.Guid != EncoderQuality) continue;
        if (p.NumberOfValues != 1 || p.Type != EncoderParameterValueTypeLong || !p.Value) return InvalidParameter;
        // Read only once the type, the count and the pointer have been checked. Being unsigned,
        // the value needs only the upper bound.
        const ULONG q = *static_cast<const ULONG*>(p.Value);
        if (q > 100) return InvalidParameter;
        quality = int(q);
    }
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipGetImageEncodersSize(UINT* numEncoders, UINT* size) {
    if (!numEncoders || !size) return InvalidParameter;
    *numEncoders = kCount;
    *size = tableSize();
    return Ok;
}

GpStatus WINGDIPAPI GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
    return fillTable(numEncoders, size, encoders, kFlags);
}

// Decoders are listed from the same table as encoders, so the count and size are the same.
GpStatus WINGDIPAPI GdipGetImageDecodersSize(UINT* numDecoders, UINT* size) {
    return GdipGetImageEncodersSize(numDecoders, size);
}

GpStatus WINGDIPAPI GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders) {
    return fillTable(numDecoders, size, decoders, kFlags);
}

// The JPEG encoder takes a quality (a Long from 0 to 100); the others take no parameters and
// list none.
GpStatus WINGDIPAPI GdipGetEncoderParameterListSize(GpImage* image, const CLSID* clsidEncoder, UINT* size) {
    if (!lookup<GpImage>(image) || !clsidEncoder || !size) return InvalidParameter;
    // An id that names no encoder gives FileNotFound, unlike a null pointer. For JPEG the size
    // adds two ULONGs to the structure, which already has room for one parameter.
    const Codec* codec = findCodec(*clsidEncoder);
    if (!codec) return FileNotFound;
    *size = codec->writer == Writer::Jpeg ? UINT(sizeof(EncoderParameters) + 2 * sizeof(ULONG))
                                          : UINT(sizeof(EncoderParameters));
    return Ok;
}

GpStatus WINGDIPAPI GdipGetEncoderParameterList(GpImage* image, const CLSID* clsidEncoder, UINT size,
                                                EncoderParameters* buffer) {
    UINT needed = 0;
    if (!buffer) return InvalidParameter;
    // Also checks the image and the class id, so the findCodec below cannot return null.
    if (GpStatus s = GdipGetEncoderParameterListSize(image, clsidEncoder, &needed); s != Ok) return s;
    if (size < needed) return InvalidParameter;
    const Codec* codec = findCodec(*clsidEncoder);
    if (codec->writer != Writer::Jpeg) {
        // With no parameters to list, only the count is written.
        buffer->Count = 0;
        return Ok;
    }
    // The range's two numbers lie right behind the structure, in the extra space the size call
    // asked for.
    auto* range = reinterpret_cast<ULONG*>(reinterpret_cast<char*>(buffer) + sizeof(EncoderParameters));
    range[0] = 0, range[1] = 100;
    buffer->Count = 1;
    // One value of the range type is a pair, lowest then highest. Value points into the caller's
    // buffer, so a copy of the buffer would still refer to the original.
    buffer->Parameter[0] = {EncoderQuality, 1, EncoderParameterValueTypeLongRange, range};
    return Ok;
}

// The whole file is encoded in memory before anything is written, so a refused parameter or a
// failed encoding leaves an existing file as it was.
GpStatus WINGDIPAPI GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                                        const EncoderParameters* encoderParams) {
    if (!filename || !*filename) return InvalidParameter;
    std::vector<uint8_t> bytes;
    // The image and class id go on unchecked, because encodeImage checks them.
    if (GpStatus s = gdip::encodeImage(image, clsidEncoder, encoderParams, bytes); s != Ok) return s;
    const img::Status status = img::writeFile(win32::toUtf8(win32::wideView(filename)), bytes);
    return status == img::Status::Ok ? Ok : gdip::imageStatus(status);
}

}  // extern "C"

namespace gdip {

// Encodes into the caller's vector without touching the file system. Arguments are checked in
// order, so an unknown encoder is reported before a locked image.
GpStatus encodeImage(GpImage* image, const CLSID* clsidEncoder, const EncoderParameters* encoderParams,
                     std::vector<uint8_t>& bytes) {
    GpImage* i = lookup<GpImage>(image);
    if (!i || !clsidEncoder) return InvalidParameter;
    const Codec* codec = findCodec(*clsidEncoder);
    if (!codec) return FileNotFound;
    if (i->lock.active) return WrongState;  // the pixels are the caller's until unlocked
    int quality = 75;
    // Checked for every format, so a malformed quality fails a PNG save too, although only the
    // JPEG writer uses the number.
    if (GpStatus s = jpegQuality(encoderParams, quality); s != Ok) return s;
    img::Status status = img::Status::Ok;
    // Running out of memory while encoding becomes a status here, so that this exception does not
    // pass through the C interface of GdipSaveImageToFile.
    try {
        switch (codec->writer) {
            case Writer::Bmp: status = img::encodeBmp(i->image, bytes); break;
            case Writer::Jpeg: status = img::encodeJpeg(i->image, quality, bytes); break;
            case Writer::Gif: status = img::encodeGif(i->image, bytes); break;
            case Writer::Png: status = img::encodePng(i->image, bytes); break;
        }
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return status == img::Status::Ok ? Ok : gdip::imageStatus(status);
}

}  // namespace gdip
