// Misuse rows for the stream functions: loading images and bitmaps from a stream, and saving
// an image to one. Each call gets a fresh stream on global memory (holding a small PNG for the
// loads), released after it.
#include "flat_misuse.h"

using namespace misuse;

namespace {

constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// A stream positioned at the start of a 4 x 4 PNG.
IStream* pngStream(F& f) {
    IStream* s = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    EXPECT_EQ(GdipSaveImageToStream(f.bitmap(), s, &kPngEncoder, nullptr), Ok);
    LARGE_INTEGER start;
    start.QuadPart = 0;
    s->Seek(start, STREAM_SEEK_SET, nullptr);
    return s;
}

template <typename Load>
void load(F& f, Load fn) {
    IStream* s = pngStream(f);
    f.check(fn, s, f.out<GpImage>());
    s->Release();
}

std::vector<Row> streamRows() {
    return {
        {"GdipLoadImageFromStream", [](F& f) { load(f, GdipLoadImageFromStream); }},
        {"GdipLoadImageFromStreamICM", [](F& f) { load(f, GdipLoadImageFromStreamICM); }},
        {"GdipCreateBitmapFromStream", [](F& f) { load(f, GdipCreateBitmapFromStream); }},
        {"GdipCreateBitmapFromStreamICM", [](F& f) { load(f, GdipCreateBitmapFromStreamICM); }},
        {"GdipSaveImageToStream",
         [](F& f) {
             IStream* s = nullptr;
             EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
             f.check(GdipSaveImageToStream, f.bitmap(), s, &kPngEncoder, static_cast<const EncoderParameters*>(nullptr));
             s->Release();
         },
         {{"encoderParams", nullable}}},
    };
}

static RowTable table(streamRows);

}  // namespace
