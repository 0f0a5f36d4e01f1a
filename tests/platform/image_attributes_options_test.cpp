// Image attributes beyond colour matrices, through DrawImage: the colour key leaves pixels out,
// the remap table swaps colours, the output channel shows an ink as grey, the bitmap category
// takes precedence over the default one, and clones keep every setting.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <functional>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class ImageAttributesOptionsTest : public GdiplusWindowTest {
protected:
    ImageAttributesOptionsTest() : GdiplusWindowTest(8, 8) {}

    // Draws the 3 x 1 image red, dark grey, blue at (0, 0) on white through attributes set up by
    // `setup` (cloned first, so the clone must carry them), and returns the three pixels.
    std::vector<uint32_t> drawn(const std::function<void(ImageAttributes&)>& setup) {
        Graphics g(hwnd);
        g.Clear(Color(0xFFFFFFFF));
        Bitmap image(3, 1, PixelFormat32bppARGB);
        image.SetPixel(0, 0, Color(0xFFFF0000));
        image.SetPixel(1, 0, Color(0xFF202020));
        image.SetPixel(2, 0, Color(0xFF0000FF));
        ImageAttributes attributes;
        setup(attributes);
        ImageAttributes* clone = attributes.Clone();
        EXPECT_EQ(g.DrawImage(&image, Rect(0, 0, 3, 1), 0, 0, 3, 1, UnitPixel, clone), Ok);
        delete clone;
        return {rgb(0, 0), rgb(1, 0), rgb(2, 0)};
    }
};

}  // namespace

TEST_F(ImageAttributesOptionsTest, KeyRemapAndOutputChannelInPixels) {
    const ColorMap redToGreen[] = {{Color(0xFFFF0000), Color(0xFF00FF00)}};
    struct Case {
        const char* what;
        std::function<void(ImageAttributes&)> setup;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"nothing", [](auto&) {}, {0xFF0000, 0x202020, 0x0000FF}},
        {"a key of the dark greys leaves the grey out",
         [](auto& a) { ASSERT_EQ(a.SetColorKey(Color(0xFF000000), Color(0xFF404040)), Ok); }, {0xFF0000, 0xFFFFFF, 0x0000FF}},
        {"a cleared key", [](auto& a) { a.SetColorKey(Color(0xFF000000), Color(0xFF404040)), a.ClearColorKey(); },
         {0xFF0000, 0x202020, 0x0000FF}},
        {"red remapped to green", [&](auto& a) { ASSERT_EQ(a.SetRemapTable(1, redToGreen), Ok); },
         {0x00FF00, 0x202020, 0x0000FF}},
        {"a cleared table", [&](auto& a) { a.SetRemapTable(1, redToGreen), a.ClearRemapTable(); },
         {0xFF0000, 0x202020, 0x0000FF}},
        // Cyan ink: none in red, (1 - 0x20/255 - k) / (1 - k) = 0 in the grey, all in blue.
        {"the cyan plate", [](auto& a) { ASSERT_EQ(a.SetOutputChannel(ColorChannelFlagsC), Ok); },
         {0xFFFFFF, 0xFFFFFF, 0x000000}},
        {"the magenta plate", [](auto& a) { ASSERT_EQ(a.SetOutputChannel(ColorChannelFlagsM), Ok); },
         {0x000000, 0xFFFFFF, 0x000000}},
        {"the black plate", [](auto& a) { ASSERT_EQ(a.SetOutputChannel(ColorChannelFlagsK), Ok); },
         {0xFFFFFF, 0x202020, 0xFFFFFF}},
        // The bitmap category's own settings take the place of the default category's.
        {"default key, bitmap remap: only the remap",
         [&](auto& a) {
             a.SetColorKey(Color(0xFF000000), Color(0xFF404040));
             a.SetRemapTable(1, redToGreen, ColorAdjustTypeBitmap);
         },
         {0x00FF00, 0x202020, 0x0000FF}},
        {"default key, bitmap no-op: nothing", [&](auto& a) {
             a.SetColorKey(Color(0xFF000000), Color(0xFF404040));
             a.SetNoOp(ColorAdjustTypeBitmap);
         },
         {0xFF0000, 0x202020, 0x0000FF}},
        {"a brush category key is not the bitmaps'",
         [&](auto& a) { a.SetColorKey(Color(0xFF000000), Color(0xFF404040), ColorAdjustTypeBrush); },
         {0xFF0000, 0x202020, 0x0000FF}},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.setup), c.expected) << c.what;
}

TEST_F(ImageAttributesOptionsTest, Refusals) {
    ImageAttributes a;
    const ColorMap map[] = {{Color(0xFFFF0000), Color(0xFF00FF00)}};
    EXPECT_EQ(a.SetRemapTable(0, map), InvalidParameter);
    EXPECT_EQ(a.SetRemapTable(1, nullptr), InvalidParameter);
    EXPECT_EQ(a.SetOutputChannel(ColorChannelFlagsLast), InvalidParameter);
    EXPECT_EQ(a.SetOutputChannel(ColorChannelFlags(-1)), InvalidParameter);
    EXPECT_EQ(a.SetColorKey(Color(0), Color(0), ColorAdjustTypeAny), InvalidParameter);
    EXPECT_EQ(a.SetWrapMode(WrapMode(9)), InvalidParameter);
    EXPECT_EQ(a.SetWrapMode(WrapModeTileFlipXY, Color(0xFF00FF00)), Ok);
    EXPECT_EQ(a.ClearOutputChannel(), Ok);
}
