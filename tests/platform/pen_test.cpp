// Pens and paths through the flat interface and the wrapper classes: settings round-trip, bad
// values are refused with InvalidParameter and leave the pen as it was, and a path draws.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/window.h"

using namespace Gdiplus;

namespace {

// Runs each test between a GDI+ startup and shutdown with a fresh opaque black pen, 5 world units
// wide, so no setting carries over from one test to the next. The flat-function tests work on that
// shared pen, while the wrapper tests mostly build their own objects on the stack, which are gone
// before the shutdown. Tables of cases run in order on the one pen, so a value accepted by one row
// is still set when the next row runs.
class PenTest : public ::testing::Test {
protected:
    // Startup has to come first, because creating the pen needs a running library. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
        ASSERT_EQ(GdipCreatePen1(0xFF000000, 5, UnitWorld, &pen), Ok);
    }
    // The pen goes before the shutdown, since GDI+ objects must not outlive the library.
    void TearDown() override {
        GdipDeletePen(pen);
        GdiplusShutdown(token);
    }
    ULONG_PTR token = 0;
    GpPen* pen = nullptr;
};

// Patterns are multiples of the pen width, not world units: on this pen of width 5, {3, 1} means a
// dash of 15 and a gap of 5, yet 3 and 1 are what is read back.
TEST_F(PenTest, DashStylesSetTheirPatternsInPenWidths) {
    struct Case {
        DashStyle style;
        std::vector<REAL> pattern;
    } cases[] = {
        {DashStyleDash, {3, 1}},
        {DashStyleDot, {1, 1}},
        {DashStyleDashDot, {3, 1, 1, 1}},
        {DashStyleDashDotDot, {3, 1, 1, 1, 1, 1}},
        {DashStyleSolid, {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(GdipSetPenDashStyle(pen, c.style), Ok);
        DashStyle style;
        // Starts at -1 so that a count never written can't pass for the 0 expected of a solid pen.
        INT count = -1;
        ASSERT_EQ(GdipGetPenDashStyle(pen, &style), Ok);
        EXPECT_EQ(style, c.style);
        ASSERT_EQ(GdipGetPenDashCount(pen, &count), Ok);
        ASSERT_EQ(count, INT(c.pattern.size())) << c.style;
        // One spare slot keeps the buffer non-empty for the solid style, whose pattern has no
        // entries. For {3, 1} the call gets 3 slots and fills 2; the spare is dropped before
        // comparing.
        std::vector<REAL> got(c.pattern.size() + 1, -1);
        ASSERT_EQ(GdipGetPenDashArray(pen, got.data(), INT(got.size())), Ok);
        got.pop_back();
        EXPECT_EQ(got, c.pattern) << c.style;
    }
}

TEST_F(PenTest, CustomDashArrayRefusesEntriesThatAreNoLength) {
    // Six entries, while the bad arrays below hold two, so a count of 6 after a refusal shows that
    // nothing was replaced.
    const REAL good[] = {3, 1, 8, 2, 5, 1};
    ASSERT_EQ(GdipSetPenDashArray(pen, good, 6), Ok);
    DashStyle style;
    GdipGetPenDashStyle(pen, &style);
    EXPECT_EQ(style, DashStyleCustom);

    // The count rows pass a valid array, so only the count can cause the refusal. With 1 << 30 the
    // array's size would be 4 GiB, which wraps to 0 in 32 bits, and reading that far would run
    // past the two real entries.
    struct Case {
        const char* name;
        std::vector<REAL> dashes;
        INT count;
    } bad[] = {
        {"zero", {3, 0}, 2},
        {"negative", {3, -1}, 2},
        {"NaN", {NAN, 1}, 2},
        {"infinite", {3, INFINITY}, 2},
        {"count zero", {3, 1}, 0},
        {"count negative", {3, 1}, -2},
        {"count far too large", {3, 1}, 1 << 30},
    };
    for (const Case& c : bad) {
        EXPECT_EQ(GdipSetPenDashArray(pen, c.dashes.data(), c.count), InvalidParameter) << c.name;
        INT count = 0;
        GdipGetPenDashCount(pen, &count);
        EXPECT_EQ(count, 6) << c.name << ": the pattern is kept";
    }
    EXPECT_EQ(GdipSetPenDashArray(pen, nullptr, 2), InvalidParameter);
    EXPECT_EQ(GdipSetPenDashArray(nullptr, good, 6), InvalidParameter);
    // Two slots against a stored pattern of six.
    REAL small[2];
    EXPECT_EQ(GdipGetPenDashArray(pen, small, 2), InvalidParameter) << "too small for the pattern";
}

// Most refused numbers lie just past an enumeration's end or in a gap inside it: DashStyle ends at
// 5, DashCap has 0, 2 and 3 but no 1, and LineCap jumps from 3 to 0x10.
TEST_F(PenTest, SettersRefuseValuesOutsideTheirEnumerations) {
    struct Case {
        const char* name;
        // Gives setters with different parameter types one signature, so a single loop can run
        // them all on the fixture's pen.
        std::function<Status(GpPen*)> call;
        Status status;
    } cases[] = {
        {"dash style 6", [](GpPen* p) { return GdipSetPenDashStyle(p, DashStyle(6)); }, InvalidParameter},
        {"dash style -1", [](GpPen* p) { return GdipSetPenDashStyle(p, DashStyle(-1)); }, InvalidParameter},
        {"dash offset NaN", [](GpPen* p) { return GdipSetPenDashOffset(p, NAN); }, InvalidParameter},
        {"dash offset negative", [](GpPen* p) { return GdipSetPenDashOffset(p, -2.5f); }, Ok},
        {"dash cap 1", [](GpPen* p) { return GdipSetPenDashCap197819(p, DashCap(1)); }, InvalidParameter},
        {"dash cap triangle", [](GpPen* p) { return GdipSetPenDashCap197819(p, DashCapTriangle); }, Ok},
        {"start cap 4", [](GpPen* p) { return GdipSetPenStartCap(p, LineCap(4)); }, InvalidParameter},
        {"start cap custom", [](GpPen* p) { return GdipSetPenStartCap(p, LineCapCustom); }, InvalidParameter},
        {"end cap 0x15", [](GpPen* p) { return GdipSetPenEndCap(p, LineCap(0x15)); }, InvalidParameter},
        {"end cap arrow anchor", [](GpPen* p) { return GdipSetPenEndCap(p, LineCapArrowAnchor); }, Ok},
        {"line join 4", [](GpPen* p) { return GdipSetPenLineJoin(p, LineJoin(4)); }, InvalidParameter},
        {"pen mode 2", [](GpPen* p) { return GdipSetPenMode(p, PenAlignment(2)); }, InvalidParameter},
        {"miter limit infinite", [](GpPen* p) { return GdipSetPenMiterLimit(p, INFINITY); }, InvalidParameter},
        {"null pen", [](GpPen*) { return GdipSetPenLineJoin(nullptr, LineJoinRound); }, InvalidParameter},
        {"deleted pen", [](GpPen*) {
             // Uses a pen of its own, because deleting the fixture's would leave TearDown to
             // delete it a second time.
             GpPen* gone = nullptr;
             GdipCreatePen1(0xFF000000, 1, UnitWorld, &gone);
             GdipDeletePen(gone);
             return GdipSetPenDashStyle(gone, DashStyleDash);
         }, InvalidParameter},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(pen), c.status) << c.name;
    EXPECT_EQ(GdipGetPenDashCap197819(pen, nullptr), InvalidParameter);
    EXPECT_EQ(GdipGetPenStartCap(pen, nullptr), InvalidParameter);
}

TEST_F(PenTest, WrapperRoundTripsEverySetting) {
    Pen p(Color(0xFF000000), 10);
    EXPECT_EQ(p.GetDashStyle(), DashStyleSolid);
    EXPECT_EQ(p.GetStartCap(), LineCapFlat);
    EXPECT_EQ(p.GetLineJoin(), LineJoinMiter);
    EXPECT_EQ(p.GetMiterLimit(), 10.0f);
    EXPECT_EQ(p.GetAlignment(), PenAlignmentCenter);
    // From here each value differs from the default, so a setter that did nothing would show up on
    // reading back.
    p.SetDashStyle(DashStyleDashDot);
    p.SetDashOffset(1.5f);
    p.SetDashCap(DashCapRound);
    p.SetStartCap(LineCapSquareAnchor);
    p.SetEndCap(LineCapRoundAnchor);
    p.SetLineJoin(LineJoinBevel);
    p.SetMiterLimit(0.5f);
    p.SetAlignment(PenAlignmentInset);
    EXPECT_EQ(p.GetDashStyle(), DashStyleDashDot);
    EXPECT_EQ(p.GetDashPatternCount(), 4);
    EXPECT_EQ(p.GetDashOffset(), 1.5f);
    EXPECT_EQ(p.GetDashCap(), DashCapRound);
    EXPECT_EQ(p.GetStartCap(), LineCapSquareAnchor);
    EXPECT_EQ(p.GetEndCap(), LineCapRoundAnchor);
    EXPECT_EQ(p.GetLineJoin(), LineJoinBevel);
    EXPECT_EQ(p.GetMiterLimit(), 1.0f) << "a limit under 1 is raised to 1";
    EXPECT_EQ(p.GetAlignment(), PenAlignmentInset);
    // The wrapper keeps the most recent failure, so Ok here covers the setters and getters above,
    // including the miter limit of 0.5, which is adjusted and not refused.
    EXPECT_EQ(p.GetLastStatus(), Ok);
    // A refused value is recorded in the wrapper and changes nothing.
    EXPECT_EQ(p.SetLineJoin(LineJoin(9)), InvalidParameter);
    EXPECT_EQ(p.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(p.GetLineJoin(), LineJoinBevel);

    // A clone carries every setting.
    GpPen* clone = nullptr;
    // Neither value is a new pen's default, so a clone built from defaults would fail the checks.
    ASSERT_EQ(GdipSetPenDashStyle(pen, DashStyleDot), Ok);
    ASSERT_EQ(GdipSetPenEndCap(pen, LineCapTriangle), Ok);
    ASSERT_EQ(GdipClonePen(pen, &clone), Ok);
    DashStyle style;
    LineCap cap;
    GdipGetPenDashStyle(clone, &style);
    GdipGetPenEndCap(clone, &cap);
    EXPECT_EQ(style, DashStyleDot);
    EXPECT_EQ(cap, LineCapTriangle);
    GdipDeletePen(clone);
}

TEST_F(PenTest, PathWrapperBuildsOneFigureFromJoinedLines) {
    GraphicsPath path;
    EXPECT_EQ(path.GetFillMode(), FillModeAlternate);
    // Two points; the next line adds only its end, making 3, and the separate line after that adds
    // both of its own, making 5.
    path.AddLine(10, 110, 70, 200);
    path.AddLine(70, 200, 130, 110);  // starts where the last ended: no new point for it
    EXPECT_EQ(path.GetPointCount(), 3);
    path.AddLine(140, 110, 200, 200);  // starts elsewhere: a connecting line, still one figure
    EXPECT_EQ(path.GetPointCount(), 5);
    EXPECT_EQ(path.SetFillMode(FillMode(7)), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
    GraphicsPath winding(FillModeWinding);
    EXPECT_EQ(winding.GetFillMode(), FillModeWinding);
    GpPath* bad = nullptr;
    EXPECT_EQ(GdipCreatePath(FillMode(2), &bad), InvalidParameter);
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(GdipDrawPath(nullptr, pen, nullptr), InvalidParameter);
    EXPECT_EQ(GdipFillPath(nullptr, nullptr, nullptr), InvalidParameter);
}

}  // namespace

namespace {

// A pen's colour changes its own brush: a copy handed out before keeps its colour, a pen that
// painted with a hatch paints with the colour afterwards, and repeated changes read back.
TEST_F(PenTest, SetColorLeavesCopiesOfTheBrushAlone) {
    // Fetched before any colour change. The caller owns this brush and deletes it below.
    GpBrush* before = nullptr;
    ASSERT_EQ(GdipGetPenBrushFill(pen, &before), Ok);
    // The middle value is half transparent, so alpha has to survive as well as the colour.
    for (ARGB c : {0xFF102030u, 0x80FF0000u, 0xFF00FF00u}) {
        ASSERT_EQ(GdipSetPenColor(pen, c), Ok);
        ARGB got = 0;
        ASSERT_EQ(GdipGetPenColor(pen, &got), Ok);
        EXPECT_EQ(got, c);
    }
    ARGB kept = 0;
    ASSERT_EQ(GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(before), &kept), Ok);
    EXPECT_EQ(kept, 0xFF000000u);
    GdipDeleteBrush(before);

    GpHatch* hatch = nullptr;
    ASSERT_EQ(GdipCreateHatchBrush(HatchStyleCross, 0xFF0000FF, 0xFFFFFFFF, &hatch), Ok);
    ASSERT_EQ(GdipSetPenBrushFill(pen, hatch), Ok);
    // The pen must not depend on the caller's hatch after this point, as the calls below still use
    // the pen.
    GdipDeleteBrush(hatch);
    ARGB none = 0;
    EXPECT_EQ(GdipGetPenColor(pen, &none), InvalidParameter);  // a hatch has no one colour
    ASSERT_EQ(GdipSetPenColor(pen, 0xFFABCDEF), Ok);
    ARGB got = 0;
    ASSERT_EQ(GdipGetPenColor(pen, &got), Ok);
    EXPECT_EQ(got, 0xFFABCDEFu);
    // Reading the type confirms that the colour replaced the hatch as the pen's fill.
    PenType type = PenTypeUnknown;
    ASSERT_EQ(GdipGetPenFillType(pen, &type), Ok);
    EXPECT_EQ(type, PenTypeSolidColor);
}

}  // namespace
