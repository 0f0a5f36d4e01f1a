// Texture brushes are sampled by the graphics' interpolation mode, as images drawn on it are: a
// 2 x 2 checker enlarged 8 times by the brush transform shows hard blocks under nearest neighbour
// and ramps between the blocks under the blending modes, the pixels DrawImage gives where the
// filter stays inside the image.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <set>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class TextureInterpolationTest : public GdiplusWindowTest {
protected:
    TextureInterpolationTest() : GdiplusWindowTest(40, 20) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &checker), Ok);
        GdipBitmapSetPixel(checker, 0, 0, 0xFF000000);
        GdipBitmapSetPixel(checker, 1, 0, 0xFFFFFFFF);
        GdipBitmapSetPixel(checker, 0, 1, 0xFFFFFFFF);
        GdipBitmapSetPixel(checker, 1, 1, 0xFF000000);
    }
    void TearDown() override {
        GdipDisposeImage(checker);
        GdiplusWindowTest::TearDown();
    }
    // The checker as a brush scaled 8 times, filling (0, 0, 16, 16); the checker drawn as an
    // image into (20, 0, 16, 16); both under `mode`.
    void draw(InterpolationMode mode) {
        GpGraphics* g = nullptr;
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
        ASSERT_EQ(GdipSetInterpolationMode(g, mode), Ok);
        GpTexture* brush = nullptr;
        ASSERT_EQ(GdipCreateTexture(checker, WrapModeTile, &brush), Ok);
        ASSERT_EQ(GdipScaleTextureTransform(brush, 8, 8, MatrixOrderPrepend), Ok);
        ASSERT_EQ(GdipFillRectangleI(g, brush, 0, 0, 16, 16), Ok);
        ASSERT_EQ(GdipDrawImageRectI(g, checker, 20, 0, 16, 16), Ok);
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(g);
    }
    // The green channel along row y from x0 over n pixels.
    std::vector<int> row(int x0, int y, int n) {
        std::vector<int> out;
        for (int x = x0; x < x0 + n; ++x) out.push_back(int((pixel(x, y) >> 8) & 0xFF));
        return out;
    }

    GpBitmap* checker = nullptr;
};

}  // namespace

TEST_F(TextureInterpolationTest, NearestNeighbourGivesBlocksAndBlendingModesGiveRamps) {
    // `twoTaps`: the filter reads only the two texels around a point, so inside the picture it
    // never reaches past the image's edge, where the tiled brush and the once-drawn image differ.
    struct { InterpolationMode mode; bool blends, twoTaps; } cases[] = {
        {InterpolationModeNearestNeighbor, false, true},    {InterpolationModeBilinear, true, true},
        {InterpolationModeDefault, true, true},             {InterpolationModeBicubic, true, false},
        {InterpolationModeHighQualityBilinear, true, true}, {InterpolationModeHighQualityBicubic, true, false},
    };
    for (auto& c : cases) {
        draw(c.mode);
        // Row 2 crosses from the black texel into the white one at x = 8.
        const std::vector<int> brush = row(0, 2, 16);
        std::set<int> levels(brush.begin(), brush.end());
        if (!c.blends) {
            EXPECT_EQ(levels, (std::set<int>{0, 255})) << "mode " << c.mode;
            for (int x = 0; x < 16; ++x) EXPECT_EQ(brush[x], x < 8 ? 0 : 255) << "mode " << c.mode << " x " << x;
        } else {
            EXPECT_GE(levels.size(), 6u) << "mode " << c.mode << ": a ramp, not blocks";
            // Rising from the black texel's centre to the white one's.
            for (int x = 5; x < 11; ++x) EXPECT_LT(brush[x], brush[x + 1]) << "mode " << c.mode << " x " << x;
        }
        // Inside the picture, away from its edges, the brush and DrawImage sample alike.
        if (c.twoTaps)
            for (int y = 4; y < 12; ++y) {
                EXPECT_EQ(row(4, y, 8), row(24, y, 8)) << "mode " << c.mode << " row " << y;
            }
    }
}
