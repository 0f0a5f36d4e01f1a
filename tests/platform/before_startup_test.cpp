// GDI+ used before GdiplusStartup (or after GdiplusShutdown): every function that makes an object
// answers GdiplusNotInitialized and hands out a null object, and the wrappers record that status
// and draw nothing.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <functional>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// A window to draw on, with GDI+ shut down again before each test.
class BeforeStartupTest : public GdiplusWindowTest {
protected:
    // The size is repeated as plain numbers in the wrapper test, in its fill rectangle and in its
    // pixel loop, so all three have to change together.
    BeforeStartupTest() : GdiplusWindowTest(32, 24) {}
    // The base set-up has to run first, because the shutdown takes the token inherited from the
    // base class. A test body therefore begins with a window but without a running GDI+.
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        GdiplusShutdown(token);
    }
};

}  // namespace

// The arguments are ordinary ones, such as distinct gradient end points, a 10 by 10 rectangle and
// a triangle of three points, so that a refusal is down to the missing startup and not to a bad
// argument.
TEST_F(BeforeStartupTest, EveryCreationAnswersNotInitializedWithANullObject) {
    const PointF pf[3] = {{0, 0}, {10, 0}, {0, 10}};
    const Point pi[3] = {{0, 0}, {10, 0}, {0, 10}};
    const RectF rf(0, 0, 10, 10);
    const Rect ri(0, 0, 10, 10);
    // Four rows of 16 bytes, which is 4 pixels of 4 bytes each: the stride and the 4 x 4 size
    // given to GdipCreateBitmapFromScan0 below must keep matching this.
    BYTE pixels[16 * 4] = {};
    // One variable serves every case: each lambda captures it by reference and casts its address
    // to the pointer type its function expects.
    void* out = nullptr;
    // Each case writes its object through `out`, which starts as a non-null sentinel.
    struct Case {
        const char* name;
        // Wrapping each call in a function without arguments lets one loop run functions of quite
        // different signatures.
        std::function<Status()> call;
    };
    const Case cases[] = {
        {"CreateFromHWND", [&] { return GdipCreateFromHWND(hwnd, reinterpret_cast<GpGraphics**>(&out)); }},
        {"CreateFromHDC", [&] {
             HDC hdc = GetDC(hwnd);
             // The status is held in a local so that the device context is released before
             // returning, whatever the outcome.
             Status s = GdipCreateFromHDC(hdc, reinterpret_cast<GpGraphics**>(&out));
             ReleaseDC(hwnd, hdc);
             return s;
         }},
        {"CreatePen1", [&] { return GdipCreatePen1(0xFF000000, 1, UnitWorld, reinterpret_cast<GpPen**>(&out)); }},
        {"CreateSolidFill", [&] { return GdipCreateSolidFill(0xFF000000, reinterpret_cast<GpSolidFill**>(&out)); }},
        {"CreateHatchBrush", [&] {
             return GdipCreateHatchBrush(HatchStyleCross, 0xFF000000, 0xFFFFFFFF, reinterpret_cast<GpHatch**>(&out));
         }},
        {"CreateLineBrush", [&] {
             return GdipCreateLineBrush(&pf[0], &pf[1], 0xFF000000, 0xFFFFFFFF, WrapModeTile,
                                        reinterpret_cast<GpLineGradient**>(&out));
         }},
        {"CreateLineBrushI", [&] {
             return GdipCreateLineBrushI(&pi[0], &pi[1], 0xFF000000, 0xFFFFFFFF, WrapModeTile,
                                         reinterpret_cast<GpLineGradient**>(&out));
         }},
        {"CreateLineBrushFromRect", [&] {
             return GdipCreateLineBrushFromRect(&rf, 0xFF000000, 0xFFFFFFFF, LinearGradientModeHorizontal,
                                                WrapModeTile, reinterpret_cast<GpLineGradient**>(&out));
         }},
        {"CreateLineBrushFromRectWithAngleI", [&] {
             return GdipCreateLineBrushFromRectWithAngleI(&ri, 0xFF000000, 0xFFFFFFFF, 30, FALSE, WrapModeTile,
                                                          reinterpret_cast<GpLineGradient**>(&out));
         }},
        {"CreateRadiashade", [&] {
             return GdipCreateRadiashade(pf, 3, WrapModeClamp, reinterpret_cast<GpRadiashade**>(&out));
         }},
        {"CreateRadiashadeI", [&] {
             return GdipCreateRadiashadeI(pi, 3, WrapModeClamp, reinterpret_cast<GpRadiashade**>(&out));
         }},
        {"CreateBitmapFromScan0", [&] {
             return GdipCreateBitmapFromScan0(4, 4, 16, PixelFormat32bppARGB, pixels, reinterpret_cast<GpBitmap**>(&out));
         }},
        {"LoadImageFromFile", [&] {
             const std::string path = SUITE_SOURCE_DIR + "/assets/quadrants.png";
             const std::u16string wide(path.begin(), path.end());  // the tree's path is ASCII
             return GdipLoadImageFromFile(wide.c_str(), reinterpret_cast<GpImage**>(&out));
         }},
        {"CreateImageAttributes", [&] {
             return GdipCreateImageAttributes(reinterpret_cast<GpImageAttributes**>(&out));
         }},
        {"CreateMatrix", [&] { return GdipCreateMatrix(reinterpret_cast<GpMatrix**>(&out)); }},
        {"CreateMatrix2", [&] { return GdipCreateMatrix2(1, 0, 0, 1, 0, 0, reinterpret_cast<GpMatrix**>(&out)); }},
        {"CreateFontFamilyFromName", [&] {
             return GdipCreateFontFamilyFromName(u"Arial", nullptr, reinterpret_cast<GpFontFamily**>(&out));
         }},
        {"GetGenericFontFamilySansSerif", [&] {
             return GdipGetGenericFontFamilySansSerif(reinterpret_cast<GpFontFamily**>(&out));
         }},
        {"NewInstalledFontCollection", [&] {
             return GdipNewInstalledFontCollection(reinterpret_cast<GpFontCollection**>(&out));
         }},
        {"CreateStringFormat", [&] { return GdipCreateStringFormat(0, 0, reinterpret_cast<GpStringFormat**>(&out)); }},
        {"CreatePath", [&] { return GdipCreatePath(FillModeAlternate, reinterpret_cast<GpPath**>(&out)); }},
    };
    for (const auto& c : cases) {
        // Set again for each case, since the null left by one case would let the next pass without
        // writing anything. The value is only compared, never dereferenced.
        out = reinterpret_cast<void*>(0x1);
        // The call must come before the check of the pointer. Both are EXPECTs, so a failing
        // function is named and the remaining cases still run.
        EXPECT_EQ(c.call(), GdiplusNotInitialized) << c.name;
        EXPECT_EQ(out, nullptr) << c.name;
    }
}

TEST_F(BeforeStartupTest, WrappersRecordNotInitializedAndDrawNothing) {
    // A constructor has no return value, so the failure is read from the object afterwards.
    Graphics graphics(hwnd);
    EXPECT_EQ(graphics.GetLastStatus(), GdiplusNotInitialized);
    Pen pen(Color(255, 0, 0, 255), 3);
    EXPECT_EQ(pen.GetLastStatus(), GdiplusNotInitialized);
    SolidBrush brush(Color(255, 255, 0, 0));
    EXPECT_EQ(brush.GetLastStatus(), GdiplusNotInitialized);
    Font font(u"Arial", 12);
    EXPECT_EQ(font.GetLastStatus(), GdiplusNotInitialized);
    EXPECT_FALSE(font.IsAvailable());

    // Only success is ruled out here; which error comes back is left open. The rectangle spans the
    // whole window in opaque red, so a fill that went through would change every pixel.
    EXPECT_NE(graphics.FillRectangle(&brush, 0, 0, 32, 24), Ok);
    EXPECT_NE(graphics.DrawEllipse(&pen, 2, 2, 20, 16), Ok);
    EXPECT_NE(graphics.Typeslate(u"x", 1, &font, PointF(0, 0), &brush), Ok);
    // Opaque white is the untouched window. ASSERT ends the test at the first wrong pixel instead
    // of reporting up to 768 of them.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(pixel(x, y), 0xFFFFFFFFu) << x << ", " << y;
}
