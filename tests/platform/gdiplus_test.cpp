// The flat GDI+ interface in-process: statuses for bad input, null objects that draw nothing,
// and drawing into a window surface through a paint DC and through a window.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <limits>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// Calls flat GDI+ functions and their C++ wrappers against a live 64 by 48 window, then checks
// returned statuses and surface pixels. The base fixture starts GDI+ and creates the window before
// each test and undoes both afterwards. Tests share its token and hwnd, so one that shuts GDI+
// down must start it again before ending.
class GdiplusTest : public GdiplusWindowTest {
protected:
    GdiplusTest() : GdiplusWindowTest(64, 48) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
    }
};

}  // namespace

TEST_F(GdiplusTest, BadArgumentsReturnStatusesAndLeaveNullObjects) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Starts non-null so that the null check below proves the failed call itself cleared the
    // output.
    GpPen* pen = reinterpret_cast<GpPen*>(0x1);
    EXPECT_EQ(GdipCreatePen1(0xFF000000, nan, UnitWorld, &pen), InvalidParameter);
    EXPECT_EQ(pen, nullptr);
    EXPECT_EQ(GdipCreatePen1(0xFF000000, -1, UnitWorld, &pen), InvalidParameter);
    EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, Unit(99), &pen), InvalidParameter);
    EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, nullptr), InvalidParameter);
    EXPECT_EQ(GdipCreatePen2(nullptr, 1, UnitWorld, &pen), InvalidParameter);
    EXPECT_EQ(pen, nullptr);

    GpGraphics* g = nullptr;
    EXPECT_EQ(GdipCreateFromHDC(reinterpret_cast<HDC>(0x99), &g), OutOfMemory);
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(GdipCreateFromHWND(nullptr, &g), OutOfMemory);
    EXPECT_EQ(GdipDeleteGraphics(nullptr), InvalidParameter);
    EXPECT_EQ(GdipDrawEllipseI(nullptr, nullptr, 0, 0, 10, 10), InvalidParameter);
    EXPECT_EQ(GdipSetSmoothingMode(nullptr, SmoothingModeAntiAlias), InvalidParameter);

    // A deleted object is refused, not used.
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), Ok);
    ASSERT_EQ(GdipDeletePen(pen), Ok);
    EXPECT_EQ(GdipDeletePen(pen), InvalidParameter);
    EXPECT_EQ(GdipSetPenColor(pen, 0), InvalidParameter);
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF00FF00, &brush), Ok);
    // The brush is still live, so the refusal must come from its kind and not from a stale handle.
    EXPECT_EQ(GdipSetPenColor(reinterpret_cast<GpPen*>(brush), 0), InvalidParameter) << "a brush is not a pen";
    GdipDeleteBrush(brush);

    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    EXPECT_EQ(GdipDrawLine(g, nullptr, 0, 0, 1, 1), InvalidParameter);
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), Ok);
    // Graphics and pen are both valid by now, leaving the NaN coordinate as the one reason to
    // refuse.
    EXPECT_EQ(GdipDrawLine(g, pen, nan, 0, 1, 1), InvalidParameter);
    EXPECT_EQ(GdipSetSmoothingMode(g, SmoothingMode(42)), InvalidParameter);
    GdipDeletePen(pen);
    GdipDeleteGraphics(g);
}

TEST_F(GdiplusTest, WrapperOfFailedCreationDrawsNothingAndRecordsStatus) {
    Graphics graphics(hwnd);
    // A constructor cannot return a status, so the wrapper keeps the failure for GetLastStatus.
    Pen broken(Color(255, 0, 0, 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(broken.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(graphics.DrawEllipse(&broken, 0, 0, 20, 20), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Ok) << "reading the status resets it";
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(pixel(x, y), 0xFFFFFFFFu);
}

TEST_F(GdiplusTest, NothingWorksBeforeStartupAndShutdownAfterFailureIsHarmless) {
    GdiplusShutdown(token);
    GpPen* pen = nullptr;
    EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), GdiplusNotInitialized);
    GdiplusShutdown(token);  // twice: nothing happens
    GdiplusShutdown(0);
    GdiplusStartupInput wrongVersion;
    wrongVersion.GdiplusVersion = 2;
    ULONG_PTR other = 0;
    EXPECT_EQ(GdiplusStartup(&other, &wrongVersion, nullptr), UnsupportedGdiplusVersion);
    GdiplusShutdown(other);
    GdiplusStartupInput input;
    // Restarts into the fixture's token, which TearDown passes to GdiplusShutdown.
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
}

TEST_F(GdiplusTest, PaintDcIsClippedToTheUpdateRegion) {
    RECT part{0, 0, 10, 10};
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Showing the window can leave all of it invalid. Validating first reduces the update region
    // to part, without which the white checks below could fail.
    ValidateRect(hwnd, nullptr);
    InvalidateRect(hwnd, &part, FALSE);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    {
        // The inner scope destroys the Graphics before EndPaint gives up the DC it draws on.
        Graphics graphics(hdc);
        SolidBrush red(Color(255, 255, 0, 0));
        EXPECT_EQ(graphics.FillRectangle(&red, 0, 0, 64, 48), Ok);
    }
    EndPaint(hwnd, &ps);
    EXPECT_EQ(pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(9, 9), 0xFFFF0000u);
    // The right and bottom edges of a RECT are exclusive, so 9 is the last painted column and row.
    EXPECT_EQ(pixel(10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(5, 10), 0xFFFFFFFFu);
}

TEST_F(GdiplusTest, FillsAndBlendsInTheWindowSurface) {
    Graphics graphics(hwnd);
    SolidBrush blue(Color(255, 0, 0, 255));
    SolidBrush halfRed(Color(128, 255, 0, 0));
    graphics.FillRectangle(&blue, 0, 0, 32, 48);
    // The last two arguments are width and height: this covers columns 16 to 47 and overlaps the
    // blue in 16 to 31.
    graphics.FillRectangle(&halfRed, 16, 0, 32, 48);
    EXPECT_EQ(pixel(8, 8), 0xFF0000FFu);
    // Alpha 128 leaves 255 - 128 = 127 (0x7F) of the white in green and blue, while red gets 128 +
    // 127 = 255.
    EXPECT_EQ(pixel(40, 8), 0xFFFF7F7Fu);  // half red over white
    uint32_t mixed = pixel(20, 8);        // half red over blue
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(mixed & 0xFF), 127, 1);
    // Nothing outside the client area is touched, and drawing far outside is harmless.
    EXPECT_EQ(graphics.FillRectangle(&blue, -100000, -100000, 200000, 5), Ok);
    // The ellipse spans 1e9 to 2e9 on both axes, far from the client area, yet the call must still
    // succeed.
    EXPECT_EQ(graphics.FillEllipse(&blue, 1e9f, 1e9f, 1e9f, 1e9f), Ok);
}
