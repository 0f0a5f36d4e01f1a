// Custom line caps and adjustable arrow caps: their settings read back, bad values refused with
// the cap unchanged, pens that report them, and their shapes drawn at the line's ends.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <functional>
#include <limits>
#include <string>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class CustomCapTest : public GdiplusWindowTest {
protected:
    CustomCapTest() : GdiplusWindowTest(200, 200) {}
    void clear() { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF); }
    std::string column(int x, int from, int to) {
        std::string s;
        for (int y = from; y < to; ++y) s += rgb(x, y) == 0xFFFFFF ? '.' : '#';
        return s;
    }
    std::string row(int y, int from, int to) {
        std::string s;
        for (int x = from; x < to; ++x) s += rgb(x, y) == 0xFFFFFF ? '.' : '#';
        return s;
    }
};

TEST_F(CustomCapTest, SettingsReadBackAndBadValuesAreRefused) {
    GraphicsPath shape;
    shape.AddRectangle(RectF(-1, -1, 2, 2));
    CustomLineCap cap(&shape, nullptr, LineCapRound, 0.5f);
    ASSERT_EQ(cap.GetLastStatus(), Ok);
    EXPECT_EQ(cap.GetBaseCap(), LineCapRound);
    EXPECT_EQ(cap.GetBaseInset(), 0.5f);
    EXPECT_EQ(cap.GetWidthScale(), 1.0f);
    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<Status()> set;
        Status status;
    };
    const Case cases[] = {
        {"stroke caps", [&] { return cap.SetStrokeCaps(LineCapTriangle, LineCapSquare); }, Ok},
        {"stroke join", [&] { return cap.SetStrokeJoin(LineJoinBevel); }, Ok},
        {"base cap", [&] { return cap.SetBaseCap(LineCapTriangle); }, Ok},
        {"base inset", [&] { return cap.SetBaseInset(2); }, Ok},
        {"width scale", [&] { return cap.SetWidthScale(3); }, Ok},
        {"anchor as stroke cap", [&] { return cap.SetStrokeCaps(LineCapArrowAnchor, LineCapFlat); }, InvalidParameter},
        {"custom as base cap", [&] { return cap.SetBaseCap(LineCapCustom); }, InvalidParameter},
        {"NaN inset", [&] { return cap.SetBaseInset(nan); }, InvalidParameter},
        {"infinite scale", [&] { return cap.SetWidthScale(std::numeric_limits<REAL>::infinity()); }, InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(), c.status);
        LineCap start, end;
        ASSERT_EQ(cap.GetStrokeCaps(&start, &end), Ok);
        EXPECT_EQ(start, LineCapTriangle);
        EXPECT_EQ(end, LineCapSquare);
    }
    EXPECT_EQ(cap.GetStrokeJoin(), LineJoinBevel);
    EXPECT_EQ(cap.GetBaseCap(), LineCapTriangle);
    EXPECT_EQ(cap.GetBaseInset(), 2.0f);
    EXPECT_EQ(cap.GetWidthScale(), 3.0f);
    CustomLineCap* clone = cap.Clone();
    EXPECT_EQ(clone->GetWidthScale(), 3.0f);
    delete clone;

    GpCustomLineCap* none = reinterpret_cast<GpCustomLineCap*>(1);
    EXPECT_EQ(GdipCreateCustomLineCap(nullptr, nullptr, LineCapFlat, 0, &none), InvalidParameter);
    EXPECT_EQ(none, nullptr);
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    EXPECT_EQ(GdipCreateCustomLineCap(path, nullptr, LineCapArrowAnchor, 0, &none), InvalidParameter);
    EXPECT_EQ(GdipCreateCustomLineCap(path, nullptr, LineCapFlat, nan, &none), InvalidParameter);
    GdipDeletePath(path);

    AdjustableArrowCap arrow(4, 6, FALSE);
    EXPECT_EQ(arrow.GetHeight(), 4.0f);
    EXPECT_EQ(arrow.GetWidth(), 6.0f);
    EXPECT_EQ(arrow.GetMiddleInset(), 0.0f);
    EXPECT_FALSE(arrow.IsFilled());
    EXPECT_EQ(arrow.SetMiddleInset(1), Ok);
    EXPECT_EQ(arrow.SetFillState(TRUE), Ok);
    EXPECT_EQ(arrow.SetHeight(nan), InvalidParameter);
    EXPECT_EQ(arrow.GetHeight(), 4.0f);
    EXPECT_EQ(arrow.GetMiddleInset(), 1.0f);
    EXPECT_TRUE(arrow.IsFilled());
    CustomLineCapType type;
    EXPECT_EQ(GdipGetCustomLineCapType(reinterpret_cast<GpCustomLineCap*>(1), &type), InvalidParameter);
    // A plain custom cap is no arrow.
    EXPECT_EQ(GdipSetAdjustableArrowCapHeight(reinterpret_cast<GpAdjustableArrowCap*>(&cap), 1), InvalidParameter);
}

TEST_F(CustomCapTest, PensReportTheirCustomCapsUntilAPlainOneIsSet) {
    Pen pen(Color(0xFF000000), 2);
    AdjustableArrowCap arrow(3, 3);
    ASSERT_EQ(pen.SetCustomEndCap(&arrow), Ok);
    EXPECT_EQ(pen.GetEndCap(), LineCapCustom);
    EXPECT_EQ(pen.GetStartCap(), LineCapFlat);
    AdjustableArrowCap got(1, 1);
    ASSERT_EQ(pen.GetCustomEndCap(&got), Ok);
    EXPECT_EQ(got.GetHeight(), 3.0f);
    arrow.SetHeight(9);  // the pen keeps its copy
    ASSERT_EQ(pen.GetCustomEndCap(&got), Ok);
    EXPECT_EQ(got.GetHeight(), 3.0f);
    EXPECT_EQ(pen.GetCustomStartCap(&got), InvalidParameter);

    Pen* clone = pen.Clone();
    EXPECT_EQ(clone->GetEndCap(), LineCapCustom);
    delete clone;
    ASSERT_EQ(pen.SetCustomStartCap(&arrow), Ok);
    ASSERT_EQ(pen.SetEndCap(LineCapRound), Ok);
    EXPECT_EQ(pen.GetEndCap(), LineCapRound);
    EXPECT_EQ(pen.GetStartCap(), LineCapCustom);
    EXPECT_EQ(pen.GetCustomEndCap(&got), InvalidParameter);
    ASSERT_EQ(pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat), Ok);
    EXPECT_EQ(pen.GetStartCap(), LineCapFlat);
    EXPECT_EQ(pen.SetStartCap(LineCapCustom), InvalidParameter);  // no cap to be
    EXPECT_EQ(pen.SetCustomStartCap(nullptr), InvalidParameter);
}

// A pen 2 wide along y = 100 to x = 150 with an arrow 10 pen widths long and wide: the tip at
// the line's end, the base 20 back, 20 across, so 10 across 10 back from the tip. Filled, the
// arrow is solid; open, its two sides are stroked (their mitred tip reaching 2.2 past the end)
// and the line runs through to the tip.
TEST_F(CustomCapTest, ArrowCapsAreDrawnAtTheLineEnd) {
    Graphics g(hwnd);
    struct Case {
        BOOL filled;
        const char* across;  // column x = 140, rows 88 to 112
    } cases[] = {
        {TRUE, "........#########........"},
        {FALSE, "......###..##...###......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled);
        clear();
        Pen pen(Color(0xFF000000), 2);
        AdjustableArrowCap arrow(10, 10, c.filled);
        pen.SetCustomEndCap(&arrow);
        ASSERT_EQ(g.DrawLine(&pen, 20, 100, 150, 100), Ok);
        EXPECT_EQ(column(140, 88, 113), c.across);
        EXPECT_EQ(column(100, 96, 104), "...##...");  // the line itself
        EXPECT_EQ(row(100, 153, 160), ".......");  // nothing past the tip
    }
}

// A cap of the caller's: a square two pen widths wide, filled at the start and stroked at the
// end, turned with the line, and shortened lines by the base inset.
TEST_F(CustomCapTest, CapsOfTheCallersShapesFollowTheLine) {
    Graphics g(hwnd);
    GraphicsPath square;
    square.AddRectangle(RectF(-1, -1, 2, 2));
    CustomLineCap filled(&square, nullptr);
    filled.SetWidthScale(2.5f);  // 5 pen widths across, 10 pixels for a pen 2 wide
    Pen pen(Color(0xFF000000), 2);
    ASSERT_EQ(pen.SetCustomStartCap(&filled), Ok);
    clear();
    ASSERT_EQ(g.DrawLine(&pen, 100, 50, 100, 150), Ok);  // downwards: the square at the top
    EXPECT_EQ(row(50, 90, 110), ".....##########.....");
    EXPECT_EQ(row(100, 90, 110), ".........##.........");

    CustomLineCap stroked(nullptr, &square, LineCapFlat, 5);  // the line stops 5 widths short
    stroked.SetWidthScale(5);
    ASSERT_EQ(pen.SetCustomEndCap(&stroked), Ok);
    clear();
    ASSERT_EQ(g.DrawLine(&pen, 20, 100, 150, 100), Ok);
    // Through the end point: the square's top and bottom sides, 20 apart; along the line: the
    // line stopped at x = 140 where the left side is, and the right side at 160.
    EXPECT_EQ(column(150, 85, 116), "....##..................##.....");
    EXPECT_EQ(row(100, 135, 166), "######..................##.....");
}

}  // namespace
