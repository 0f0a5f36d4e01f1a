// Compositing other than plain source-over: source-copy (the paint replaces the pixel, alpha
// included, and moves it by the coverage at edges) and gamma-corrected blending (in linear
// light). Every entry of the blitter (span, mask, full rows) and both kinds of paint (solid, and
// fetched rows) must give the same pixels.
#include <random>

#include <gtest/gtest.h>

#include "paint/color.h"
#include "paint/solid.h"
#include "raster/blit.h"

namespace gfx {
namespace {

struct RowPaint final : Paint {
    uint32_t color;
    void fetch(int, int, int len, uint32_t* out) override { std::fill(out, out + len, color); }
};

// Composites `argb` at one coverage over three pixels of `dst` through every entry and paint
// kind, and checks that all agree with `expected`.
void expectEveryEntry(uint32_t argb, uint8_t coverage, uint32_t dst, Composite composite, bool gamma,
                      uint32_t expected) {
    SCOPED_TRACE(testing::Message() << std::hex << argb << " cov " << std::dec << int(coverage) << " over "
                                    << std::hex << dst << (gamma ? " gamma" : ""));
    for (int entry = 0; entry < 3; ++entry) {
        if (entry == 2 && coverage != 255) continue;  // full rows have full coverage only
        for (int solid = 0; solid < 2; ++solid) {
            uint32_t px[3] = {dst, dst, dst};
            Surface s{px, 3, 1, 3};
            SolidPaint solidPaint(argb);
            RowPaint rows;
            rows.color = solidPaint.solidColor();
            Paint& paint = solid ? static_cast<Paint&>(solidPaint) : rows;
            Blitter b(s, paint, composite, gamma);
            const uint8_t m[3] = {coverage, coverage, coverage};
            const SpanSink::Run run{0, 3};
            if (entry == 0) b.span(0, 0, 3, coverage);
            else if (entry == 1) b.mask(0, 0, 3, m);
            else b.fullRows(0, 1, &run);
            for (uint32_t p : px) EXPECT_EQ(p, expected) << std::hex << p << " entry " << entry << " solid " << solid;
        }
    }
}

TEST(Composite, SourceCopyReplacesAndLerpsByCoverage) {
    struct Case {
        uint32_t argb;
        uint8_t coverage;
        uint32_t dst, expected;
    };
    const Case cases[] = {
        {0x80FF0000, 255, 0xFFFFFFFF, 0x80800000},  // half red replaces white: alpha and all
        {0x00FFFFFF, 255, 0xFF123456, 0x00000000},  // a transparent paint clears
        {0xFF0000FF, 128, 0xFFFFFFFF, 0xFF7F7FFF},  // opaque at half coverage: as source-over
        {0x80FF0000, 128, 0xFF000000, 0xBF400000},  // half of half red, and 127/255 of black
        {0x80FF0000, 128, 0x00000000, 0x40400000},  // over nothing: the source scaled by coverage
    };
    for (const Case& c : cases) expectEveryEntry(c.argb, c.coverage, c.dst, Composite::SourceCopy, false, c.expected);
}

TEST(Composite, GammaCorrectedBlendsInLinearLight) {
    struct Case {
        uint32_t argb;
        uint8_t coverage;
        uint32_t dst;
        Composite composite;
        uint32_t expected;
    };
    const Case cases[] = {
        // Half black over white: 0.5 in linear light is 186 of 255.
        {0x80000000, 255, 0xFFFFFFFF, Composite::SourceOver, 0xFFBABABA},
        // Opaque black at half coverage: the same mix.
        {0xFF000000, 128, 0xFFFFFFFF, Composite::SourceOver, 0xFFBABABA},
        {0xFF000000, 128, 0xFFFFFFFF, Composite::SourceCopy, 0xFFBABABA},
        // Opaque at full coverage, or over nothing at full coverage: the colour itself.
        {0xFF123456, 255, 0xFFFFFFFF, Composite::SourceOver, 0xFF123456},
        {0x80FF0000, 255, 0x00000000, Composite::SourceOver, 0x80800000},
        {0x80FF0000, 255, 0xFF00FF00, Composite::SourceCopy, 0x80800000},
    };
    for (const Case& c : cases) expectEveryEntry(c.argb, c.coverage, c.dst, c.composite, true, c.expected);
}

// For an opaque paint, source-copy and source-over are the same arithmetic (the destination is
// kept by 1 - coverage either way), so the one-pixel-at-a-time path of source-copy must match
// the fast source-over paths exactly, on any coverage.
TEST(Composite, OpaqueSourceCopyMatchesTheSourceOverFastPaths) {
    const unsigned seed = 20261217;
    std::mt19937 rng(seed);
    for (int round = 0; round < 200; ++round) {
        const uint32_t argb = 0xFF000000u | (rng() & 0xFFFFFF);
        uint32_t a[37], b[37];
        uint8_t coverage[37];
        for (int i = 0; i < 37; ++i) {
            a[i] = b[i] = rng();
            a[i] = b[i] = premultiply(a[i]);
            const unsigned r = rng() % 4;
            coverage[i] = r == 0 ? 0 : r == 1 ? 255 : uint8_t(rng());
        }
        Surface sa{a, 37, 1, 37}, sb{b, 37, 1, 37};
        SolidPaint pa(argb), pb(argb);
        Blitter(sa, pa, Composite::SourceOver).mask(0, 0, 37, coverage);
        Blitter(sb, pb, Composite::SourceCopy).mask(0, 0, 37, coverage);
        for (int i = 0; i < 37; ++i)
            ASSERT_EQ(a[i], b[i]) << "seed " << seed << " round " << round << " pixel " << i << std::hex << " colour "
                                  << argb << " coverage " << std::dec << int(coverage[i]);
    }
}

}  // namespace
}  // namespace gfx
