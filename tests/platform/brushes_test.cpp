// The brush kinds through the flat interface and the wrappers: creation statuses, the values they
// hand back, and what a fill with each leaves in a window surface.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <string>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// Creates hatch, line, path gradient and texture brushes, checks the statuses and values they
// give, and reads pixels back from the window surface after filling with them. The fixture opens
// one flat graphics once the base class has made the window, and deletes it before the base class
// tears down. Tests that draw through the wrappers open a second Graphics on the same window, so
// both kinds of drawing land in the same surface.
class BrushTest : public GdiplusWindowTest {
protected:
    BrushTest() : GdiplusWindowTest(120, 80) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &graphics), Ok);
    }
    void TearDown() override {
        GdipDeleteGraphics(graphics);
        GdiplusWindowTest::TearDown();
    }

    GpGraphics* graphics = nullptr;
};

}  // namespace

TEST_F(BrushTest, HatchBrushChecksItsStyleAndHandsBackItsValues) {
    // Starts as a non-null value so that the null check below proves the failed call wrote to it.
    GpHatch* brush = reinterpret_cast<GpHatch*>(0x1);
    // One below the first style, the first value past the last one, and one far outside.
    for (int style : {-1, int(HatchStyleTotal), 1000}) {
        EXPECT_EQ(GdipCreateHatchBrush(HatchStyle(style), 0xFF000000, 0xFFFFFFFF, &brush), InvalidParameter) << style;
        EXPECT_EQ(brush, nullptr);
    }
    EXPECT_EQ(GdipCreateHatchBrush(HatchStyleWeave, 0xFF000000, 0xFFFFFFFF, nullptr), InvalidParameter);

    // The two colours differ in every channel, so a mix-up of foreground and background would
    // show. The variables below likewise start with values other than the expected ones.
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
    // A pattern anchored at the shape would have its lines at x 3, 11 and 19, so the entries for 3
    // and 8 tell the two anchors apart. Column 22 is the last one filled, 3 + 20 - 1.
    for (auto& c : cases) EXPECT_EQ(rgb(c.x, 5), c.rgb) << c.x;
    // Column 8 carries a line and row 1 is just above the fill, so a fill starting one row early
    // would turn this pixel black.
    EXPECT_EQ(rgb(8, 1), 0xFFFFFFu) << "outside the fill";
}

namespace {

// The sample image of the suite, found from this source file's place in the tree.
std::u16string samplePath() {
    // The path is widened byte by byte below, which holds for ASCII paths.
    std::string path = SUITE_SOURCE_DIR + "/assets/Pride200.jpg";
    return std::u16string(path.begin(), path.end());
}

}  // namespace

TEST_F(BrushTest, LineBrushStatusesAndValues) {
    GpLineGradient* brush = reinterpret_cast<GpLineGradient*>(0x1);
    const Point a(0, 0), b(100, 0);
    const Rect empty(0, 0, 0, 10), square(0, 0, 200, 200);
    // Coinciding points give the gradient no direction. This is reported as OutOfMemory, as is the
    // rectangle without width below, while bad arguments give InvalidParameter.
    EXPECT_EQ(GdipCreateLineBrushI(&a, &a, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &brush), OutOfMemory);
    EXPECT_EQ(brush, nullptr);
    // A line gradient has to repeat in some way, so clamping is refused here and again by the
    // setter further down.
    EXPECT_EQ(GdipCreateLineBrushI(&a, &b, 0xFF000000, 0xFFFFFFFF, WrapModeClamp, &brush), InvalidParameter);
    EXPECT_EQ(GdipCreateLineBrushI(nullptr, &b, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &brush), InvalidParameter);
    EXPECT_EQ(GdipCreateLineBrushFromRectI(&empty, 0xFF000000, 0xFFFFFFFF, LinearGradientModeVertical, WrapModeTile, &brush),
              OutOfMemory);
    // The modes run from 0 to 3, which makes 4 the first invalid one.
    EXPECT_EQ(GdipCreateLineBrushFromRectI(&square, 0xFF000000, 0xFFFFFFFF, LinearGradientMode(4), WrapModeTile, &brush),
              InvalidParameter);
    EXPECT_EQ(GdipCreateLineBrushI(&a, &b, 0xFF000000, 0xFFFFFFFF, WrapMode(-3), &brush), InvalidParameter);
    EXPECT_EQ(GdipCreateLineBrushFromRectWithAngleI(&square, 0xFF000000, 0xFFFFFFFF, std::nanf(""), TRUE, WrapModeTile, &brush),
              InvalidParameter);
    EXPECT_EQ(brush, nullptr);

    ASSERT_EQ(GdipCreateLineBrushI(&a, &b, 0xFF0000FF, 0xFF000000, WrapModeTile, &brush), Ok);
    RectF rect;
    EXPECT_EQ(GdipGetLineRect(brush, &rect), Ok);  // two points on a line span a square about it
    // The line is 100 long and level, so the square is 100 high and centred on y 0: from -50 to
    // 50.
    EXPECT_EQ(rect.X, 0);
    EXPECT_EQ(rect.Y, -50);
    EXPECT_EQ(rect.Width, 100);
    EXPECT_EQ(rect.Height, 100);
    ARGB colors[2] = {};
    EXPECT_EQ(GdipGetLineColors(brush, colors), Ok);
    EXPECT_EQ(colors[0], 0xFF0000FFu);
    EXPECT_EQ(GdipSetLineWrapMode(brush, WrapModeClamp), InvalidParameter);
    EXPECT_EQ(GdipSetLineWrapMode(brush, WrapModeTileFlipX), Ok);
    BOOL gamma = TRUE;
    EXPECT_EQ(GdipGetLineGammaCorrection(brush, &gamma), Ok);
    EXPECT_EQ(gamma, FALSE) << "no gamma correction by default";
    // Mirrored beyond x 100: t 1.15 shows as t 0.85.
    GdipFillRectangleI(graphics, brush, 0, 0, 120, 80);
    GdipDeleteBrush(brush);
    // Blue falls from 255 at x 0 to 0 at x 100. At x 40 it is 255 * 0.6 = 153, or 0x99; at x 115
    // the mirrored 0.85 leaves 255 * 0.15 = 38, or 0x26. Plain tiling would show t 0.15 there, a
    // much brighter blue.
    EXPECT_EQ(rgb(40, 5), 0x000099u);
    EXPECT_EQ(rgb(115, 5), 0x000026u) << "t 1.15 mirrors to 0.85";
}

TEST_F(BrushTest, SurroundColoursAreCheckedBeforeAnythingIsAllocated) {
    GpRadiashade* raw = nullptr;
    const Point one[1] = {Point(0, 0)};
    EXPECT_EQ(GdipCreateRadiashadeI(one, 1, WrapModeClamp, &raw), InvalidParameter);
    EXPECT_EQ(GdipCreateRadiashadeI(nullptr, 3, WrapModeClamp, &raw), InvalidParameter);

    const Point points[3] = {Point(100, 0), Point(0, 60), Point(110, 60)};
    RadiashadeBrush brush(points, 3, WrapModeClamp);
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(brush.GetPointCount(), 3);
    PointF centre;
    brush.GetCenterPoint(&centre);
    // (100 + 0 + 110) / 3 = 70 and (0 + 60 + 60) / 3 = 40.
    EXPECT_NEAR(centre.X, 70, 1e-4);  // the centroid
    EXPECT_NEAR(centre.Y, 40, 1e-4);

    const Color colors[4] = {Color(0xFFFF0000), Color(0xFF0000FF), Color(0xFF00FF00), Color(0xFF000000)};
    // The count is passed by address, and a refused call must leave it as it was. Four is one more
    // than the points.
    struct { INT count; Status expected; INT after; } cases[] = {
        {4, InvalidParameter, 4}, {0, InvalidParameter, 0}, {-5, InvalidParameter, -5}, {-2147483647, InvalidParameter, -2147483647},
        {2, Ok, 2},
    };
    // The accepted row comes last, and the checks after the loop read the two colours it sets.
    for (auto& c : cases) {
        INT count = c.count;
        EXPECT_EQ(brush.SetSurroundColors(colors, &count), c.expected) << c.count;
        EXPECT_EQ(count, c.after) << c.count;
        // Reading the status also resets it, so a refusal is not carried into the next round.
        brush.GetLastStatus();
    }
    EXPECT_EQ(brush.SetSurroundColors(nullptr, nullptr), InvalidParameter);
    // Two colours for three points: the last goes on to the third corner.
    EXPECT_EQ(brush.GetSurroundColorCount(), 2);
    Color got[3];
    INT count = 3;
    // The count goes in as the room in the array, 3, and comes back as the number of colours set,
    // 2.
    EXPECT_EQ(brush.GetSurroundColors(got, &count), Ok);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(got[1].GetValue(), 0xFF0000FFu);
    // The pixel (100, 55) read below lies on the straight line from the centre (70, 40) to the
    // third corner (110, 60), so only those two colours mix there. With a blue centre it is pure
    // blue only if that corner is blue too.
    brush.SetCenterColor(Color(0xFF0000FF));
    Graphics g(hwnd);
    g.FillRectangle(&brush, 0, 0, 120, 80);
    EXPECT_EQ(rgb(100, 55), 0x0000FFu) << "near the third corner, which repeats blue";
    EXPECT_EQ(rgb(10, 5), 0xFFFFFFu) << "outside the triangle nothing is painted";
    EXPECT_EQ(rgb(115, 70), 0xFFFFFFu) << "clamp: no copies";
}

TEST_F(BrushTest, TextureKeepsItsImageAndMissingFilesLeaveNullObjects) {
    GpImage* image = reinterpret_cast<GpImage*>(0x1);
    EXPECT_EQ(GdipLoadImageFromFile(u"/nonexistent/Pride200.jpg", &image), FileNotFound);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(GdipLoadImageFromFile(nullptr, &image), InvalidParameter);
    GpTexture* texture = reinterpret_cast<GpTexture*>(0x1);
    EXPECT_EQ(GdipCreateTexture(nullptr, WrapModeTile, &texture), InvalidParameter);
    EXPECT_EQ(texture, nullptr);

    const std::u16string path = samplePath();
    ASSERT_EQ(GdipLoadImageFromFile(path.c_str(), &image), Ok);
    UINT width = 0, height = 0;
    PixelFormat format = 0;
    EXPECT_EQ(GdipGetImageWidth(image, &width), Ok);
    EXPECT_EQ(GdipGetImageHeight(image, &height), Ok);
    EXPECT_EQ(GdipGetImagePixelFormat(image, &format), Ok);
    EXPECT_EQ(width, 200u);
    EXPECT_EQ(height, 120u);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    ASSERT_EQ(GdipCreateTexture(image, WrapModeTileFlipX, &texture), Ok);
    // The handle dies with the first call although the texture still uses the picture, so the
    // second call must report an error rather than release anything again.
    EXPECT_EQ(GdipDisposeImage(image), Ok);
    EXPECT_EQ(GdipDisposeImage(image), InvalidParameter);
    GdipFillRectangleI(graphics, texture, 0, 0, 120, 80);
    EXPECT_EQ(GdipDeleteBrush(texture), Ok);
    // The image outlived its disposal: its red top stripe (228, 3, 3) is there.
    const uint32_t top = rgb(100, 10);
    // JPEG is lossy, so the stripe is matched by a range and not by its exact colour.
    EXPECT_TRUE(top >> 16 > 200 && (top & 0xFFFF) < 0x1010) << std::hex << top;

    // A wrapper of a missing file records the status and fills nothing.
    Image missing(u"no such file.jpg");
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
    // The brush does not pass on FileNotFound: the wrapper has no image to give, so creating the
    // texture fails with InvalidParameter, and so does the fill with that brush.
    TextureBrush brush(&missing);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    Graphics g(hwnd);
    EXPECT_EQ(g.FillRectangle(&brush, 0, 0, 10, 10), InvalidParameter);
}

// The documented names of the string and path-gradient calls draw exactly what the names the
// programs use draw.
TEST_F(BrushTest, DocumentedNamesDrawAsTheirTwins) {
    // Returns a copy of the pixels, so the first picture survives the second round.
    auto snapshot = [&] { return window().surface.pixels; };
    auto clear = [&] { GdipGraphicsClear(graphics, 0xFFFFFFFF); };
    const Point triangle[] = {{10, 10}, {110, 10}, {60, 70}};
    std::vector<uint32_t> pictures[2];
    for (int documented = 0; documented < 2; ++documented) {
        // Both rounds start from white, otherwise the smoothed edges of the second text would
        // blend with the first.
        clear();
        Graphics g(hwnd);
        FontFamily family(u"Arial");
        Font font(&family, 14, FontStyleRegular, UnitPixel);
        SolidBrush ink(Color(255, 0, 0, 255));
        PathGradientBrush gradient(triangle, 3, WrapModeClamp);
        ASSERT_EQ(gradient.GetLastStatus(), Ok);
        gradient.SetCenterColor(Color(255, 255, 255, 0));
        EXPECT_EQ(g.FillRectangle(&gradient, 0, 0, 120, 80), Ok);
        const Status drawn = documented ? g.DrawString(u"Ag", -1, &font, PointF(5, 50), &ink)
                                        : g.Typeslate(u"Ag", -1, &font, PointF(5, 50), &ink);
        EXPECT_EQ(drawn, Ok);
        pictures[documented] = snapshot();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    // Two blank pictures would be equal as well, so this makes sure something was painted. (60,
    // 30) is the centroid of the triangle, where the yellow centre colour lies.
    EXPECT_NE(rgb(60, 30), 0xFFFFFFu) << "the gradient was drawn";

    GpPathGradient* brush = nullptr;
    ASSERT_EQ(GdipCreatePathGradientI(triangle, 3, WrapModeTile, &brush), Ok);
    ARGB centre = 0;
    // Set under one name and read under the other, which works only if both reach the same brush.
    EXPECT_EQ(GdipSetPathGradientCenterColor(brush, 0xFF102030), Ok);
    EXPECT_EQ(GdipGetRadiashadeCenterColor(brush, &centre), Ok);
    EXPECT_EQ(centre, 0xFF102030u);
    // The brush is valid here, so the refusal comes from the missing font and rectangle.
    EXPECT_EQ(GdipDrawString(graphics, u"x", -1, nullptr, nullptr, nullptr, brush), InvalidParameter);
    GdipDeleteBrush(brush);
}
