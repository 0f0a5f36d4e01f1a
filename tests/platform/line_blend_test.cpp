// Linear gradients beyond two colours: blends and preset colours read back and seen in pixels,
// the bell and triangular shapes, the brush transform, and what is refused.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class LineBlendTest : public GdiplusWindowTest {
protected:
    LineBlendTest() : GdiplusWindowTest(256, 100) {}
    // Fills the window with a gradient from black at x = 0 to white at x = 256, set up by `setup`.
    void fill(const std::function<void(LinearGradientBrush&)>& setup, ARGB c1 = 0xFF000000, ARGB c2 = 0xFFFFFFFF) {
        Graphics g(hwnd);
        LinearGradientBrush brush(PointF(0, 0), PointF(256, 0), Color(c1), Color(c2));
        setup(brush);
        ASSERT_EQ(g.FillRectangle(&brush, 0, 0, 256, 100), Ok);
    }
    int grey(int x) { return int(rgb(x, 50) & 0xFF); }
};

TEST_F(LineBlendTest, BlendsReadBackAndShapeTheRamp) {
    const REAL factors[] = {0, 1, 0};
    const REAL positions[] = {0, 0.5f, 1};
    fill([&](LinearGradientBrush& b) {
        ASSERT_EQ(b.SetBlend(factors, positions, 3), Ok);
        ASSERT_EQ(b.GetBlendCount(), 3);
        REAL f[3], p[3];
        ASSERT_EQ(b.GetBlend(f, p, 3), Ok);
        EXPECT_EQ(std::vector<REAL>(f, f + 3), std::vector<REAL>(factors, factors + 3));
        EXPECT_EQ(std::vector<REAL>(p, p + 3), std::vector<REAL>(positions, positions + 3));
        EXPECT_EQ(b.GetBlend(f, p, 2), InsufficientBuffer);
    });
    // Black at both ends, white in the middle, a straight ramp each side.
    EXPECT_LE(grey(0), 2);
    EXPECT_GE(grey(128), 253);
    EXPECT_NEAR(grey(64), 128, 3);
    EXPECT_NEAR(grey(192), 128, 3);
    EXPECT_LE(grey(255), 4);

    // The triangular shape is that blend.
    const std::vector<uint32_t> byBlend = window().surface.pixels;
    fill([](LinearGradientBrush& b) {
        ASSERT_EQ(b.SetBlendTriangularShape(0.5f), Ok);
        EXPECT_EQ(b.GetBlendCount(), 3);
    });
    EXPECT_TRUE(window().surface.pixels == byBlend);

    // Focus at an end and a lower peak.
    fill([](LinearGradientBrush& b) { ASSERT_EQ(b.SetBlendTriangularShape(0, 0.5f), Ok); });
    EXPECT_NEAR(grey(0), 128, 2);
    EXPECT_LE(grey(255), 2);
}

TEST_F(LineBlendTest, BellShapeRisesSmoothlyToItsFocusAndBack) {
    fill([](LinearGradientBrush& b) {
        ASSERT_EQ(b.SetBlendBellShape(0.25f), Ok);
        const INT n = b.GetBlendCount();
        ASSERT_GT(n, 3);
        std::vector<REAL> f(static_cast<size_t>(n)), p(static_cast<size_t>(n));
        ASSERT_EQ(b.GetBlend(f.data(), p.data(), n), Ok);
        EXPECT_EQ(p.front(), 0.0f);
        EXPECT_EQ(p.back(), 1.0f);
        EXPECT_EQ(f.front(), 0.0f);
        EXPECT_EQ(f.back(), 0.0f);
        EXPECT_EQ(*std::max_element(f.begin(), f.end()), 1.0f);
    });
    EXPECT_LE(grey(0), 2);
    EXPECT_GE(grey(64), 253);
    EXPECT_LE(grey(255), 2);
    // An S-shaped rise: slow at the ends, half way at the middle of each side.
    EXPECT_NEAR(grey(32), 128, 6);
    EXPECT_LT(grey(8), 40);
    EXPECT_NEAR(grey(160), 128, 6);
    for (int x = 1; x <= 64; ++x) EXPECT_GE(grey(x), grey(x - 1)) << x;
    for (int x = 65; x < 256; ++x) EXPECT_LE(grey(x), grey(x - 1)) << x;
}

TEST_F(LineBlendTest, PresetColoursReplaceTheTwoAndReadBack) {
    const Color colors[] = {Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF)};
    const REAL positions[] = {0, 0.25f, 1};
    fill([&](LinearGradientBrush& b) {
        EXPECT_EQ(b.GetInterpolationColorCount(), 0);
        ASSERT_EQ(b.SetInterpolationColors(colors, positions, 3), Ok);
        EXPECT_EQ(b.GetBlendCount(), 0);  // preset colours replace a blend
        ASSERT_EQ(b.GetInterpolationColorCount(), 3);
        Color got[3];
        REAL p[3];
        ASSERT_EQ(b.GetInterpolationColors(got, p, 3), Ok);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].GetValue(), colors[i].GetValue());
            EXPECT_EQ(p[i], positions[i]);
        }
    });
    EXPECT_EQ(rgb(0, 50), 0xFF0000u);
    EXPECT_EQ(rgb(64, 50), 0x00FF00u);
    EXPECT_NEAR(int(rgb(32, 50) >> 16), 128, 3);  // half way from red to green
    EXPECT_NEAR(int(rgb(160, 50) & 0xFF), 128, 3);  // half way from green to blue
    EXPECT_EQ(rgb(255, 50) & 0xFF0000, 0u);  // all but blue gone at the end
    EXPECT_LE((rgb(255, 50) >> 8) & 0xFF, 2u);

    // A blend set afterwards replaces the preset colours; the two colours are back.
    fill([&](LinearGradientBrush& b) {
        ASSERT_EQ(b.SetInterpolationColors(colors, positions, 3), Ok);
        const REAL f[] = {0, 1}, q[] = {0, 1};
        ASSERT_EQ(b.SetBlend(f, q, 2), Ok);
        EXPECT_EQ(b.GetInterpolationColorCount(), 0);
        Color got[3];
        REAL p[3];
        EXPECT_EQ(b.GetInterpolationColors(got, p, 3), GenericError);
    });
    EXPECT_LE(grey(0), 2);
    EXPECT_NEAR(grey(128), 128, 2);
}

TEST_F(LineBlendTest, BadBlendsAreRefusedAndChangeNothing) {
    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<REAL> factors, positions;
    };
    const Case cases[] = {
        {"not starting at 0", {0, 1}, {0.1f, 1}},
        {"not ending at 1", {0, 1}, {0, 0.9f}},
        {"falling positions", {0, 1, 0}, {0, 0.7f, 0.5f}},
        {"one position", {1}, {0}},
        {"factor above 1", {0, 1.5f}, {0, 1}},
        {"negative factor", {-0.5f, 1}, {0, 1}},
        {"NaN factor", {nan, 1}, {0, 1}},
        {"NaN position", {0, 0.5f, 1}, {0, nan, 1}},
    };
    Graphics g(hwnd);
    LinearGradientBrush b(PointF(0, 0), PointF(256, 0), Color(0xFF000000), Color(0xFFFFFFFF));
    const REAL good[] = {0, 1, 0}, goodAt[] = {0, 0.5f, 1};
    ASSERT_EQ(b.SetBlend(good, goodAt, 3), Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(b.SetBlend(c.factors.data(), c.positions.data(), INT(c.factors.size())), InvalidParameter);
        EXPECT_EQ(b.GetBlendCount(), 3);
    }
    // Preset colours take the same positions rules.
    GpLineGradient* native = nullptr;
    const PointF a(0, 0), z(10, 0);
    ASSERT_EQ(GdipCreateLineBrush(&a, &z, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &native), Ok);
    const ARGB colors[] = {0xFFFF0000, 0xFF0000FF};
    const REAL late[] = {0.2f, 1}, early[] = {0, 0.8f};
    EXPECT_EQ(GdipSetLinePresetBlend(native, colors, late, 2), InvalidParameter);
    EXPECT_EQ(GdipSetLinePresetBlend(native, colors, early, 2), InvalidParameter);
    EXPECT_EQ(GdipSetLinePresetBlend(native, colors, late, 1), InvalidParameter);
    INT count = -1;
    ASSERT_EQ(GdipGetLinePresetBlendCount(native, &count), Ok);
    EXPECT_EQ(count, 0);
    for (REAL v : {-0.1f, 1.1f, nan}) {
        EXPECT_EQ(GdipSetLineSigmaBlend(native, v, 1), InvalidParameter) << v;
        EXPECT_EQ(GdipSetLineLinearBlend(native, 0.5f, v), InvalidParameter) << v;
    }
    ASSERT_EQ(GdipGetLineBlendCount(native, &count), Ok);
    EXPECT_EQ(count, 0);
    GdipDeleteBrush(native);
}

// The brush transform maps the gradient: halving it across repeats it twice as often; a quarter
// turn runs it down instead of across. Clones keep transform, blend and colours.
TEST_F(LineBlendTest, TheBrushTransformMapsTheGradient) {
    fill([](LinearGradientBrush& b) { ASSERT_EQ(b.ScaleTransform(0.5f, 1), Ok); });
    EXPECT_LE(grey(128), 3);  // the second repeat starts black
    EXPECT_NEAR(grey(64), 128, 2);

    fill([](LinearGradientBrush& b) { ASSERT_EQ(b.RotateTransform(90), Ok); });
    EXPECT_EQ(rgb(10, 50), rgb(200, 50));  // the same colour along a row
    EXPECT_NE(rgb(10, 10), rgb(10, 90));

    LinearGradientBrush b(PointF(0, 0), PointF(256, 0), Color(0xFF000000), Color(0xFFFFFFFF));
    EXPECT_EQ(b.ScaleTransform(0, 1), InvalidParameter);  // singular: refused
    EXPECT_EQ(b.RotateTransform(std::numeric_limits<REAL>::infinity()), InvalidParameter);
    Matrix m;
    ASSERT_EQ(b.GetTransform(&m), Ok);
    EXPECT_TRUE(m.IsIdentity());

    // A clone keeps the transform and the blend.
    GpLineGradient* native = nullptr;
    const PointF a(0, 0), z(10, 0);
    ASSERT_EQ(GdipCreateLineBrush(&a, &z, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &native), Ok);
    ASSERT_EQ(GdipTranslateLineTransform(native, 5, 0, MatrixOrderPrepend), Ok);
    ASSERT_EQ(GdipSetLineLinearBlend(native, 0.3f, 1), Ok);
    GpBrush* clone = nullptr;
    ASSERT_EQ(GdipCloneBrush(native, &clone), Ok);
    GdipDeleteBrush(native);
    INT count = 0;
    ASSERT_EQ(GdipGetLineBlendCount(clone, &count), Ok);
    EXPECT_EQ(count, 3);
    GpMatrix* cm = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&cm), Ok);
    ASSERT_EQ(GdipGetLineTransform(clone, cm), Ok);
    REAL e[6];
    GdipGetMatrixElements(cm, e);
    EXPECT_EQ(e[4], 5);
    GdipDeleteMatrix(cm);
    GdipDeleteBrush(clone);
    ASSERT_EQ(b.ResetTransform(), Ok);
}

}  // namespace

namespace {

// A path gradient's tile rectangle, and its transform: a brush moved by its transform paints
// what a brush made at the moved points paints, and so does its clone.
TEST_F(LineBlendTest, PathGradientRectangleAndTransform) {
    const Point tri[] = {Point(100, 0), Point(0, 100), Point(200, 100)};
    const Point moved[] = {Point(130, -10), Point(30, 90), Point(230, 90)};
    RadiashadeBrush b(tri, 3, WrapModeTile);
    Rect r;
    ASSERT_EQ(b.GetRectangle(&r), Ok);
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Width, 200);
    EXPECT_EQ(r.Height, 100);
    const Color colors[] = {Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF)};
    auto setUp = [&](RadiashadeBrush& brush) {
        brush.SetCenterColor(Color(0xFFFFFF00));
        INT n = 3;
        brush.SetSurroundColors(colors, &n);
    };
    setUp(b);
    RadiashadeBrush at(moved, 3, WrapModeTile);
    setUp(at);
    Graphics g(hwnd);
    ASSERT_EQ(g.FillRectangle(&at, 0, 0, 256, 100), Ok);
    const std::vector<uint32_t> want = window().surface.pixels;
    std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF);
    ASSERT_EQ(b.TranslateTransform(30, -10), Ok);
    ASSERT_EQ(g.FillRectangle(&b, 0, 0, 256, 100), Ok);
    // The same within a level of rounding: the points are moved in floating point one way, the
    // pixels mapped back the other.
    int worst = 0;
    for (size_t i = 0; i < want.size(); ++i)
        for (int sh = 0; sh < 32; sh += 8)
            worst = std::max(worst, std::abs(int((want[i] >> sh) & 0xFF) - int((window().surface.pixels[i] >> sh) & 0xFF)));
    EXPECT_LE(worst, 1);
    const std::vector<uint32_t> transformed = window().surface.pixels;
    EXPECT_EQ(b.ScaleTransform(1, 0), InvalidParameter);
    Matrix m;
    ASSERT_EQ(b.GetTransform(&m), Ok);
    EXPECT_EQ(m.OffsetX(), 30);
    std::unique_ptr<Brush> clone(b.Clone());
    std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF);
    ASSERT_EQ(g.FillRectangle(clone.get(), 0, 0, 256, 100), Ok);
    EXPECT_TRUE(window().surface.pixels == transformed);
    ASSERT_EQ(b.ResetTransform(), Ok);
}

}  // namespace
