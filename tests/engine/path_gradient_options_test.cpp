// Path gradients with the options that shape the run from the boundary to the centre (focus
// scales, blends, preset colours, gamma correction), and shapes of several polygons: colours
// worked out by hand on a square, and the row paint against the reference with every option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

#include "paint/color.h"
#include "paint/linear_gradient.h"
#include "paint/path_gradient.h"

using namespace gfx;

namespace {

// A red square 200 across round a blue centre at (100, 100). Along the ray to the right, the
// point (100 + 100 s, 100) lies a fraction s of the way out: t = 1 - s.
PathGradientShape square() {
    PathGradientShape s;
    s.points = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    s.colors.assign(4, 0xFFFF0000);
    s.center = {100, 100};
    s.centerColor = 0xFF0000FF;
    s.bounds = {0, 0, 200, 200};
    return s;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

uint32_t paintAt(const PathGradientShape& s, int x, int y) {
    auto paint = makePathGradientPaint(s, Matrix(), WrapMode::Clamp);
    uint32_t c = 0;
    paint->fetch(x, y, 1, &c);
    return c;
}

}  // namespace

TEST(PathGradientOptions, ColoursWorkedOutByHand) {
    struct Case {
        const char* what;
        std::function<void(PathGradientShape&)> set;
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {"plain, halfway", [](auto&) {}, 150, 100, 0xFF800080},
        {"plain, centre", [](auto&) {}, 100, 100, 0xFF0000FF},
        // Focus 0.5: the centre colour fills out to halfway, then runs to the edge over the rest.
        {"focus, on the focus", [](auto& s) { s.focusX = s.focusY = 0.5f; }, 150, 100, 0xFF0000FF},
        {"focus, halfway beyond it", [](auto& s) { s.focusX = s.focusY = 0.5f; }, 175, 100, 0xFF800080},
        // Focus 0.5 across, 0.25 down: below the centre the focus ends a quarter of the way out,
        // so halfway down t = 0.5 / 0.75 = 2/3.
        {"focus (0.5, 0.25), right", [](auto& s) { s.focusX = 0.5f, s.focusY = 0.25f; }, 150, 100, 0xFF0000FF},
        {"focus (0.5, 0.25), down", [](auto& s) { s.focusX = 0.5f, s.focusY = 0.25f; }, 100, 150, 0xFF5500AA},
        {"focus 1: all centre colour", [](auto& s) { s.focusX = s.focusY = 1; }, 195, 100, 0xFF0000FF},
        // A blend: factor 0.2 of the centre colour at t = 0.5.
        {"blend", [](auto& s) { s.blendFactors = {0, 0.2f, 1}, s.blendPositions = {0, 0.5f, 1}; }, 150, 100, 0xFFCC0033},
        // A triangular blend at 0.5: the centre colour at t = 0.5, the boundary colour at both ends.
        {"triangular, peak", [](auto& s) { triangularBlend(0.5f, 1, s.blendFactors, s.blendPositions); }, 150, 100,
         0xFF0000FF},
        {"triangular, centre", [](auto& s) { triangularBlend(0.5f, 1, s.blendFactors, s.blendPositions); }, 100, 100,
         0xFFFF0000},
        {"triangular, scale 0.5", [](auto& s) { triangularBlend(0.5f, 0.5f, s.blendFactors, s.blendPositions); }, 150,
         100, 0xFF800080},
        // Preset colours replace the centre and surround colours: green on the boundary, white at
        // the centre.
        {"preset, halfway",
         [](auto& s) { s.presetColors = {0xFF00FF00, 0xFFFFFFFF}, s.presetPositions = {0, 1}; }, 150, 100, 0xFF80FF80},
        {"preset, three colours at 0.25",
         [](auto& s) { s.presetColors = {0xFF000000, 0xFFFF0000, 0xFFFFFFFF}, s.presetPositions = {0, 0.25f, 1}; },
         175, 100, 0xFFFF0000},
        // Gamma: red and blue each at half their light, 0.5 ^ (1 / 2.2) of full.
        {"gamma, halfway", [](auto& s) { s.gammaCorrected = true; }, 150, 100, 0xFFBA00BA},
    };
    for (const Case& c : cases) {
        PathGradientShape s = square();
        c.set(s);
        const uint32_t ref = pathGradientColorAt(s, WrapMode::Clamp, {float(c.x), float(c.y)});
        EXPECT_TRUE(near(ref, premultiply(c.expected), 1)) << c.what << ": reference " << std::hex << ref;
        EXPECT_EQ(paintAt(s, c.x, c.y), ref) << c.what;
    }
}

TEST(PathGradientOptions, SeveralPolygonsEachShadedNothingBetweenThem) {
    PathGradientShape s = square();
    s.points = {{0, 0}, {80, 0}, {80, 200}, {0, 200}, {120, 0}, {200, 0}, {200, 200}, {120, 200}};
    s.colors.assign(8, 0xFFFF0000);
    s.figureEnds = {4, 8};
    struct Case {
        int x, y;
        bool painted;
    } cases[] = {{40, 100, true}, {160, 100, true}, {100, 100, false}, {100, 10, false}, {79, 5, true}, {121, 190, true}};
    for (const auto& c : cases) {
        const uint32_t ref = pathGradientColorAt(s, WrapMode::Clamp, {float(c.x), float(c.y)});
        EXPECT_EQ(ref != 0, c.painted) << c.x << "," << c.y;
        // Plain shading: the paint steps the colour in fixed point, within a level of the reference.
        EXPECT_TRUE(near(paintAt(s, c.x, c.y), ref, 1)) << c.x << "," << c.y;
    }
    // The edge that closes each polygon runs back to its own first point, not to the next one's.
    EXPECT_EQ(s.edgeEnd(3), 0u);
    EXPECT_EQ(s.edgeEnd(7), 4u);
    EXPECT_EQ(s.edgeEnd(4), 5u);
}

TEST(PathGradientOptions, RowsAgreeWithTheReferenceWithEveryOption) {
    const unsigned seed = 20261216;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.4f, 2.0f), shift(-100, 100), unit(0, 1);
    for (int trial = 0; trial < 10; ++trial) {
        PathGradientShape s = square();
        s.colors = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0xFFFFFF00};
        s.center = {60 + 80 * unit(rng), 60 + 80 * unit(rng)};
        s.focusX = unit(rng), s.focusY = unit(rng);
        if (trial % 3 == 0) bellBlend(unit(rng), unit(rng), s.blendFactors, s.blendPositions);
        if (trial % 3 == 1) s.presetColors = {0xFF000000, 0x80FFFFFF, 0xFF00FFFF}, s.presetPositions = {0, unit(rng), 1};
        s.gammaCorrected = trial % 2 == 0;
        const WrapMode wrap = WrapMode(trial % 5);
        Matrix m;
        m.rotate(angle(rng));
        m.scale(scale(rng), scale(rng));
        m.translate(shift(rng), shift(rng), MatrixOrder::Append);
        Matrix inverse = m;
        ASSERT_TRUE(inverse.invert());
        auto paint = makePathGradientPaint(s, m, wrap);
        int painted = 0, differing = 0;
        std::vector<uint32_t> row(300);
        for (int y = -150; y < 150; y += 10) {
            paint->fetch(-150, y, int(row.size()), row.data());
            for (int i = 0; i < int(row.size()); ++i) {
                const uint32_t ref = pathGradientColorAt(s, wrap, inverse.map({float(-150 + i), float(y)}));
                painted += ref != 0;
                // Only on the polygon's own border may the two differ, where a pixel is in or out.
                differing += !near(row[i], ref, 1);
            }
        }
        EXPECT_GT(painted, 100) << "seed " << seed << " trial " << trial;
        EXPECT_LT(differing, painted / 50 + 5) << "seed " << seed << " trial " << trial;
    }
}
