// The fast paths of the rasterizer and the blitter against the general ones they stand in for: a
// single y-monotone polygon, swept row by row, must give exactly the coverage of the general cell
// sweep; the solid mask blend, several pixels at a time, exactly the pixels of the one-pixel loop;
// a row's masks joined across short gaps, exactly the pixels of the masks and spans kept apart;
// a whole mask in one call, exactly the pixels of the masks row by row.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "paint/color.h"
#include "paint/solid.h"
#include "raster/blit.h"
#include "geometry/stroker.h"

namespace gfx {
namespace {

using test::CoverageGrid;
using Poly = std::vector<PointF>;

// A second polygon wholly above the clip adds no edge but makes the shape two polygons, which
// takes the general sweep: the same coverage must come out either way.
const Poly kOutsideTheClip = {{1, -50}, {5, -50}, {3, -40}};

std::string text(const Poly& p) {
    std::string s = "{";
    for (PointF q : p) s += "{" + test::num(q.x) + "f, " + test::num(q.y) + "f}, ";
    return s + "}";
}

// Monotone shapes of every kind the fast path sees: flattened ellipses (whole, cut by the clip on
// any side, tiny), random convex polygons, and monotone polygons that are not convex, whose two
// chains may even cross.
Poly shape(uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    Poly p;
    switch (seed % 3) {
        case 0: {
            Path path;
            const float w = 0.3f + 70 * u(rng), h = 0.3f + 70 * u(rng);
            path.addEllipse({-20 + 60 * u(rng), -20 + 60 * u(rng), w, h});
            p = flatten(path, Matrix(), kFillTolerance)[0].pts;
            break;
        }
        case 1: {  // convex: points on a circle in angle order
            const float cx = 25 * u(rng), cy = 25 * u(rng), r = 2 + 30 * u(rng);
            std::vector<float> angles(3 + rng() % 12);
            for (float& a : angles) a = 6.2831853f * u(rng);
            std::sort(angles.begin(), angles.end());
            for (float a : angles) p.push_back({cx + r * std::cos(a), cy + r * std::sin(a) * (0.2f + u(rng))});
            break;
        }
        default: {  // monotone: a left chain down, a right chain up, at random x
            const int n = 2 + int(rng() % 6);
            float y = -5 + 10 * u(rng);
            std::vector<float> ys;
            for (int i = 0; i < n; ++i) ys.push_back(y += 0.1f + 8 * u(rng));
            p.push_back({40 * u(rng) - 5, ys.front() - 3});
            for (float yy : ys) p.push_back({40 * u(rng) - 5, yy});
            p.push_back({40 * u(rng) - 5, ys.back() + 3});
            for (int i = n - 1; i >= 0; --i) p.push_back({40 * u(rng) - 5, ys[size_t(i)] + u(rng)});
            break;
        }
    }
    return p;
}

TEST(RasterFastPath, MonotoneSweepMatchesTheGeneralSweepExactly) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        const Poly p = shape(seed);
        for (bool aa : {false, true})
            for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
                CoverageGrid fast(32, 32), general(32, 32);
                test::rasterize(fast, {p}, aa, rule);
                test::rasterize(general, {p, kOutsideTheClip}, aa, rule);
                ASSERT_EQ(fast.cov, general.cov) << "seed " << seed << (aa ? " anti-aliased" : " aliased") << " rule "
                                                 << int(rule) << "\n  polygon " << text(p);
            }
    }
}

TEST(RasterFastPath, SolidMaskBlendMatchesThePixelLoop) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        const int len = 1 + int(rng() % 40);
        const uint32_t argb = trial % 2 ? rng() | 0xFF000000u : rng();  // opaque and translucent
        std::vector<uint8_t> coverage(static_cast<size_t>(len));
        for (uint8_t& c : coverage) c = uint8_t(rng() % 4 == 0 ? (rng() % 2) * 255 : rng());
        std::vector<uint32_t> px(static_cast<size_t>(len)), expected(static_cast<size_t>(len));
        for (int i = 0; i < len; ++i) px[size_t(i)] = premultiply(rng());
        const uint32_t colour = premultiply(argb);
        for (int i = 0; i < len; ++i) {
            const uint32_t src = scalePixel(colour, coverage[size_t(i)]);
            expected[size_t(i)] = src + scalePixel(px[size_t(i)], 255 - (src >> 24));
        }
        Surface s{px.data(), len, 1, len};
        SolidPaint paint(argb);
        Blitter(s, paint).mask(0, 0, len, coverage.data());
        ASSERT_EQ(px, expected) << "trial " << trial << " length " << len << " colour " << std::hex << argb;
    }
}

// Short masks anywhere in a row, the row's end included: a mask's last pixels may be blended as a
// group that reaches past the mask, which must leave the pixels beyond it exactly as they were.
TEST(RasterFastPath, SolidMaskBlendLeavesThePixelsBesideTheMask) {
    std::mt19937 rng(12);
    constexpr int kWidth = 24;
    for (int trial = 0; trial < 1200; ++trial) {
        const int len = 1 + int(rng() % (trial % 3 ? 7 : 20));
        const int x = int(rng() % (kWidth - len + 1));
        const uint32_t argb = trial % 2 ? rng() | 0xFF000000u : rng();
        // Stretches of no coverage and of full coverage between partial values, as in glyph masks.
        std::vector<uint8_t> coverage(static_cast<size_t>(len));
        uint8_t c = 0;
        for (uint8_t& v : coverage) {
            if (rng() % 3 == 0) c = uint8_t(rng() % 3 == 0 ? rng() : (rng() % 2) * 255);
            v = c;
        }
        std::vector<uint32_t> px(kWidth);
        for (uint32_t& p : px) p = premultiply(rng());
        std::vector<uint32_t> expected = px;
        const uint32_t colour = premultiply(argb);
        for (int i = 0; i < len; ++i) {
            const uint32_t src = scalePixel(colour, coverage[size_t(i)]);
            expected[size_t(x + i)] = src + scalePixel(px[size_t(x + i)], 255 - (src >> 24));
        }
        Surface s{px.data(), kWidth, 1, kWidth};
        SolidPaint paint(argb);
        Blitter(s, paint).mask(0, x, len, coverage.data());
        ASSERT_EQ(px, expected) << "trial " << trial << " x " << x << " length " << len << " colour " << std::hex
                                << argb;
    }
}

TEST(RasterFastPath, WholeRowsMatchRowByRowSpans) {
    std::mt19937 rng(5);
    for (uint32_t argb : {0xFF3366CCu, 0x803366CCu}) {  // opaque: plain fills; translucent: blended
        std::vector<SpanSink::Run> runs(20);
        for (SpanSink::Run& r : runs) {
            r.x = int(rng() % 30);
            r.len = int(rng() % 5 == 0 ? 0 : rng() % 34);
        }
        std::vector<uint32_t> a(40 * 24), b(40 * 24);
        for (size_t i = 0; i < a.size(); ++i) a[i] = b[i] = premultiply(rng());
        Surface sa{a.data(), 40, 24, 40}, sb{b.data(), 40, 24, 40};
        SolidPaint paint(argb);
        Blitter(sa, paint).fullRows(2, int(runs.size()), runs.data());
        Blitter rowByRow(sb, paint);
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].len) rowByRow.span(2 + int(i), runs[i].x, runs[i].len, 255);
        EXPECT_EQ(a, b) << std::hex << argb;
    }
}

// The Blitter's masks and spans as the coverage runs come, never joined.
struct Unjoined final : SpanSink {
    Blitter& inner;
    explicit Unjoined(Blitter& b) : inner(b) {}
    void span(int y, int x, int len, uint8_t c) override { inner.span(y, x, len, c); }
    void mask(int y, int x, int len, const uint8_t* c) override { inner.mask(y, x, len, c); }
    void fullRows(int y0, int count, const Run* runs) override { inner.fullRows(y0, count, runs); }
};

// Strokes of random polylines (thin, wide, mitred, round, dashed; overlapping themselves) and
// random polygons under both fill rules, in opaque and translucent colours, over a random
// picture: the pixels must be the same whether the Blitter takes short gaps inside its masks or
// not. The clip cuts some shapes on every side.
TEST(RasterFastPath, JoinedMasksMatchSeparateRuns) {
    ASSERT_GT(Blitter::kMaskJoinGap, 0);
    Rasterizer r;
    for (uint32_t seed = 1; seed <= 240; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(0, 1);
        std::vector<Contour> shape;
        FillRule rule = FillRule::NonZero;
        if (seed % 4 == 0) {
            Contour c;
            for (int i = 0, n = 3 + int(rng() % 12); i < n; ++i) c.pts.push_back({-8 + 80 * u(rng), -8 + 60 * u(rng)});
            shape.push_back(c);
            rule = seed % 8 ? FillRule::NonZero : FillRule::EvenOdd;
        } else {
            Contour line;
            line.pts.push_back({-5 + 75 * u(rng), -5 + 55 * u(rng)});
            for (int i = 0, n = 1 + int(rng() % 10); i < n; ++i)
                line.pts.push_back({line.pts.back().x + 40 * u(rng) - 20, line.pts.back().y + 40 * u(rng) - 20});
            StrokeStyle pen;
            pen.width = 0.5f + 12 * u(rng) * u(rng);
            pen.join = LineJoin(rng() % 4);
            pen.startCap = pen.endCap = rng() % 2 ? LineCap::Round : LineCap::Flat;
            if (seed % 3 == 0) pen.dashPattern = {3, 1};
            shape = strokeContours({line}, pen);
        }
        const uint32_t argb = seed % 2 ? rng() | 0xFF000000u : rng();
        std::vector<uint32_t> joined(64 * 48);
        for (uint32_t& p : joined) p = premultiply(rng());
        std::vector<uint32_t> apart = joined;
        Surface sj{joined.data(), 64, 48, 64}, sa{apart.data(), 64, 48, 64};
        SolidPaint paint(argb);
        const IntRect clip{int(rng() % 4), int(rng() % 4), 64 - int(rng() % 4), 48 - int(rng() % 4)};
        Blitter bj(sj, paint), ba(sa, paint);
        Unjoined unjoined(ba);
        r.reset(clip, true);
        r.addContours(shape);
        r.render(rule, bj);
        r.reset(clip, true);
        r.addContours(shape);
        r.render(rule, unjoined);
        ASSERT_EQ(joined, apart) << "seed " << seed;
    }
}

// A whole mask in one call, as glyphs are drawn: every width up to 40 (whole groups of eight and
// every remainder), placed anywhere in the row (the row's end included, where the last group may
// not reach past it), with and without zero padding after each row, opaque and translucent;
// exactly the pixels of mask() row by row, and nothing outside the mask's rectangle changes.
TEST(RasterFastPath, WholeMaskMatchesRowByRowMasks) {
    std::mt19937 rng(13);
    constexpr int kWidth = 48, kHeight = 6, kRows = 4;
    for (int width = 1; width <= 40; ++width)
        for (int trial = 0; trial < 12; ++trial) {
            const int x = trial % 3 == 0 ? kWidth - width : int(rng() % (kWidth - width + 1));
            const int slack = trial % 2 ? 0 : 8;
            // Opaque black, other opaque colours and translucent ones.
            const uint32_t argb = trial % 4 == 0 ? 0xFF000000u : trial % 4 == 1 ? rng() | 0xFF000000u : rng();
            const size_t stride = size_t(width + slack);
            std::vector<uint8_t> coverage(stride * kRows, 0);
            for (int y = 0; y < kRows; ++y) {
                uint8_t c = 0;
                for (int i = 0; i < width; ++i) {
                    if (rng() % 3 == 0) c = uint8_t(rng() % 3 == 0 ? rng() : (rng() % 2) * 255);
                    coverage[size_t(y) * stride + size_t(i)] = c;
                }
            }
            std::vector<uint32_t> a(kWidth * kHeight);
            for (uint32_t& p : a) p = premultiply(rng());
            std::vector<uint32_t> b = a;
            Surface sa{a.data(), kWidth, kHeight, kWidth}, sb{b.data(), kWidth, kHeight, kWidth};
            SolidPaint paint(argb);
            Blitter(sa, paint).maskRect(1, x, width, kRows, coverage.data(), stride, slack);
            Blitter rowByRow(sb, paint);
            for (int y = 0; y < kRows; ++y) rowByRow.mask(1 + y, x, width, coverage.data() + size_t(y) * stride);
            ASSERT_EQ(a, b) << "width " << width << " x " << x << " slack " << slack << " colour " << std::hex << argb;
        }
}

}  // namespace
}  // namespace gfx
