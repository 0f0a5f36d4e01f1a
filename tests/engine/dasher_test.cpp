// The dasher as geometry: where dashes begin and end along a contour, round corners and closed
// figures, and the trimming that makes room for dash caps.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "geometry/dasher.h"

namespace gfx {
namespace {

using test::num;

// Dashes as text: each dash's points, "|" between dashes, "<" when a dash starts the contour and
// ">" when it ends it.
std::string dashesText(const std::vector<Dash>& dashes) {
    std::string s;
    for (const Dash& d : dashes) {
        if (!s.empty()) s += " | ";
        if (d.startsContour) s += "< ";
        // No space goes before a dash's first point, because the separator or the "< " mark
        // already ends in one.
        for (size_t i = 0; i < d.line.pts.size(); ++i)
            s += (i ? " " : "") + num(d.line.pts[i].x) + "," + num(d.line.pts[i].y);
        if (d.endsContour) s += " >";
    }
    return s;
}

// The line starts at 0 and runs along x, so an x coordinate in the expected text is also the
// distance travelled.
const Contour kLine{{{0, 0}, {100, 0}}, false};
const Contour kShortLine{{{0, 0}, {30, 0}}, false};
const Contour kCorner{{{0, 0}, {10, 0}, {10, 10}}, false};
// The side back to 0,0 is not stored as a point; the closed flag supplies it.
const Contour kSquare{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};  // perimeter 40

// The offset is a position in the pattern, taken modulo its length. With {40, 20}, offset 70 acts
// as 10, leaving 30 of the first dash, and -10 acts as 50, leaving 10 of the gap. An odd pattern
// alternates over two rounds: {10, 5, 5} is 10 on, 5 off, 5 on, 10 off, 5 on, 5 off. On the closed
// square with offset 10, the dash begun at distance 30 runs through the start to 5, so it is
// listed first and has neither end mark.
TEST(Dasher, Runs) {
    struct Case {
        const char* name;
        Contour contour;
        std::vector<float> pattern;
        float offset;
        const char* dashes;
    };
    const Case cases[] = {
        {"dash and gap", kLine, {15, 5}, 0, "< 0,0 15,0 | 20,0 35,0 | 40,0 55,0 | 60,0 75,0 | 80,0 95,0"},
        {"offset: the pattern starts later", kLine, {40, 20}, 10, "< 0,0 30,0 | 50,0 90,0"},
        {"offset into a gap", kLine, {40, 20}, 50, "10,0 50,0 | 70,0 100,0 >"},
        {"negative offset", kLine, {40, 20}, -10, "10,0 50,0 | 70,0 100,0 >"},
        {"offset past a whole round", kLine, {40, 20}, 70, "< 0,0 30,0 | 50,0 90,0"},
        {"ends in a dash", kShortLine, {20, 5}, 0, "< 0,0 20,0 | 25,0 30,0 >"},
        {"one entry: dash and gap alike", kLine, {30}, 0, "< 0,0 30,0 | 60,0 90,0"},
        {"odd count: the second round swaps", kShortLine, {10, 5, 5}, 0, "< 0,0 10,0 | 15,0 20,0"},
        {"odd count, offset one round", kShortLine, {10, 5, 5}, 20, "10,0 15,0 | 20,0 30,0 >"},
        {"round a corner in one dash", kCorner, {15, 5}, 0, "< 0,0 10,0 10,5"},
        {"closed: the pattern fits", kSquare, {15, 5}, 0, "< 0,0 10,0 10,5 | 10,10 0,10 0,5"},
        {"closed: the last dash goes on into the first", kSquare, {15, 5}, 10,
         "0,10 0,0 5,0 | 10,0 10,10 5,10"},
        {"closed, never off", kSquare, {100, 1}, 0, "< 0,0 10,0 10,10 0,10 0,0 >"},
    };
    for (const Case& c : cases) {
        std::vector<Dash> out;
        ASSERT_TRUE(dashContour(c.contour, c.pattern, c.offset, out)) << c.name;
        EXPECT_EQ(dashesText(out), c.dashes) << c.name;
    }
}

// A refusal returns false and adds no dashes. {3, -1} has a positive sum, so checking the total
// alone would not catch it. The tiny pattern is valid in itself, but a round of 2e-6 over a length
// of 100 would make about 50 million dashes.
TEST(Dasher, RefusesUnusablePatterns) {
    struct Case {
        const char* name;
        std::vector<float> pattern;
        float offset;
    };
    const Case cases[] = {
        {"empty", {}, 0},          {"all zero", {0, 0}, 0},          {"negative", {3, -1}, 0},
        {"NaN", {3, NAN}, 0},      {"infinite", {INFINITY, 1}, 0},   {"offset NaN", {3, 1}, NAN},
        {"too many dashes", {1e-6f, 1e-6f}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Dash> out;
        EXPECT_FALSE(dashContour(kLine, c.pattern, c.offset, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

// When the trims use up the whole length, the line collapses to one point that divides it in the
// ratio of the two trims: 12 and 8 on a length of 20 meet at distance 12, which is 10,2. Trims
// that exactly equal the length already count as nothing left. A line without length keeps its
// points and gets a zero direction.
TEST(Dasher, TrimsForCaps) {
    struct Case {
        const char* name;
        std::vector<PointF> pts;
        float fromStart, fromEnd;
        bool left;
        const char* result;
        // Unit direction of the line at the collapsed point; compared only when left is false.
        PointF dir;
    };
    const Case cases[] = {
        {"both ends", {{0, 0}, {10, 0}}, 2, 3, true, "2,0 7,0", {0, 0}},
        {"past a corner", {{0, 0}, {10, 0}, {10, 10}}, 12, 0, true, "10,2 10,10", {0, 0}},
        {"keeps the corner", {{0, 0}, {10, 0}, {10, 10}}, 5, 5, true, "5,0 10,0 10,5", {0, 0}},
        {"nothing left: the middle", {{0, 0}, {4, 0}}, 5, 5, false, "2,0", {1, 0}},
        {"nothing left, one-sided", {{0, 0}, {10, 0}, {10, 10}}, 0, 25, false, "0,0", {1, 0}},
        {"nothing left, past a corner", {{0, 0}, {10, 0}, {10, 10}}, 12, 8, false, "10,2", {0, 1}},
        {"no length at all", {{1, 1}, {1, 1}}, 1, 1, false, "1,1 1,1", {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<PointF> pts = c.pts;
        // A value no row expects, so a direction that was never written shows up as a failure.
        PointF dir{9, 9};
        EXPECT_EQ(trimPolyline(pts, c.fromStart, c.fromEnd, dir), c.left) << c.name;
        std::string text;
        for (size_t i = 0; i < pts.size(); ++i) text += (i ? " " : "") + num(pts[i].x) + "," + num(pts[i].y);
        EXPECT_EQ(text, c.result) << c.name;
        if (!c.left) {
            EXPECT_EQ(dir.x, c.dir.x) << c.name;
            EXPECT_EQ(dir.y, c.dir.y) << c.name;
        }
    }
}

}  // namespace
}  // namespace gfx
