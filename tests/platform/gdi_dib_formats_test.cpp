// DIB sections of 24 and 1 bits a pixel: what the program writes into the bits is what GDI reads
// (GetPixel, BitBlt), and what GDI or GDI+ draws is in the bits, in the format's own layout
// (rows padded to 4 bytes, bottom-up or top-down, a monochrome table's nearer colour).
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/window.h"

using namespace Gdiplus;

namespace {

// A BITMAPINFO with room for a two-colour table.
struct Info {
    // The tests cast Info to BITMAPINFO, so the header must come first and the colour table
    // directly after it. BITMAPINFO itself declares a single table entry, too few for a 1-bit
    // format.
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
};

// Describes one bitmap layout. makeDib turns it into a header for GDI, while writeBits and
// readBits work out the same layout on their own, so a test can compare GDI's view with the raw
// bytes.
struct Format {
    const char* name;
    int bits;
    int height;                // negative: top-down
    COLORREF colors[2];        // the 1-bit table
    COLORREF ink;              // a colour the format keeps exactly
};

// The 24-bit ink has three different channel values, so swapped channels show up. A 1-bit ink has
// to equal colors[1], because its pixels are found by a set bit. Tests also pick entries 0 and 2
// by index, so the order matters.
const Format kFormats[] = {
    {"24-bit bottom-up", 24, 5, {}, RGB(0x12, 0x34, 0x56)},
    {"24-bit top-down", 24, -5, {}, RGB(0x12, 0x34, 0x56)},
    {"1-bit black and white", 1, 5, {RGB(0, 0, 0), RGB(255, 255, 255)}, RGB(255, 255, 255)},
    {"1-bit red and blue, top-down", 1, -5, {RGB(255, 0, 0), RGB(0, 0, 255)}, RGB(0, 0, 255)},
};
// A width of 13 also makes a 1-bit row end in the middle of its second byte. Each height in
// kFormats must be plus or minus kHeight, since the row arithmetic uses kHeight.
constexpr int kWidth = 13, kHeight = 5;  // rows of 39 bytes (24-bit) and 2 bytes (1-bit) are padded

// Returns what CreateDIBSection returns, null on refusal. GDI allocates the bits, as no file
// mapping is given, so the pointer in bits is good only until the bitmap is deleted. A clrUsed of
// 0 stands for the full table, two colours at 1 bit.
HBITMAP makeDib(HDC hdc, const Format& f, void** bits, DWORD clrUsed = 0) {
    Info info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = kWidth;
    info.header.biHeight = f.height;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(f.bits);
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = clrUsed;
    // A COLORREF keeps red in its lowest byte while RGBQUAD begins with blue, so the channels are
    // set one by one. The 24-bit formats have zeros here and need no table.
    for (int i = 0; i < 2; ++i)
        info.colors[i] = RGBQUAD{GetBValue(f.colors[i]), GetGValue(f.colors[i]), GetRValue(f.colors[i]), 0};
    return CreateDIBSection(hdc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, bits, nullptr, 0);
}

// Rounds a row up to whole 32-bit units. At 24 bits, 13 pixels are 312 bits, giving 10 units or 40
// bytes; at 1 bit, 13 bits give one unit or 4 bytes.
size_t strideOf(int bits) { return (size_t(kWidth) * size_t(bits) + 31) / 32 * 4; }

// Where pixel (x, y) of the picture is in the bits.
size_t rowOffset(const Format& f, int y) { return strideOf(f.bits) * size_t(f.height > 0 ? kHeight - 1 - y : y); }

// x and y count from the picture's top-left corner whichever way the rows are stored, and they are
// not range-checked. In a bottom-up 24-bit picture, pixel (12, 4) is in the first row in memory,
// at bytes 36 to 38, blue first.
void writeBits(const Format& f, uint8_t* bits, int x, int y, COLORREF c) {
    uint8_t* row = bits + rowOffset(f, y);
    if (f.bits == 24) {
        row[3 * x] = GetBValue(c), row[3 * x + 1] = GetGValue(c), row[3 * x + 2] = GetRValue(c);
    } else {
        // The leftmost pixel is the highest bit of its byte. For x = 12 the byte is 1 and the mask
        // is 0x80 >> 4, or 0x08.
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        // Only the one bit changes, so the other seven pixels of the byte survive. A colour other
        // than colors[1] clears the bit.
        row[x >> 3] = c == f.colors[1] ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
    }
}

COLORREF readBits(const Format& f, const uint8_t* bits, int x, int y) {
    const uint8_t* row = bits + rowOffset(f, y);
    if (f.bits == 24) return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    // The shift binds tighter than the &, so the pixel's bit is moved to the bottom and then
    // isolated as a table index. For x = 10 that is byte 1 shifted right by 5.
    return f.colors[row[x >> 3] >> (7 - (x & 7)) & 1];
}

// Gives each test a running GDI+ and a memory DC. The tests select their bitmaps into that DC and
// put the earlier one back before deleting their own, because a bitmap that is still selected
// cannot be deleted.
class DibFormats : public ::testing::Test {
protected:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
        memory = CreateCompatibleDC(nullptr);
        ASSERT_NE(memory, nullptr);
    }
    void TearDown() override {
        DeleteDC(memory);
        GdiplusShutdown(token);
    }
    ULONG_PTR token = 0;
    HDC memory = nullptr;
};

}  // namespace

TEST_F(DibFormats, TheProgramsBitsAreWhatGdiReads) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        void* bits = nullptr;
        HBITMAP dib = makeDib(memory, f, &bits);
        ASSERT_NE(dib, nullptr);
        ASSERT_NE(bits, nullptr);
        auto* bytes = static_cast<uint8_t*>(bits);
        const size_t size = strideOf(f.bits) * kHeight;
        // The size includes the padding. ASSERT stops at the first wrong byte instead of reporting
        // each one.
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(bytes[i], 0) << "the bits start at zero, at " << i;
        HGDIOBJ kept = SelectObject(memory, dib);
        // All bits zero means black at 24 bits but table entry 0 at 1 bit, which is red in the red
        // and blue format.
        EXPECT_EQ(GetPixel(memory, 0, 0), f.bits == 24 ? RGB(0, 0, 0) : f.colors[0]);
        // Written straight into the bits, then read by GDI: the top-left and bottom-right corners.
        writeBits(f, bytes, 0, 0, f.ink);
        writeBits(f, bytes, kWidth - 1, kHeight - 1, f.ink);
        EXPECT_EQ(GetPixel(memory, 0, 0), f.ink);
        EXPECT_EQ(GetPixel(memory, kWidth - 1, kHeight - 1), f.ink);
        // The neighbour shares a byte with the corner at 1 bit and starts at byte 3 at 24 bits, so
        // this shows that a write reaches one pixel only.
        EXPECT_EQ(GetPixel(memory, 1, 0), f.bits == 24 ? RGB(0, 0, 0) : f.colors[0]);
        // And through BitBlt into a 32-bit DIB section.
        Info info{};
        // The negative height makes the target top-down, so its first word is the top-left pixel.
        info.header = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* wordsBits = nullptr;
        HBITMAP target = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &wordsBits, nullptr, 0);
        ASSERT_NE(target, nullptr);
        HDC other = CreateCompatibleDC(memory);
        HGDIOBJ otherKept = SelectObject(other, target);
        ASSERT_TRUE(BitBlt(other, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY));
        const uint32_t* words = static_cast<const uint32_t*>(wordsBits);
        // A 32-bit pixel has red in bits 16 to 23, the reverse of a COLORREF: the 24-bit ink reads
        // as 0x123456 here. The mask drops the unused top byte.
        EXPECT_EQ(words[0] & 0xFFFFFF, uint32_t(GetRValue(f.ink)) << 16 | GetGValue(f.ink) << 8 | GetBValue(f.ink));
        SelectObject(other, otherKept);
        DeleteDC(other);
        DeleteObject(target);
        SelectObject(memory, kept);
        EXPECT_TRUE(DeleteObject(dib));
    }
}

TEST_F(DibFormats, WhatGdiDrawsIsInTheBits) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        void* bits = nullptr;
        HBITMAP dib = makeDib(memory, f, &bits);
        ASSERT_NE(dib, nullptr);
        const auto* bytes = static_cast<const uint8_t*>(bits);
        HGDIOBJ kept = SelectObject(memory, dib);
        // One pixel, a filled band of rows 1 and 2, and a GDI+ rectangle over column 10.
        EXPECT_EQ(SetPixel(memory, 4, 3, f.ink), f.ink);
        HBRUSH brush = CreateSolidBrush(f.ink);
        // The bottom edge is exclusive, so the band covers rows 1 and 2.
        const RECT band{0, 1, kWidth, 3};
        FillRect(memory, &band, brush);
        DeleteObject(brush);
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(GdipCreateFromHDC(memory, &graphics), Gdiplus::Ok);
        GpBrush* fill = nullptr;
        // GDI+ wants alpha in the top byte and red below it; 0xFF makes the fill opaque, so the
        // ink replaces what was there without blending.
        ASSERT_EQ(GdipCreateSolidFill(0xFF000000u | GetRValue(f.ink) << 16 | GetGValue(f.ink) << 8 | GetBValue(f.ink),
                                               &fill), Gdiplus::Ok);
        EXPECT_EQ(GdipFillRectangleI(graphics, fill, 10, 0, 1, kHeight), Gdiplus::Ok);
        GdipDeleteBrush(fill);
        // The graphics object draws on memory, so it goes before the bits are examined and before
        // the bitmap is taken out of the DC.
        GdipDeleteGraphics(graphics);
        const COLORREF blank = f.bits == 24 ? RGB(0, 0, 0) : f.colors[0];
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Every pixel is checked against the union of the three shapes, so stray drawing
                // fails as well as missing drawing.
                const bool inked = (x == 4 && y == 3) || y == 1 || y == 2 || x == 10;
                EXPECT_EQ(readBits(f, bytes, x, y), inked ? f.ink : blank) << x << "," << y;
            }
        // The padding at each row's end is left as it was.
        const size_t used = (size_t(kWidth) * size_t(f.bits) + 7) / 8;
        // Here y counts rows in memory, not in the picture, which is enough because all of them
        // are visited. The loop covers byte 39 of a 24-bit row and bytes 2 and 3 of a 1-bit row.
        for (int y = 0; y < kHeight; ++y)
            for (size_t i = used; i < strideOf(f.bits); ++i)
                EXPECT_EQ(bytes[strideOf(f.bits) * size_t(y) + i], 0) << "row " << y << " byte " << i;
        SelectObject(memory, kept);
        DeleteObject(dib);
    }
}

// By squared distance, (100, 90, 80) is 24500 from black and 81875 from white, so it turns black.
// Pure yellow is 65025 from white and 130050 from black; for pure blue it is the other way round.
TEST_F(DibFormats, MonochromeTakesTheNearerColour) {
    const Format& f = kFormats[2];  // black and white
    void* bits = nullptr;
    HBITMAP dib = makeDib(memory, f, &bits);
    ASSERT_NE(dib, nullptr);
    HGDIOBJ kept = SelectObject(memory, dib);
    struct Case {
        COLORREF asked, got;
    } cases[] = {
        {RGB(200, 200, 200), RGB(255, 255, 255)},
        {RGB(100, 90, 80), RGB(0, 0, 0)},
        {RGB(255, 255, 0), RGB(255, 255, 255)},
        {RGB(0, 0, 255), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // SetPixel returns the colour it really stored, so it must agree with both GetPixel and
        // the raw bit.
        EXPECT_EQ(SetPixel(memory, 2, 2, c.asked), c.got) << std::hex << c.asked;
        EXPECT_EQ(GetPixel(memory, 2, 2), c.got) << std::hex << c.asked;
        EXPECT_EQ(readBits(f, static_cast<uint8_t*>(bits), 2, 2), c.got) << std::hex << c.asked;
    }
    SelectObject(memory, kept);
    DeleteObject(dib);
    // A table of one colour: the second is black.
    const Format one = {"1-bit one colour", 1, 5, {RGB(0, 128, 255), RGB(0, 0, 0)}, RGB(0, 0, 0)};
    // The first bitmap's bits went with it, and this call points bits at the new ones.
    dib = makeDib(memory, one, &bits, 1);
    ASSERT_NE(dib, nullptr);
    kept = SelectObject(memory, dib);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 128, 255));
    // The first byte in memory belongs to the bottom row, so its highest bit is pixel (0, 4).
    static_cast<uint8_t*>(bits)[0] = 0x80;
    EXPECT_EQ(GetPixel(memory, 0, kHeight - 1), RGB(0, 0, 0));
    SelectObject(memory, kept);
    DeleteObject(dib);
}

TEST_F(DibFormats, UnsupportedFormatsAreRefused) {
    struct Case {
        const char* name;
        int bits;
        DWORD clrUsed;
    } cases[] = {{"8 bits", 8, 0}, {"4 bits", 4, 0}, {"16 bits", 16, 0}, {"1 bit with 3 colours", 1, 3}};
    for (const Case& c : cases) {
        Format f = kFormats[0];
        f.bits = c.bits;
        // A non-null start value proves that the refused call itself sets the pointer to null.
        void* bits = reinterpret_cast<void*>(1);
        // Clears any earlier error, so the code checked below must come from this call.
        SetLastError(0);
        EXPECT_EQ(makeDib(memory, f, &bits, c.clrUsed), nullptr) << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.name;
    }
}

TEST_F(DibFormats, BitsInAndOutOfBitmapsAndStretchedOntoADc) {
    // A 13 x 5 picture of 24-bit bits, bottom-up: pixel (x, y) is (20 x, 50 y, 7).
    const Format& f = kFormats[0];
    std::vector<uint8_t> picture(strideOf(24) * kHeight, 0);
    // The largest values, 240 and 200, fit in a byte, and no two pixels share a colour, so a
    // misplaced pixel is noticed.
    auto colour = [](int x, int y) { return RGB(20 * x, 50 * y, 7); };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) writeBits(f, picture.data(), x, y, colour(x, y));
    Info info{};
    info.header = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);

    HBITMAP bitmap = CreateCompatibleBitmap(memory, kWidth, kHeight);
    ASSERT_NE(bitmap, nullptr);
    // Scan lines 1 and 2 (from the bottom) first, then all of them.
    EXPECT_EQ(SetDIBits(memory, bitmap, 1, 2, picture.data() + strideOf(24), bmi, DIB_RGB_COLORS), 2);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 3, kHeight - 2), colour(3, kHeight - 2));
    EXPECT_EQ(GetPixel(memory, 3, kHeight - 3), colour(3, kHeight - 3));
    EXPECT_EQ(GetPixel(memory, 3, kHeight - 1), RGB(0, 0, 0)) << "the bottom line was not set";
    // The bitmap is taken out of the DC again because SetDIBits and GetDIBits require one that is
    // not selected.
    SelectObject(memory, kept);
    EXPECT_EQ(SetDIBits(memory, bitmap, 0, kHeight, picture.data(), bmi, DIB_RGB_COLORS), kHeight);

    // Out again: the header alone, then 24 bits as they went in, 32 bits top-down, 1 bit.
    Info asked{};
    asked.header.biSize = sizeof(BITMAPINFOHEADER);
    // With null bits and a bit count of 0, the call only fills in the header.
    EXPECT_NE(GetDIBits(memory, bitmap, 0, kHeight, nullptr, reinterpret_cast<BITMAPINFO*>(&asked), DIB_RGB_COLORS), 0);
    EXPECT_EQ(asked.header.biWidth, kWidth);
    EXPECT_EQ(asked.header.biHeight, kHeight);
    EXPECT_EQ(asked.header.biBitCount, 32);
    // Rows of 32-bit pixels need no padding: 4 x 13 x 5 is 260 bytes.
    EXPECT_EQ(asked.header.biSizeImage, DWORD(4 * kWidth * kHeight));
    // No channel of the picture has the value 0xEE, so a pixel that is never written cannot pass.
    std::vector<uint8_t> back(picture.size(), 0xEE);
    EXPECT_EQ(GetDIBits(memory, bitmap, 0, kHeight, back.data(), bmi, DIB_RGB_COLORS), kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) EXPECT_EQ(readBits(f, back.data(), x, y), colour(x, y)) << x << "," << y;
    Info words{};
    words.header = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> top(size_t(kWidth * kHeight));
    EXPECT_EQ(GetDIBits(memory, bitmap, 0, kHeight, top.data(), reinterpret_cast<BITMAPINFO*>(&words), DIB_RGB_COLORS),
              kHeight);
    // Index 31 is pixel (5, 2), whose colour (100, 100, 7) becomes the word 0x646407.
    EXPECT_EQ(top[size_t(2 * kWidth + 5)] & 0xFFFFFF, uint32_t(100) << 8 | uint32_t(100) << 16 | 7);
    Info mono{};
    mono.header = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> ones(strideOf(1) * kHeight);
    EXPECT_EQ(GetDIBits(memory, bitmap, 0, kHeight, ones.data(), reinterpret_cast<BITMAPINFO*>(&mono), DIB_RGB_COLORS),
              kHeight);
    // GetDIBits writes the table behind the header, so the structure passed needs room for both
    // entries.
    EXPECT_EQ(mono.colors[1].rgbRed, 255) << "a black and white table";
    const Format monoFormat = {"1-bit", 1, kHeight, {RGB(0, 0, 0), RGB(255, 255, 255)}, 0};
    EXPECT_EQ(readBits(monoFormat, ones.data(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(readBits(monoFormat, ones.data(), 12, 4), RGB(255, 255, 255)) << "(240, 200, 7) is nearer white";

    // Stretched twice as large onto a 32-bit DIB section: the source rectangle of a bottom-up
    // DIB is found from the bottom, so source y 1, height 2 is picture rows 2 and 3.
    Info target{};
    target.header = {sizeof(BITMAPINFOHEADER), 40, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* targetBits = nullptr;
    HBITMAP canvas = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&target), DIB_RGB_COLORS, &targetBits, nullptr, 0);
    ASSERT_NE(canvas, nullptr);
    kept = SelectObject(memory, canvas);
    // The four source columns 2 to 5 and two rows each double. Destination pixel (7, 3) therefore
    // comes from column 2 + 3 and row 2 + 1. The result counts source scan lines, not destination
    // rows.
    EXPECT_EQ(StretchDIBits(memory, 0, 0, 8, 4, 2, 1, 4, 2, picture.data(), bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(memory, 0, 0), colour(2, 2));
    EXPECT_EQ(GetPixel(memory, 7, 3), colour(5, 3));
    EXPECT_EQ(GetPixel(memory, 8, 0), RGB(0, 0, 0)) << "nothing beyond the destination";
    SelectObject(memory, kept);
    DeleteObject(canvas);
    // Refused: a format that is none of ours, no bits, a bitmap that is not one.
    Info eight = info;
    // Only the copy is changed, since bmi still points at info and the calls below need it at 24
    // bits.
    eight.header.biBitCount = 8;
    EXPECT_EQ(SetDIBits(memory, bitmap, 0, kHeight, picture.data(), reinterpret_cast<BITMAPINFO*>(&eight), DIB_RGB_COLORS), 0);
    EXPECT_EQ(SetDIBits(memory, bitmap, 0, kHeight, nullptr, bmi, DIB_RGB_COLORS), 0);
    // The handle is a live GDI object of another kind, so this tests the object's type and not
    // merely whether the handle exists.
    EXPECT_EQ(GetDIBits(memory, reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), 0, 1, back.data(), bmi,
                        DIB_RGB_COLORS), 0);
    EXPECT_EQ(StretchDIBits(memory, 0, 0, 1, 1, 0, 0, 1, 1, nullptr, bmi, DIB_RGB_COLORS, SRCCOPY), 0);
    DeleteObject(bitmap);
}
