// The shape calls of the flat interface and the wrappers: what each Add puts in a path (counts
// and types), that each Draw and Fill paints what the path of the same shape paints, fill modes,
// arcs and stretches in pixels, and the statuses of bad input, which change and draw nothing.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// The types of a path as text: M start, L line, C Bezier; "|" after a marked point, "Z" after
// a closing one.
std::string typesText(const GraphicsPath& path) {
    // GetPathTypes is called only for a path that has points. The vector has at least one element
    // even for an empty path, which comes out as an empty string.
    const INT n = path.GetPointCount();
    std::vector<BYTE> types(size_t(n > 0 ? n : 1));
    if (n > 0) path.GetPathTypes(types.data(), n);
    std::string s;
    for (INT i = 0; i < n; ++i) {
        const BYTE t = types[size_t(i)];
        // The mask strips the marker and close flags first, so a closing line point still reads as
        // L. A kind other than start or line falls through to C.
        s += (t & PathPointTypePathTypeMask) == PathPointTypeStart ? 'M'
             : (t & PathPointTypePathTypeMask) == PathPointTypeLine ? 'L'
                                                                      : 'C';
        // The two flags are tested apart and the marker comes first, so a point that carries both
        // reads "L|Z". The expected strings in the tests depend on this order.
        if (t & PathPointTypePathMarker) s += '|';
        if (t & PathPointTypeCloseSubpath) s += 'Z';
    }
    return s;
}

std::vector<PointF> pointsOf(const GraphicsPath& path) {
    // The buffer holds at least one element so that its data pointer can be used for an empty
    // path, and the resize below cuts it back to the true count, which may be zero.
    std::vector<PointF> pts(size_t(std::max(path.GetPointCount(), 1)));
    path.GetPathPoints(pts.data(), path.GetPointCount());
    pts.resize(size_t(path.GetPointCount()));
    return pts;
}

// Fixture with a 200 by 200 window whose surface starts white in each test. The tests draw through
// hwnd and then read the surface's pixels directly, so a test that draws more than one picture has
// to call clear() in between.
class ShapesTest : public GdiplusWindowTest {
protected:
    ShapesTest() : GdiplusWindowTest(200, 200) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this stops clear()
        // from touching a window that may not have been made.
        if (HasFatalFailure()) return;
        clear();
    }
    // White is the value painted() takes as background, so the two must keep the same constant. A
    // shape drawn in opaque white would count as nothing painted.
    void clear() { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF); }
    // Returns a copy, so a picture taken here survives the next clear() and can be compared with a
    // later one.
    std::vector<uint32_t> snapshot() { return window().surface.pixels; }
    size_t painted() {
        size_t n = 0;
        // The comparison yields 0 or 1, so the sum is the number of pixels that differ from the
        // cleared white.
        for (uint32_t p : window().surface.pixels) n += p != 0xFFFFFFFF;
        return n;
    }
};

// The same four points as floats and as integers, so that an integer call can be held against the
// result of its float twin.
const PointF kFour[] = {PointF(10, 10), PointF(60, 20), PointF(90, 70), PointF(20, 80)};
const Point kFourI[] = {Point(10, 10), Point(60, 20), Point(90, 70), Point(20, 80)};

// Each Add on an empty path and after an open line: the points and their types.
TEST_F(ShapesTest, EachAddPutsItsPointsAndTypes) {
    const RectF twoRects[] = {RectF(0, 0, 10, 10), RectF(20, 0, 5, 5)};
    const Rect twoRectsI[] = {Rect(0, 0, 10, 10), Rect(20, 0, 5, 5)};
    // Seven points make two joined Beziers: one start and then three points for each, 1 + 3 * 2.
    const PointF seven[] = {PointF(0, 0), PointF(1, 1), PointF(2, 0), PointF(3, 3),
                            PointF(4, 4), PointF(5, 5), PointF(6, 0)};
    struct Case {
        const char* name;
        // Adds the shape to whichever path it is given, so one entry serves both the empty path
        // and the one with a line.
        std::function<Status(GraphicsPath&)> add;
        const char* alone;      // types when added to an empty path
        // The leading "ML" is the line itself. An open shape continues that figure, so its first
        // point turns from M into L, while a closed shape starts a figure of its own and keeps its
        // M.
        const char* afterLine;  // types when added after the open line (100,100)-(110,100)
    };
    // The number of C points follows from the shape. An arc takes one Bezier, three points, for
    // each quarter turn begun: 90 degrees gives 3, 180 gives 6, 200 gives 9 and 360 gives 12, and
    // a zero sweep still gives 3. An open curve through four points has three segments, so 9; a
    // closed one has a fourth segment back to the start, so 12; a stretch of two segments has 6.
    const Case cases[] = {
        {"AddLines", [&](GraphicsPath& p) { return p.AddLines(kFour, 4); }, "MLLL", "MLLLLL"},
        {"AddLines, integers", [&](GraphicsPath& p) { return p.AddLines(kFourI, 4); }, "MLLL", "MLLLLL"},
        {"AddLines, one point", [&](GraphicsPath& p) { return p.AddLines(kFour, 1); }, "M", "MLL"},
        {"AddArc 90", [](GraphicsPath& p) { return p.AddArc(0.0f, 0.0f, 100.0f, 50.0f, 0.0f, 90.0f); }, "MCCC", "MLLCCC"},
        {"AddArc 180, integers", [](GraphicsPath& p) { return p.AddArc(0, 0, 100, 50, 180.0f, 180.0f); }, "MCCCCCC",
         "MLLCCCCCC"},
        {"AddArc full turn", [](GraphicsPath& p) { return p.AddArc(RectF(0, 0, 100, 50), 0, 360); }, "MCCCCCCCCCCCC",
         "MLLCCCCCCCCCCCC"},
        {"AddArc zero sweep", [](GraphicsPath& p) { return p.AddArc(Rect(0, 0, 100, 50), 30, 0); }, "MCCC", "MLLCCC"},
        {"AddBezier", [](GraphicsPath& p) { return p.AddBezier(110, 100, 120, 90, 130, 110, 140, 100); }, "MCCC",
         "MLCCC"},  // starts at the line's end: no connecting line
        {"AddBeziers", [&](GraphicsPath& p) { return p.AddBeziers(seven, 7); }, "MCCCCCC", "MLLCCCCCC"},
        {"AddCurve", [&](GraphicsPath& p) { return p.AddCurve(kFour, 4); }, "MCCCCCCCCC", "MLLCCCCCCCCC"},
        {"AddCurve, tension", [&](GraphicsPath& p) { return p.AddCurve(kFourI, 4, 1.0f); }, "MCCCCCCCCC",
         "MLLCCCCCCCCC"},
        {"AddCurve, stretch", [&](GraphicsPath& p) { return p.AddCurve(kFour, 4, 1, 2, 0.5f); }, "MCCCCCC",
         "MLLCCCCCC"},
        {"AddClosedCurve", [&](GraphicsPath& p) { return p.AddClosedCurve(kFour, 4); }, "MCCCCCCCCCCCCZ",
         "MLMCCCCCCCCCCCCZ"},
        {"AddClosedCurve, tension", [&](GraphicsPath& p) { return p.AddClosedCurve(kFourI, 4, 0.0f); },
         "MCCCCCCCCCCCCZ", "MLMCCCCCCCCCCCCZ"},
        {"AddRectangles", [&](GraphicsPath& p) { return p.AddRectangles(twoRects, 2); }, "MLLLZMLLLZ", "MLMLLLZMLLLZ"},
        {"AddRectangles, integers", [&](GraphicsPath& p) { return p.AddRectangles(twoRectsI, 2); }, "MLLLZMLLLZ",
         "MLMLLLZMLLLZ"},
        {"AddPolygon", [&](GraphicsPath& p) { return p.AddPolygon(kFour, 4); }, "MLLLZ", "MLMLLLZ"},
        {"AddPie", [](GraphicsPath& p) { return p.AddPie(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 90.0f); }, "MLCCCZ",
         "MLMLCCCZ"},
        {"AddPie, integers, 200", [](GraphicsPath& p) { return p.AddPie(Rect(0, 0, 100, 100), 10, 200); },
         "MLCCCCCCCCCZ", "MLMLCCCCCCCCCZ"},
        {"AddEllipse", [](GraphicsPath& p) { return p.AddEllipse(0, 0, 10, 10); }, "MCCCCCCCCCCCCZ",
         "MLMCCCCCCCCCCCCZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two fresh paths for each case, so no points carry over from the shape before.
        GraphicsPath alone, after;
        ASSERT_EQ(c.add(alone), Ok);
        EXPECT_EQ(typesText(alone), c.alone);
        // The line ends at (110,100). Only the AddBezier case starts at that very point, and so it
        // is the one open shape that gains no joining L.
        after.AddLine(100, 100, 110, 100);
        ASSERT_EQ(c.add(after), Ok);
        EXPECT_EQ(typesText(after), c.afterLine);
    }
}

// Arcs in the path: where they start and end for their angles, and a pie's centre.
TEST_F(ShapesTest, ArcAndPiePointsFollowTheirAngles) {
    struct Case {
        RectF r;
        REAL start, sweep;
        // Where the arc has to begin and end. Angles run clockwise on the screen because y grows
        // downwards: in a 100 by 100 box 0 degrees is (100,50) and 90 degrees is (50,100).
        PointF first, last;
    };
    // The fourth case is a full turn, so it ends where it began. The last has a box that is
    // neither square nor at the origin: 270 degrees is its top middle, 10 + 200 / 2 = 110 and y
    // 10, and a quarter turn on is its right middle, (210,60).
    const Case cases[] = {
        {RectF(0, 0, 100, 100), 0, 90, PointF(100, 50), PointF(50, 100)},
        {RectF(0, 0, 100, 100), 90, 90, PointF(50, 100), PointF(0, 50)},
        {RectF(0, 0, 100, 100), 0, -90, PointF(100, 50), PointF(50, 0)},
        {RectF(0, 0, 100, 100), 180, 360, PointF(0, 50), PointF(0, 50)},
        {RectF(10, 10, 200, 100), 270, 90, PointF(110, 10), PointF(210, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
        GraphicsPath arc, pie;
        ASSERT_EQ(arc.AddArc(c.r, c.start, c.sweep), Ok);
        const std::vector<PointF> a = pointsOf(arc);
        // The ends of an arc are computed from angles, so they are compared with a tolerance,
        // while the pie's centre further down is plain halving and is compared exactly.
        EXPECT_NEAR(a.front().X, c.first.X, 1e-3);
        EXPECT_NEAR(a.front().Y, c.first.Y, 1e-3);
        EXPECT_NEAR(a.back().X, c.last.X, 1e-3);
        EXPECT_NEAR(a.back().Y, c.last.Y, 1e-3);
        PointF last;
        ASSERT_EQ(arc.GetLastPoint(&last), Ok);
        EXPECT_NEAR(last.X, c.last.X, 1e-3);
        ASSERT_EQ(pie.AddPie(c.r, c.start, c.sweep), Ok);
        // A pie's points start with the centre, then the line to the start of the arc, so p[1]
        // should match the arc's first point.
        const std::vector<PointF> p = pointsOf(pie);
        EXPECT_EQ(p[0].X, c.r.X + c.r.Width / 2);
        EXPECT_EQ(p[0].Y, c.r.Y + c.r.Height / 2);
        EXPECT_NEAR(p[1].X, c.first.X, 1e-3);
    }
}

// Every Draw and Fill call paints exactly what drawing or filling the same shape as a path
// paints: one path per shape serves both.
TEST_F(ShapesTest, DrawAndFillCallsPaintWhatTheirPathPaints) {
    Graphics g(hwnd);
    Pen pen(Color(0xFF0000FF), 3);
    SolidBrush brush(Color(0xFFFF0000));
    // The two rectangles overlap between (40,30) and (60,40). That overlap is what tells the fill
    // modes apart: alternate would leave a hole there, winding fills it.
    const RectF rects[] = {RectF(10, 10, 50, 30), RectF(40, 30, 60, 60)};
    const Rect rectsI[] = {Rect(10, 10, 50, 30), Rect(40, 30, 60, 60)};
    // One shape done in two ways: draw makes the direct call, build puts the same shape in a path.
    // The fill flag says whether that path is then filled with the brush or stroked with the pen.
    struct Case {
        const char* name;
        std::function<Status()> draw;
        std::function<void(GraphicsPath&)> build;
        bool fill;
        // The fill mode given to the path. It has no effect on the cases that only draw an
        // outline.
        FillMode mode;
    };
    // Several integer calls are paired with a path built from the float points, so these cases
    // also show that both kinds of coordinates give the same pixels. FillRectangles is paired with
    // a winding path because its overlapping rectangles must both be painted in full.
    const Case cases[] = {
        {"DrawLines", [&] { return g.DrawLines(&pen, kFour, 4); }, [](GraphicsPath& p) { p.AddLines(kFour, 4); }, false,
         FillModeAlternate},
        {"DrawLines, integers", [&] { return g.DrawLines(&pen, kFourI, 4); },
         [](GraphicsPath& p) { p.AddLines(kFour, 4); }, false, FillModeAlternate},
        {"DrawRectangles", [&] { return g.DrawRectangles(&pen, rects, 2); },
         [&](GraphicsPath& p) { p.AddRectangles(rects, 2); }, false, FillModeAlternate},
        {"DrawRectangles, integers", [&] { return g.DrawRectangles(&pen, rectsI, 2); },
         [&](GraphicsPath& p) { p.AddRectangles(rects, 2); }, false, FillModeAlternate},
        {"DrawPolygon", [&] { return g.DrawPolygon(&pen, kFour, 4); }, [](GraphicsPath& p) { p.AddPolygon(kFour, 4); },
         false, FillModeAlternate},
        {"DrawArc", [&] { return g.DrawArc(&pen, 20, 20, 150, 100, 30.0f, 200.0f); },
         [](GraphicsPath& p) { p.AddArc(20, 20, 150, 100, 30, 200); }, false, FillModeAlternate},
        {"DrawPie", [&] { return g.DrawPie(&pen, RectF(20, 20, 150, 100), -45, 120); },
         [](GraphicsPath& p) { p.AddPie(20.0f, 20.0f, 150.0f, 100.0f, -45.0f, 120.0f); }, false, FillModeAlternate},
        {"DrawBezier", [&] { return g.DrawBezier(&pen, 10, 10, 190, 10, 10, 190, 190, 190); },
         [](GraphicsPath& p) { p.AddBezier(10, 10, 190, 10, 10, 190, 190, 190); }, false, FillModeAlternate},
        {"DrawBeziers", [&] { return g.DrawBeziers(&pen, kFour, 4); }, [](GraphicsPath& p) { p.AddBeziers(kFour, 4); },
         false, FillModeAlternate},
        {"DrawCurve, stretch", [&] { return g.DrawCurve(&pen, kFour, 4, 1, 2, 0.8f); },
         [](GraphicsPath& p) { p.AddCurve(kFour, 4, 1, 2, 0.8f); }, false, FillModeAlternate},
        {"DrawClosedCurve", [&] { return g.DrawClosedCurve(&pen, kFourI, 4); },
         [](GraphicsPath& p) { p.AddClosedCurve(kFour, 4); }, false, FillModeAlternate},
        {"DrawClosedCurve, tension", [&] { return g.DrawClosedCurve(&pen, kFour, 4, 1.5f); },
         [](GraphicsPath& p) { p.AddClosedCurve(kFour, 4, 1.5f); }, false, FillModeAlternate},
        {"FillRectangles", [&] { return g.FillRectangles(&brush, rectsI, 2); },
         [&](GraphicsPath& p) { p.AddRectangles(rects, 2); }, true, FillModeWinding},
        {"FillPolygon", [&] { return g.FillPolygon(&brush, kFour, 4); }, [](GraphicsPath& p) { p.AddPolygon(kFour, 4); },
         true, FillModeAlternate},
        {"FillPie", [&] { return g.FillPie(&brush, 20, 20, 150, 100, 200.0f, 100.0f); },
         [](GraphicsPath& p) { p.AddPie(20, 20, 150, 100, 200, 100); }, true, FillModeAlternate},
        {"FillClosedCurve", [&] { return g.FillClosedCurve(&brush, kFour, 4); },
         [](GraphicsPath& p) { p.AddClosedCurve(kFour, 4); }, true, FillModeAlternate},
        {"FillClosedCurve, winding", [&] { return g.FillClosedCurve(&brush, kFourI, 4, FillModeWinding, 2.0f); },
         [](GraphicsPath& p) { p.AddClosedCurve(kFour, 4, 2.0f); }, true, FillModeWinding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ASSERT_EQ(c.draw(), Ok);
        const std::vector<uint32_t> byCall = snapshot();
        // Without this, two blank pictures would count as equal and a call that drew nothing would
        // pass.
        EXPECT_GT(painted(), 20u);
        // The picture of the direct call has to go before the path is painted, or its leftover
        // pixels would hide anything the path fails to paint.
        clear();
        GraphicsPath path(c.mode);
        c.build(path);
        ASSERT_EQ(c.fill ? g.FillPath(&brush, &path) : g.DrawPath(&pen, &path), Ok);
        EXPECT_TRUE(snapshot() == byCall);
    }
}

// A five-pointed star drawn in one stroke: its centre is inside under winding, outside under
// alternate; the points are inside under both.
TEST_F(ShapesTest, FillPolygonFollowsItsFillMode) {
    PointF star[5];
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees, two fifths of a turn, visit every second corner of a pentagon,
        // starting at the top with (100,10). Five steps make 720 degrees, so the outline goes
        // round the centre twice: an even count, outside under alternate, but not zero, so inside
        // under winding.
        const double a = (-90 + 144 * i) * M_PI / 180;
        star[i] = PointF(REAL(100 + 90 * std::cos(a)), REAL(100 + 90 * std::sin(a)));
    }
    Graphics g(hwnd);
    SolidBrush brush(Color(0xFF000000));
    struct Case {
        FillMode mode;
        // The colour expected at (100,100), without alpha: white where the background shows
        // through, black where the brush has painted.
        uint32_t centre;
    } cases[] = {{FillModeAlternate, 0xFFFFFF}, {FillModeWinding, 0x000000}};
    for (const Case& c : cases) {
        clear();
        ASSERT_EQ(g.FillPolygon(&brush, star, 5, c.mode), Ok);
        EXPECT_EQ(rgb(100, 100), c.centre) << c.mode;
        EXPECT_EQ(rgb(100, 20), 0x000000u);  // the top point
        EXPECT_EQ(rgb(5, 5), 0xFFFFFFu);
    }
    clear();
    // The star itself is valid here, so the refusal comes from the missing graphics and brush.
    ASSERT_EQ(GdipFillPolygon2(nullptr, nullptr, star, 5), InvalidParameter);
    // The flat calls hand out raw handles that no wrapper frees, so they are deleted at the end of
    // the test.
    GpGraphics* graphics = nullptr;
    GpSolidFill* solid = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &graphics), Ok);
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &solid), Ok);
    // This call has no mode argument, unlike the wrapper calls above, so the colour of the centre
    // shows which mode it falls back on. The surface was cleared before, so no earlier star is
    // left there.
    ASSERT_EQ(GdipFillPolygon2(graphics, solid, star, 5), Ok);
    EXPECT_EQ(rgb(100, 100), 0xFFFFFFu);  // the default mode is alternate
    GdipDeleteBrush(solid);
    GdipDeleteGraphics(graphics);
}

// A quarter pie from 0 to 90 degrees paints the lower-right quarter only; a stretch of a curve
// paints only between its points.
TEST_F(ShapesTest, PiesAndCurveStretchesPaintWhereTheirAnglesAndPointsSay) {
    Graphics g(hwnd);
    SolidBrush brush(Color(0xFF000000));
    // The circle has its centre at (100,100) and a radius of 100. The point (150,150) is about 71
    // from the centre and inside it, while (190,190) is about 127 away, in the right quarter but
    // beyond the edge.
    ASSERT_EQ(g.FillPie(&brush, 0, 0, 200, 200, 0.0f, 90.0f), Ok);
    EXPECT_EQ(rgb(150, 150), 0x000000u);
    EXPECT_EQ(rgb(50, 150), 0xFFFFFFu);
    EXPECT_EQ(rgb(150, 50), 0xFFFFFFu);
    EXPECT_EQ(rgb(50, 50), 0xFFFFFFu);
    EXPECT_EQ(rgb(190, 190), 0xFFFFFFu);  // outside the circle
    clear();
    // The sweep runs from 90 degrees through 0 to -90, which covers the right half of the circle:
    // lower right and upper right are painted, the left stays white.
    ASSERT_EQ(g.FillPie(&brush, 0, 0, 200, 200, 90.0f, -180.0f), Ok);  // a negative sweep turns back
    EXPECT_EQ(rgb(150, 150), 0x000000u);
    EXPECT_EQ(rgb(150, 50), 0x000000u);
    EXPECT_EQ(rgb(50, 100), 0xFFFFFFu);

    clear();
    Pen pen(Color(0xFF000000), 1);
    // The points lie on one horizontal line, so the curve through them stays at y = 100 and can be
    // probed at single pixels. Offset 1 with one segment is the part from x = 60 to x = 110: 30
    // lies before it, 85 in it and 135 after it.
    const Point line[] = {Point(10, 100), Point(60, 100), Point(110, 100), Point(160, 100)};
    ASSERT_EQ(g.DrawCurve(&pen, line, 4, 1, 1), Ok);
    EXPECT_EQ(rgb(30, 100), 0xFFFFFFu);
    EXPECT_EQ(rgb(85, 100), 0x000000u);
    EXPECT_EQ(rgb(135, 100), 0xFFFFFFu);
}

// Bad input is refused with InvalidParameter; the path keeps its points and nothing is drawn.
TEST_F(ShapesTest, BadInputIsRefusedAndChangesNothing) {
    const REAL inf = std::numeric_limits<REAL>::infinity(), nan = std::numeric_limits<REAL>::quiet_NaN();
    // Only the second point is bad, so a check that looked at the first point alone would let the
    // array through.
    const PointF withNan[] = {PointF(0, 0), PointF(nan, 1), PointF(5, 5), PointF(9, 9)};
    const PointF six[] = {PointF(0, 0), PointF(1, 1), PointF(2, 2), PointF(3, 3), PointF(4, 4), PointF(5, 5)};
    const Point fiveI[] = {Point(0, 0), Point(1, 1), Point(2, 2), Point(3, 3), Point(4, 4)};
    const RectF badRect[] = {RectF(0, 0, inf, 5)};
    // A start and three lines, a valid set of types, so that the path cases using it fail for
    // their count or their NaN point and not for their types.
    const BYTE types[] = {0, 1, 1, 1};
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    // The path begins with two points. The loop at the end counts them again after each call, so a
    // refused Add that left even one point behind would show.
    ASSERT_EQ(GdipAddPathLine(path, 1, 2, 3, 4), Ok);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
    GpPen* pen = nullptr;
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 4, UnitWorld, &pen), Ok);
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
    struct Case {
        const char* name;
        std::function<Status()> call;
    };
    // Each entry breaks one rule and keeps its other arguments valid. The huge count, 1 << 30, has
    // to be refused before the array is read, since only four points exist. A stretch of a curve
    // needs offset plus segments to be at most the last index, 3 here: 2 + 2, 3 + 1 and 1 + 3 all
    // come to 4. Bezier counts must be 3k + 1, which 3, 5 and 6 are not.
    const Case cases[] = {
        {"lines: one point", [&] { return GdipDrawLines(g, pen, kFour, 1); }},
        {"lines: null", [&] { return GdipDrawLinesI(g, pen, nullptr, 4); }},
        {"lines: NaN", [&] { return GdipDrawLines(g, pen, withNan, 4); }},
        {"lines: huge count", [&] { return GdipDrawLines(g, pen, kFour, 1 << 30); }},
        {"rectangles: none", [&] { return GdipDrawRectangles(g, pen, badRect, 0); }},
        {"rectangles: infinite", [&] { return GdipFillRectangles(g, brush, badRect, 1); }},
        {"polygon: one point", [&] { return GdipDrawPolygon(g, pen, kFour, 1); }},
        {"arc: NaN sweep", [&] { return GdipDrawArc(g, pen, 0, 0, 50, 50, 0, nan); }},
        {"arc: infinite start", [&] { return GdipDrawArcI(g, pen, 0, 0, 50, 50, inf, 90); }},
        {"pie: infinite width", [&] { return GdipFillPie(g, brush, 0, 0, inf, 50, 0, 90); }},
        {"pie: NaN sweep", [&] { return GdipDrawPie(g, pen, 0, 0, 50, 50, 0, nan); }},
        {"bezier: NaN", [&] { return GdipDrawBezier(g, pen, 0, 0, nan, 0, 1, 1, 2, 2); }},
        {"beziers: not 3k + 1", [&] { return GdipDrawBeziers(g, pen, kFour, 3); }},
        {"beziers: 5", [&] { return GdipDrawBeziersI(g, pen, fiveI, 5); }},
        {"curve: negative tension", [&] { return GdipDrawCurve2(g, pen, kFour, 4, -0.5f); }},
        {"curve: NaN tension", [&] { return GdipDrawCurve2I(g, pen, kFourI, 4, nan); }},
        {"curve: one point", [&] { return GdipDrawCurve(g, pen, kFour, 1); }},
        {"curve: no segments", [&] { return GdipDrawCurve3(g, pen, kFour, 4, 0, 0, 0.5f); }},
        {"curve: past the end", [&] { return GdipDrawCurve3(g, pen, kFour, 4, 2, 2, 0.5f); }},
        {"curve: negative offset", [&] { return GdipDrawCurve3I(g, pen, kFourI, 4, -1, 1, 0.5f); }},
        {"curve: offset at the end", [&] { return GdipDrawCurve3(g, pen, kFour, 4, 3, 1, 0.5f); }},
        {"closed curve: two points", [&] { return GdipDrawClosedCurve(g, pen, kFour, 2); }},
        {"closed curve: negative tension", [&] { return GdipDrawClosedCurve2(g, pen, kFour, 4, -1); }},
        {"closed curve fill: infinite tension",
         [&] { return GdipFillClosedCurve2I(g, brush, kFourI, 4, inf, FillModeAlternate); }},
        {"no graphics", [&] { return GdipDrawLines(nullptr, pen, kFour, 4); }},
        {"no pen", [&] { return GdipDrawPolygon(g, nullptr, kFour, 4); }},
        {"no brush", [&] { return GdipFillPie(g, nullptr, 0, 0, 50, 50, 0, 90); }},
        {"path lines: none", [&] { return GdipAddPathLine2(path, kFour, 0); }},
        {"path arc: NaN", [&] { return GdipAddPathArc(path, 0, 0, 10, 10, nan, 90); }},
        {"path pie: infinite", [&] { return GdipAddPathPieI(path, 0, 0, 10, 10, 0, inf); }},
        {"path beziers: 6", [&] { return GdipAddPathBeziers(path, six, 6); }},
        {"path bezier: NaN", [&] { return GdipAddPathBezier(path, 0, 0, 1, 1, 2, nan, 3, 3); }},
        {"path curve: negative tension", [&] { return GdipAddPathCurve2(path, kFour, 4, -2); }},
        {"path curve: bad stretch", [&] { return GdipAddPathCurve3(path, kFour, 4, 1, 3, 0.5f); }},
        {"path closed curve: two points", [&] { return GdipAddPathClosedCurveI(path, kFourI, 2); }},
        {"path closed curve: negative tension", [&] { return GdipAddPathClosedCurve2(path, kFour, 4, -0.1f); }},
        {"path polygon: two points", [&] { return GdipAddPathPolygon(path, kFour, 2); }},
        {"path rectangles: negative count", [&] { return GdipAddPathRectangles(path, badRect, -1); }},
        {"path rectangles: infinite", [&] { return GdipAddPathRectangles(path, badRect, 1); }},
        {"path path: null", [&] { return GdipAddPathPath(path, nullptr, TRUE); }},
        {"path from types: a Bezier cut short",
         [&] {
             // A start, two Bezier points and a line: a Bezier needs three points in a row, so the
             // third one is missing.
             const BYTE cut[] = {0, 3, 3, 1};
             // A value that is not null and is never followed. It lets the lambda see whether the
             // failed call has reset the output pointer.
             GpPath* p = reinterpret_cast<GpPath*>(1);
             const Status s = GdipCreatePath2(kFour, cut, 4, FillModeAlternate, &p);
             // If the pointer was not reset, the case reports GenericError, and the loop's
             // comparison with InvalidParameter then fails.
             return p == nullptr ? s : GenericError;
         }},
        {"path from types: none",
         [&] {
             GpPath* p = nullptr;
             return GdipCreatePath2(kFour, types, 0, FillModeAlternate, &p);
         }},
        {"path from types: NaN point",
         [&] {
             GpPath* p = nullptr;
             return GdipCreatePath2(withNan, types, 4, FillModeAlternate, &p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each call ties stray pixels to the case named in the trace.
        clear();
        EXPECT_EQ(c.call(), InvalidParameter);
        EXPECT_EQ(painted(), 0u);
        INT count = 0;
        ASSERT_EQ(GdipGetPointCount(path, &count), Ok);
        EXPECT_EQ(count, 2);
    }
    GdipDeleteBrush(brush);
    GdipDeletePen(pen);
    GdipDeleteGraphics(g);
    GdipDeletePath(path);
}

// Huge but finite numbers draw or are added without a crash.
TEST_F(ShapesTest, HugeFiniteValuesDoNotCrash) {
    // Close to the largest REAL, about 3.4e38, so a simple difference such as big - (-big) already
    // overflows to infinity inside the drawing code.
    const REAL big = 3e38f;
    const PointF far[] = {PointF(-big, 0), PointF(big, big), PointF(0, -big), PointF(big, -big)};
    Graphics g(hwnd);
    Pen pen(Color(0xFF000000), 2);
    SolidBrush brush(Color(0xFF000000));
    // The statuses of these drawing calls are left unread on purpose of the test's aim, which is
    // that they return at all; the path calls below must also report Ok.
    g.DrawArc(&pen, -big, -big, big, big, 1e30f, -1e30f);
    g.FillPie(&brush, 0.0f, 0.0f, big, big, 0.0f, 359.0f);
    g.DrawClosedCurve(&pen, far, 4, 1e30f);
    g.FillClosedCurve(&brush, far, 4, FillModeWinding, 3e30f);
    g.DrawCurve(&pen, far, 4, 0, 3, 1e20f);
    g.FillPolygon(&brush, far, 4, FillModeWinding);
    g.DrawBeziers(&pen, far, 4);
    GraphicsPath path;
    EXPECT_EQ(path.AddArc(-big, -big, big, big, -1e30f, 1e30f), Ok);
    EXPECT_EQ(path.AddPie(0.0f, 0.0f, -big, big, 0.0f, 1.0f), Ok);
    EXPECT_EQ(g.FillPath(&brush, &path), Ok);
    path.Reverse();
    EXPECT_EQ(g.DrawPath(&pen, &path), Ok);
}

// Paths made from points and types, copies, data, figures closed, markers, reversing, resetting.
TEST_F(ShapesTest, PathDataRoundTripsAndEdits) {
    // Two figures: a closed one of three points and an open one made of a single Bezier whose last
    // point carries a marker.
    const PointF pts[] = {PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(20, 0), PointF(20, 5),
                          PointF(30, 5), PointF(40, 0)};
    const BYTE types[] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine | PathPointTypeCloseSubpath,
                          PathPointTypeStart, PathPointTypeBezier, PathPointTypeBezier,
                          PathPointTypeBezier | PathPointTypePathMarker};
    GraphicsPath path(pts, types, 7, FillModeWinding);
    ASSERT_EQ(path.GetLastStatus(), Ok);
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    EXPECT_EQ(typesText(path), "MLLZMCCC|");

    PathData data;
    ASSERT_EQ(path.GetPathData(&data), Ok);
    ASSERT_EQ(data.Count, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(data.Points[i].X, pts[i].X);
        EXPECT_EQ(data.Types[i], types[i]);
    }
    // The block and its arrays are usable, so the null path is the one reason for the refusal
    // below.
    GpPathData small;
    PointF buf[3];
    BYTE tbuf[3];
    small.Count = 3;
    small.Points = buf;
    small.Types = tbuf;
    EXPECT_EQ(GdipGetPathData(nullptr, &small), InvalidParameter);
    small.Points = nullptr;  // the object must not free our arrays
    small.Types = nullptr;

    // The open last figure continues; the clone is a copy of its own.
    GraphicsPath* clone = path.Clone();
    ASSERT_NE(clone, nullptr);
    // The line starts at the path's last point, (40,0), so only its far end is added and the text
    // grows by a single L.
    path.AddLine(40, 0, 50, 0);
    EXPECT_EQ(typesText(path), "MLLZMCCC|L");
    EXPECT_EQ(typesText(*clone), "MLLZMCCC|");
    EXPECT_EQ(clone->GetFillMode(), FillModeWinding);
    delete clone;

    // The first figure is closed already and stays as it was; the open one gets the flag on its
    // last point.
    path.CloseAllFigures();
    EXPECT_EQ(typesText(path), "MLLZMCCC|LZ");
    // The marker leaves the Bezier's end, and SetMarker then puts one on the current last point,
    // which is also the closing one.
    path.ClearMarkers();
    path.SetMarker();
    EXPECT_EQ(typesText(path), "MLLZMCCCL|Z");
    // The order of the points is turned round as a whole, so the figures swap places too: the path
    // now runs from (50,0), the end of the added line, to (0,0), its old first point.
    path.Reverse();
    EXPECT_EQ(typesText(path), "MLCCC|ZMLLZ");  // the marked end stays the figure's end
    PointF last;
    ASSERT_EQ(path.GetLastPoint(&last), Ok);
    EXPECT_EQ(last.X, 0);

    // The path has eight points by now. Room for 5 is too little and is refused, room for 11 is
    // more than enough and is accepted.
    Point ints[11];
    EXPECT_EQ(path.GetPathPoints(ints, 5), InsufficientBuffer);
    EXPECT_EQ(path.GetPathPoints(ints, 11), Ok);
    EXPECT_EQ(ints[0].X, 50);

    // Reset drops the points and also the winding mode, back to alternate. An empty path has no
    // last point to give, which is an error, while asking for its data succeeds with a count of 0.
    path.Reset();
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.GetFillMode(), FillModeAlternate);
    EXPECT_EQ(path.GetLastPoint(&last), InvalidParameter);
    PathData empty;
    EXPECT_EQ(path.GetPathData(&empty), Ok);
    EXPECT_EQ(empty.Count, 0);
}

// Appends a three-point line to a path of one line and reads the types. The appended M turns into
// L only when connect is TRUE and the last figure is still open; after CloseFigure it stays M even
// though joining was asked for. The appended path must keep its own three points.
TEST_F(ShapesTest, AddPathJoinsOnlyWhenAskedAndOpen) {
    struct Case {
        bool closeFirst;
        BOOL connect;
        const char* types;
    } cases[] = {
        {false, FALSE, "MLMLL"},
        {false, TRUE, "MLLLL"},
        {true, TRUE, "MLZMLL"},
    };
    for (const Case& c : cases) {
        GraphicsPath path, other;
        path.AddLine(0, 0, 10, 0);
        if (c.closeFirst) path.CloseFigure();
        const Point more[] = {Point(20, 0), Point(20, 10), Point(30, 10)};
        other.AddLines(more, 3);
        ASSERT_EQ(path.AddPath(&other, c.connect), Ok);
        EXPECT_EQ(typesText(path), c.types) << c.closeFirst << c.connect;
        EXPECT_EQ(other.GetPointCount(), 3);
    }
}

// Iterator walks: figures, runs of one kind inside the current figure, marker sections.
TEST_F(ShapesTest, IteratorWalksFiguresRunsAndMarkers) {
    // Shapes that start where the last one ended share that point, which gives the indices noted
    // beside them: the two lines make points 0 to 2, and the Bezier adds only 3 to 5.
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(10, 0, 10, 10);
    path.AddBezier(10, 10, 20, 10, 20, 20, 10, 20);  // figure 0: points 0..5
    path.SetMarker();
    path.AddLine(10, 20, 0, 20);                     // point 6
    path.CloseFigure();
    path.AddRectangle(Rect(50, 50, 10, 10));         // figure 1: points 7..10
    path.SetMarker();
    path.StartFigure();
    path.AddLine(100, 100, 110, 110);                // figure 2: points 11..12, open

    GraphicsPathIterator it(&path);
    EXPECT_EQ(it.GetCount(), 13);
    EXPECT_EQ(it.GetSubpathCount(), 3);
    EXPECT_TRUE(it.HasCurve());

    struct Sub {
        INT count, start, end;
        BOOL closed;
    };
    // The last entry stands for the end of the walk: a fourth call has to return 0, and the loop
    // stops there without looking at the other fields.
    const Sub subs[] = {{7, 0, 6, TRUE}, {4, 7, 10, TRUE}, {2, 11, 12, FALSE}, {0, 0, 0, TRUE}};
    for (const Sub& s : subs) {
        INT start = -1, end = -1;
        // Neither TRUE nor FALSE, so a call that left the flag unwritten would match neither
        // expected value.
        BOOL closed = -1;
        EXPECT_EQ(it.NextSubpath(&start, &end, &closed), s.count);
        if (s.count == 0) break;
        EXPECT_EQ(start, s.start);
        EXPECT_EQ(end, s.end);
        EXPECT_EQ(closed, s.closed);
    }

    // Runs of the first figure: lines 0..2, the Bezier 2..5, the line 5..6.
    it.Rewind();
    INT start = 0, end = 0;
    BOOL closed = FALSE;
    BYTE kind = 0;
    EXPECT_EQ(it.NextPathType(&kind, &start, &end), 0);  // no figure yet
    ASSERT_EQ(it.NextSubpath(&start, &end, &closed), 7);
    struct Run {
        INT count;
        BYTE kind;
        INT start, end;
    };
    // Neighbouring runs share their joining point, so the counts add up to 3 + 4 + 2 = 9 although
    // the figure has 7 points.
    const Run runs[] = {{3, PathPointTypeLine, 0, 2}, {4, PathPointTypeBezier, 2, 5}, {2, PathPointTypeLine, 5, 6}};
    for (const Run& r : runs) {
        EXPECT_EQ(it.NextPathType(&kind, &start, &end), r.count);
        EXPECT_EQ(kind, r.kind);
        EXPECT_EQ(start, r.start);
        EXPECT_EQ(end, r.end);
    }
    EXPECT_EQ(it.NextPathType(&kind, &start, &end), 0);

    // Marker sections: up to each marked point, then the rest.
    const Run sections[] = {{6, 0, 0, 5}, {5, 0, 6, 10}, {2, 0, 11, 12}};
    for (const Run& r : sections) {
        EXPECT_EQ(it.NextMarker(&start, &end), r.count);
        EXPECT_EQ(start, r.start);
        EXPECT_EQ(end, r.end);
    }
    EXPECT_EQ(it.NextMarker(&start, &end), 0);

    // Copies: a figure into a path, a marker section into a path, a stretch, everything.
    it.Rewind();
    GraphicsPath figure;
    EXPECT_EQ(it.NextSubpath(&figure, &closed), 7);
    EXPECT_EQ(typesText(figure), "MLLCCC|LZ");
    GraphicsPath section;
    EXPECT_EQ(it.NextMarker(&section), 6);
    // The second call replaces what the first put in the path: five points remain, not eleven.
    // They are point 6, which closed the first figure, and the four points of the rectangle.
    EXPECT_EQ(it.NextMarker(&section), 5);
    EXPECT_EQ(typesText(section), "MZMLLL|Z");  // the section's first point starts a figure
    PointF pts[13];
    BYTE types[13];
    // Both ends of the range are included, so 7 to 10 gives four points. A range that runs
    // backwards, or one that reaches index 13 when the last is 12, copies nothing and returns 0.
    EXPECT_EQ(it.CopyData(pts, types, 7, 10), 4);
    EXPECT_EQ(pts[0].X, 50);
    EXPECT_EQ(it.CopyData(pts, types, 10, 7), 0);
    EXPECT_EQ(it.CopyData(pts, types, 12, 13), 0);
    EXPECT_EQ(it.Enumerate(pts, types, 13), 13);
    // With room for five the copy stops at five. The rest of the arrays keeps what the full copy
    // before it wrote, which is why pts[12] can still be read below.
    EXPECT_EQ(it.Enumerate(pts, types, 5), 5);
    EXPECT_EQ(pts[12].X, 110);

    // An iterator keeps its copy when the path changes or goes.
    auto* gone = new GraphicsPath();
    gone->AddLine(0, 0, 1, 1);
    GraphicsPathIterator kept(gone);
    delete gone;
    EXPECT_EQ(kept.GetCount(), 2);
    // A null path is accepted by the constructor and gives an iterator with nothing to walk,
    // whereas a null iterator handed to the flat call is an error.
    GraphicsPathIterator none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.NextSubpath(&start, &end, &closed), 0);
    EXPECT_EQ(GdipPathIterGetCount(nullptr, &start), InvalidParameter);
}

// The matrix calls that need no window: shear and turning about a point in both orders, the matrix
// that maps a rectangle onto a parallelogram, and comparing and inverting. Expected elements are
// in the order of GetElements, m11, m12, m21, m22, dx, dy, where x' = m11 * x + m21 * y + dx.
TEST_F(ShapesTest, MatricesShearTurnAboutAPointCompareAndMapParallelograms) {
    struct Case {
        const char* name;
        std::function<void(Matrix&)> op;
        REAL m[6];
    };
    // The order decides what happens to the offset. A prepended shear acts before the move and
    // leaves (10,20) alone; an appended one shears the offset too, 10 + 1 * 20 = 30. For the turn
    // about (10,0), the offset (10,-10) is what keeps that point in place: x' = -0 + 10 = 10 and
    // y' = 10 - 10 = 0.
    const Case cases[] = {
        {"shear", [](Matrix& m) { m.Shear(2, 3); }, {1, 3, 2, 1, 0, 0}},
        {"shear after a move, prepended", [](Matrix& m) { m.Translate(10, 20); m.Shear(1, 0); }, {1, 0, 1, 1, 10, 20}},
        {"shear after a move, appended",
         [](Matrix& m) { m.Translate(10, 20); m.Shear(1, 0, MatrixOrderAppend); }, {1, 0, 1, 1, 30, 20}},
        {"turn about a point", [](Matrix& m) { m.RotateAt(90, PointF(10, 0)); }, {0, 1, -1, 0, 10, -10}},
        {"turn about a point, appended",
         [](Matrix& m) { m.Scale(2, 2); m.RotateAt(180, PointF(5, 5), MatrixOrderAppend); }, {-2, 0, 0, -2, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m;
        c.op(m);
        REAL e[6];
        ASSERT_EQ(m.GetElements(e), Ok);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(e[i], c.m[i], 1e-5) << i;
    }

    // The images of the rectangle's top-left, top-right and bottom-left corners, in that order.
    // The fourth follows from them as top-right plus bottom-left minus top-left: (300 + 50 - 100,
    // 150 + 200 - 100) = (250,250).
    const PointF plg[] = {PointF(100, 100), PointF(300, 150), PointF(50, 200)};
    Matrix fromRect(RectF(10, 20, 100, 50), plg);
    ASSERT_EQ(fromRect.GetLastStatus(), Ok);
    PointF corners[] = {PointF(10, 20), PointF(110, 20), PointF(10, 70), PointF(110, 70)};
    fromRect.TransformPoints(corners, 4);
    EXPECT_NEAR(corners[0].X, 100, 1e-3);
    EXPECT_NEAR(corners[1].Y, 150, 1e-3);
    EXPECT_NEAR(corners[2].X, 50, 1e-3);
    EXPECT_NEAR(corners[3].X, 250, 1e-3);  // the fourth corner completes the parallelogram
    EXPECT_NEAR(corners[3].Y, 250, 1e-3);
    // The three corners are those of the source square itself, so the mapping has to be the
    // identity.
    const Point plgI[] = {Point(0, 0), Point(10, 0), Point(0, 10)};
    Matrix fromRectI(Rect(0, 0, 10, 10), plgI);
    EXPECT_TRUE(fromRectI.IsIdentity());
    GpMatrix* flat = nullptr;
    // A rectangle of zero width cannot be stretched onto a parallelogram, so no matrix exists and
    // the output pointer has to stay null.
    const RectF flatRect(0, 0, 0, 10);
    EXPECT_EQ(GdipCreateMatrix3(&flatRect, plg, &flat), InvalidParameter);
    EXPECT_EQ(flat, nullptr);

    // The first two are the identity, one by default and one spelled out. The third has
    // determinant 2 * 0 - 0 * 0 = 0 and so cannot be inverted.
    Matrix a, b(1, 0, 0, 1, 0, 0), c(2, 0, 0, 0, 0, 0);
    EXPECT_TRUE(a.IsIdentity());
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_TRUE(a.IsInvertible());
    EXPECT_FALSE(c.IsInvertible());
    EXPECT_EQ(c.Invert(), InvalidParameter);
    REAL e[6];
    c.GetElements(e);
    EXPECT_EQ(e[0], 2);  // a refused inversion leaves the matrix
    a.Translate(1, 0);
    EXPECT_FALSE(a.IsIdentity());
    EXPECT_EQ(a.OffsetX(), 1);
    EXPECT_EQ(GdipShearMatrix(nullptr, 1, 1, MatrixOrderAppend), InvalidParameter);
    GpMatrix* m = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&m), Ok);
    EXPECT_EQ(GdipShearMatrix(m, std::numeric_limits<REAL>::infinity(), 1, MatrixOrderAppend), InvalidParameter);
    // Starts as FALSE, so the TRUE expected below has to come from the call.
    BOOL identity = FALSE;
    ASSERT_EQ(GdipIsMatrixIdentity(m, &identity), Ok);
    EXPECT_TRUE(identity);  // unchanged by the refusals
    EXPECT_EQ(GdipIsMatrixEqual(m, nullptr, &identity), InvalidParameter);
    GdipDeleteMatrix(m);
}

}  // namespace
