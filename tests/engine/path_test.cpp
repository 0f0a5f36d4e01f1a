/*
 * Checks that shape calls on a Path append the expected points, and that bounds and transforms act
 * on them. Each table entry runs its build function on a fresh Path, whose contents are then
 * compared as text and as a figure count. The text writes M for a figure's start, L for a line, C
 * for a curve and Z for a close.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace gfx {
namespace {

using test::pathText;

TEST(Path, BuildsFiguresAsGdiplusDoes) {
    struct Case {
        const char* name;
        std::function<void(Path&)> build;
        const char* text;
        int figures;
    };
    // In the ellipse entry, control points lie about 0.55228 of a radius from the axis points:
    // with radii 10 and 5 that is 10 + 5.5228 = 15.5228 and 5 + 2.76142 = 7.76142.
    const Case cases[] = {
        {"one line", [](Path& p) { p.addLine({0, 0}, {10, 0}); }, "M 0,0 L 10,0", 1},
        {"line continuing from the last point",
         [](Path& p) { p.addLine({0, 0}, {10, 0}); p.addLine({10, 0}, {10, 5}); }, "M 0,0 L 10,0 L 10,5", 1},
        {"line elsewhere joins the open figure",
         [](Path& p) { p.addLine({0, 0}, {10, 0}); p.addLine({20, 0}, {20, 5}); }, "M 0,0 L 10,0 L 20,0 L 20,5", 1},
        {"startFigure separates",
         [](Path& p) { p.addLine({0, 0}, {10, 0}); p.startFigure(); p.addLine({10, 0}, {10, 5}); },
         "M 0,0 L 10,0 M 10,0 L 10,5", 2},
        {"closeFigure", [](Path& p) { p.addLine({0, 0}, {10, 0}); p.addLine({10, 0}, {10, 5}); p.closeFigure(); },
         "M 0,0 L 10,0 L 10,5 Z", 1},
        {"rectangle, clockwise from top-left", [](Path& p) { p.addRectangle({1, 2, 3, 4}); },
         "M 1,2 L 4,2 L 4,6 L 1,6 Z", 1},
        {"a line after a closed shape starts anew",
         [](Path& p) { p.addRectangle({1, 2, 3, 4}); p.addLine({1, 6}, {0, 0}); },
         "M 1,2 L 4,2 L 4,6 L 1,6 Z M 1,6 L 0,0", 2},
        {"ellipse: from the rightmost point, clockwise", [](Path& p) { p.addEllipse({0, 0, 20, 10}); },
         "M 20,5 C 20,7.76142 15.5228,10 10,10 C 4.47715,10 0,7.76142 0,5 "
         "C 0,2.23858 4.47715,0 10,0 C 15.5228,0 20,2.23858 20,5 Z", 1},
        {"bezier continues the figure",
         [](Path& p) { p.addLine({0, 0}, {1, 0}); p.addBezier({1, 0}, {2, 0}, {3, 1}, {3, 2}); },
         "M 0,0 L 1,0 C 2,0 3,1 3,2", 1},
        {"polygon", [](Path& p) { PointF t[] = {{0, 0}, {4, 0}, {0, 3}}; p.addPolygon(t, 3); }, "M 0,0 L 4,0 L 0,3 Z", 1},
        {"too few points add nothing",
         [](Path& p) { PointF t[] = {{0, 0}}; p.addLines(t, 1); p.addPolygon(t, 1); p.addBeziers(t, 1); }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path p;
        c.build(p);
        EXPECT_EQ(pathText(p), c.text);
        EXPECT_EQ(p.figureCount(), c.figures);
        // The two arrays run in parallel, one type per point, so every add call must grow both
        // equally.
        EXPECT_EQ(p.points.size(), p.types.size());
    }
}

TEST(Path, BoundsAndTransform) {
    Path p;
    p.addEllipse({10, 10, 300, 200});
    EXPECT_EQ(p.bounds(), (RectF{10, 10, 300, 200}));
    Matrix m;
    // The scale acts on points before the translation: x becomes 10 * 2 + 5 = 25 and y becomes 10
    // * 0.5 - 10 = -5. The opposite order would give 30 and 0.
    m.translate(5, -10);
    m.scale(2, 0.5f);
    p.transform(m);
    EXPECT_EQ(p.bounds(), (RectF{25, -5, 600, 100}));
    EXPECT_EQ(Path().bounds(), RectF{});
}

}  // namespace
}  // namespace gfx
