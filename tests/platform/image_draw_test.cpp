// Images drawn every documented way, in pixels: at a point at the image's physical size (its
// resolution against the device's 96 DPI), from a source rectangle in units other than pixels,
// onto a parallelogram of three points (a quarter turn lands pixel for pixel), and sampled by
// the graphics' interpolation mode.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include "api/objects.h"
#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class DrawImageTest : public GdiplusWindowTest {
protected:
    DrawImageTest() : GdiplusWindowTest(40, 40) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
        ASSERT_EQ(GdipGraphicsClear(g, 0xFFFFFFFF), Ok);
    }
    void TearDown() override {
        for (GpBitmap* b : made) GdipDisposeImage(b);
        GdipDeleteGraphics(g);
        GdiplusWindowTest::TearDown();
    }
    // w x h, pixel (x, y) = 0xFF000000 | (10 x + 1) << 16 | (10 y + 1) << 8.
    GpBitmap* numbered(int w, int h) {
        GpBitmap* b = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &b), Ok);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(GdipBitmapSetPixel(b, x, y, colour(x, y)), Ok);
        made.push_back(b);
        return b;
    }
    static ARGB colour(int x, int y) { return 0xFF000000u | ARGB(10 * x + 1) << 16 | ARGB(10 * y + 1) << 8; }
    void interpolation(InterpolationMode mode) { static_cast<gdip::GraphicsState*>(g)->interpolation = mode; }
    // The extent of the non-white pixels.
    void inkBox(int& x0, int& y0, int& x1, int& y1) {
        x0 = y0 = 1000, x1 = y1 = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (rgb(x, y) != 0xFFFFFF) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }

    GpGraphics* g = nullptr;
    std::vector<GpBitmap*> made;
};

}  // namespace

TEST_F(DrawImageTest, AtAPointTheImageKeepsItsPhysicalSize) {
    struct { REAL dpiX, dpiY; int width, height; } cases[] = {
        {96, 96, 8, 6}, {192, 192, 4, 3}, {48, 96, 16, 6}, {192, 48, 4, 12},
    };
    for (auto& c : cases) {
        ASSERT_EQ(GdipGraphicsClear(g, 0xFFFFFFFF), Ok);
        GpBitmap* b = numbered(8, 6);
        ASSERT_EQ(GdipBitmapSetResolution(b, c.dpiX, c.dpiY), Ok);
        ASSERT_EQ(GdipDrawImageI(g, b, 2, 3), Ok);
        int x0, y0, x1, y1;
        inkBox(x0, y0, x1, y1);
        EXPECT_EQ(x0, 2) << c.dpiX;
        EXPECT_EQ(y0, 3) << c.dpiY;
        EXPECT_EQ(x1 - x0 + 1, c.width) << c.dpiX << " x " << c.dpiY;
        EXPECT_EQ(y1 - y0 + 1, c.height) << c.dpiX << " x " << c.dpiY;
    }
}

TEST_F(DrawImageTest, UnscaledDrawCopiesPixelsUnderEveryInterpolationMode) {
    GpBitmap* b = numbered(5, 4);
    for (InterpolationMode mode : {InterpolationModeNearestNeighbor, InterpolationModeBilinear, InterpolationModeBicubic,
                                   InterpolationModeHighQualityBilinear, InterpolationModeHighQualityBicubic}) {
        interpolation(mode);
        ASSERT_EQ(GdipDrawImageRectI(g, b, 7, 9, 5, 4), Ok);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(7 + x, 9 + y), colour(x, y)) << "mode " << mode;
        EXPECT_EQ(rgb(6, 9), 0xFFFFFFu);
        EXPECT_EQ(rgb(12, 9), 0xFFFFFFu);
    }
}

TEST_F(DrawImageTest, SourceRectangleInInchesGoesThroughTheImagesResolution) {
    // At 4 DPI a quarter inch is one pixel: the source (0.25, 0.5) inch, 0.5 by 0.25 inch is
    // pixels (1, 2) to (2, 2).
    GpBitmap* b = numbered(4, 4);
    ASSERT_EQ(GdipBitmapSetResolution(b, 4, 4), Ok);
    interpolation(InterpolationModeNearestNeighbor);
    ASSERT_EQ(GdipDrawImageRectRect(g, b, 0, 0, 4, 2, 0.25f, 0.5f, 0.5f, 0.25f, UnitInch, nullptr, nullptr, nullptr), Ok);
    EXPECT_EQ(pixel(0, 0), colour(1, 2));
    EXPECT_EQ(pixel(1, 1), colour(1, 2));
    EXPECT_EQ(pixel(2, 0), colour(2, 2));
    EXPECT_EQ(pixel(3, 1), colour(2, 2));
    // Millimetres, points and document units convert the same way; pixels as given.
    ASSERT_EQ(GdipDrawImageRectRect(g, b, 10, 10, 1, 1, 3 * 25.4f / 4, 0, 25.4f / 4, 25.4f / 4, UnitMillimeter, nullptr,
                                    nullptr, nullptr),
              Ok);
    EXPECT_EQ(pixel(10, 10), colour(3, 0));
    ASSERT_EQ(GdipDrawImagePointRectI(g, b, 20, 20, 2, 1, 2, 2, UnitPixel), Ok);
    // At 4 DPI two pixels are half an inch: 48 device pixels would not fit; check the corner.
    EXPECT_EQ(pixel(20, 20), colour(2, 1));
}

TEST_F(DrawImageTest, ThreePointsMakeAQuarterTurnPixelForPixel) {
    // Top-left to (10, 5), top-right to (10, 8), bottom-left to (8, 5): the 3 x 2 image turned a
    // quarter clockwise, its pixel (x, y) on device pixel (9 - y, 5 + x).
    GpBitmap* b = numbered(3, 2);
    for (InterpolationMode mode : {InterpolationModeNearestNeighbor, InterpolationModeBilinear, InterpolationModeHighQualityBicubic}) {
        interpolation(mode);
        ASSERT_EQ(GdipGraphicsClear(g, 0xFFFFFFFF), Ok);
        const PointF points[3] = {PointF(10, 5), PointF(10, 8), PointF(8, 5)};
        ASSERT_EQ(GdipDrawImagePoints(g, b, points, 3), Ok);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(9 - y, 5 + x), colour(x, y)) << "mode " << mode << " " << x << "," << y;
        int x0, y0, x1, y1;
        inkBox(x0, y0, x1, y1);
        EXPECT_EQ(x0, 8);
        EXPECT_EQ(x1, 9);
        EXPECT_EQ(y0, 5);
        EXPECT_EQ(y1, 7);
    }
    const Point ints[3] = {Point(10, 5), Point(10, 8), Point(8, 5)};
    EXPECT_EQ(GdipDrawImagePointsI(g, b, ints, 3), Ok);
    EXPECT_EQ(GdipDrawImagePointsI(g, b, ints, 4), InvalidParameter);
    EXPECT_EQ(GdipDrawImagePointsRectI(g, b, ints, 3, 0, 0, 2, 2, UnitPixel, nullptr, nullptr, nullptr), Ok);
}

TEST_F(DrawImageTest, CheckerScaledUpBlocksUnderNearestAndRampsUnderBilinear) {
    GpBitmap* b = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat24bppRGB, nullptr, &b), Ok);
    made.push_back(b);
    GdipBitmapSetPixel(b, 1, 0, 0xFFFFFFFF);
    GdipBitmapSetPixel(b, 0, 1, 0xFFFFFFFF);
    interpolation(InterpolationModeNearestNeighbor);
    ASSERT_EQ(GdipDrawImageRectI(g, b, 0, 0, 16, 16), Ok);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rgb(x, 2), x < 8 ? 0u : 0xFFFFFFu) << x;
    interpolation(InterpolationModeBilinear);
    ASSERT_EQ(GdipDrawImageRectI(g, b, 20, 0, 16, 16), Ok);
    EXPECT_EQ(rgb(20, 0), 0u) << "the edge is the edge texel, not blended with outside";
    EXPECT_EQ(rgb(27, 0), 0x707070u);
    EXPECT_EQ(rgb(28, 0), 0x8F8F8Fu);
    EXPECT_EQ(rgb(35, 0), 0xFFFFFFu);
}
