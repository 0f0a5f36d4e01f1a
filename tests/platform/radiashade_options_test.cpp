// Path gradients through the interface: made from paths (curves flattened, surround colours on
// the path's own points), focus scales, blends and preset colours read back and seen in pixels,
// gamma correction, the boundary path, both the documented names and ours, and what is refused.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class RadiashadeOptionsTest : public GdiplusWindowTest {
protected:
    RadiashadeOptionsTest() : GdiplusWindowTest(220, 220) {}

    // Fills the window white, then the ellipse (10, 10, 200, 200) with a path gradient made from
    // it: red all round, blue at the centre (110, 110), set up further by `setup`.
    void fillCircle(const std::function<void(PathGradientBrush&)>& setup) {
        Graphics g(hwnd);
        g.Clear(Color(0xFFFFFFFF));
        GraphicsPath path;
        path.AddEllipse(10, 10, 200, 200);
        PathGradientBrush brush(&path);
        ASSERT_EQ(brush.GetLastStatus(), Ok);
        Color red(0xFFFF0000);
        INT one = 1;
        ASSERT_EQ(brush.SetSurroundColors(&red, &one), Ok);
        ASSERT_EQ(brush.SetCenterColor(Color(0xFF0000FF)), Ok);
        setup(brush);
        ASSERT_EQ(g.FillPath(&brush, &path), Ok);
    }
    int red(int x, int y) { return int((rgb(x, y) >> 16) & 0xFF); }
    int blue(int x, int y) { return int(rgb(x, y) & 0xFF); }
};

bool near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

TEST_F(RadiashadeOptionsTest, FromAnEllipseShadesTheWholeCircle) {
    fillCircle([](PathGradientBrush& b) {
        // The path's own points: the ellipse's 13 Bezier points, one surround colour set.
        EXPECT_EQ(b.GetPointCount(), 13);
        EXPECT_EQ(b.GetSurroundColorCount(), 1);
        PointF centre;
        ASSERT_EQ(b.GetCenterPoint(&centre), Ok);
        EXPECT_NEAR(centre.X, 110, 0.01);
        EXPECT_NEAR(centre.Y, 110, 0.01);
        RectF r;
        ASSERT_EQ(b.GetRectangle(&r), Ok);
        EXPECT_NEAR(r.X, 10, 0.01);
        EXPECT_NEAR(r.Width, 200, 0.01);
    });
    // Halfway out in every direction, half red and half blue: the shading follows the curve, not
    // a polygon of its 13 points.
    struct Case {
        int x, y;
    } halfway[] = {{160, 110}, {60, 110}, {110, 160}, {110, 60}, {145, 145}, {75, 75}};
    for (auto& c : halfway) {
        EXPECT_TRUE(near(red(c.x, c.y), 128, 3)) << c.x << "," << c.y << " red " << red(c.x, c.y);
        EXPECT_TRUE(near(blue(c.x, c.y), 128, 3)) << c.x << "," << c.y << " blue " << blue(c.x, c.y);
    }
    EXPECT_EQ(rgb(110, 110), 0x0000FFu);
    EXPECT_EQ(rgb(5, 5), 0xFFFFFFu);        // outside the circle, untouched
    EXPECT_EQ(rgb(30, 30), 0xFFFFFFu);      // inside its square, outside the circle
    EXPECT_GT(red(208, 110), 240);          // at the rim, nearly all red
}

TEST_F(RadiashadeOptionsTest, FocusBlendAndPresetColoursInPixels) {
    struct Case {
        const char* what;
        std::function<void(PathGradientBrush&)> setup;
        int x;            // along the row through the centre, 100 px from centre to rim
        int red, blue;    // expected at x
    };
    const REAL factors[] = {0, 0.2f, 1}, positions[] = {0, 0.5f, 1};
    const Color presets[] = {Color(0xFF00FF00), Color(0xFFFFFFFF)};
    const REAL presetPositions[] = {0, 1};
    const Case cases[] = {
        {"focus 0.5: blue to halfway", [](auto& b) { ASSERT_EQ(b.SetFocusScales(0.5f, 0.5f), Ok); }, 155, 0, 255},
        {"focus 0.5: half beyond it", [](auto& b) { ASSERT_EQ(b.SetFocusScales(0.5f, 0.5f), Ok); }, 185, 128, 128},
        {"blend 0.2 halfway", [&](auto& b) { ASSERT_EQ(b.SetBlend(factors, positions, 3), Ok); }, 160, 204, 51},
        {"triangular peak at 0.5", [](auto& b) { ASSERT_EQ(b.SetBlendTriangularShape(0.5f), Ok); }, 160, 0, 255},
        {"triangular: the centre is red", [](auto& b) { ASSERT_EQ(b.SetBlendTriangularShape(0.5f), Ok); }, 110, 255, 0},
        {"bell peak at 0.5", [](auto& b) { ASSERT_EQ(b.SetBlendBellShape(0.5f, 1.0f), Ok); }, 160, 0, 255},
        {"presets: halfway green to white", [&](auto& b) { ASSERT_EQ(b.SetInterpolationColors(presets, presetPositions, 2), Ok); },
         160, 128, 128},
        {"gamma: halfway in linear light", [](auto& b) { ASSERT_EQ(b.SetGammaCorrection(TRUE), Ok); }, 160, 186, 186},
    };
    for (const Case& c : cases) {
        fillCircle(c.setup);
        EXPECT_TRUE(near(red(c.x, 110), c.red, 4)) << c.what << ": red " << red(c.x, 110);
        EXPECT_TRUE(near(blue(c.x, 110), c.blue, 4)) << c.what << ": blue " << blue(c.x, 110);
    }
}

TEST_F(RadiashadeOptionsTest, SettingsReadBack) {
    GraphicsPath path;
    path.AddEllipse(0, 0, 100, 50);
    PathGradientBrush b(&path);
    REAL sx = -1, sy = -1;
    ASSERT_EQ(b.GetFocusScales(&sx, &sy), Ok);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    ASSERT_EQ(b.SetFocusScales(0.25f, 0.75f), Ok);
    ASSERT_EQ(b.GetFocusScales(&sx, &sy), Ok);
    EXPECT_EQ(sx, 0.25f);
    EXPECT_EQ(sy, 0.75f);

    // A blend, then preset colours: each replaces the other.
    const REAL factors[] = {0, 0.4f, 1}, positions[] = {0, 0.3f, 1};
    ASSERT_EQ(b.SetBlend(factors, positions, 3), Ok);
    ASSERT_EQ(b.GetBlendCount(), 3);
    REAL f[3], p[3];
    ASSERT_EQ(b.GetBlend(f, p, 3), Ok);
    EXPECT_EQ(std::vector<REAL>(f, f + 3), std::vector<REAL>(factors, factors + 3));
    EXPECT_EQ(std::vector<REAL>(p, p + 3), std::vector<REAL>(positions, positions + 3));
    EXPECT_EQ(b.GetBlend(f, p, 2), InsufficientBuffer);
    const Color colors[] = {Color(0xFF112233), Color(0xFF445566), Color(0xFF778899)};
    ASSERT_EQ(b.SetInterpolationColors(colors, positions, 3), Ok);
    EXPECT_EQ(b.GetBlendCount(), 0);
    ASSERT_EQ(b.GetInterpolationColorCount(), 3);
    Color got[3];
    ASSERT_EQ(b.GetInterpolationColors(got, p, 3), Ok);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i].GetValue(), colors[i].GetValue());
    ASSERT_EQ(b.SetBlendTriangularShape(0.5f, 0.5f), Ok);
    EXPECT_EQ(b.GetInterpolationColorCount(), 0);
    EXPECT_EQ(b.GetInterpolationColors(got, p, 3), GenericError);  // none to hand out
    EXPECT_EQ(b.GetBlendCount(), 3);  // 0 at 0, the scale at the focus, 0 at 1

    EXPECT_FALSE(b.GetGammaCorrection());
    ASSERT_EQ(b.SetGammaCorrection(TRUE), Ok);
    EXPECT_TRUE(b.GetGammaCorrection());

    // The boundary comes back as the path it was made from.
    GraphicsPath back;
    ASSERT_EQ(b.GetGraphicsPath(&back), Ok);
    EXPECT_EQ(back.GetPointCount(), 13);
    // A new boundary: 4 points now, the centre at the centre of the new square.
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 40, 40));
    ASSERT_EQ(b.SetGraphicsPath(&square), Ok);
    EXPECT_EQ(b.GetPointCount(), 4);
    PointF centre;
    ASSERT_EQ(b.GetCenterPoint(&centre), Ok);
    EXPECT_EQ(centre.X, 20);
    EXPECT_EQ(centre.Y, 20);
    sx = sy = -1;
    ASSERT_EQ(b.GetFocusScales(&sx, &sy), Ok);
    EXPECT_EQ(sx, 0.25f);  // other settings stay

    // The documented flat names reach the same brush.
    GpPath* native = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &native), Ok);
    ASSERT_EQ(GdipAddPathEllipse(native, 0, 0, 10, 10), Ok);
    GpPathGradient* brush = nullptr;
    ASSERT_EQ(GdipCreatePathGradientFromPath(native, &brush), Ok);
    ASSERT_EQ(GdipSetPathGradientFocusScales(brush, 0.5f, 0.5f), Ok);
    ASSERT_EQ(GdipGetRadiashadeFocusScales(brush, &sx, &sy), Ok);
    EXPECT_EQ(sx, 0.5f);
    BOOL gamma = TRUE;
    ASSERT_EQ(GdipGetPathGradientGammaCorrection(brush, &gamma), Ok);
    EXPECT_EQ(gamma, FALSE);
    GdipDeleteBrush(brush);
    GdipDeletePath(native);
}

TEST_F(RadiashadeOptionsTest, RefusalsChangeNothing) {
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    GpPath* empty = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &empty), Ok);
    ASSERT_EQ(GdipAddPathEllipse(path, 0, 0, 50, 50), Ok);
    GpPathGradient* brush = nullptr;
    ASSERT_EQ(GdipCreatePathGradientFromPath(path, &brush), Ok);
    const REAL good[] = {0, 0.5f, 1}, late[] = {0.1f, 0.5f, 1}, short_[] = {0, 0.5f, 0.9f}, falling[] = {0, 0.7f, 0.5f, 1};
    const REAL factors[] = {0, 1, 0.5f, 1}, wild[] = {0, 2, 1};
    const ARGB colors[] = {0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF0000FF};
    GpPathGradient* made = reinterpret_cast<GpPathGradient*>(0x1);
    struct Case {
        const char* what;
        Status got, expected;
    } cases[] = {
        {"from an empty path", GdipCreatePathGradientFromPath(empty, &made), InvalidParameter},
        {"from no path", GdipCreatePathGradientFromPath(nullptr, &made), InvalidParameter},
        {"blend positions from 0.1", GdipSetPathGradientBlend(brush, factors, late, 3), InvalidParameter},
        {"blend positions to 0.9", GdipSetPathGradientBlend(brush, factors, short_, 3), InvalidParameter},
        {"blend positions falling", GdipSetPathGradientBlend(brush, factors, falling, 4), InvalidParameter},
        {"a blend factor of 2", GdipSetPathGradientBlend(brush, wild, good, 3), InvalidParameter},
        {"a blend of one", GdipSetPathGradientBlend(brush, factors, good, 1), InvalidParameter},
        {"presets from 0.1", GdipSetPathGradientPresetBlend(brush, colors, late, 3), InvalidParameter},
        {"bell focus 1.5", GdipSetPathGradientSigmaBlend(brush, 1.5f, 1), InvalidParameter},
        {"triangle scale -1", GdipSetPathGradientLinearBlend(brush, 0.5f, -1), InvalidParameter},
        {"focus scales NaN", GdipSetPathGradientFocusScales(brush, NAN, 0.5f), InvalidParameter},
        {"a new boundary that is empty", GdipSetPathGradientPath(brush, empty), InvalidParameter},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(made, nullptr) << "a refused creation leaves a null brush";
    INT count = -1;
    ASSERT_EQ(GdipGetPathGradientBlendCount(brush, &count), Ok);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(GdipGetPathGradientPresetBlendCount(brush, &count), Ok);
    EXPECT_EQ(count, 0);
    REAL sx = -1, sy = -1;
    ASSERT_EQ(GdipGetPathGradientFocusScales(brush, &sx, &sy), Ok);
    EXPECT_EQ(sx, 0);
    ASSERT_EQ(GdipGetPathGradientPointCount(brush, &count), Ok);
    EXPECT_EQ(count, 13);
    GdipDeleteBrush(brush);
    GdipDeletePath(path);
    GdipDeletePath(empty);
}
