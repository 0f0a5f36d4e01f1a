// Arcs, pies and cardinal splines as Bezier points, and the whole-path edits (appending,
// closing, markers, reversing, checking types).
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "geometry/curve.h"
#include "geometry/path_edit.h"
#include "geometry/shapes.h"

namespace gfx {
namespace {

using test::pathText;

// The path as text with its markers: "|" after a marked point.
std::string markedText(const Path& p) {
    // The text differs from pathText on purpose: the letter is joined to its coordinates, and
    // every Bezier point gets its own C instead of one C for three. So each stored point is one
    // word, and a marker can be seen on the exact point that carries it.
    std::string s;
    for (size_t i = 0; i < p.points.size(); ++i) {
        // The mask strips the flag bits; without it a marked or closing line point would match
        // neither Start nor Line and be printed as C.
        const uint8_t kind = p.types[i] & PathPointType::TypeMask;
        if (!s.empty()) s += ' ';
        s += kind == PathPointType::Start ? "M" : kind == PathPointType::Line ? "L" : "C";
        s += test::num(p.points[i].x) + "," + test::num(p.points[i].y);
        // The marker is written before the close, so a point with both flags reads "|" and then "
        // Z".
        if (p.types[i] & PathPointType::PathMarker) s += "|";
        if (p.types[i] & PathPointType::CloseSubpath) s += " Z";
    }
    return s;
}

// The point of the ellipse in `r` in direction `deg` from its centre.
PointF onEllipse(const RectF& r, double deg) {
    // A ray at angle t meets the ellipse at distance k, found by putting (k cos t, k sin t) into
    // (x/a)^2 + (y/b)^2 = 1. For a 200 by 50 rectangle at 45 degrees, a = 100, b = 25 and k is
    // about 34.3, so the point lies about (24.25, 24.25) from the centre. The parametric form (a
    // cos t, b sin t) would give (70.7, 17.7), which is another direction.
    const double a = r.width / 2.0, b = r.height / 2.0, t = deg * M_PI / 180;
    const double k = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    return {float(r.x + a + k * std::cos(t)), float(r.y + b + k * std::sin(t))};
}

// Each arc: the number of Bezier points, its ends in the directions of the start and end angles,
// and the curve's midpoints within a small tolerance of the ellipse.
TEST(Shapes, ArcsRunFromStartTurningBySweep) {
    struct Case {
        RectF r;
        float start, sweep;
        // One Bezier covers at most a quarter turn and shares its end with the next, so n pieces
        // take 3n + 1 points: a sweep of 90 needs 4, 100 needs 7, and a full turn 13.
        size_t points;
        // This is the start plus the sweep, with the sweep held to one turn either way: 30 + 720
        // ends at 390, and 30 - 400 at -330.
        double endAngle;  // where the arc ends, in degrees
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, 0, 90, 4, 90},
        {{0, 0, 100, 100}, 0, 180, 7, 180},
        {{0, 0, 100, 100}, 0, 360, 13, 360},
        {{0, 0, 100, 100}, 45, 100, 7, 145},
        {{0, 0, 100, 100}, 90, -90, 4, 0},
        {{0, 0, 100, 100}, 30, 720, 13, 390},       // beyond a turn: one turn
        {{0, 0, 100, 100}, 30, -400, 13, -330},
        {{10, 20, 200, 50}, 45, 90, 4, 135},        // angles are directions on the flattened ellipse
        {{10, 20, 200, 50}, -30, 300, 13, 270},
        {{10, 20, 200, 50}, 400, 10, 4, 410},       // a start beyond a turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
        const std::vector<PointF> pts = arcBeziers(c.r, c.start, c.sweep);
        // The count must be right before front() and back() are used, since both are undefined on
        // an empty vector. A failure here ends the whole test, not just this case.
        ASSERT_EQ(pts.size(), c.points);
        const PointF a = onEllipse(c.r, c.start), b = onEllipse(c.r, c.endAngle);
        EXPECT_NEAR(pts.front().x, a.x, 1e-3);
        EXPECT_NEAR(pts.front().y, a.y, 1e-3);
        EXPECT_NEAR(pts.back().x, b.x, 1e-3);
        EXPECT_NEAR(pts.back().y, b.y, 1e-3);
        const double cx = c.r.x + c.r.width / 2, cy = c.r.y + c.r.height / 2;
        // Steps of three go from one shared end point to the next, so 13 points give i = 0, 3, 6
        // and 9. Adding to i rather than subtracting from the unsigned size keeps short vectors
        // from wrapping round.
        for (size_t i = 0; i + 3 < pts.size(); i += 3) {
            // The cubic's midpoint is on the ellipse: (x/a)^2 + (y/b)^2 = 1.
            const double mx = (pts[i].x + 3 * pts[i + 1].x + 3 * pts[i + 2].x + pts[i + 3].x) / 8 - cx;
            const double my = (pts[i].y + 3 * pts[i + 1].y + 3 * pts[i + 2].y + pts[i + 3].y) / 8 - cy;
            // Dividing by the half axes maps the ellipse to the unit circle, so one tolerance
            // serves both round and flattened shapes.
            EXPECT_NEAR(std::hypot(mx / (c.r.width / 2), my / (c.r.height / 2)), 1.0, 1e-5);
        }
    }
}

TEST(Shapes, ZeroSweepIsOneDegenerateBezier) {
    const std::vector<PointF> pts = arcBeziers({0, 0, 100, 50}, 0, 0);
    // Without this check an empty result would pass, as the loop below would compare nothing. The
    // expected point is the right end of the ellipse: 50 + 50 across, 25 down.
    ASSERT_EQ(pts.size(), 4u);
    for (const PointF& p : pts) EXPECT_EQ(p, (PointF{100, 25}));
}

TEST(Shapes, PiesArcsAndCurvesBuildFiguresAsGdiplusDoes) {
    struct Case {
        const char* name;
        std::function<void(Path&)> build;
        const char* text;
    };
    // The spline texts follow from these corners. At tension 0.5 the point (30,0) has the
    // neighbours (0,0) and (30,30), so its handle is (30,30) * 0.5 / 3 = (5,5) and the next
    // control point is (35,5). In the closed curve the first point takes the last one as a
    // neighbour: (30,-30) / 6 gives (5,-5).
    const PointF four[] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    const Case cases[] = {
        {"pie: centre, line, arc, closed", [](Path& p) { addPie(p, {0, 0, 20, 20}, 0, 90); },
         "M 10,10 L 20,10 C 20,15.5228 15.5228,20 10,20 Z"},
        {"arc continues an open figure with a line",
         [](Path& p) { p.addLine({0, 0}, {5, 0}); addArc(p, {0, 0, 20, 20}, 0, 90); },
         "M 0,0 L 5,0 L 20,10 C 20,15.5228 15.5228,20 10,20"},
        {"a figure after a pie starts anew",
         [](Path& p) { addPie(p, {0, 0, 20, 20}, 0, 90); p.addLine({0, 0}, {1, 1}); },
         "M 10,10 L 20,10 C 20,15.5228 15.5228,20 10,20 Z M 0,0 L 1,1"},
        {"tension 0: a curve of straight pieces",
         [&](Path& p) { addCurve(p, four, 4, 0, 3, 0); }, "M 0,0 C 0,0 30,0 30,0 C 30,0 30,30 30,30 C 30,30 0,30 0,30"},
        {"curve stretch: the middle segment, shaped by its neighbours",
         [&](Path& p) { addCurve(p, four, 4, 1, 1, 0.5f); }, "M 30,0 C 35,5 35,25 30,30"},
        {"closed curve: one Bezier per point, back to the first",
         [&](Path& p) { addClosedCurve(p, four, 4, 0.5f); },
         "M 0,0 C 5,-5 25,-5 30,0 C 35,5 35,25 30,30 C 25,35 5,35 0,30 C -5,25 -5,5 0,0 Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path p;
        c.build(p);
        EXPECT_EQ(pathText(p), c.text);
    }
}

// Tension t puts the control points t/3 of the chord between the neighbours away from a point.
TEST(Shapes, CurveTensionScalesTheTangents) {
    // The neighbours of the middle point are level, so its tangent is flat and only x depends on
    // the tension.
    const PointF pts[] = {{0, 0}, {30, 30}, {60, 0}};
    for (float t : {0.0f, 0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(t);
        const std::vector<PointF> b = cardinalSpline(pts, 3, t);
        // Two segments give 7 points with the middle point at index 3, so its control points are
        // at 2 and 4. For t = 0.5 they are at x = 20 and 40.
        ASSERT_EQ(b.size(), 7u);
        // At the middle point the tangent is (60, 0) * t / 3 either side.
        EXPECT_FLOAT_EQ(b[2].x, 30 - 20 * t);
        EXPECT_FLOAT_EQ(b[4].x, 30 + 20 * t);
        EXPECT_FLOAT_EQ(b[2].y, 30);
        const std::vector<PointF> closed = closedCardinalSpline(pts, 3, t);
        // Closing adds a third segment back to the start, hence 3 * 3 + 1 points.
        ASSERT_EQ(closed.size(), 10u);
        EXPECT_EQ(closed.back(), pts[0]);
    }
}

TEST(Shapes, PathEditsKeepFiguresKindsAndMarkers) {
    struct Case {
        const char* name;
        std::function<void(Path&)> build;
        const char* text;
    };
    // The second line begins where the first ended, so that point is stored once: three points in
    // one open figure.
    auto vee = [](Path& p) { p.addLine({0, 0}, {5, 5}); p.addLine({5, 5}, {10, 0}); };
    const Case cases[] = {
        {"close all figures",
         [&](Path& p) { vee(p); p.startFigure(); p.addLine({20, 0}, {30, 0}); closeAllFigures(p); },
         "M0,0 L5,5 L10,0 Z M20,0 L30,0 Z"},
        {"a line after closing all starts a figure",
         [&](Path& p) { vee(p); closeAllFigures(p); p.addLine({10, 0}, {10, 9}); }, "M0,0 L5,5 L10,0 Z M10,0 L10,9"},
        {"marker on the last point, cleared",
         [&](Path& p) { vee(p); setMarker(p); p.addLine({10, 0}, {12, 0}); clearMarkers(p); },
         "M0,0 L5,5 L10,0 L12,0"},
        {"markers", [&](Path& p) { p.addLine({0, 0}, {5, 5}); setMarker(p); p.addLine({5, 5}, {10, 0}); },
         "M0,0 L5,5| L10,0"},
        {"reverse: figures and points backwards, kinds kept",
         [&](Path& p) {
             // This figure is closed and mixes a line with a Bezier, and an open one follows.
             // Reversing must swap the figures, keep each segment's kind although the points'
             // order changes, and move the close to the new last point, (0,0).
             p.addLine({0, 0}, {1, 0});
             p.addBezier({1, 0}, {2, 0}, {3, 1}, {3, 2});
             p.closeFigure();
             p.addLine({7, 7}, {8, 8});
             reversePath(p);
         },
         "M8,8 L7,7 M3,2 C3,1 C2,0 C1,0 L0,0 Z"},
        {"reverse moves a marker to stay between the same points",
         [&](Path& p) { p.addLine({0, 0}, {5, 5}); setMarker(p); p.addLine({5, 5}, {10, 0}); setMarker(p); reversePath(p); },
         "M10,0| L5,5 L0,0|"},
        {"append, not connected",
         [&](Path& p) { vee(p); Path o; o.addLine({20, 0}, {30, 0}); appendPath(p, o, false); },
         "M0,0 L5,5 L10,0 M20,0 L30,0"},
        {"append, connected to the open figure",
         [&](Path& p) { vee(p); Path o; o.addLine({20, 0}, {30, 0}); appendPath(p, o, true); },
         "M0,0 L5,5 L10,0 L20,0 L30,0"},
        {"append, connected, to a closed figure: no join",
         [&](Path& p) { vee(p); p.closeFigure(); Path o; o.addLine({20, 0}, {30, 0}); appendPath(p, o, true); },
         "M0,0 L5,5 L10,0 Z M20,0 L30,0"},
        {"append to itself, connected",
         [&](Path& p) { vee(p); appendPath(p, p, true); }, "M0,0 L5,5 L10,0 L0,0 L5,5 L10,0"},
        {"the appended open figure stays current",
         [&](Path& p) { Path o; o.addLine({20, 0}, {30, 0}); appendPath(p, o, false); p.addLine({30, 0}, {30, 5}); },
         "M20,0 L30,0 L30,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path p;
        c.build(p);
        EXPECT_EQ(markedText(p), c.text);
        // The edits rewrite type bytes directly, so each result must also still be a well-formed
        // sequence.
        EXPECT_TRUE(validTypes(p.types.data(), int(p.types.size())));
    }
}

TEST(Shapes, ReversingTwiceGivesThePathBack) {
    Path p;
    p.addLine({0, 0}, {1, 0});
    // This marker falls inside a figure and the later one at a figure's end, so both positions are
    // carried through the reversals.
    setMarker(p);
    p.addBezier({1, 0}, {2, 0}, {3, 1}, {3, 2});
    p.closeFigure();
    addPie(p, {0, 0, 40, 20}, 10, 200);
    setMarker(p);
    addArc(p, {5, 5, 10, 10}, 0, -270);
    const std::string before = markedText(p);
    reversePath(p);
    // A reversal that did nothing would pass the final comparison, so the first one must change
    // the text.
    EXPECT_NE(markedText(p), before);
    reversePath(p);
    EXPECT_EQ(markedText(p), before);
}

TEST(Shapes, TypesFromOutsideAreChecked) {
    struct Case {
        // The low bits hold the kind (0 start, 1 line, 3 Bezier) and the high bits the flags, so
        // 0xA3 is a Bezier point with both a marker and a close.
        std::vector<uint8_t> types;
        bool valid;
    };
    const Case cases[] = {
        {{0, 1, 1}, true},
        {{0, 3, 3, 3}, true},
        {{0, 1, 0x81, 0, 3, 3, 0xA3}, true},
        {{0x20, 0x11, 0x81}, true},  // marker and dash-mode flags
        {{1, 1}, false},             // no start
        {{0, 3, 3}, false},          // a Bezier cut short by the end
        {{0, 3, 3, 0, 1}, false},    // ... by a new figure
        {{0, 3, 0x83, 3}, false},    // ... by a close
        {{0, 2}, false},             // no such kind
        {{0, 1 | 0x40}, false},      // no such flag
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.types));
        // For the empty case data() may be null, so the answer has to come from the count alone.
        EXPECT_EQ(validTypes(c.types.data(), int(c.types.size())), c.valid);
    }
}

}  // namespace
}  // namespace gfx
