// Bitmaps through the flat interface: pixels in every format, locked rectangles read, written and
// converted, resolution, clones of rectangles in another format, palettes, thumbnails, what an
// image says of itself, and GDI bitmaps both ways.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// Makes bitmaps in different pixel formats, changes them by single pixels or through locked
// buffers, and checks the exact bytes, colours and statuses that come back. Bitmaps are collected
// in a list that TearDown disposes of, so a test that stops at a failed assertion still releases
// them. Lock and unlock come in pairs, and what was written into a locked buffer is looked for in
// the bitmap after the unlock. Further tests cover palettes, resolution, clones, thumbnails and
// GDI bitmaps, along with the statuses and null results of refused calls.
class BitmapTest : public GdiplusWindowTest {
protected:
    BitmapTest() : GdiplusWindowTest(16, 16) {}

    // The result belongs to the list, so tests don't dispose of it themselves. Several tests count
    // on the pixels starting as zero: unwritten ones are expected as black or transparent.
    GpBitmap* make(int w, int h, PixelFormat format) {
        GpBitmap* b = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b), Ok);
        made.push_back(b);
        return b;
    }
    // For bitmaps the library handed out through another call. Pass one just once, since each
    // entry in the list is disposed.
    GpBitmap* keep(GpBitmap* b) {
        made.push_back(b);
        return b;
    }
    // Gives the pixel as straight ARGB whatever the format; for an indexed bitmap that is the
    // palette colour behind the index.
    static ARGB get(GpBitmap* b, int x, int y) {
        ARGB c = 0;
        EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
        return c;
    }
    void TearDown() override {
        // The bitmaps go before the base class's part, because GDI+ objects must be released
        // before GDI+ itself is shut down.
        for (GpBitmap* b : made) GdipDisposeImage(b);
        GdiplusWindowTest::TearDown();
    }
    std::vector<GpBitmap*> made;
};

// Colours every direct format stores exactly (16-bit ones keep 5 or 6 bits a channel, and these
// have their low bits as the widening repeats them).
constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF848484;

}  // namespace

TEST_F(BitmapTest, EveryDirectFormatSetsAndGetsPixels) {
    // Narrow channels are cut and widened again by repeating their top bits. 0x0C in 5 bits is 1,
    // widened to 8; in 6 bits it is 3, widened back to 0x0C, hence 0xFF080C08. For the
    // premultiplied format, red 0xFF at alpha 0x80 is stored as 0x80 and divides back to 0xFF.
    struct { PixelFormat format; ARGB in, out; } cases[] = {
        {PixelFormat32bppARGB, 0x80402010, 0x80402010},
        {PixelFormat32bppPARGB, 0x80FF0000, 0x80FF0000},
        {PixelFormat32bppRGB, 0x80402010, 0xFF402010},
        {PixelFormat24bppRGB, 0x12345678, 0xFF345678},
        {PixelFormat16bppRGB555, kGrey, kGrey},
        {PixelFormat16bppRGB565, 0xFFFF00FF, 0xFFFF00FF},
        {PixelFormat16bppRGB565, 0xFF0C0C0C, 0xFF080C08},  // green keeps 6 bits, red and blue 5
        {PixelFormat16bppARGB1555, 0x80848484, 0xFF848484},  // half opaque or more is opaque
        {PixelFormat16bppARGB1555, 0x7F848484, 0x00848484},
    };
    for (auto& c : cases) {
        GpBitmap* b = make(3, 2, c.format);
        // The far corner of the 3 by 2 bitmap, so both the row step and the offset within the row
        // must be right.
        ASSERT_EQ(GdipBitmapSetPixel(b, 2, 1, c.in), Ok);
        EXPECT_EQ(get(b, 2, 1), c.out) << std::hex << c.format;
        PixelFormat f = 0;
        EXPECT_EQ(GdipGetImagePixelFormat(b, &f), Ok);
        EXPECT_EQ(f, c.format);
    }
}

TEST_F(BitmapTest, LockBitsReadsWithTheDocumentedStrideAndConverts) {
    GpBitmap* b = make(5, 3, PixelFormat32bppARGB);
    ASSERT_EQ(GdipBitmapSetPixel(b, 1, 1, kRed), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(b, 2, 1, 0x80FF0000), Ok);
    // Rows are rounded up to a multiple of 4 bytes. Three pixels take 9 bytes at 24 bits and
    // become 12, take 6 at 16 bits and become 8, and take 3 at 8 bits or a single byte at 1 bit
    // and become 4.
    struct { PixelFormat format; int stride; } cases[] = {
        {PixelFormat32bppARGB, 12}, {PixelFormat24bppRGB, 12}, {PixelFormat16bppRGB565, 8},
        {PixelFormat8bppIndexed, 4}, {PixelFormat1bppIndexed, 4}, {PixelFormat32bppPARGB, 12},
    };
    for (auto& c : cases) {
        // The area starts at (1, 1), so the buffer's first pixel is the opaque red set above and
        // the second the half-transparent one.
        const Rect r(1, 1, 3, 2);
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(b, &r, ImageLockModeRead, c.format, &data), Ok) << std::hex << c.format;
        EXPECT_EQ(data.Width, 3u);
        EXPECT_EQ(data.Height, 2u);
        EXPECT_EQ(data.Stride, c.stride) << std::hex << c.format;
        EXPECT_EQ(data.PixelFormat, c.format);
        const auto* p = static_cast<const uint8_t*>(data.Scan0);
        if (c.format == PixelFormat32bppARGB) {
            uint32_t first, second;
            // Copying the bytes out avoids reading the buffer through a pointer of another type.
            std::memcpy(&first, p, 4), std::memcpy(&second, p + 4, 4);
            EXPECT_EQ(first, kRed);
            EXPECT_EQ(second, 0x80FF0000u);
        } else if (c.format == PixelFormat32bppPARGB) {
            uint32_t second;
            std::memcpy(&second, p + 4, 4);
            // Premultiplied: red 255 * 128 / 255 is 0x80, with alpha unchanged.
            EXPECT_EQ(second, 0x80800000u);
        } else if (c.format == PixelFormat24bppRGB) {
            // In memory a 24-bit pixel runs blue, green, red.
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[1], 0);
            EXPECT_EQ(p[2], 0xFF);
        } else if (c.format == PixelFormat16bppRGB565) {
            // Red fills the top 5 of the 16 bits, and the low byte comes first.
            EXPECT_EQ(p[0] | p[1] << 8, 0xF800);
        }
        // A bitmap takes one lock at a time, so the next format can be tried only after this.
        EXPECT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    }
    EXPECT_EQ(get(b, 1, 1), kRed) << "a read lock writes nothing back";
}

TEST_F(BitmapTest, LockBitsWritesBackConvertedToTheBitmapsFormat) {
    GpBitmap* b = make(4, 2, PixelFormat24bppRGB);
    const Rect r(2, 0, 2, 2);
    BitmapData data{};
    // Covers the right half of the bitmap, in a 32-bit layout that differs from the bitmap's
    // 24-bit one. A write-only lock promises nothing about the buffer's contents, so all four
    // pixels are filled below.
    ASSERT_EQ(GdipBitmapLockBits(b, &r, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    auto* rows = static_cast<uint8_t*>(data.Scan0);
    const uint32_t colours[4] = {kRed, kGreen, kBlue, 0xFF102030};
    // Two 4-byte colours go into each row, row 1 taking colours[2] and colours[3]. Rows are
    // stepped by the returned stride, not by their 8 bytes of pixels.
    for (int y = 0; y < 2; ++y) std::memcpy(rows + y * data.Stride, colours + 2 * y, 8);
    ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    EXPECT_EQ(get(b, 2, 0), kRed);
    EXPECT_EQ(get(b, 3, 0), kGreen);
    EXPECT_EQ(get(b, 2, 1), kBlue);
    EXPECT_EQ(get(b, 3, 1), 0xFF102030u);
    EXPECT_EQ(get(b, 1, 0), 0xFF000000u) << "outside the rectangle nothing changes";
}

TEST_F(BitmapTest, LockBitsInTheBitmapsOwnFormatRoundTripsEveryBit) {
    // Indexed bits at an odd offset within their bytes, and premultiplied words, come back as
    // they were.
    for (PixelFormat format : {PixelFormat4bppIndexed, PixelFormat1bppIndexed, PixelFormat32bppPARGB}) {
        // Nine pixels a row leave room on both sides of the locked columns 3 to 7, so unlocking
        // must merge partial bytes without harming their neighbours.
        GpBitmap* b = make(9, 2, format);
        const Rect r(3, 1, 5, 1);
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(b, &r, ImageLockModeRead | ImageLockModeWrite, format, &data), Ok);
        auto* p = static_cast<uint8_t*>(data.Scan0);
        // Five 4-bit pixels, high half first: 9, A, B, C, D. The last half byte is padding.
        if (format == PixelFormat4bppIndexed) p[0] = 0x9A, p[1] = 0xBC, p[2] = 0xD0;
        if (format == PixelFormat1bppIndexed) p[0] = 0xA8;  // 1 0 1 0 1
        // Each colour channel is no larger than the alpha 0x40, as premultiplied values have to
        // be.
        const uint32_t pargb = 0x40201008;
        // Byte 8 is the third locked pixel, column 3 + 2 = 5 of the bitmap, which is where it is
        // looked for below.
        if (format == PixelFormat32bppPARGB) std::memcpy(p + 8, &pargb, 4);
        ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
        data = {};
        // A null rectangle locks the whole bitmap, so the data is now seen at its real offsets;
        // adding one stride reaches row 1.
        ASSERT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeRead, format, &data), Ok);
        const auto* q = static_cast<const uint8_t*>(data.Scan0) + data.Stride;
        if (format == PixelFormat4bppIndexed) {
            EXPECT_EQ(q[1], 0x09) << "pixel 2 stays 0, pixel 3 takes 9";
            // Moving from column 0 of the buffer to column 3 of the bitmap shifts everything by
            // half a byte: pixels 4 and 5 share byte 2, pixels 6 and 7 byte 3.
            EXPECT_EQ(q[2], 0xAB);
            EXPECT_EQ(q[3], 0xCD);
        }
        if (format == PixelFormat1bppIndexed) {
            // Bits run from the highest down, so pixels 3 to 7 are the low five bits: 00010101.
            EXPECT_EQ(q[0], 0x15) << "pixels 3 to 7: 1 0 1 0 1";
        }
        if (format == PixelFormat32bppPARGB) {
            uint32_t back;
            std::memcpy(&back, q + 4 * 5, 4);
            EXPECT_EQ(back, pargb);
        }
        EXPECT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    }
}

TEST_F(BitmapTest, LockBitsWithTheCallersBuffer) {
    GpBitmap* b = make(3, 1, PixelFormat32bppARGB);
    ASSERT_EQ(GdipBitmapSetPixel(b, 0, 0, kGreen), Ok);
    // A bottom-up buffer: a negative stride from the last row's start.
    std::vector<uint32_t> buffer(8, 0xDEADBEEF);
    BitmapData data{};
    // In bytes: three pixels take 12 of the 16, which leaves the fourth word of the row as
    // padding.
    data.Stride = 16;
    data.Scan0 = buffer.data();
    const Rect r(0, 0, 3, 1);
    // The user buffer flag makes the library work in the memory that Scan0 and Stride already
    // describe, so both must be set before the call.
    ASSERT_EQ(GdipBitmapLockBits(b, &r, ImageLockModeRead | ImageLockModeWrite | ImageLockModeUserInputBuf,
                                 PixelFormat32bppARGB, &data),
              Ok);
    EXPECT_EQ(data.Scan0, buffer.data());
    EXPECT_EQ(buffer[0], kGreen);
    // The marker value must survive the read, which shows that a row is filled no further than its
    // pixels.
    EXPECT_EQ(buffer[3], 0xDEADBEEFu) << "the padding past the row is the caller's";
    // Changed in the caller's own memory while locked; the write flag makes the unlock carry it
    // into the bitmap, so the buffer has to live until then.
    buffer[2] = kBlue;
    ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    EXPECT_EQ(get(b, 2, 0), kBlue);
}

TEST_F(BitmapTest, LockBitsRefusesWhatTheDocumentationRefuses) {
    GpBitmap* b = make(4, 4, PixelFormat32bppARGB);
    BitmapData data{};
    // A rectangle must lie wholly inside: x 3 plus width 2 is 5, past the 4 columns. A buffer size
    // worked out from a height of INT_MAX would overflow an int. The flags need read or write
    // among them, so 0 or the user buffer bit alone won't do, and the unknown bit 8 is refused
    // even next to read.
    struct { Rect rect; UINT flags; PixelFormat format; Status expected; } cases[] = {
        {Rect(-1, 0, 2, 2), ImageLockModeRead, PixelFormat32bppARGB, InvalidParameter},
        {Rect(3, 3, 2, 1), ImageLockModeRead, PixelFormat32bppARGB, InvalidParameter},
        {Rect(0, 0, 0, 1), ImageLockModeRead, PixelFormat32bppARGB, InvalidParameter},
        {Rect(0, 0, 4, INT_MAX), ImageLockModeRead, PixelFormat32bppARGB, InvalidParameter},
        {Rect(0, 0, 1, 1), 0, PixelFormat32bppARGB, InvalidParameter},
        {Rect(0, 0, 1, 1), ImageLockModeUserInputBuf, PixelFormat32bppARGB, InvalidParameter},
        {Rect(0, 0, 1, 1), 8 | ImageLockModeRead, PixelFormat32bppARGB, InvalidParameter},
        {Rect(0, 0, 1, 1), ImageLockModeRead, PixelFormat48bppRGB, InvalidParameter},
        {Rect(0, 0, 1, 1), ImageLockModeRead, 12345, InvalidParameter},
        // The caller's buffer must be there, with room for a row.
        {Rect(0, 0, 2, 1), ImageLockModeRead | ImageLockModeUserInputBuf, PixelFormat32bppARGB, InvalidParameter},
    };
    for (auto& c : cases) {
        data = {};
        // For the last case this is half the 8 bytes that two pixels need, and Scan0 is null as
        // well.
        data.Stride = 4;
        EXPECT_EQ(GdipBitmapLockBits(b, &c.rect, c.flags, c.format, &data), c.expected)
            << c.rect.X << "," << c.rect.Y << " " << c.rect.Width << "x" << c.rect.Height << " flags " << c.flags;
    }
    // Locked once: a second lock is the wrong state, as is unlocking twice.
    ASSERT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    // A separate record, so that the refused second lock can't disturb `data`, which the unlock
    // needs. That the first lock succeeded also shows the refusals above left the bitmap unlocked.
    BitmapData other{};
    EXPECT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &other), WrongState);
    EXPECT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    EXPECT_EQ(GdipBitmapUnlockBits(b, &data), WrongState);
}

TEST_F(BitmapTest, ResolutionIsKeptAndRefusedWhenNotPositive) {
    GpBitmap* b = make(2, 2, PixelFormat32bppARGB);
    REAL x = 0, y = 0;
    EXPECT_EQ(GdipGetImageHorizontalResolution(b, &x), Ok);
    EXPECT_EQ(x, 96);
    // Two different values, so that swapped axes would show.
    EXPECT_EQ(GdipBitmapSetResolution(b, 192, 72), Ok);
    EXPECT_EQ(GdipGetImageHorizontalResolution(b, &x), Ok);
    EXPECT_EQ(GdipGetImageVerticalResolution(b, &y), Ok);
    EXPECT_EQ(x, 192);
    EXPECT_EQ(y, 72);
    // NaN compares false with everything, so a test for "not above 0" written as x <= 0 would let
    // it through; infinity passes a plain sign test too. The vertical value is valid, so the
    // refusal is down to the horizontal one.
    for (REAL bad : {0.f, -1.f, NAN, INFINITY}) EXPECT_EQ(GdipBitmapSetResolution(b, bad, 96), InvalidParameter);
    EXPECT_EQ(GdipGetImageHorizontalResolution(b, &x), Ok);
    EXPECT_EQ(x, 192) << "a refused resolution leaves the old one";
}

TEST_F(BitmapTest, CloneAreaCopiesARectangleInAnotherFormat) {
    GpBitmap* b = make(4, 3, PixelFormat32bppARGB);
    ASSERT_EQ(GdipBitmapSetPixel(b, 2, 1, kRed), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(b, 3, 2, 0x80FFFFFF), Ok);
    // Set to something other than the default 96, so the check further down shows that a clone
    // takes over its source's resolution.
    ASSERT_EQ(GdipBitmapSetResolution(b, 150, 150), Ok);
    // The two colours are those of clone pixels (1, 1) and (2, 2). The area starts at x = 1, so
    // they come from (2, 1) and (3, 2) of the source. Formats without alpha turn the
    // half-transparent white opaque, and PixelFormatDontCare keeps the source's format.
    struct { PixelFormat format; ARGB expectedAt10; ARGB expectedAt21; } cases[] = {
        {PixelFormat32bppARGB, kRed, 0x80FFFFFF},
        {PixelFormat24bppRGB, kRed, 0xFFFFFFFF},
        {PixelFormatDontCare, kRed, 0x80FFFFFF},
        {PixelFormat8bppIndexed, kRed, 0xFFFFFFFF},  // red is in the halftone palette
    };
    for (auto& c : cases) {
        GpBitmap* clone = nullptr;
        ASSERT_EQ(GdipCloneBitmapAreaI(1, 0, 3, 3, c.format, b, &clone), Ok);
        keep(clone);
        UINT w = 0, h = 0;
        GdipGetImageWidth(clone, &w);
        GdipGetImageHeight(clone, &h);
        EXPECT_EQ(w, 3u);
        EXPECT_EQ(h, 3u);
        EXPECT_EQ(get(clone, 1, 1), c.expectedAt10) << std::hex << c.format;
        EXPECT_EQ(get(clone, 2, 2), c.expectedAt21) << std::hex << c.format;
        REAL dpi = 0;
        GdipGetImageHorizontalResolution(clone, &dpi);
        EXPECT_EQ(dpi, 150);
    }
    // Starts non-null so that the check after the refusal proves the result was cleared. Columns 2
    // to 4 reach past the last one, 3.
    GpBitmap* clone = reinterpret_cast<GpBitmap*>(1);
    EXPECT_EQ(GdipCloneBitmapAreaI(2, 0, 3, 3, PixelFormat32bppARGB, b, &clone), InvalidParameter);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(GdipCloneBitmapArea(0, 0, 4, 3, 777, b, &clone), InvalidParameter);
    // A whole clone is independent of its source.
    GpImage* whole = nullptr;
    ASSERT_EQ(GdipCloneImage(b, &whole), Ok);
    keep(whole);
    // Changed after the clone was taken: shared pixels would turn the clone blue too.
    ASSERT_EQ(GdipBitmapSetPixel(b, 2, 1, kBlue), Ok);
    EXPECT_EQ(get(whole, 2, 1), kRed);
}

TEST_F(BitmapTest, PalettesAreReadAndReplaced) {
    GpBitmap* b = make(4, 1, PixelFormat1bppIndexed);
    INT size = 0;
    ASSERT_EQ(GdipGetImagePaletteSize(b, &size), Ok);
    // ColorPalette already contains one entry, so a palette of two needs room for one more ARGB.
    EXPECT_EQ(size, INT(sizeof(ColorPalette) + sizeof(ARGB)));
    // The spare bytes keep a third entry inside the buffer when Count is raised to 3 further down.
    std::vector<uint8_t> storage(size_t(size) + 64);
    auto* palette = reinterpret_cast<ColorPalette*>(storage.data());
    // One byte too few must be refused, not filled in part.
    EXPECT_EQ(GdipGetImagePalette(b, palette, size - 1), InvalidParameter);
    ASSERT_EQ(GdipGetImagePalette(b, palette, size), Ok);
    EXPECT_EQ(palette->Count, 2u);
    EXPECT_EQ(palette->Entries[0], 0xFF000000u);
    EXPECT_EQ(palette->Entries[1], 0xFFFFFFFFu);
    EXPECT_EQ(palette->Flags, UINT(PaletteFlagsGrayScale));

    palette->Entries[1] = 0x80FF0000;
    ASSERT_EQ(GdipSetImagePalette(b, palette), Ok);
    BitmapData data{};
    // The index is written through a lock in the bitmap's own format, as GdipBitmapSetPixel
    // refuses colours on indexed images.
    ASSERT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeWrite, PixelFormat1bppIndexed, &data), Ok);
    // The highest bit is pixel 0, so 0x40 sets pixel 1 alone, and this one byte covers all four
    // pixels of the row.
    static_cast<uint8_t*>(data.Scan0)[0] = 0x40;  // pixel 1 takes entry 1
    ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    EXPECT_EQ(get(b, 1, 0), 0x80FF0000u);
    EXPECT_EQ(get(b, 0, 0), 0xFF000000u);
    ASSERT_EQ(GdipGetImagePalette(b, palette, size), Ok);
    // The palette was passed in with its flags still saying greyscale, so the library must have
    // worked these out from the entries: red with alpha 0x80 is neither grey nor opaque.
    EXPECT_EQ(palette->Flags, UINT(PaletteFlagsHasAlpha));

    palette->Count = 3;  // more than one bit indexes
    EXPECT_EQ(GdipSetImagePalette(b, palette), InvalidParameter);
    // An empty palette is refused as well.
    palette->Count = 0;
    EXPECT_EQ(GdipSetImagePalette(b, palette), InvalidParameter);
}

TEST_F(BitmapTest, ImageDescribesItself) {
    GpBitmap* b = make(7, 5, PixelFormat32bppARGB);
    REAL w = 0, h = 0;
    ASSERT_EQ(GdipGetImageDimension(b, &w, &h), Ok);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    RectF bounds;
    // Starts as a unit other than the expected one, so the check shows that the call wrote it.
    Unit unit = UnitWorld;
    ASSERT_EQ(GdipGetImageBounds(b, &bounds, &unit), Ok);
    EXPECT_EQ(bounds.Width, 7);
    EXPECT_EQ(bounds.Height, 5);
    EXPECT_EQ(unit, UnitPixel);
    ImageType type = ImageTypeUnknown;
    ASSERT_EQ(GdipGetImageType(b, &type), Ok);
    EXPECT_EQ(type, ImageTypeBitmap);
    GUID format{};
    ASSERT_EQ(GdipGetImageRawFormat(b, &format), Ok);
    // The bitmap was built in memory and not decoded from a file, so it reports the memory format.
    EXPECT_TRUE(format == ImageFormatMemoryBMP);
    // Translucent means partial alpha is possible. The single alpha bit of ARGB1555 knows just on
    // and off, so that format has alpha without being translucent.
    struct { PixelFormat format; UINT flags; } cases[] = {
        {PixelFormat32bppARGB, ImageFlagsHasAlpha | ImageFlagsHasTranslucent | ImageFlagsColorSpaceRGB},
        {PixelFormat24bppRGB, ImageFlagsColorSpaceRGB},
        {PixelFormat16bppARGB1555, ImageFlagsHasAlpha | ImageFlagsColorSpaceRGB},
    };
    for (auto& c : cases) {
        UINT flags = 0;
        ASSERT_EQ(GdipGetImageFlags(make(1, 1, c.format), &flags), Ok);
        EXPECT_EQ(flags, c.flags) << std::hex << c.format;
    }
}

TEST_F(BitmapTest, ThumbnailIsTheImageScaledDown) {
    GpBitmap* b = make(40, 20, PixelFormat24bppRGB);
    // The right half turns blue, and the left half keeps its initial zeros, which a 24-bit format
    // reads as opaque black.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(GdipBitmapSetPixel(b, x, y, kBlue), Ok);
    GpImage* thumb = nullptr;
    // Each thumbnail pixel stands for 10 by 10 source pixels, and the colour edge at x = 20 falls
    // between its columns 1 and 2. The two corners checked below lie away from that edge, so
    // smoothing along it doesn't reach them.
    ASSERT_EQ(GdipGetImageThumbnail(b, 4, 2, &thumb, nullptr, nullptr), Ok);
    keep(thumb);
    UINT w = 0, h = 0;
    GdipGetImageWidth(thumb, &w);
    GdipGetImageHeight(thumb, &h);
    EXPECT_EQ(w, 4u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(get(thumb, 0, 0), 0xFF000000u);
    EXPECT_EQ(get(thumb, 3, 1), kBlue);
    // Both sizes must be 0 to get the default; a single 0 is refused, as the last test checks. The
    // first thumbnail is already in the list, so its variable can be reused.
    ASSERT_EQ(GdipGetImageThumbnail(b, 0, 0, &thumb, nullptr, nullptr), Ok);
    keep(thumb);
    GdipGetImageWidth(thumb, &w);
    EXPECT_EQ(w, 120u) << "no size asks for the default";
}

TEST_F(BitmapTest, GdiBitmapsBothWays) {
    GpBitmap* b = make(3, 2, PixelFormat32bppARGB);
    ASSERT_EQ(GdipBitmapSetPixel(b, 0, 0, kRed), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(b, 1, 0, 0x80000000), Ok);  // half-transparent black
    HBITMAP hbm = nullptr;
    // The colour passed here is the background the bitmap is composed on, which is why the pixels
    // read below are opaque.
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(b, &hbm, 0xFFFFFFFF), Ok);
    ASSERT_NE(hbm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // GDI reads and writes a bitmap's pixels through a device context it is selected into. The old
    // object is put back before the context is deleted, so that the bitmap is free again and can
    // be deleted later.
    HGDIOBJ old = SelectObject(dc, hbm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(127, 127, 127)) << "composed over the white background";
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255)) << "transparent shows the background";
    // Changed by GDI after the conversion, so finding this blue in `back` shows that the way back
    // reads the bitmap's current pixels.
    SetPixel(dc, 2, 1, RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteDC(dc);

    GpBitmap* back = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHBITMAP(hbm, nullptr, &back), Ok);
    keep(back);
    PixelFormat f = 0;
    GdipGetImagePixelFormat(back, &f);
    // The GDI bitmap's alpha is not taken over, so the format is the one without it.
    EXPECT_EQ(f, PixelFormat32bppRGB);
    EXPECT_EQ(get(back, 0, 0), kRed);
    EXPECT_EQ(get(back, 2, 1), kBlue);
    DeleteObject(hbm);
    // The real bitmap stays in the list, so overwriting the variable loses nothing; the non-null
    // value shows that the refusal clears it.
    back = reinterpret_cast<GpBitmap*>(1);
    EXPECT_EQ(GdipCreateBitmapFromHBITMAP(hbm, nullptr, &back), InvalidParameter) << "a deleted bitmap";
    EXPECT_EQ(back, nullptr);
}

TEST_F(BitmapTest, BitmapFromGraphicsAndItsWrapper) {
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    GpBitmap* b = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromGraphics(6, 4, g, &b), Ok);
    keep(b);
    PixelFormat f = 0;
    GdipGetImagePixelFormat(b, &f);
    // No format was asked for: a bitmap made to suit a graphics comes out premultiplied.
    EXPECT_EQ(f, PixelFormat32bppPARGB);
    {
        Graphics graphics(hwnd);
        Bitmap bitmap(5, 5, &graphics);
        EXPECT_EQ(bitmap.GetLastStatus(), Ok);
        EXPECT_EQ(bitmap.GetWidth(), 5u);
        EXPECT_EQ(bitmap.GetHorizontalResolution(), 96);
        // Clone returns a new heap object, deleted by hand below. It isn't put in the list,
        // because the wrapper owns the native bitmap.
        Bitmap* part = bitmap.Clone(Rect(1, 1, 2, 3), PixelFormat24bppRGB);
        EXPECT_EQ(part->GetLastStatus(), Ok);
        EXPECT_EQ(part->GetHeight(), 3u);
        EXPECT_EQ(part->GetPixelFormat(), PixelFormat24bppRGB);
        delete part;
    }
    GdipDeleteGraphics(g);
}

TEST_F(BitmapTest, SizesTooLargeToAllocateAreRefusedWithNullResults) {
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    GpBitmap* small = make(2, 2, PixelFormat32bppARGB);
    // Shared by the calls in the table, which run in order while the array is built. None is
    // expected to succeed, so it stays null and there is nothing to dispose of.
    GpBitmap* out = nullptr;
    // The first request comes to 70000 * 10 * 4 = 2.8 million bytes and the second, at 1 bit a
    // pixel, to 200 million, so the bar lies well below what a 32-bit size can hold. Sizes that
    // are too large give OutOfMemory, a zero size InvalidParameter.
    struct { const char* what; Status got, expected; } cases[] = {
        {"scan0 70000 wide", GdipCreateBitmapFromScan0(70000, 10, 0, PixelFormat32bppARGB, nullptr, &out), OutOfMemory},
        {"scan0 40000 square", GdipCreateBitmapFromScan0(40000, 40000, 0, PixelFormat1bppIndexed, nullptr, &out), OutOfMemory},
        {"from graphics 60000 square", GdipCreateBitmapFromGraphics(60000, 60000, g, &out), OutOfMemory},
        {"thumbnail 70000 wide", GdipGetImageThumbnail(small, 70000, 4, &out, nullptr, nullptr), OutOfMemory},
        {"thumbnail of no height", GdipGetImageThumbnail(small, 10, 0, &out, nullptr, nullptr), InvalidParameter},
        {"from graphics of no width", GdipCreateBitmapFromGraphics(0, 5, g, &out), InvalidParameter},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    EXPECT_EQ(out, nullptr);
    GdipDeleteGraphics(g);
}
