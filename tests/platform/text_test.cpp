// Text in-process: GDI's TextOutW with a fresh DC's defaults, font families and fonts of the flat
// interface, and text drawn through it.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cstdlib>
#include <string>

#include "core/gdi.h"
#include "core/png_writer.h"
#include "core/window.h"

using namespace Gdiplus;

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
        static bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = PlainProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"TextTest";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindowExW(0, u"TextTest", u"", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        fill(0xFFC0C0C0);
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        GdiplusShutdown(token);
    }
    win32::Window& window() { return *win32::findWindow(hwnd); }
    void fill(uint32_t pixel) { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), pixel); }
    uint32_t rgb(int x, int y) { return window().surface.row(y)[x] & 0xFFFFFF; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) whose colour is `rgb`.
    int count(int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += this->rgb(x, y) == rgb;
        return n;
    }
    // Writes the surface where TEXT_TEST_SNAPSHOTS points, for a look.
    void snapshot(const std::string& name) {
        if (const char* dir = std::getenv("TEXT_TEST_SNAPSHOTS")) win32::writePng(std::string(dir) + "/" + name, window().surface);
    }

    ULONG_PTR token = 0;
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(TextTest, TextOutDrawsBlackOnAnOpaqueWhiteCellFromTheTopLeft) {
    HDC hdc = GetDC(hwnd);
    ASSERT_TRUE(TextOutW(hdc, 40, 30, u"End 한글", 6));
    snapshot("textout.png");
    ReleaseDC(hwnd, hdc);
    // The cell starts at the reference point: white background, black glyphs, nothing above or
    // to the left of it.
    EXPECT_EQ(rgb(40, 30), 0xFFFFFFu);
    EXPECT_EQ(rgb(39, 30), 0xC0C0C0u);
    EXPECT_EQ(rgb(40, 29), 0xC0C0C0u);
    EXPECT_EQ(rgb(40, 45), 0xFFFFFFu);  // the cell is 16 pixels high
    EXPECT_EQ(rgb(40, 46), 0xC0C0C0u);
    const int black = count(40, 30, 140, 46, 0x000000);
    EXPECT_GT(black, 60);
    // Only the two colours: the system font is not smoothed.
    EXPECT_EQ(black + count(40, 30, 140, 46, 0xFFFFFF) + count(40, 30, 140, 46, 0xC0C0C0), 100 * 16);
    // The Hangul syllables are drawn, not left as empty boxes: ink in their right half.
    EXPECT_GT(count(80, 30, 140, 46, 0x000000), 30);
}

TEST_F(TextTest, TextOutRefusesBadArguments) {
    HDC hdc = GetDC(hwnd);
    struct { HDC dc; int x, y; const char16_t* text; int length; BOOL result; } cases[] = {
        {hdc, 0, 0, u"a", -1, FALSE},
        {hdc, 0, 0, nullptr, 3, FALSE},
        {hdc, 0, 0, nullptr, 0, TRUE},
        {reinterpret_cast<HDC>(0x77), 0, 0, u"a", 1, FALSE},
        {hdc, INT32_MIN, 0, u"a", 1, FALSE},
        {hdc, 0, 1 << 30, u"a", 1, FALSE},
        {hdc, -5000, -5000, u"far away", 8, TRUE},
    };
    for (auto& c : cases) EXPECT_EQ(TextOutW(c.dc, c.x, c.y, c.text, c.length), c.result) << c.x << " " << c.length;
    ReleaseDC(hwnd, hdc);
    EXPECT_EQ(count(0, 0, 320, 200, 0xC0C0C0), 320 * 200);
}
