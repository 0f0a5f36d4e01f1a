/*
 * Checks the rasterizer's per-pixel coverage, from 0 to 255, both anti-aliased and aliased. Shapes
 * are drawn into a CoverageGrid and compared with hand-computed values, with the same shape drawn
 * another way, or with slow reference calculations made here. Random shapes come from a generator
 * seeded by the loop counter, so the seed in a failure message is enough to rebuild the shape.
 * Coverage adds up in a grid over successive draws, so a test either uses a fresh grid, clears it,
 * or relies on the sum.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "raster/rasterizer.h"

namespace gfx {
namespace {

using test::CoverageGrid;
using test::rasterize;
using Poly = std::vector<PointF>;

// Corners run top-left, top-right, bottom-right, bottom-left. FillRules depends on this fixed
// direction: two of these rectangles overlap with winding 2, while one against a square listed the
// other way round gives 0.
Poly rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Polygons are in device coordinates: pixel (i, j) is the square
// [i-0.5, i+0.5] x [j-0.5, j+0.5].
TEST(Rasterizer, ExactCoverageAtChosenPixels) {
    // The last two fields are the expected coverage with and without anti-aliasing. Anti-aliased
    // values are area times 255, rounded: half a pixel is 127.5, so 128, and the clipped case
    // covers 0.75 * 0.75 of pixel (0,0), so 143. Aliased values depend on the pixel centre alone;
    // a centre exactly on a left or top edge counts as inside, one on a right or bottom edge as
    // outside.
    struct Probe { int x, y, aa, aliased; };
    struct Case { const char* name; Poly poly; std::vector<Probe> probes; };
    const Case cases[] = {
        {"pixel-aligned rectangle covering pixels 2..5 x 3..6", rect(1.5f, 2.5f, 5.5f, 6.5f),
         {{2, 3, 255, 255}, {5, 6, 255, 255}, {1, 3, 0, 0}, {6, 3, 0, 0}, {2, 2, 0, 0}, {2, 7, 0, 0}}},
        {"left half of pixel (2,3)", rect(1.5f, 2.5f, 2.0f, 3.5f), {{2, 3, 128, 0}, {3, 3, 0, 0}}},
        {"right half of pixel (2,3): its centre is on the left edge", rect(2.0f, 2.5f, 2.5f, 3.5f),
         {{2, 3, 128, 255}, {1, 3, 0, 0}}},
        {"top half of pixel (2,3)", rect(1.5f, 2.5f, 2.5f, 3.0f), {{2, 3, 128, 0}}},
        {"bottom half: centre on the top edge is in", rect(1.5f, 3.0f, 2.5f, 3.5f), {{2, 3, 128, 255}}},
        {"quarter of a pixel", rect(1.5f, 2.5f, 2.0f, 3.0f), {{2, 3, 64, 0}}},
        {"one-pixel band at y = 10", rect(0.5f, 9.5f, 8.5f, 10.5f),
         {{1, 10, 255, 255}, {8, 10, 255, 255}, {4, 9, 0, 0}, {4, 11, 0, 0}}},
        {"triangle, half of pixel (1,1) on the diagonal", {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}},
         {{1, 1, 128, 0}}},
        {"clipped by the grid", rect(-100, -100, 0.25f, 0.25f), {{0, 0, 143, 255}, {1, 0, 0, 0}}},
    };
    for (bool aa : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (aa ? ", anti-aliased" : ", aliased"));
            CoverageGrid g(16, 16);
            rasterize(g, {c.poly}, aa);
            for (const Probe& p : c.probes) EXPECT_EQ(g.at(p.x, p.y), aa ? p.aa : p.aliased) << p.x << "," << p.y;
        }
    }
}

// Triangles fanned around a centre share all their inner edges. Aliased,
// every pixel must be hit at most once, and exactly where the whole fan
// covers it. Anti-aliased, the coverages must add up to the whole fan's.
TEST(Rasterizer, SharedEdgesCoverEveryPixelOnce) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        const PointF centre{20.1f + jitter(rng), 19.7f + jitter(rng)};
        const int n = 3 + seed % 9;
        Poly ring;
        for (int i = 0; i < n; ++i) {
            // The jitter moves an angle by at most 0.15 of a step, so the ring points stay in
            // angular order. Even with n = 3 a gap is at most 1.3 * 120 = 156 degrees, below 180,
            // which keeps the centre inside the ring. Radii stay within 11 to 17, so the fan fits
            // the 40-pixel grid.
            float a = (i + 0.5f * jitter(rng)) * 6.2831853f / n, r = 14 + 10 * jitter(rng);
            ring.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
        for (bool aa : {false, true}) {
            CoverageGrid parts(40, 40), whole(40, 40);
            for (int i = 0; i < n; ++i) {
                // Alternate orientation too: shared edges run both ways.
                Poly tri = {centre, ring[i], ring[(i + 1) % n]};
                // Swapping two corners reverses the triangle's direction without changing its
                // area, so the result must not depend on orientation.
                if (i % 2) std::swap(tri[1], tri[2]);
                rasterize(parts, {tri}, aa);
            }
            rasterize(whole, {ring}, aa);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Each part rounds its own coverage: two parts meet at an
                    // edge (+-1 in all), more only near the centre.
                    const bool nearCentre = std::hypot(x - centre.x, y - centre.y) < 3;
                    // The centre pixels are shared by up to n triangles, each rounding by up to
                    // half a unit, hence n / 2 + 1: with n = 11 the allowance is 6. Aliased
                    // coverage has no rounding, so there the match must be exact.
                    const int tolerance = !aa ? 0 : nearCentre ? n / 2 + 1 : 1;
                    ASSERT_LE(std::abs(parts.at(x, y) - whole.at(x, y)), tolerance)
                        << (aa ? "AA" : "aliased") << " at " << x << "," << y;
                    if (!aa) {
                        // A pixel claimed by two triangles would add up to 510.
                        ASSERT_LE(parts.at(x, y), 255);
                    }
                }
        }
    }
}

TEST(Rasterizer, WholePixelTranslationMovesCoverageUnchanged) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coord(0, 20 * 64);  // multiples of 1/64: translation is exact
        Poly poly;
        for (int i = 0; i < 7; ++i) poly.push_back({coord(rng) / 64.f, coord(rng) / 64.f});
        Poly moved = poly;
        for (PointF& p : moved) p = {p.x + 7, p.y + 5};
        for (bool aa : {false, true}) {
            CoverageGrid a(32, 32), b(32, 32);
            rasterize(a, {poly}, aa, FillRule::EvenOdd);
            rasterize(b, {moved}, aa, FillRule::EvenOdd);
            // The bounds keep the shifted lookup inside the 32-pixel grid, as 24 + 7 = 31.
            // Coordinates reach at most 20, so the whole shape still lies within the compared
            // area.
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 25; ++x) ASSERT_EQ(a.at(x, y), b.at(x + 7, y + 5)) << x << "," << y;
        }
    }
}

TEST(Rasterizer, FillRules) {
    // A pentagram: its centre has winding 2.
    Poly star;
    for (int i = 0; i < 5; ++i) {
        // Each step turns 144 degrees, two fifths of a circle, so the edges cross and go round the
        // centre twice. The start at -90 degrees puts the first tip at (20, 5), since y grows
        // downwards; the star point case probes just below it.
        float a = -1.5707963f + i * 2 * 6.2831853f / 5;
        star.push_back({20 + 15 * std::cos(a), 20 + 15 * std::sin(a)});
    }
    // Two overlapping squares, drawn in opposite directions: winding 0 in the overlap.
    Poly a = rect(4.5f, 4.5f, 14.5f, 14.5f), b = {{9.5f, 9.5f}, {9.5f, 19.5f}, {19.5f, 19.5f}, {19.5f, 9.5f}};
    struct Case { const char* name; std::vector<Poly> polys; FillRule rule; int x, y, expected; };
    const Case cases[] = {
        {"star centre, nonzero", {star}, FillRule::NonZero, 20, 20, 255},
        {"star centre, even-odd", {star}, FillRule::EvenOdd, 20, 20, 0},
        {"star point, even-odd", {star}, FillRule::EvenOdd, 20, 7, 255},
        {"opposite squares overlap, nonzero", {a, b}, FillRule::NonZero, 12, 12, 0},
        {"same-direction squares overlap, nonzero", {a, rect(9.5f, 9.5f, 19.5f, 19.5f)}, FillRule::NonZero, 12, 12, 255},
        {"same-direction squares overlap, even-odd", {a, rect(9.5f, 9.5f, 19.5f, 19.5f)}, FillRule::EvenOdd, 12, 12, 0},
    };
    for (bool aa : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (aa ? ", anti-aliased" : ", aliased"));
            CoverageGrid g(40, 40);
            rasterize(g, c.polys, aa, c.rule);
            EXPECT_EQ(g.at(c.x, c.y), c.expected);
        }
}

// Signed area of polygon `poly` inside the pixel square of (px, py), by
// clipping the polygon against the square's four sides.
double areaInPixel(const Poly& poly, int px, int py) {
    std::vector<std::pair<double, double>> cur, next;
    for (PointF p : poly) cur.push_back({p.x, p.y});
    const double bounds[4] = {px - 0.5, px + 0.5, py - 0.5, py + 0.5};
    // Sides 0 and 1 limit x, 2 and 3 limit y; even sides are lower bounds and odd ones upper
    // bounds. Each pass clips the previous pass's result, so after four passes the polygon lies
    // within the pixel square.
    for (int side = 0; side < 4; ++side) {
        next.clear();
        auto inside = [&](std::pair<double, double> q) {
            double v = side < 2 ? q.first : q.second;
            return side % 2 == 0 ? v >= bounds[side] : v <= bounds[side];
        };
        for (size_t i = 0; i < cur.size(); ++i) {
            auto p = cur[i], q = cur[(i + 1) % cur.size()];
            bool pin = inside(p), qin = inside(q);
            if (pin) next.push_back(p);
            // The ends lie on different sides of the bound, so their coordinates differ and the
            // division is by a nonzero value. Adding the crossing after p keeps the vertices in
            // order, which the area sum below needs.
            if (pin != qin) {
                double bound = bounds[side];
                double t = side < 2 ? (bound - p.first) / (q.first - p.first) : (bound - p.second) / (q.second - p.second);
                next.push_back({p.first + t * (q.first - p.first), p.second + t * (q.second - p.second)});
            }
        }
        std::swap(cur, next);
    }
    // Shoelace formula: the corner order used by rect gives a positive area, the reverse a
    // negative one. Stretches traced twice along the square's border by clipping cancel out, and a
    // polygon clipped away entirely leaves no points and yields 0.
    double area = 0;
    for (size_t i = 0; i < cur.size(); ++i) {
        auto p = cur[i], q = cur[(i + 1) % cur.size()];
        area += p.first * q.second - q.first * p.second;
    }
    return area / 2;
}

// Writes the polygons as nested braces with float suffixes, so that a failure message can be
// pasted back into a rasterize call.
std::string reproducer(const std::vector<Poly>& polys) {
    std::string s = "{";
    for (const Poly& p : polys) {
        s += "{";
        for (PointF q : p) s += "{" + test::num(q.x) + "f, " + test::num(q.y) + "f}, ";
        s += "}, ";
    }
    return s + "}";
}

// The fast rasterizer against a slow, obviously right one: per pixel, the
// signed area of every polygon clipped to the pixel square.
TEST(Rasterizer, AntialiasedMatchesExactAreaReference) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> coord(-3, 27);
        std::vector<Poly> polys(1 + seed % 2);
        for (Poly& p : polys)
            for (int i = 0, n = 3 + int(rng() % 8); i < n; ++i) p.push_back({coord(rng), coord(rng)});
        const FillRule rule = seed % 3 ? FillRule::NonZero : FillRule::EvenOdd;
        CoverageGrid g(24, 24);
        rasterize(g, polys, true, rule);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                double a = 0;
                for (const Poly& p : polys) a += areaInPixel(p, x, y);
                // The fill rule is applied to the signed sum for the pixel, not to each point in
                // it. Half a pixel at winding 1 and half at -1 therefore gives 0, not full
                // coverage. A sum of 1.3 is capped to 1 under nonzero, but folds back to 2 - 1.3 =
                // 0.7 under even-odd, which is 178.5 of 255.
                a = std::abs(a);
                if (rule == FillRule::EvenOdd) {
                    a = std::fmod(a, 2.0);
                    if (a > 1) a = 2 - a;
                }
                const double expected = std::min(a, 1.0) * 255;
                // Vertices are rounded to 1/256 pixel; each edge through a
                // pixel can move its area by about 1/256.
                ASSERT_NEAR(g.at(x, y), expected, 2.5)
                    << "seed " << seed << " pixel " << x << "," << y << " rule " << int(rule)
                    << "\n  reproduce: rasterize(grid, " << reproducer(polys) << ", true)";
            }
    }
}

TEST(Rasterizer, AliasedMatchesCentreSampling) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> coord(-3, 27);
        Poly p;
        for (int i = 0, n = 3 + int(rng() % 8); i < n; ++i) p.push_back({coord(rng), coord(rng)});
        const FillRule rule = seed % 2 ? FillRule::NonZero : FillRule::EvenOdd;
        CoverageGrid g(24, 24);
        rasterize(g, {p}, false, rule);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const PointF c{float(x), float(y)};
                const int w = test::winding({Contour{p, true}}, c);
                const bool in = rule == FillRule::NonZero ? w != 0 : (w & 1) != 0;
                // Points within rounding distance of an edge may go either way.
                double nearest = INFINITY;
                for (size_t i = 0; i < p.size(); ++i) {
                    PointF a = p[i], b = p[(i + 1) % p.size()];
                    double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
                    // Projects the centre onto the edge's line and clamps to the segment, so that
                    // beyond either end the distance is measured to the end point.
                    double t = std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / l2, 0.0, 1.0);
                    nearest = std::min(nearest, std::hypot(a.x + t * dx - c.x, a.y + t * dy - c.y));
                }
                // The margin is wider than the 1/256 pixel to which vertices are rounded, about
                // 0.004, so a skipped centre is one whose side rounding could change.
                if (nearest < 0.01) continue;
                ASSERT_EQ(g.at(x, y), in ? 255 : 0)
                    << "seed " << seed << " pixel " << x << "," << y << "\n  reproduce: "
                    << reproducer({p});
            }
    }
}

// Garbage must neither crash, nor loop, nor paint outside the clip.
TEST(Rasterizer, SurvivesHostileCoordinates) {
    // The index drawn below is taken modulo 10, the length of this list; the two must change
    // together.
    const float specials[] = {NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 1e9f, -1e9f, 1e-30f, 0.5f, 12.25f};
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> coord(-40, 80);
        std::vector<Poly> polys(1 + rng() % 3);
        // Counts start at two points, so polygons without any area are included.
        for (Poly& p : polys)
            for (int i = 0, n = 2 + int(rng() % 10); i < n; ++i) {
                PointF q{coord(rng), coord(rng)};
                if (rng() % 4 == 0) q.x = specials[rng() % 10];
                if (rng() % 4 == 0) q.y = specials[rng() % 10];
                p.push_back(q);
            }
        for (bool aa : {false, true}) {
            CoverageGrid g(32, 32);
            rasterize(g, polys, aa, seed % 2 ? FillRule::NonZero : FillRule::EvenOdd);
            // Crossing or overlapping polygons go into a single draw, which may paint each pixel
            // no more than once at full coverage.
            for (int v : g.cov) ASSERT_LE(v, 255);
        }
    }
}

TEST(Rasterizer, HonoursClipRect) {
    Rasterizer r;
    CoverageGrid g(20, 20);
    for (bool aa : {false, true}) {
        // The grid is shared by both passes, so coverage left from the first would add to the
        // second.
        std::fill(g.cov.begin(), g.cov.end(), 0);
        // The clip's right and bottom are exclusive: columns 3 to 8 and rows 4 to 10 are painted.
        // The same Rasterizer serves both passes, and reset comes before the polygon is added so
        // that each pass starts with its own clip and mode.
        r.reset({3, 4, 9, 11}, aa);
        Poly big = rect(-1000, -1000, 1000, 1000);
        r.addPolygon(big.data(), 4);
        r.render(FillRule::NonZero, g);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                EXPECT_EQ(g.at(x, y), (x >= 3 && x < 9 && y >= 4 && y < 11) ? 255 : 0) << x << "," << y;
    }
}

}  // namespace
}  // namespace gfx
