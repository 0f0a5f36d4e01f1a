// Filling skips the curves it cannot see: a Bezier wholly beyond one side of the clip is
// flattened as its chord. That fast path must never change a picture, so fills of seeded random
// curved paths through it are compared pixel for pixel with fills of the fully flattened path.
// The bound on flattening is checked here too: past it nothing is returned.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/flatten.h"
#include "paint/solid.h"
#include "raster/render.h"

namespace gfx {
namespace {

struct Canvas {
    std::vector<uint32_t> pixels;
    Surface surface;
    Canvas(int w, int h) : pixels(size_t(w) * size_t(h), 0xFFFFFFFFu), surface{pixels.data(), w, h, w} {}
};

TEST(FlattenCull, CurvesOutsideTheClipChangeNoPixel) {
    const uint32_t seed = 20261216;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coord(-120, 160), far(-3e4f, 3e4f);
    for (int round = 0; round < 300; ++round) {
        Path path(round % 2 ? FillMode::Winding : FillMode::Alternate);
        const int figures = 1 + round % 3;
        for (int f = 0; f < figures; ++f) {
            PointF start{coord(random), coord(random)};
            PointF cur = start;
            path.startFigure();
            for (int k = 0; k < 4; ++k) {
                auto pick = [&] { return round % 5 == 0 ? PointF{far(random), far(random)} : PointF{coord(random), coord(random)}; };
                PointF c1 = pick(), c2 = pick(), end = k == 3 ? start : pick();
                path.addBezier(cur, c1, c2, end);
                cur = end;
            }
            path.closeFigure();
        }
        RenderState state;
        state.antialias = round % 3 != 0;
        state.clip = IntRect{8 + round % 7, 5 + round % 11, 40 - round % 5, 36};
        state.world.rotate(float(round % 40), MatrixOrder::Append);
        SolidPaint paint(0xC0336699u);

        Canvas culled(48, 40), whole(48, 40);
        ASSERT_TRUE(fillPath(culled.surface, path, path.fillMode, state, paint));
        fillContours(whole.surface, flatten(path, state.world, kFillTolerance), path.fillMode, state, paint);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_EQ(culled.pixels[size_t(y) * 48 + size_t(x)], whole.pixels[size_t(y) * 48 + size_t(x)])
                    << "seed " << seed << " round " << round << " pixel " << x << "," << y;
    }
}

TEST(FlattenCull, FlatteningPastTheBoundIsRefused) {
    // Curves that each need the most pieces, in view, until the polylines would pass a bound of
    // 50,000 points; the same curves beyond the visible rectangle cost one chord each.
    Path path;
    for (int i = 0; i < 60; ++i) path.addBezier({0, 0}, {3e7f, 0}, {-3e7f, 30}, {10, 30});
    const size_t bound = 50000;
    std::vector<Contour> out(1);
    EXPECT_FALSE(flattenInto(out, path, Matrix(), kFillTolerance, nullptr, bound));
    EXPECT_TRUE(out.empty());
    const RectF visible{0, 100, 8, 8};
    EXPECT_TRUE(flattenInto(out, path, Matrix(), kFillTolerance, &visible, bound));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_LT(out[0].pts.size(), 200u);
}

}  // namespace
}  // namespace gfx
