// Clones of every kind of brush: the same kind, painting the same pixels, and living on after
// the brush they were made from is gone.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <functional>
#include <memory>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// Each brush paints a white surface, is cloned and then deleted, and the clone must paint an
// identical surface. The kinds made through the wrappers come from a table of factories and share
// one loop, with paintWith giving the picture before and after. The texture brush follows the same
// path through the flat calls, where its bitmap is disposed too before the clone paints.
class BrushCloneTest : public GdiplusWindowTest {
protected:
    BrushCloneTest() : GdiplusWindowTest(120, 80) {}
    std::vector<uint32_t> paintWith(const Brush* brush) {
        // White again before each fill: the solid case has alpha 0x80 and blends with what lies
        // below, so a leftover picture would make the second paint differ from the first.
        std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF);
        Graphics g(hwnd);
        EXPECT_EQ(g.FillRectangle(brush, 0, 0, 120, 80), Ok);
        return window().surface.pixels;
    }
};

TEST_F(BrushCloneTest, EveryKindClonesToTheSamePaint) {
    BYTE pixels[4 * 4 * 4];
    // The product is cut to a byte, so the alphas vary as well: byte 3 is 111, byte 7 is 259 - 256
    // = 3.
    for (int i = 0; i < 64; ++i) pixels[i] = BYTE(i * 37);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 16, PixelFormat32bppARGB, pixels, &bitmap), Ok);
    const Point tri[] = {Point(10, 0), Point(100, 20), Point(30, 70)};
    struct Case {
        const char* name;
        // Returns a new brush that the caller owns; the loop puts it in a unique_ptr at once.
        std::function<Brush*()> make;
        BrushType type;
    };
    const Case cases[] = {
        {"solid", [] { return new SolidBrush(Color(0x80FF8000)); }, BrushTypeSolidColor},
        {"hatch", [] { return new HatchBrush(HatchStyleDiagonalBrick, Color(0xFF000080), Color(0xFFFFFF00)); },
         BrushTypeHatchFill},
        {"linear gradient with a blend and a transform",
         [] {
             auto* b = new LinearGradientBrush(Point(0, 0), Point(40, 10), Color(0xFFFF0000), Color(0xFF0000FF));
             b->SetBlendBellShape(0.3f, 0.8f);
             b->RotateTransform(20);
             b->SetWrapMode(WrapModeTileFlipX);
             return b;
         },
         BrushTypeLinearGradient},
        {"path gradient",
         [&] {
             auto* b = new RadiashadeBrush(tri, 3, WrapModeTile);
             b->SetCenterColor(Color(0xFFFFFF00));
             INT n = 1;
             const Color red(0xFFFF0000);
             b->SetSurroundColors(&red, &n);
             return b;
         },
         BrushTypePathGradient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Brush> original(c.make());
        const std::vector<uint32_t> want = paintWith(original.get());
        std::unique_ptr<Brush> clone(original->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetType(), c.type);
        // The original must go before the second paint, or a clone that still leaned on it would
        // pass unnoticed.
        original.reset();
        EXPECT_TRUE(paintWith(clone.get()) == want);
    }
    // A texture, through the flat interface: its clone keeps the image.
    GpTexture* texture = nullptr;
    ASSERT_EQ(GdipCreateTexture(bitmap, WrapModeTileFlipXY, &texture), Ok);
    GpBrush* clone = nullptr;
    ASSERT_EQ(GdipCloneBrush(texture, &clone), Ok);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF);
    ASSERT_EQ(GdipFillRectangleI(g, texture, 0, 0, 120, 80), Ok);
    const std::vector<uint32_t> want = window().surface.pixels;
    // Brush and bitmap both go here, so the clone has to paint from an image it keeps alive
    // itself.
    GdipDeleteBrush(texture);
    GdipDisposeImage(bitmap);
    std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF);
    ASSERT_EQ(GdipFillRectangleI(g, clone, 0, 0, 120, 80), Ok);
    EXPECT_TRUE(window().surface.pixels == want);
    BrushType type;
    ASSERT_EQ(GdipGetBrushType(clone, &type), Ok);
    EXPECT_EQ(type, BrushTypeTextureFill);
    GdipDeleteBrush(clone);
    GdipDeleteGraphics(g);
}

}  // namespace
