// The GDI textbook programs use, in-process and checked in pixels: double buffering (a memory DC,
// its bitmap, BitBlt onto the window), DIB sections, the raster operations of BitBlt and of
// SetROP2, StretchBlt, pixels, SaveDC / RestoreDC, lines and polygons, hatch brushes, FrameRect,
// fonts, and DrawTextW's layout.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/gdi_window.h"

namespace {

constexpr int kW = 120, kH = 90;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

class GdiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open(kW, kH));
        hwnd = window.hwnd;
        hdc = window.hdc;
    }
    void TearDown() override { window.close(); }
    uint32_t rgb(int x, int y) { return window.rgb(x, y); }
    // The bounding box of the pixels that differ from white, [left, right) x [top, bottom).
    RECT ink(const RECT& within = RECT{0, 0, kW, kH}) {
        RECT r{kW, kH, 0, 0};
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (rgb(x, y) != kWhite)
                    r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                             std::max<LONG>(r.bottom, y + 1)};
        return r;
    }
    void clear() {
        RECT all{0, 0, kW, kH};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    suite::GdiWindow window;
    HWND hwnd = nullptr;
    HDC hdc = nullptr;
};

std::string box(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

TEST_F(GdiDrawing, DoubleBufferedDrawingReachesTheWindowInOneBlit) {
    clear();
    HDC memory = CreateCompatibleDC(hdc);
    ASSERT_NE(memory, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, kW, kH);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ keptBitmap = SelectObject(memory, bitmap);
    ASSERT_NE(keptBitmap, nullptr);
    // The back buffer: a white background, a red rectangle with a black outline, a blue ellipse.
    RECT all{0, 0, kW, kH};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ keptBrush = SelectObject(memory, red);
    Rectangle(memory, 10, 10, 50, 40);
    SelectObject(memory, blue);
    SelectObject(memory, GetStockObject(NULL_PEN));
    Ellipse(memory, 60, 20, 100, 60);
    EXPECT_EQ(box(ink()), box(RECT{kW, kH, 0, 0})) << "nothing on the window yet";
    EXPECT_EQ(rgb(30, 25), kWhite);
    // One blit shows it all.
    ASSERT_TRUE(BitBlt(hdc, 0, 0, kW, kH, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(rgb(10, 10), kBlack) << "the outline";
    EXPECT_EQ(rgb(49, 39), kBlack);
    EXPECT_EQ(rgb(30, 25), kRed) << "the interior";
    EXPECT_EQ(rgb(80, 40), kBlue);
    EXPECT_EQ(rgb(5, 5), kWhite);
    EXPECT_EQ(box(ink()), "10,10 99,59");
    EXPECT_EQ(GetPixel(memory, 30, 25), RGB(255, 0, 0));
    // A part of the buffer, to another place.
    clear();
    ASSERT_TRUE(BitBlt(hdc, 70, 5, 20, 10, memory, 20, 20, SRCCOPY));
    EXPECT_EQ(box(ink()), "70,5 90,15");
    EXPECT_EQ(rgb(75, 10), kRed);
    // Clean-up in the textbook order; objects still selected cannot be deleted.
    EXPECT_FALSE(DeleteObject(bitmap)) << "selected into the memory DC";
    EXPECT_FALSE(DeleteObject(blue));
    SelectObject(memory, keptBrush);
    SelectObject(memory, keptBitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_FALSE(DeleteDC(hdc)) << "a window's DC is released, not deleted";
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory)) << "deleted already";
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 10, 10, memory, 0, 0, SRCCOPY)) << "a stale source";
}

TEST_F(GdiDrawing, DibSectionBitsTopDownAndBottomUp) {
    for (int sign : {-1, 1}) {
        SCOPED_TRACE(sign < 0 ? "top-down" : "bottom-up");
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 4;
        info.bmiHeader.biHeight = sign * 3;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        ASSERT_NE(bits, nullptr);
        uint32_t* words = static_cast<uint32_t*>(bits);
        EXPECT_EQ(words[0], 0u) << "the bits start at zero";
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ kept = SelectObject(memory, dib);
        // The first word in memory is the top row's first pixel, or the bottom row's.
        words[0] = 0x00336699;
        EXPECT_EQ(GetPixel(memory, 0, sign < 0 ? 0 : 2), RGB(0x33, 0x66, 0x99));
        SetPixel(memory, 3, 0, RGB(1, 2, 3));
        EXPECT_EQ(words[sign < 0 ? 3 : 2 * 4 + 3] & 0xFFFFFF, 0x010203u);
        // And onto the window.
        ASSERT_TRUE(BitBlt(hdc, 0, 0, 4, 3, memory, 0, 0, SRCCOPY));
        EXPECT_EQ(rgb(0, sign < 0 ? 0 : 2), 0x336699u);
        SelectObject(memory, kept);
        DeleteDC(memory);
        EXPECT_TRUE(DeleteObject(dib));
    }
    BITMAPINFO bad{};
    bad.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bad.bmiHeader.biWidth = 4;
    bad.bmiHeader.biHeight = 4;
    bad.bmiHeader.biPlanes = 1;
    bad.bmiHeader.biBitCount = 7;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(hdc, &bad, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(hdc, 1 << 20, 1 << 20), nullptr) << "too large";
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
}

TEST_F(GdiDrawing, BlockTransferRasterOperations) {
    // Source 0x00F0F0 (as a COLORREF: blue-green), destination 0x0F0FF0, brush red 0x0000FF.
    struct {
        const char* name;
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, 0x00F0F0},       {"SRCPAINT", SRCPAINT, 0x0FFFF0},  {"SRCAND", SRCAND, 0x0000F0},
        {"SRCINVERT", SRCINVERT, 0x0FFF00},   {"NOTSRCCOPY", NOTSRCCOPY, 0xFF0F0F}, {"DSTINVERT", DSTINVERT, 0xF0F00F},
        {"BLACKNESS", BLACKNESS, 0x000000},   {"WHITENESS", WHITENESS, 0xFFFFFF}, {"PATCOPY", PATCOPY, 0x0000FF},
        {"PATINVERT", PATINVERT, 0x0F0F0F},   {"SRCERASE", SRCERASE, 0x00F000},
    };
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 1, 1);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    SetPixel(memory, 0, 0, 0x00F0F0);
    HBRUSH brush = CreateSolidBrush(0x0000FF);
    HGDIOBJ keptBrush = SelectObject(hdc, brush);
    for (const auto& c : cases) {
        SetPixel(hdc, 5, 5, 0x0F0FF0);
        ASSERT_TRUE(BitBlt(hdc, 5, 5, 1, 1, memory, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(GetPixel(hdc, 5, 5), c.expected) << c.name;
    }
    EXPECT_TRUE(BitBlt(hdc, 0, 0, 2, 2, nullptr, 0, 0, WHITENESS)) << "no source needed";
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY)) << "a source needed";
    DeleteObject(SelectObject(hdc, keptBrush));
    SelectObject(memory, kept);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiDrawing, StretchBltByNearestPixelsAndMirrors) {
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 2, 2);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    SetPixel(memory, 0, 0, RGB(255, 0, 0));
    SetPixel(memory, 1, 0, RGB(0, 255, 0));
    SetPixel(memory, 0, 1, RGB(0, 0, 255));
    SetPixel(memory, 1, 1, RGB(0, 0, 0));
    clear();
    ASSERT_TRUE(StretchBlt(hdc, 10, 10, 4, 4, memory, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(rgb(10, 10), kRed);
    EXPECT_EQ(rgb(11, 11), kRed);
    EXPECT_EQ(rgb(12, 10), 0x00FF00u);
    EXPECT_EQ(rgb(13, 11), 0x00FF00u);
    EXPECT_EQ(rgb(10, 12), kBlue);
    EXPECT_EQ(rgb(13, 13), kBlack);
    EXPECT_EQ(box(ink()), "10,10 14,14");
    // A negative source width mirrors left and right.
    clear();
    ASSERT_TRUE(StretchBlt(hdc, 0, 0, 4, 2, memory, 2, 0, -2, 2, SRCCOPY));
    EXPECT_EQ(rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(rgb(3, 0), kRed);
    SelectObject(memory, kept);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(GdiDrawing, PixelsSaveDcAndRasterOperations) {
    clear();
    EXPECT_EQ(SetPixel(hdc, 3, 4, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(hdc, 3, 4), RGB(10, 20, 30));
    EXPECT_EQ(SetPixel(hdc, -1, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(hdc, kW, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);

    // SaveDC levels; RestoreDC by level or counted back.
    SetTextColor(hdc, RGB(1, 1, 1));
    const int first = SaveDC(hdc);
    EXPECT_EQ(first, 1);
    SetTextColor(hdc, RGB(2, 2, 2));
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    HGDIOBJ keptPen = SelectObject(hdc, pen);
    EXPECT_EQ(SaveDC(hdc), 2);
    SetROP2(hdc, R2_XORPEN);
    EXPECT_TRUE(RestoreDC(hdc, -1));
    EXPECT_EQ(GetROP2(hdc), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(hdc), RGB(2, 2, 2));
    EXPECT_TRUE(RestoreDC(hdc, first));
    EXPECT_EQ(GetTextColor(hdc), RGB(1, 1, 1));
    EXPECT_EQ(SelectObject(hdc, keptPen), keptPen) << "the pen came back with the level";
    EXPECT_FALSE(RestoreDC(hdc, 1)) << "that level is gone";
    EXPECT_TRUE(DeleteObject(pen));

    // SetROP2: XOR twice leaves the picture as it was; R2_NOT inverts; R2_NOP leaves it.
    clear();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ keptBrush = SelectObject(hdc, red);
    Rectangle(hdc, 10, 10, 30, 30);
    EXPECT_EQ(SetROP2(hdc, R2_XORPEN), R2_COPYPEN);
    Rectangle(hdc, 20, 20, 40, 40);
    EXPECT_EQ(rgb(25, 25), 0x000000u) << "red xor red";
    EXPECT_EQ(rgb(35, 35), kRed ^ kWhite) << "red xor white";
    Rectangle(hdc, 20, 20, 40, 40);
    EXPECT_EQ(rgb(25, 25), kRed);
    EXPECT_EQ(rgb(35, 35), kWhite);
    SetROP2(hdc, R2_NOT);
    Rectangle(hdc, 50, 50, 60, 60);
    EXPECT_EQ(rgb(55, 55), 0x000000u);
    SetROP2(hdc, R2_NOP);
    Rectangle(hdc, 0, 0, kW, kH);
    EXPECT_EQ(rgb(55, 55), 0x000000u);
    EXPECT_EQ(SetROP2(hdc, 99), 0) << "not an operation";
    SetROP2(hdc, R2_COPYPEN);
    DeleteObject(SelectObject(hdc, keptBrush));
}

TEST_F(GdiDrawing, LinesPolygonsHatchesAndFrames) {
    clear();
    // A one-pixel line leaves out its last point; the current position moves to it.
    MoveToEx(hdc, 10, 5, nullptr);
    LineTo(hdc, 20, 5);
    EXPECT_EQ(box(ink()), "10,5 20,6");
    POINT at{};
    MoveToEx(hdc, 0, 0, &at);
    EXPECT_EQ(at.x, 20);
    clear();
    MoveToEx(hdc, 10, 10, nullptr);
    LineTo(hdc, 20, 20);
    EXPECT_EQ(box(ink()), "10,10 20,20");
    EXPECT_EQ(rgb(15, 15), kBlack);
    // Polyline through three points, both segments.
    clear();
    const POINT vee[] = {{10, 10}, {20, 30}, {30, 10}};
    ASSERT_TRUE(Polyline(hdc, vee, 3));
    const RECT v = ink();
    EXPECT_EQ(v.left, 10);
    EXPECT_EQ(v.top, 10);
    EXPECT_EQ(v.bottom, 31) << "the middle point starts the second line";
    EXPECT_GE(v.right, 30);
    EXPECT_LE(v.right, 31) << "the last point is left out";
    EXPECT_EQ(rgb(30, 10), kWhite);
    EXPECT_FALSE(Polyline(hdc, vee, 1));
    // A wide pen covers its width about the line.
    clear();
    HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 0, 255));
    HGDIOBJ keptPen = SelectObject(hdc, wide);
    MoveToEx(hdc, 20, 40, nullptr);
    LineTo(hdc, 80, 40);
    const RECT w = ink();
    EXPECT_EQ(w.bottom - w.top, 5) << box(w);
    EXPECT_EQ(rgb(50, 38), kBlue);
    EXPECT_EQ(rgb(50, 42), kBlue);
    // A dashed pen: 18 on, 6 off.
    clear();
    HPEN dash = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    SelectObject(hdc, dash);
    SetBkMode(hdc, TRANSPARENT);
    MoveToEx(hdc, 0, 50, nullptr);
    LineTo(hdc, 60, 50);
    EXPECT_EQ(rgb(0, 50), kBlack);
    EXPECT_EQ(rgb(17, 50), kBlack);
    EXPECT_EQ(rgb(18, 50), kWhite);
    EXPECT_EQ(rgb(23, 50), kWhite);
    EXPECT_EQ(rgb(24, 50), kBlack);
    SetBkMode(hdc, OPAQUE);
    DeleteObject(SelectObject(hdc, keptPen));
    DeleteObject(wide);
    // A filled polygon: interior with the brush, outline with the pen.
    clear();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ keptBrush = SelectObject(hdc, red);
    const POINT square[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    ASSERT_TRUE(Polygon(hdc, square, 4));
    EXPECT_EQ(rgb(30, 30), kRed);
    EXPECT_EQ(rgb(10, 30), kBlack);
    EXPECT_EQ(rgb(30, 10), kBlack);
    EXPECT_EQ(rgb(60, 30), kWhite);
    DeleteObject(SelectObject(hdc, keptBrush));
    // A hatch brush: the cross's lines at row 3 and column 4 of every 8 x 8 cell, over the
    // background colour in OPAQUE mode and over what was there in TRANSPARENT mode.
    clear();
    HBRUSH cross = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    RECT area{0, 0, 16, 16};
    SetBkColor(hdc, RGB(255, 0, 0));
    FillRect(hdc, &area, cross);
    EXPECT_EQ(rgb(0, 3), kBlue);
    EXPECT_EQ(rgb(4, 0), kBlue);
    EXPECT_EQ(rgb(12, 9), kBlue);
    EXPECT_EQ(rgb(0, 0), kRed);
    SetBkColor(hdc, RGB(255, 255, 255));
    EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
    DeleteObject(cross);
    // FrameRect: a border one pixel wide just inside.
    clear();
    RECT frame{20, 20, 40, 30};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(FrameRect(hdc, &frame, black));
    EXPECT_EQ(box(ink()), "20,20 40,30");
    EXPECT_EQ(rgb(30, 25), kWhite);
    EXPECT_EQ(rgb(39, 25), kBlack);
}

TEST_F(GdiDrawing, TextMeasuresAndDrawTextLayout) {
    clear();
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(hdc, &tm));
    const int h = tm.tmHeight;
    EXPECT_NEAR(h, 16, 1) << "the system font's cell";
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(hdc, u"Hello", 5, &extent));
    EXPECT_GT(extent.cx, 20);
    EXPECT_EQ(extent.cy, h);
    SIZE one{}, twice{};
    GetTextExtentPoint32W(hdc, u"xx", 2, &one);
    GetTextExtentPoint32W(hdc, u"xxxx", 4, &twice);
    EXPECT_EQ(twice.cx, 2 * one.cx) << "whole-pixel advances add up";

    // DT_CALCRECT measures one line as GetTextExtentPoint32W does, and draws nothing.
    RECT r{5, 5, 100, 100};
    EXPECT_EQ(DrawTextW(hdc, u"Hello", -1, &r, DT_SINGLELINE | DT_CALCRECT), h);
    EXPECT_EQ(box(r), "5,5 " + std::to_string(5 + extent.cx) + "," + std::to_string(5 + h));
    EXPECT_EQ(box(ink()), box(RECT{kW, kH, 0, 0}));

    // Centred on one line, both ways: the ink's centre is the rectangle's, within the glyphs'
    // own bearings.
    SetBkMode(hdc, TRANSPARENT);
    RECT cell{0, 0, kW, 60};
    const int offset = DrawTextW(hdc, u"Hello", -1, &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_EQ(offset, (60 - h) / 2 + h);
    const RECT centred = ink();
    EXPECT_NEAR((centred.left + centred.right) / 2.0, kW / 2.0, 2.0) << box(centred);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 30.0, 3.0) << box(centred);
    EXPECT_GE(centred.top, 22);
    EXPECT_LE(centred.bottom, 38);
    // Right-aligned at the bottom.
    clear();
    RECT corner{0, 0, kW, kH};
    DrawTextW(hdc, u"Hello", -1, &corner, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    const RECT right = ink();
    EXPECT_GE(right.left, kW - extent.cx);
    EXPECT_LE(right.right, kW);
    EXPECT_GE(right.top, kH - h);

    // Word breaks: three words in a rectangle one word wide make three lines, none past it.
    clear();
    LONG widest = 0;
    for (const char16_t* w : {u"alpha", u"beta", u"gamma"}) {
        SIZE word{};
        GetTextExtentPoint32W(hdc, w, int(std::char_traits<char16_t>::length(w)), &word);
        widest = std::max(widest, word.cx);
    }
    RECT column{10, 0, 10 + widest + 4, kH};
    RECT measured = column;
    EXPECT_EQ(DrawTextW(hdc, u"alpha beta gamma", -1, &measured, DT_WORDBREAK | DT_CALCRECT), 3 * h);
    EXPECT_EQ(measured.bottom, 3 * h);
    EXPECT_LE(measured.right, column.right);
    EXPECT_EQ(DrawTextW(hdc, u"alpha beta gamma", -1, &column, DT_WORDBREAK), 3 * h);
    const RECT lines = ink();
    EXPECT_GE(lines.left, 10);
    EXPECT_LE(lines.right, column.right);
    EXPECT_GT(lines.bottom, 2 * h) << "a third line";
    EXPECT_LE(lines.bottom, 3 * h);

    // Clipped to the rectangle unless DT_NOCLIP.
    clear();
    RECT narrow{10, 10, 20, 30};
    DrawTextW(hdc, u"Clipped text", -1, &narrow, DT_SINGLELINE);
    const RECT clipped = ink();
    EXPECT_GE(clipped.left, 10);
    EXPECT_LE(clipped.right, 20);
    clear();
    DrawTextW(hdc, u"Clipped text", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(ink().right, 40);
    // '&' marks a mnemonic unless DT_NOPREFIX.
    RECT a{0, 0, 200, 20}, b{0, 0, 200, 20};
    DrawTextW(hdc, u"&Open", -1, &a, DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(hdc, u"&Open", -1, &b, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_LT(a.right, b.right);
    EXPECT_EQ(DrawTextW(nullptr, u"x", 1, &a, 0), 0);
    EXPECT_EQ(DrawTextW(hdc, nullptr, 1, &a, 0), 0);
    SetBkMode(hdc, OPAQUE);
}

TEST_F(GdiDrawing, LogicalFontsAndTextAlignment) {
    HFONT big = CreateFontW(-32, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    ASSERT_NE(big, nullptr);
    HGDIOBJ kept = SelectObject(hdc, big);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(hdc, &tm));
    EXPECT_GE(tm.tmHeight, 32);
    EXPECT_LE(tm.tmHeight, 40);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    SIZE small{}, large{};
    SelectObject(hdc, kept);
    GetTextExtentPoint32W(hdc, u"Wide", 4, &small);
    SelectObject(hdc, big);
    GetTextExtentPoint32W(hdc, u"Wide", 4, &large);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_FALSE(DeleteObject(big)) << "still selected";
    SelectObject(hdc, kept);
    EXPECT_TRUE(DeleteObject(big));

    // TA_RIGHT | TA_BASELINE: the text ends at x and stands on y.
    clear();
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_RIGHT | TA_BASELINE);
    ASSERT_TRUE(TextOutW(hdc, 100, 50, u"Hg", 2));
    const RECT r = ink();
    EXPECT_LE(r.right, 100);
    EXPECT_GE(r.right, 96);
    EXPECT_LE(r.top, 50 - 8) << "the H rises above the baseline";
    EXPECT_GT(r.bottom, 50) << "the g's descender goes below it";
    // TA_UPDATECP: the text starts at the current position and moves it on.
    SetTextAlign(hdc, TA_UPDATECP);
    MoveToEx(hdc, 5, 60, nullptr);
    TextOutW(hdc, 0, 0, u"ab", 2);
    POINT at{};
    MoveToEx(hdc, 0, 0, &at);
    SIZE ab{};
    GetTextExtentPoint32W(hdc, u"ab", 2, &ab);
    EXPECT_EQ(at.x, 5 + ab.cx);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    SetBkMode(hdc, OPAQUE);
}

TEST_F(GdiDrawing, GdiplusDrawsIntoAMemoryDc) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 40, 30);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    {
        Gdiplus::Graphics graphics(memory);
        Gdiplus::SolidBrush green(Gdiplus::Color(255, 0, 200, 0));
        graphics.FillRectangle(&green, 5, 5, 10, 10);
    }
    EXPECT_EQ(GetPixel(memory, 8, 8), RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(memory, 20, 20), RGB(0, 0, 0)) << "the new bitmap is black";
    SelectObject(memory, kept);
    DeleteObject(bitmap);
    DeleteDC(memory);
    Gdiplus::GdiplusShutdown(token);
}

TEST_F(GdiDrawing, ReleasedDcsAndStaleObjects) {
    HDC extra = GetDC(hwnd);
    EXPECT_EQ(ReleaseDC(hwnd, extra), 1);
    EXPECT_EQ(ReleaseDC(hwnd, extra), 0) << "released twice";
    EXPECT_FALSE(Rectangle(extra, 0, 0, 5, 5));
    EXPECT_EQ(SelectObject(extra, GetStockObject(BLACK_PEN)), nullptr);
    HBRUSH brush = CreateSolidBrush(0);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "deleted already";
    EXPECT_EQ(SelectObject(hdc, brush), nullptr);
    EXPECT_EQ(GetStockObject(42), nullptr);
    EXPECT_EQ(CreatePen(99, 1, 0), nullptr);
    // A window DC's origin is the window's corner: a popup has no frame, so it is the client's.
    HDC whole = GetWindowDC(hwnd);
    ASSERT_NE(whole, nullptr);
    clear();
    SetPixel(whole, 2, 3, RGB(255, 0, 0));
    EXPECT_EQ(rgb(2, 3), kRed);
    EXPECT_EQ(ReleaseDC(hwnd, whole), 1);
}

TEST_F(GdiDrawing, RoundRectArcAndPie) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ keptBrush = SelectObject(hdc, red);
    // A rounded rectangle keeps to its box, with its corners cut.
    clear();
    ASSERT_TRUE(RoundRect(hdc, 10, 10, 70, 50, 20, 20));
    EXPECT_EQ(box(ink()), "10,10 70,50");
    EXPECT_EQ(rgb(10, 10), kWhite) << "the corner is cut";
    EXPECT_EQ(rgb(69, 49), kWhite);
    EXPECT_EQ(rgb(40, 10), kBlack) << "the top edge";
    EXPECT_EQ(rgb(10, 30), kBlack) << "the left edge";
    EXPECT_EQ(rgb(69, 30), kBlack) << "the right edge, inside the box";
    EXPECT_EQ(rgb(40, 30), kRed);
    // A quarter arc, counterclockwise from the right (3 o'clock) to the top (12 o'clock): it
    // stays in the top right quarter of its ellipse and runs from one end to the other.
    clear();
    ASSERT_TRUE(Arc(hdc, 20, 20, 81, 81, 100, 50, 50, 0));
    const RECT quarter = ink();
    EXPECT_GE(quarter.left, 49);
    EXPECT_LE(quarter.bottom, 52);
    EXPECT_EQ(quarter.right, 81) << box(quarter);
    EXPECT_EQ(quarter.top, 20) << box(quarter);
    EXPECT_EQ(rgb(50, 50), kWhite) << "an arc is not filled";
    // The same radials the other way round make the other three quarters.
    clear();
    Arc(hdc, 20, 20, 81, 81, 50, 0, 100, 50);
    EXPECT_EQ(box(ink()), "20,20 81,81");
    // A pie: the wedge between the radials, filled, the rest of the ellipse empty.
    clear();
    ASSERT_TRUE(Pie(hdc, 20, 20, 81, 81, 100, 50, 50, 0));
    EXPECT_EQ(rgb(60, 40), kRed) << "inside the wedge";
    EXPECT_EQ(rgb(40, 60), kWhite) << "the opposite quarter";
    EXPECT_EQ(rgb(70, 50), kBlack) << "the radial to 3 o'clock";
    EXPECT_FALSE(Pie(nullptr, 0, 0, 10, 10, 0, 0, 10, 10));
    DeleteObject(SelectObject(hdc, keptBrush));
}
