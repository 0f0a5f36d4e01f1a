// The pen's brush and its kind, its unit, and the transform that shapes its nib: read back, bad
// values refused with the pen unchanged, and the nib's shape seen in the widths of drawn lines.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <functional>
#include <string>
#include <limits>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class PenOptionsTest : public GdiplusWindowTest {
protected:
    PenOptionsTest() : GdiplusWindowTest(200, 200) {}
    void clear() { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF); }
    // The painted run through (x, y) along the column, and along the row.
    int columnRun(int x) {
        int n = 0;
        for (int y = 0; y < 200; ++y) n += rgb(x, y) != 0xFFFFFF;
        return n;
    }
    int rowRun(int y) {
        int n = 0;
        for (int x = 0; x < 200; ++x) n += rgb(x, y) != 0xFFFFFF;
        return n;
    }
};

TEST_F(PenOptionsTest, PenTypeFollowsTheBrushItPaintsWith) {
    BYTE pixels[4 * 4 * 4] = {};
    GpBitmap* nativeBitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 16, PixelFormat32bppARGB, pixels, &nativeBitmap), Ok);
    GpTexture* texture = nullptr;
    ASSERT_EQ(GdipCreateTexture(nativeBitmap, WrapModeTile, &texture), Ok);
    const Point tri[] = {Point(0, 0), Point(10, 0), Point(0, 10)};
    SolidBrush solid(Color(0xFF112233));
    HatchBrush hatch(HatchStyleCross, Color(0xFF000000));
    LinearGradientBrush linear(Point(0, 0), Point(10, 0), Color(0xFF000000), Color(0xFFFFFFFF));
    RadiashadeBrush shade(tri, 3);
    // A pen made from each wrapper's brush, and the copy of its brush it hands out.
    const Brush* wrapped[] = {&solid, &hatch, &linear, &shade};
    const PenType types[] = {PenTypeSolidColor, PenTypeHatchFill, PenTypeLinearGradient, PenTypePathGradient};
    for (int i = 0; i < 4; ++i) {
        Pen pen(wrapped[i], 3);
        EXPECT_EQ(pen.GetPenType(), types[i]) << i;
        Brush* copy = pen.GetBrush();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), BrushType(types[i]));
        delete copy;
    }
    GpPen* probe = nullptr;
    ASSERT_EQ(GdipCreatePen2(texture, 2, UnitWorld, &probe), Ok);
    PenType type = PenTypeUnknown;
    ASSERT_EQ(GdipGetPenFillType(probe, &type), Ok);
    EXPECT_EQ(type, PenTypeTextureFill);
    // Another brush: the kind follows; a copy handed out is the pen's no more.
    ASSERT_EQ(GdipSetPenBrushFill(probe, nullptr), InvalidParameter);
    GpSolidFill* red = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFFFF0000, &red), Ok);
    ASSERT_EQ(GdipSetPenBrushFill(probe, red), Ok);
    GdipDeleteBrush(red);
    ASSERT_EQ(GdipGetPenFillType(probe, &type), Ok);
    EXPECT_EQ(type, PenTypeSolidColor);
    GpBrush* copy = nullptr;
    ASSERT_EQ(GdipGetPenBrushFill(probe, &copy), Ok);
    ASSERT_EQ(GdipSetSolidFillColor(copy, 0xFF00FF00), Ok);
    ARGB color = 0;
    ASSERT_EQ(GdipGetPenColor(probe, &color), Ok);
    EXPECT_EQ(color, 0xFFFF0000u);
    GdipDeleteBrush(copy);
    GdipDeletePen(probe);
    GdipDeleteBrush(texture);
    GdipDisposeImage(nativeBitmap);
}

TEST_F(PenOptionsTest, UnitsAndTransformsRoundTripAndRefuseWhatCannotBe) {
    Pen pen(Color(0xFF000000), 2);
    EXPECT_EQ(pen.GetUnit(), UnitWorld);
    const Unit units[] = {UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter, UnitWorld};
    for (Unit u : units) {
        EXPECT_EQ(pen.SetUnit(u), Ok);
        EXPECT_EQ(pen.GetUnit(), u);
    }
    // The display unit is no pen's unit; 7 is no unit at all.
    EXPECT_EQ(pen.SetUnit(UnitDisplay), InvalidParameter);
    EXPECT_EQ(pen.SetUnit(Unit(7)), InvalidParameter);
    EXPECT_EQ(pen.GetUnit(), UnitWorld);

    const REAL inf = std::numeric_limits<REAL>::infinity();
    Matrix singular(1, 2, 2, 4, 0, 0);
    struct Case {
        const char* name;
        std::function<Status()> change;
        Status status;
    };
    const Case cases[] = {
        {"scale", [&] { return pen.ScaleTransform(2, 3); }, Ok},
        {"rotate", [&] { return pen.RotateTransform(90, MatrixOrderAppend); }, Ok},
        {"translate", [&] { return pen.TranslateTransform(5, 6); }, Ok},
        {"scale to nothing", [&] { return pen.ScaleTransform(0, 1); }, InvalidParameter},
        {"infinite scale", [&] { return pen.ScaleTransform(inf, 1); }, InvalidParameter},
        {"NaN turn", [&] { return pen.RotateTransform(std::numeric_limits<REAL>::quiet_NaN()); }, InvalidParameter},
        {"singular matrix", [&] { return pen.SetTransform(&singular); }, InvalidParameter},
        {"singular product", [&] { return pen.MultiplyTransform(&singular); }, InvalidParameter},
        {"no matrix", [&] { return pen.SetTransform(nullptr); }, InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix before;
        pen.GetTransform(&before);
        EXPECT_EQ(c.change(), c.status);
        Matrix after;
        ASSERT_EQ(pen.GetTransform(&after), Ok);
        if (c.status != Ok) {
            EXPECT_TRUE(after.Equals(&before));
        }
    }
    // Scale (2, 3), then a quarter turn appended, then a move prepended.
    Matrix want(2, 0, 0, 3, 0, 0);
    want.Rotate(90, MatrixOrderAppend);
    want.Translate(5, 6);
    Matrix got;
    pen.GetTransform(&got);
    REAL w[6], g[6];
    want.GetElements(w);
    got.GetElements(g);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(g[i], w[i], 1e-5) << i;
    Pen* clone = pen.Clone();
    Matrix cloned;
    clone->GetTransform(&cloned);
    EXPECT_TRUE(cloned.Equals(&got));
    delete clone;
    EXPECT_EQ(pen.ResetTransform(), Ok);
    pen.GetTransform(&got);
    EXPECT_TRUE(got.IsIdentity());
}

// A pen 2 wide whose nib is stretched: a horizontal line is as thick as the nib is tall, a
// vertical one as the nib is wide. The translation of the transform moves nothing.
TEST_F(PenOptionsTest, TheTransformShapesTheNib) {
    struct Case {
        const char* name;
        std::function<void(Pen&)> shape;
        int horizontal, vertical;  // thickness in pixels of each line
    };
    const Case cases[] = {
        {"round", [](Pen&) {}, 2, 2},
        {"tall nib", [](Pen& p) { p.ScaleTransform(1, 5); }, 10, 2},
        {"wide nib", [](Pen& p) { p.ScaleTransform(4, 1); }, 2, 8},
        {"tall nib turned a quarter", [](Pen& p) { p.ScaleTransform(1, 5); p.RotateTransform(90, MatrixOrderAppend); },
         2, 10},
        {"moved", [](Pen& p) { p.TranslateTransform(50, 50); }, 2, 2},
    };
    Graphics g(hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pen pen(Color(0xFF000000), 2);
        c.shape(pen);
        clear();
        ASSERT_EQ(g.DrawLine(&pen, 20, 100, 180, 100), Ok);
        EXPECT_EQ(columnRun(100), c.horizontal);
        clear();
        ASSERT_EQ(g.DrawLine(&pen, 100, 20, 100, 180), Ok);
        EXPECT_EQ(rowRun(100), c.vertical);
    }
}

TEST_F(PenOptionsTest, CompoundArraysMustRiseWithinZeroAndOneInPairs) {
    Pen pen(Color(0xFF000000), 20);
    EXPECT_EQ(pen.GetCompoundArrayCount(), 0);
    const REAL good[] = {0, 0.25f, 0.5f, 1};
    ASSERT_EQ(pen.SetCompoundArray(good, 4), Ok);
    struct Case {
        const char* name;
        std::vector<REAL> values;
    };
    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    const Case cases[] = {
        {"falling", {0, 0.5f, 0.25f, 1}},
        {"below 0", {-0.1f, 0.5f}},
        {"above 1", {0.5f, 1.5f}},
        {"odd count", {0, 0.5f, 1}},
        {"one value", {0.5f}},
        {"NaN", {0, nan}},
        {"infinite", {0, std::numeric_limits<REAL>::infinity()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pen.SetCompoundArray(c.values.data(), INT(c.values.size())), InvalidParameter);
        std::vector<REAL> got(4);
        ASSERT_EQ(pen.GetCompoundArrayCount(), 4);
        ASSERT_EQ(pen.GetCompoundArray(got.data(), 4), Ok);
        EXPECT_EQ(got, std::vector<REAL>(good, good + 4));
    }
    EXPECT_EQ(pen.SetCompoundArray(nullptr, 2), InvalidParameter);
    REAL small[2];
    EXPECT_EQ(pen.GetCompoundArray(small, 2), InvalidParameter);
    const REAL flat[] = {0.5f, 0.5f};  // equal neighbours: an empty stripe
    EXPECT_EQ(pen.SetCompoundArray(flat, 2), Ok);
}

// Stripes at 0-0.25 and 0.5-1 of a pen 20 wide: 5 rows painted, 5 left, 10 painted; position 0
// is the left edge seen along the line, so the top of a line drawn rightwards, the right of one
// drawn downwards, and the outside of a rectangle drawn clockwise.
TEST_F(PenOptionsTest, CompoundLinesDrawTheirStripes) {
    Pen pen(Color(0xFF000000), 20);
    const REAL stripes[] = {0, 0.25f, 0.5f, 1};
    ASSERT_EQ(pen.SetCompoundArray(stripes, 4), Ok);
    Graphics g(hwnd);
    auto columnText = [&](int x, int from, int to) {
        std::string s;
        for (int y = from; y < to; ++y) s += rgb(x, y) == 0xFFFFFF ? '.' : '#';
        return s;
    };
    auto rowText = [&](int y, int from, int to) {
        std::string s;
        for (int x = from; x < to; ++x) s += rgb(x, y) == 0xFFFFFF ? '.' : '#';
        return s;
    };
    clear();
    ASSERT_EQ(g.DrawLine(&pen, 20, 100, 180, 100), Ok);
    EXPECT_EQ(columnText(100, 88, 112), "..#####.....##########..");
    clear();
    ASSERT_EQ(g.DrawLine(&pen, 180, 100, 20, 100), Ok);  // drawn leftwards: turned over
    EXPECT_EQ(columnText(100, 88, 112), "..##########.....#####..");
    clear();
    ASSERT_EQ(g.DrawLine(&pen, 100, 20, 100, 180), Ok);
    EXPECT_EQ(rowText(100, 88, 112), "..##########.....#####..");
    clear();
    ASSERT_EQ(g.DrawRectangle(&pen, 40, 40, 120, 120), Ok);
    EXPECT_EQ(columnText(100, 28, 52), "..#####.....##########..");  // the top side
    EXPECT_EQ(rowText(100, 148, 172), "..##########.....#####..");   // the right side
    EXPECT_EQ(rgb(100, 100), 0xFFFFFFu);
}

}  // namespace
