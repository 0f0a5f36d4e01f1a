// The brush kinds through the flat interface and the wrappers: creation statuses, the values they
// hand back, and what a fill with each leaves in a window surface.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include "core/window.h"

using namespace Gdiplus;

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class BrushTest : public ::testing::Test {
protected:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
        static bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = PlainProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"BrushTest";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindowExW(0, u"BrushTest", u"", WS_OVERLAPPEDWINDOW, 0, 0, 120, 80, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &graphics), Ok);
    }
    void TearDown() override {
        GdipDeleteGraphics(graphics);
        DestroyWindow(hwnd);
        GdiplusShutdown(token);
    }
    // The surface pixel as straight RGB (the fills here are opaque).
    uint32_t rgb(int x, int y) { return win32::findWindow(hwnd)->surface.row(y)[x] & 0xFFFFFF; }

    ULONG_PTR token = 0;
    HWND hwnd = nullptr;
    GpGraphics* graphics = nullptr;
};

}  // namespace

TEST_F(BrushTest, HatchBrushChecksItsStyleAndHandsBackItsValues) {
    GpHatch* brush = reinterpret_cast<GpHatch*>(0x1);
    EXPECT_EQ(GdipCreateHatchBrush(HatchStyleTotal, 0xFF000000, 0xFFFFFFFF, &brush), InvalidParameter);
    EXPECT_EQ(brush, nullptr);
    EXPECT_EQ(GdipCreateHatchBrush(HatchStyleWeave, 0xFF000000, 0xFFFFFFFF, nullptr), InvalidParameter);

    ASSERT_EQ(GdipCreateHatchBrush(HatchStyleSolidDiamond, 0xFF112233, 0xFF445566, &brush), Ok);
    HatchStyle style = HatchStyleHorizontal;
    ARGB fore = 0, back = 0;
    BrushType type = BrushTypeSolidColor;
    EXPECT_EQ(GdipGetHatchStyle(brush, &style), Ok);
    EXPECT_EQ(GdipGetHatchForegroundColor(brush, &fore), Ok);
    EXPECT_EQ(GdipGetHatchBackgroundColor(brush, &back), Ok);
    EXPECT_EQ(GdipGetBrushType(brush, &type), Ok);
    EXPECT_EQ(style, HatchStyleSolidDiamond);
    EXPECT_EQ(fore, 0xFF112233u);
    EXPECT_EQ(back, 0xFF445566u);
    EXPECT_EQ(type, BrushTypeHatchFill);
    EXPECT_EQ(GdipGetHatchStyle(brush, nullptr), InvalidParameter);
    GpSolidFill* solid = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &solid), Ok);
    EXPECT_EQ(GdipGetHatchStyle(solid, &style), InvalidParameter) << "a solid fill has no hatch style";
    GdipDeleteBrush(solid);
    GdipDeleteBrush(brush);
}

TEST_F(BrushTest, HatchIsAnchoredAtTheSurfaceOriginNotAtTheShape) {
    HatchBrush brush(HatchStyleVertical, Color(255, 0, 0, 0), Color(255, 255, 255, 255));
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(brush.GetHatchStyle(), HatchStyleVertical);
    Graphics g(hwnd);
    g.FillRectangle(&brush, 3, 2, 20, 10);
    // The vertical lines are at x 0, 8, 16... of the window, although the fill starts at x 3.
    struct { int x; uint32_t rgb; } cases[] = {{3, 0xFFFFFF}, {7, 0xFFFFFF}, {8, 0}, {9, 0xFFFFFF}, {16, 0}, {22, 0xFFFFFF}};
    for (auto& c : cases) EXPECT_EQ(rgb(c.x, 5), c.rgb) << c.x;
    EXPECT_EQ(rgb(8, 1), 0xFFFFFFu) << "outside the fill";
}
