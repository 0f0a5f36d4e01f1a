// The state of a graphics object seen in what it draws: the world transform (with the page unit
// and scale) under every drawing call and brush, mapping points between the coordinate spaces,
// saved states and containers, the quality settings, and the transform of texture brushes.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

class GraphicsStateTest : public GdiplusWindowTest {
protected:
    GraphicsStateTest() : GdiplusWindowTest(200, 200) {}
    void clear(uint32_t c = kWhite) { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), c); }
    std::vector<uint32_t> snapshot() { return window().surface.pixels; }
    // The surface as rows of 200 pixels (the buffer may be padded past the visible rows).
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels[size_t(y) * window().surface.stride() + size_t(x)];
    }
    bool painted(int x, int y) { return pixel(x, y) != kWhite; }
    // The elements of the graphics' world transform.
    std::vector<REAL> world(Graphics& g) {
        Matrix m;
        EXPECT_EQ(g.GetTransform(&m), Ok);
        std::vector<REAL> e(6);
        m.GetElements(e.data());
        return e;
    }
};

void expectElements(const std::vector<REAL>& got, std::initializer_list<REAL> want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (REAL w : want) EXPECT_NEAR(got[i++], w, 1e-4) << what << " element " << i - 1;
}

// ---- World transform calls --------------------------------------------------------------------

TEST_F(GraphicsStateTest, EachTransformCallComposesInItsOrder) {
    Graphics g(hwnd);
    Matrix shear(1, 0, 0.5f, 1, 0, 0);
    struct Case {
        const char* what;
        std::function<void(Graphics&)> change;
        std::initializer_list<REAL> want;
    };
    // Each case starts from a translation by (10, 20).
    const Case cases[] = {
        {"translate prepend", [](Graphics& g) { g.TranslateTransform(1, 2); }, {1, 0, 0, 1, 11, 22}},
        {"translate append", [](Graphics& g) { g.TranslateTransform(1, 2, MatrixOrderAppend); }, {1, 0, 0, 1, 11, 22}},
        {"scale prepend", [](Graphics& g) { g.ScaleTransform(2, 3); }, {2, 0, 0, 3, 10, 20}},
        {"scale append", [](Graphics& g) { g.ScaleTransform(2, 3, MatrixOrderAppend); }, {2, 0, 0, 3, 20, 60}},
        {"rotate prepend", [](Graphics& g) { g.RotateTransform(90); }, {0, 1, -1, 0, 10, 20}},
        {"rotate append", [](Graphics& g) { g.RotateTransform(90, MatrixOrderAppend); }, {0, 1, -1, 0, -20, 10}},
        {"multiply prepend", [&](Graphics& g) { g.MultiplyTransform(&shear); }, {1, 0, 0.5f, 1, 10, 20}},
        {"multiply append", [&](Graphics& g) { g.MultiplyTransform(&shear, MatrixOrderAppend); }, {1, 0, 0.5f, 1, 20, 20}},
        {"reset", [](Graphics& g) { g.ResetTransform(); }, {1, 0, 0, 1, 0, 0}},
        {"set", [&](Graphics& g) { g.SetTransform(&shear); }, {1, 0, 0.5f, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Matrix start(1, 0, 0, 1, 10, 20);
        ASSERT_EQ(g.SetTransform(&start), Ok);
        c.change(g);
        EXPECT_EQ(g.GetLastStatus(), Ok) << c.what;
        expectElements(world(g), c.want, c.what);
    }
}

TEST_F(GraphicsStateTest, TransformsThatCannotBeUndoneAreRefusedAndTheOldOneKept) {
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(g, 5, 6, MatrixOrderPrepend), Ok);
    GpMatrix* singular = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(1, 2, 2, 4, 0, 0, &singular), Ok);
    EXPECT_EQ(GdipSetWorldTransform(g, singular), InvalidParameter);
    EXPECT_EQ(GdipMultiplyWorldTransform(g, singular, MatrixOrderAppend), InvalidParameter);
    EXPECT_EQ(GdipScaleWorldTransform(g, 0, 1, MatrixOrderAppend), InvalidParameter);
    EXPECT_EQ(GdipScaleWorldTransform(g, 1e30f, 1e30f, MatrixOrderAppend), Ok);
    EXPECT_EQ(GdipScaleWorldTransform(g, 1e30f, 1e30f, MatrixOrderAppend), InvalidParameter);  // overflows
    EXPECT_EQ(GdipScaleWorldTransform(g, 1e-30f, 1e-30f, MatrixOrderAppend), Ok);
    GpMatrix* m = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&m), Ok);
    ASSERT_EQ(GdipGetWorldTransform(g, m), Ok);
    REAL e[6];
    ASSERT_EQ(GdipGetMatrixElements(m, e), Ok);
    EXPECT_NEAR(e[0], 1, 1e-3);
    EXPECT_NEAR(e[3], 1, 1e-3);
    EXPECT_NEAR(e[4], 5, 1e-3);
    EXPECT_NEAR(e[5], 6, 1e-3);
    GdipDeleteMatrix(m);
    GdipDeleteMatrix(singular);
    GdipDeleteGraphics(g);
}

// ---- The transform in what is drawn -------------------------------------------------------------

TEST_F(GraphicsStateTest, ShapesFollowRotationScaleShearAndThePage) {
    struct Case {
        const char* what;
        std::function<void(Graphics&)> setUp;
        RectF rect;                    // filled in world coordinates
        std::vector<Point> inside, outside;  // device pixels
    };
    const REAL c30 = std::cos(30 * 3.14159265f / 180), s30 = std::sin(30 * 3.14159265f / 180);
    // The centre of the 30-degree case's rectangle (20..60, 0..10) in device pixels, rotated about
    // the origin and moved to (100, 40).
    const Point centre30(int(std::lround(100 + 40 * c30 - 5 * s30)), int(std::lround(40 + 40 * s30 + 5 * c30)));
    const Case cases[] = {
        // (x, y) -> (-y, x): the strip along x becomes a strip along y, left of x = 100.
        {"rotate 90", [](Graphics& g) { g.TranslateTransform(100, 100); g.RotateTransform(90); },
         RectF(10, 0, 20, 5), {Point(97, 115), Point(96, 128)}, {Point(110, 102), Point(102, 115), Point(97, 105)}},
        {"rotate 30", [](Graphics& g) { g.TranslateTransform(100, 40); g.RotateTransform(30); },
         RectF(20, 0, 40, 10), {centre30}, {Point(140, 45), Point(125, 38)}},
        {"scale", [](Graphics& g) { g.ScaleTransform(4, 2); }, RectF(5, 5, 10, 10),
         {Point(21, 11), Point(58, 28)}, {Point(19, 15), Point(61, 15), Point(30, 31)}},
        // x' = x + y: the square's bottom edge moves right by its height.
        {"shear", [](Graphics& g) { Matrix m(1, 0, 1, 1, 0, 0); g.SetTransform(&m); }, RectF(20, 20, 20, 20),
         {Point(45, 22), Point(70, 38)}, {Point(22, 38), Point(50, 38), Point(65, 22)}},
        // The world moves by (10, 0), then the page doubles it.
        {"page scale after world", [](Graphics& g) { g.TranslateTransform(10, 0); g.SetPageScale(2); },
         RectF(0, 0, 5, 5), {Point(20, 0), Point(29, 9)}, {Point(19, 5), Point(31, 5), Point(25, 11)}},
        // A millimetre is 96 / 25.4 pixels: 10 mm from (5 mm, 0) is 18.9 .. 56.7 pixels.
        {"page millimetres", [](Graphics& g) { g.SetPageUnit(UnitMillimeter); g.TranslateTransform(5, 0); },
         RectF(0, 0, 10, 2), {Point(20, 3), Point(56, 3)}, {Point(18, 3), Point(58, 3)}},
    };
    for (const Case& c : cases) {
        clear();
        Graphics g(hwnd);
        c.setUp(g);
        SolidBrush black(Color(255, 0, 0, 0));
        ASSERT_EQ(g.FillRectangle(&black, c.rect), Ok) << c.what;
        for (Point p : c.inside) EXPECT_TRUE(painted(p.X, p.Y)) << c.what << " at " << p.X << "," << p.Y;
        for (Point p : c.outside) EXPECT_FALSE(painted(p.X, p.Y)) << c.what << " at " << p.X << "," << p.Y;
    }
}

// Moving the world by whole pixels moves every brush's picture by as much, except a hatch, which
// stays anchored to the device.
TEST_F(GraphicsStateTest, EveryBrushKindMovesWithTheWorldButHatches) {
    BYTE texels[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = 0xFF000000u | uint32_t(i * 16) << 16 | uint32_t(255 - i * 16);
        std::memcpy(texels + 4 * i, &c, 4);
    }
    Bitmap bitmap(4, 4, 16, PixelFormat32bppARGB, texels);
    const PointF tri[] = {PointF(0, 0), PointF(40, 0), PointF(20, 40)};
    SolidBrush solid(Color(255, 10, 20, 30));
    HatchBrush hatch(HatchStyleDiagonalCross, Color(255, 0, 0, 0), Color(255, 255, 255, 0));
    LinearGradientBrush linear(PointF(0, 0), PointF(40, 0), Color(255, 255, 0, 0), Color(255, 0, 0, 255));
    TextureBrush texture(&bitmap);
    RadiashadeBrush shade(tri, 3);
    shade.SetCenterColor(Color(255, 0, 255, 0));
    struct Case {
        const char* what;
        Brush* brush;
        bool anchored;
    };
    const Case cases[] = {{"solid", &solid, false},
                          {"hatch", &hatch, true},
                          {"linear gradient", &linear, false},
                          {"texture", &texture, false},
                          {"path gradient", &shade, false}};
    for (const Case& c : cases) {
        clear();
        {
            Graphics g(hwnd);
            g.FillRectangle(c.brush, 0, 0, 100, 100);
        }
        const auto plain = snapshot();
        clear();
        {
            Graphics g(hwnd);
            g.TranslateTransform(53, 37);
            g.FillRectangle(c.brush, 0, 0, 40, 40);
        }
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                wrong += pixel(x + 53, y + 37) != (c.anchored ? at(plain, x + 53, y + 37) : at(plain, x, y));
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(GraphicsStateTest, AGradientTurnsWithTheWorld) {
    Graphics g(hwnd);
    LinearGradientBrush linear(PointF(0, 0), PointF(100, 0), Color(255, 0, 0, 0), Color(255, 255, 255, 255));
    g.TranslateTransform(100, 0);
    g.RotateTransform(90);  // x runs down the device
    g.FillRectangle(&linear, 0, 0, 100, 100);
    // Dark at the top, light at the bottom, the same across a row.
    EXPECT_LT(rgb(50, 5) & 0xFF, 0x20u);
    EXPECT_GT(rgb(50, 95) & 0xFF, 0xE0u);
    EXPECT_EQ(rgb(10, 50), rgb(90, 50));
}

TEST_F(GraphicsStateTest, WorldUnitPensScaleWithTheWorldAndFixedUnitPensDoNot) {
    struct Case {
        const char* what;
        Unit unit;
        REAL width;
        int rows;  // rows the horizontal line covers
    };
    const Case cases[] = {{"world unit", UnitWorld, 2, 6}, {"pixel unit", UnitPixel, 2, 2}, {"point unit", UnitPoint, 3, 4}};
    for (const Case& c : cases) {
        clear();
        Graphics g(hwnd);
        g.ScaleTransform(3, 3);
        Pen pen(Color(255, 0, 0, 0), c.width);
        ASSERT_EQ(pen.SetUnit(c.unit), Ok);
        g.DrawLine(&pen, 5.f, 20.f, 50.f, 20.f);
        int rows = 0;
        for (int y = 0; y < 200; ++y) rows += painted(75, y);
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST_F(GraphicsStateTest, ImagesAndHitTestsFollowTheWorld) {
    BYTE red[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = 0xFFFF0000u;
        std::memcpy(red + 4 * i, &c, 4);
    }
    Bitmap bitmap(4, 4, 16, PixelFormat32bppARGB, red);
    Graphics g(hwnd);
    g.TranslateTransform(20, 10);
    g.ScaleTransform(2, 2);
    ASSERT_EQ(g.DrawImage(&bitmap, 0, 0, 4, 4), Ok);
    EXPECT_EQ(rgb(21, 11), 0xFF0000u);
    EXPECT_EQ(rgb(27, 17), 0xFF0000u);
    EXPECT_FALSE(painted(29, 11));
    EXPECT_FALSE(painted(19, 11));

    // A pixel-unit pen 10 pixels wide, under a world scaled by a tenth: a point 40 world units
    // from the line is 4 pixels away, on the stroke.
    GraphicsPath path;
    path.AddLine(0, 0, 1000, 0);
    Pen pen(Color(255, 0, 0, 0), 10);
    ASSERT_EQ(pen.SetUnit(UnitPixel), Ok);
    Graphics tenth(hwnd);
    tenth.ScaleTransform(0.1f, 0.1f);
    EXPECT_TRUE(path.IsOutlineVisible(500.f, 40.f, &pen, &tenth));
    EXPECT_FALSE(path.IsOutlineVisible(500.f, 80.f, &pen, &tenth));
    EXPECT_FALSE(path.IsOutlineVisible(500.f, 40.f, &pen, nullptr));
}

// ---- Mapping points between spaces --------------------------------------------------------------

TEST_F(GraphicsStateTest, TransformPointsMapsBetweenWorldPageAndDevice) {
    Graphics g(hwnd);
    g.SetPageUnit(UnitInch);
    g.SetPageScale(0.5f);                     // a page unit is 48 pixels
    g.TranslateTransform(1, 2);               // world (0, 0) is page (1, 2)
    struct Case {
        CoordinateSpace to, from;
        PointF in, out;
    };
    const Case cases[] = {
        {CoordinateSpacePage, CoordinateSpaceWorld, PointF(1, 1), PointF(2, 3)},
        {CoordinateSpaceDevice, CoordinateSpacePage, PointF(2, 3), PointF(96, 144)},
        {CoordinateSpaceDevice, CoordinateSpaceWorld, PointF(1, 1), PointF(96, 144)},
        {CoordinateSpaceWorld, CoordinateSpaceDevice, PointF(96, 144), PointF(1, 1)},
        {CoordinateSpacePage, CoordinateSpaceDevice, PointF(48, 48), PointF(1, 1)},
        {CoordinateSpaceWorld, CoordinateSpaceWorld, PointF(7, 8), PointF(7, 8)},
    };
    for (const Case& c : cases) {
        PointF p = c.in;
        ASSERT_EQ(g.TransformPoints(c.to, c.from, &p, 1), Ok);
        EXPECT_NEAR(p.X, c.out.X, 1e-3) << int(c.from) << " to " << int(c.to);
        EXPECT_NEAR(p.Y, c.out.Y, 1e-3) << int(c.from) << " to " << int(c.to);
    }
    // Integer points are rounded to the nearest.
    Point q[2] = {Point(0, 0), Point(1, 0)};
    g.ResetTransform();
    g.SetPageScale(1.0f / 96 * 1.25f);  // a world unit is 1.25 pixels
    ASSERT_EQ(g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, q, 2), Ok);
    EXPECT_EQ(q[1].X, 1);
    Point r(3, 0);
    ASSERT_EQ(g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &r, 1), Ok);
    EXPECT_EQ(r.X, 4);  // 3.75
    // Bad spaces and counts are refused and the points left alone.
    PointF s(5, 5);
    EXPECT_EQ(GdipTransformPoints(nullptr, CoordinateSpaceWorld, CoordinateSpaceDevice, &s, 1), InvalidParameter);
    EXPECT_EQ(g.TransformPoints(CoordinateSpace(3), CoordinateSpaceWorld, &s, 1), InvalidParameter);
    EXPECT_EQ(g.TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, &s, 0), InvalidParameter);
    EXPECT_EQ(s.X, 5);
}

// ---- Saved states and containers ----------------------------------------------------------------

// Changes every setting a state holds, so a restore that misses one shows.
void changeEverything(Graphics& g, int seed) {
    g.TranslateTransform(REAL(seed), REAL(2 * seed));
    g.SetPageUnit(seed % 2 ? UnitPoint : UnitMillimeter);
    g.SetPageScale(1.0f + REAL(seed));
    g.SetSmoothingMode(seed % 2 ? SmoothingModeAntiAlias : SmoothingModeHighSpeed);
    g.SetPixelOffsetMode(seed % 2 ? PixelOffsetModeHalf : PixelOffsetModeNone);
    g.SetTextRenderingHint(seed % 2 ? TextRenderingHintAntiAlias : TextRenderingHintSingleBitPerPixel);
    g.SetCompositingMode(seed % 2 ? CompositingModeSourceCopy : CompositingModeSourceOver);
    g.SetCompositingQuality(seed % 2 ? CompositingQualityGammaCorrected : CompositingQualityHighSpeed);
    g.SetInterpolationMode(seed % 2 ? InterpolationModeNearestNeighbor : InterpolationModeBicubic);
    g.SetTextContrast(UINT(seed % 13));
    g.SetRenderingOrigin(seed, -seed);
}

// Everything a state holds, as text, to compare states whole.
std::string describe(Graphics& g) {
    Matrix m;
    g.GetTransform(&m);
    REAL e[6];
    m.GetElements(e);
    INT ox = 0, oy = 0;
    g.GetRenderingOrigin(&ox, &oy);
    std::string s;
    for (REAL v : e) s += std::to_string(v) + " ";
    s += "unit " + std::to_string(g.GetPageUnit()) + " scale " + std::to_string(g.GetPageScale());
    s += " smoothing " + std::to_string(g.GetSmoothingMode()) + " offset " + std::to_string(g.GetPixelOffsetMode());
    s += " hint " + std::to_string(g.GetTextRenderingHint()) + " mode " + std::to_string(g.GetCompositingMode());
    s += " quality " + std::to_string(g.GetCompositingQuality()) + " interpolation " +
         std::to_string(g.GetInterpolationMode());
    s += " contrast " + std::to_string(g.GetTextContrast()) + " origin " + std::to_string(ox) + "," + std::to_string(oy);
    return s;
}

TEST_F(GraphicsStateTest, RestoreGivesBackEverythingAndDropsLaterStates) {
    Graphics g(hwnd);
    const std::string initial = describe(g);
    const GraphicsState s1 = g.Save();
    changeEverything(g, 1);
    const std::string one = describe(g);
    ASSERT_NE(one, initial);
    const GraphicsState s2 = g.Save();
    changeEverything(g, 2);
    const GraphicsState s3 = g.Save();
    changeEverything(g, 3);
    EXPECT_NE(s1, s2);
    EXPECT_NE(s2, s3);

    // Out of order: back to the second, which drops the third.
    ASSERT_EQ(g.Restore(s2), Ok);
    EXPECT_EQ(describe(g), one);
    changeEverything(g, 4);
    const std::string four = describe(g);
    // Already dropped, or never handed out: nothing changes, and the call succeeds.
    EXPECT_EQ(g.Restore(s3), Ok);
    EXPECT_EQ(g.Restore(s2), Ok);
    EXPECT_EQ(g.Restore(12345), Ok);
    EXPECT_EQ(describe(g), four);
    ASSERT_EQ(g.Restore(s1), Ok);
    EXPECT_EQ(describe(g), initial);
    // A token is never handed out twice.
    EXPECT_NE(g.Save(), s1);
}

TEST_F(GraphicsStateTest, AContainerMapsItsSourceRectangleOntoItsDestination) {
    struct Case {
        const char* what;
        std::function<GraphicsContainer(Graphics&)> begin;
        RectF fill;                           // drawn inside the container
        std::vector<Point> inside, outside;  // device pixels
    };
    const Case cases[] = {
        // Documented form: (0, 0, 100, 50) in pixels onto (100, 100, 50, 50): half as wide, as high.
        {"rectangles in pixels",
         [](Graphics& g) { return g.BeginContainer(RectF(100, 100, 50, 50), RectF(0, 0, 100, 50), UnitPixel); },
         RectF(0, 0, 100, 50), {Point(101, 101), Point(148, 148)}, {Point(99, 120), Point(151, 120), Point(120, 151)}},
        // One inch of the container (96 of its pixels) onto 48 device pixels.
        {"source in inches",
         [](Graphics& g) { return g.BeginContainer(Rect(10, 10, 48, 48), Rect(0, 0, 1, 1), UnitInch); },
         RectF(0, 0, 96, 48), {Point(11, 11), Point(56, 32)}, {Point(60, 20), Point(20, 36)}},
        // The container sits in the transform in force: moved by (30, 40).
        {"within the outer transform",
         [](Graphics& g) {
             g.TranslateTransform(30, 40);
             return g.BeginContainer();
         },
         RectF(0, 0, 10, 10), {Point(31, 41), Point(39, 49)}, {Point(29, 45), Point(5, 5)}},
    };
    for (const Case& c : cases) {
        clear();
        Graphics g(hwnd);
        const std::string before = describe(g);
        const GraphicsContainer container = c.begin(g);
        ASSERT_EQ(g.GetLastStatus(), Ok) << c.what;
        // Inside: a world of its own, starting from the identity.
        expectElements(world(g), {1, 0, 0, 1, 0, 0}, c.what);
        SolidBrush black(Color(255, 0, 0, 0));
        g.FillRectangle(&black, c.fill);
        for (Point p : c.inside) EXPECT_TRUE(painted(p.X, p.Y)) << c.what << " at " << p.X << "," << p.Y;
        for (Point p : c.outside) EXPECT_FALSE(painted(p.X, p.Y)) << c.what << " at " << p.X << "," << p.Y;
        g.TranslateTransform(5, 5);
        ASSERT_EQ(g.EndContainer(container), Ok);
        if (std::string(c.what) != "within the outer transform") EXPECT_EQ(describe(g), before) << c.what;
        else expectElements(world(g), {1, 0, 0, 1, 30, 40}, c.what);
    }
}

TEST_F(GraphicsStateTest, ContainersNestStartFromDefaultsAndMixWithSavedStates) {
    Graphics g(hwnd);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetPageUnit(UnitPoint);
    g.ScaleTransform(2, 2);
    const std::string outer = describe(g);
    const GraphicsContainer c1 = g.BeginContainer();
    // The quality settings and the page start from the defaults inside.
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
    EXPECT_EQ(g.GetPageUnit(), UnitDisplay);
    g.TranslateTransform(10, 0);
    const GraphicsState saved = g.Save();
    const GraphicsContainer c2 = g.BeginContainer();
    // Nested: a point of the inner container goes through both.
    PointF p(1, 0);
    g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &p, 1);
    // (1 + 10) world units, doubled, in points: 22 * 96 / 72.
    EXPECT_NEAR(p.X, 22 * 96.0f / 72, 1e-3);
    // Restoring a state saved before the inner container also ends it.
    g.Restore(saved);
    expectElements(world(g), {1, 0, 0, 1, 10, 0}, "after the restore");
    EXPECT_EQ(g.EndContainer(c2), Ok);  // already gone: nothing changes
    expectElements(world(g), {1, 0, 0, 1, 10, 0}, "after ending a gone container");
    EXPECT_EQ(g.EndContainer(c1), Ok);
    EXPECT_EQ(describe(g), outer);
    // Rectangles that map nothing are refused and open no container.
    GraphicsContainer none = 99;
    const RectF empty(0, 0, 0, 10), some(0, 0, 10, 10);
    GpGraphics* native = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &native), Ok);
    EXPECT_EQ(GdipBeginContainer(native, &some, &empty, UnitPixel, &none), InvalidParameter);
    EXPECT_EQ(GdipBeginContainer(native, &empty, &some, UnitPixel, &none), InvalidParameter);
    EXPECT_EQ(GdipBeginContainer(native, &some, &some, Unit(7), &none), InvalidParameter);
    EXPECT_EQ(none, 99u);
    GdipDeleteGraphics(native);
}

// ---- Quality settings ---------------------------------------------------------------------------

TEST_F(GraphicsStateTest, SettingsReadBackAndRefuseWhatNamesNothing) {
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    // Defaults.
    CompositingMode mode;
    CompositingQuality quality;
    InterpolationMode interpolation;
    UINT contrast;
    INT x, y;
    REAL dpi;
    ASSERT_EQ(GdipGetCompositingMode(g, &mode), Ok);
    EXPECT_EQ(mode, CompositingModeSourceOver);
    ASSERT_EQ(GdipGetCompositingQuality(g, &quality), Ok);
    EXPECT_EQ(quality, CompositingQualityDefault);
    ASSERT_EQ(GdipGetInterpolationMode(g, &interpolation), Ok);
    EXPECT_EQ(interpolation, InterpolationModeBilinear);
    ASSERT_EQ(GdipGetTextContrast(g, &contrast), Ok);
    EXPECT_EQ(contrast, 4u);
    ASSERT_EQ(GdipGetRenderingOrigin(g, &x, &y), Ok);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_EQ(GdipGetDpiX(g, &dpi), Ok);
    EXPECT_EQ(dpi, 96);
    ASSERT_EQ(GdipGetDpiY(g, &dpi), Ok);
    EXPECT_EQ(dpi, 96);

    // Interpolation modes: the general ones are reported as the modes they stand for.
    const std::pair<InterpolationMode, InterpolationMode> modes[] = {
        {InterpolationModeDefault, InterpolationModeBilinear},
        {InterpolationModeLowQuality, InterpolationModeBilinear},
        {InterpolationModeHighQuality, InterpolationModeHighQualityBicubic},
        {InterpolationModeBilinear, InterpolationModeBilinear},
        {InterpolationModeBicubic, InterpolationModeBicubic},
        {InterpolationModeNearestNeighbor, InterpolationModeNearestNeighbor},
        {InterpolationModeHighQualityBilinear, InterpolationModeHighQualityBilinear},
        {InterpolationModeHighQualityBicubic, InterpolationModeHighQualityBicubic},
    };
    for (auto [set, reported] : modes) {
        ASSERT_EQ(GdipSetInterpolationMode(g, set), Ok) << int(set);
        ASSERT_EQ(GdipGetInterpolationMode(g, &interpolation), Ok);
        EXPECT_EQ(interpolation, reported) << int(set);
    }
    // Refused values leave the setting as it was.
    EXPECT_EQ(GdipSetInterpolationMode(g, InterpolationModeInvalid), InvalidParameter);
    EXPECT_EQ(GdipSetInterpolationMode(g, InterpolationMode(8)), InvalidParameter);
    GdipGetInterpolationMode(g, &interpolation);
    EXPECT_EQ(interpolation, InterpolationModeHighQualityBicubic);
    for (int q = CompositingQualityDefault; q <= CompositingQualityAssumeLinear; ++q) {
        ASSERT_EQ(GdipSetCompositingQuality(g, CompositingQuality(q)), Ok);
        GdipGetCompositingQuality(g, &quality);
        EXPECT_EQ(quality, q);
    }
    EXPECT_EQ(GdipSetCompositingQuality(g, CompositingQualityInvalid), InvalidParameter);
    EXPECT_EQ(GdipSetCompositingMode(g, CompositingMode(2)), InvalidParameter);
    ASSERT_EQ(GdipSetTextContrast(g, 12), Ok);
    EXPECT_EQ(GdipSetTextContrast(g, 13), InvalidParameter);
    GdipGetTextContrast(g, &contrast);
    EXPECT_EQ(contrast, 12u);
    ASSERT_EQ(GdipSetTextContrast(g, 0), Ok);
    ASSERT_EQ(GdipSetRenderingOrigin(g, -3, 7), Ok);
    GdipGetRenderingOrigin(g, &x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(GdipFlush(g, FlushIntentionFlush), Ok);
    EXPECT_EQ(GdipFlush(g, FlushIntentionSync), Ok);
    EXPECT_EQ(GdipFlush(g, FlushIntention(2)), InvalidParameter);
    ARGB color = 0x80123456;
    ASSERT_EQ(GdipGetNearestColor(g, &color), Ok);
    EXPECT_EQ(color, 0x80123456u);
    GdipDeleteGraphics(g);
}

TEST_F(GraphicsStateTest, SourceCopyWritesTheColourWithItsAlphaAndLerpsAtEdges) {
    const uint32_t under = 0xFF2040C0;
    clear(under);
    Graphics g(hwnd);
    const Color half(128, 255, 0, 0);
    SolidBrush brush(half);
    const uint32_t premultipliedHalfRed = 0x80800000;
    // Over: blended.
    g.FillRectangle(&brush, 0, 0, 10, 10);
    EXPECT_EQ(pixel(5, 5) >> 24, 0xFFu);
    // Copy: replaced, alpha and all, for a solid colour and for a paint that fetches rows.
    ASSERT_EQ(g.SetCompositingMode(CompositingModeSourceCopy), Ok);
    g.FillRectangle(&brush, 20, 0, 10, 10);
    EXPECT_EQ(pixel(25, 5), premultipliedHalfRed);
    HatchBrush hatch(HatchStyleCross, half, Color(0, 0, 0, 0));
    g.FillRectangle(&hatch, 40, 0, 16, 16);
    // The cross hatch has its lines on the pattern's first row and column: (40, 0) is
    // foreground, (41, 1) background (transparent, so the pixel is cleared).
    EXPECT_EQ(pixel(40, 0), premultipliedHalfRed);
    EXPECT_EQ(pixel(41, 1), 0u);
    // At an anti-aliased edge covering half a pixel, the pixel moves half way to the colour.
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.FillRectangle(&brush, 60.0f, 0.0f, 10.0f, 10.0f);  // covers half of column 60
    const uint32_t edge = pixel(60, 5), inner = pixel(65, 5);
    EXPECT_EQ(inner, premultipliedHalfRed);
    auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
    for (int shift : {0, 8, 16, 24}) {
        const int want = (channel(under, shift) + channel(premultipliedHalfRed, shift)) / 2;
        EXPECT_NEAR(channel(edge, shift), want, 2) << "channel at " << shift;
    }
    // Clear replaces pixels whatever the mode.
    g.SetCompositingMode(CompositingModeSourceOver);
    g.Clear(Color(0x40, 0, 0, 0xFF));
    EXPECT_EQ(pixel(100, 100), 0x40000040u);
}

TEST_F(GraphicsStateTest, GammaCorrectedCompositingBlendsInLinearLight) {
    struct Case {
        CompositingQuality quality;
        int grey;  // half black over white
    };
    // 0.5 in linear light is 0.5^(1/2.2) = 0.73 of full scale: 186.
    const Case cases[] = {{CompositingQualityDefault, 127},
                          {CompositingQualityHighSpeed, 127},
                          {CompositingQualityAssumeLinear, 127},
                          {CompositingQualityGammaCorrected, 186},
                          {CompositingQualityHighQuality, 186}};
    for (const Case& c : cases) {
        clear();
        Graphics g(hwnd);
        g.SetCompositingQuality(c.quality);
        SolidBrush brush(Color(128, 0, 0, 0));
        g.FillRectangle(&brush, 0, 0, 10, 10);
        EXPECT_NEAR(int(rgb(5, 5) & 0xFF), c.grey, 1) << int(c.quality);
        EXPECT_EQ(pixel(5, 5) >> 24, 0xFFu);
        // Opaque colours are the same either way.
        SolidBrush opaque(Color(255, 10, 100, 200));
        g.FillRectangle(&opaque, 20, 0, 10, 10);
        EXPECT_EQ(pixel(25, 5), 0xFF0A64C8u) << int(c.quality);
    }
}

TEST_F(GraphicsStateTest, HalfPixelOffsetMovesPixelCentresByHalf) {
    // A pixel square from (0.5, 0.5): pixel 1's centre under the default, pixel 0's under Half.
    const std::pair<PixelOffsetMode, Point> cases[] = {{PixelOffsetModeDefault, Point(1, 1)},
                                                       {PixelOffsetModeNone, Point(1, 1)},
                                                       {PixelOffsetModeHighSpeed, Point(1, 1)},
                                                       {PixelOffsetModeHalf, Point(0, 0)},
                                                       {PixelOffsetModeHighQuality, Point(0, 0)}};
    for (auto [mode, where] : cases) {
        clear();
        Graphics g(hwnd);
        ASSERT_EQ(g.SetPixelOffsetMode(mode), Ok);
        EXPECT_EQ(g.GetPixelOffsetMode(), mode);
        SolidBrush black(Color(255, 0, 0, 0));
        g.FillRectangle(&black, 0.5f, 0.5f, 1.0f, 1.0f);
        int count = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) count += painted(x, y);
        EXPECT_EQ(count, 1) << int(mode);
        EXPECT_TRUE(painted(where.X, where.Y)) << int(mode);
    }
}

TEST_F(GraphicsStateTest, TheRenderingOriginMovesWhereHatchesStart) {
    HatchBrush hatch(HatchStyleWeave, Color(255, 0, 0, 0), Color(255, 255, 255, 255));
    {
        Graphics g(hwnd);
        g.FillRectangle(&hatch, 0, 0, 64, 64);
    }
    const auto plain = snapshot();
    const std::pair<int, int> origins[] = {{3, 5}, {-3, -13}, {8, 0}, {INT32_MAX, INT32_MIN}};
    for (auto [ox, oy] : origins) {
        clear();
        Graphics g(hwnd);
        ASSERT_EQ(g.SetRenderingOrigin(ox, oy), Ok);
        g.FillRectangle(&hatch, 0, 0, 64, 64);
        int wrong = 0;
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x)
                wrong += pixel(x, y) != at(plain, int((unsigned(x) - unsigned(ox)) & 7) + 8,
                                           int((unsigned(y) - unsigned(oy)) & 7) + 8);
        EXPECT_EQ(wrong, 0) << ox << "," << oy;
    }
}

// ---- Texture brush transform --------------------------------------------------------------------

TEST_F(GraphicsStateTest, TextureTransformPlacesTheTexels) {
    // 2 x 2 texels: red, green / blue, black.
    const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
    Bitmap bitmap(2, 2, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(const_cast<uint32_t*>(colours)));
    TextureBrush brush(&bitmap);
    ASSERT_EQ(brush.ScaleTransform(10, 10), Ok);
    ASSERT_EQ(brush.TranslateTransform(50, 0, MatrixOrderAppend), Ok);
    Matrix m;
    ASSERT_EQ(brush.GetTransform(&m), Ok);
    REAL e[6];
    m.GetElements(e);
    EXPECT_EQ(e[0], 10);
    EXPECT_EQ(e[4], 50);
    // Drawn under nearest neighbour, so each pixel shows the texel it lies in (the blending modes
    // ramp between texels).
    {
        Graphics g(hwnd);
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        g.FillRectangle(&brush, 0, 0, 100, 40);
    }
    // Texels 10 pixels square from x = 50, tiled.
    EXPECT_EQ(rgb(55, 5), 0xFF0000u);
    EXPECT_EQ(rgb(65, 5), 0x00FF00u);
    EXPECT_EQ(rgb(55, 15), 0x0000FFu);
    EXPECT_EQ(rgb(65, 15), 0x000000u);
    EXPECT_EQ(rgb(35, 5), 0xFF0000u);
    // Turned a quarter: texel (i, j) lands at (-j, i).
    clear();
    ASSERT_EQ(brush.ResetTransform(), Ok);
    ASSERT_EQ(brush.ScaleTransform(10, 10), Ok);
    ASSERT_EQ(brush.RotateTransform(90, MatrixOrderAppend), Ok);
    {
        Graphics g(hwnd);
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        g.FillRectangle(&brush, 0, 0, 40, 40);
    }
    EXPECT_EQ(rgb(15, 5), 0xFF0000u);  // brush (0.5, -1.5) wraps to texel (0, 0)
    EXPECT_EQ(rgb(15, 15), 0x00FF00u);
    EXPECT_EQ(rgb(5, 5), 0x0000FFu);
    // A singular transform is refused.
    Matrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(brush.SetTransform(&singular), InvalidParameter);
    EXPECT_EQ(brush.MultiplyTransform(&singular), InvalidParameter);
    // A clone keeps the transform, and changing it leaves the original alone.
    GpBitmap* native = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(const_cast<uint32_t*>(colours)), &native), Ok);
    GpTexture* texture = nullptr;
    ASSERT_EQ(GdipCreateTexture(native, WrapModeTile, &texture), Ok);
    ASSERT_EQ(GdipScaleTextureTransform(texture, 3, 4, MatrixOrderPrepend), Ok);
    GpBrush* clone = nullptr;
    ASSERT_EQ(GdipCloneBrush(texture, &clone), Ok);
    ASSERT_EQ(GdipResetTextureTransform(texture), Ok);
    GpMatrix* m2 = nullptr;
    GdipCreateMatrix(&m2);
    ASSERT_EQ(GdipGetTextureTransform(clone, m2), Ok);
    REAL ce[6];
    GdipGetMatrixElements(m2, ce);
    EXPECT_EQ(ce[0], 3);
    EXPECT_EQ(ce[3], 4);
    GdipDeleteMatrix(m2);
    GdipDeleteBrush(clone);
    GdipDeleteBrush(texture);
    GdipDisposeImage(native);
}

}  // namespace
