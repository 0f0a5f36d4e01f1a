// 16-bit greyscale bitmaps: made in memory, pixels set and read (colours become their luma),
// locked in their own format and in 32-bit ARGB both ways, cloned into, drawn, saved; and no
// graphics object on them.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cstring>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class Gray16Test : public GdiplusWindowTest {
protected:
    Gray16Test() : GdiplusWindowTest(16, 16) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        ASSERT_EQ(GdipCreateBitmapFromScan0(5, 3, 0, PixelFormat16bppGrayScale, nullptr, &gray), Ok);
    }
    void TearDown() override {
        GdipDisposeImage(gray);
        GdiplusWindowTest::TearDown();
    }
    ARGB at(GpImage* i, int x, int y) {
        ARGB c = 0;
        EXPECT_EQ(GdipBitmapGetPixel(i, x, y, &c), Ok);
        return c;
    }
    GpBitmap* gray = nullptr;
};

}  // namespace

TEST_F(Gray16Test, PixelsKeepGreysAndTakeTheLumaOfColours) {
    PixelFormat format = 0;
    ASSERT_EQ(GdipGetImagePixelFormat(gray, &format), Ok);
    EXPECT_EQ(format, PixelFormat16bppGrayScale);
    EXPECT_EQ(at(gray, 0, 0), 0xFF000000u) << "a new bitmap is black";
    struct { ARGB set, got; } cases[] = {
        {0xFF808080, 0xFF808080}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xFF000000, 0xFF000000},
        {0xFFFF0000, 0xFF4C4C4C},  // 0.299 of 255
        {0xFF00FF00, 0xFF969696},  // 0.587
        {0xFF0000FF, 0xFF1D1D1D},  // 0.114
        {0x00FFFFFF, 0xFFFFFFFF},  // no alpha: the colour's channels only
    };
    for (auto& c : cases) {
        ASSERT_EQ(GdipBitmapSetPixel(gray, 1, 1, c.set), Ok);
        EXPECT_EQ(at(gray, 1, 1), c.got) << std::hex << c.set;
    }
}

TEST_F(Gray16Test, LockBitsInItsOwnFormatAndIn32BitArgbBothWays) {
    GdipBitmapSetPixel(gray, 2, 1, 0xFF404040);
    // Its own format: two bytes a pixel, the level widened by 257.
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(gray, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat16bppGrayScale, &data),
              Ok);
    EXPECT_EQ(data.PixelFormat, PixelFormat16bppGrayScale);
    EXPECT_EQ(data.Stride, 12) << "5 pixels of 2 bytes, rounded up to 4";
    auto* row1 = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(data.Scan0) + data.Stride);
    EXPECT_EQ(row1[2], 0x4040);
    row1[4] = 0xFFFF;
    row1[3] = 0x8080;
    ASSERT_EQ(GdipBitmapUnlockBits(gray, &data), Ok);
    EXPECT_EQ(at(gray, 4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(gray, 3, 1), 0xFF808080u);

    // As 32-bit ARGB: read as opaque greys, written colours stored as their luma.
    ASSERT_EQ(GdipBitmapLockBits(gray, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    auto* argb = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.Scan0) + data.Stride);
    EXPECT_EQ(argb[2], 0xFF404040u);
    EXPECT_EQ(argb[3], 0xFF808080u);
    argb[0] = 0xFFFF0000;
    ASSERT_EQ(GdipBitmapUnlockBits(gray, &data), Ok);
    EXPECT_EQ(at(gray, 0, 1), 0xFF4C4C4Cu);

    // A colour bitmap cloned into the format, and the grey one cloned out of it.
    GpBitmap* colour = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 1, 0, PixelFormat32bppARGB, nullptr, &colour), Ok);
    GdipBitmapSetPixel(colour, 1, 0, 0xFF0000FF);
    GpBitmap* cloned = nullptr;
    ASSERT_EQ(GdipCloneBitmapAreaI(0, 0, 2, 1, PixelFormat16bppGrayScale, colour, &cloned), Ok);
    EXPECT_EQ(at(cloned, 1, 0), 0xFF1D1D1Du);
    GpBitmap* back = nullptr;
    ASSERT_EQ(GdipCloneBitmapAreaI(2, 1, 3, 1, PixelFormat24bppRGB, gray, &back), Ok);
    EXPECT_EQ(at(back, 0, 0), 0xFF404040u);
    GdipDisposeImage(back);
    GdipDisposeImage(cloned);
    GdipDisposeImage(colour);
}

TEST_F(Gray16Test, DrawnAndSavedButNeverDrawnOn) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) GdipBitmapSetPixel(gray, x, y, 0xFF000000u | ARGB(40 * x + 10 * y) * 0x010101u);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    ASSERT_EQ(GdipDrawImageI(g, gray, 3, 4), Ok);
    GdipDeleteGraphics(g);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(rgb(3 + x, 4 + y), (40u * x + 10u * y) * 0x010101u) << x << "," << y;

    // Saved through a stream as PNG, it loads back with the same greys.
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    ASSERT_EQ(GdipSaveImageToStream(gray, stream, &png, nullptr), Ok);
    LARGE_INTEGER start;
    start.QuadPart = 0;
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    GpImage* loaded = nullptr;
    ASSERT_EQ(GdipLoadImageFromStream(stream, &loaded), Ok);
    stream->Release();
    EXPECT_EQ(at(loaded, 4, 2), 0xFF000000u | 180u * 0x010101u);
    GdipDisposeImage(loaded);

    // As on the platform, no graphics object can be made on 16-bit grey pixels.
    GpGraphics* on = reinterpret_cast<GpGraphics*>(1);
    EXPECT_EQ(GdipGetImageGraphicsContext(gray, &on), OutOfMemory);
    EXPECT_EQ(on, nullptr);
}
