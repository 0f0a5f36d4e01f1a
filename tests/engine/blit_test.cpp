#include <random>

#include <gtest/gtest.h>

#include "paint/color.h"
#include "paint/solid.h"
#include "raster/blit.h"

namespace gfx {
namespace {

TEST(Color, ExactRounding) {
    // a*b/255 is never exactly halfway (255 is odd), so round = floor(+127).
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b) ASSERT_EQ(mulDiv255(a, b), (a * b + 127) / 255) << a << "*" << b;
    std::mt19937 rng(7);
    for (int i = 0; i < 10000; ++i) {
        uint32_t c = rng(), a = rng() & 255;
        uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8) expected |= mulDiv255((c >> shift) & 255, a) << shift;
        ASSERT_EQ(scalePixel(c, a), expected) << std::hex << c << " * " << a;
    }
}

TEST(Blitter, BlendTable) {
    struct Case { uint32_t argb; uint8_t coverage; uint32_t dst, expected; };
    const Case cases[] = {
        {0xFF0000FF, 255, 0xFFFFFFFF, 0xFF0000FF},  // opaque: a plain store
        {0xFF0000FF, 128, 0xFFFFFFFF, 0xFF7F7FFF},  // 128 of blue + 127/255 of white
        {0xFF0000FF, 0, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x80FF0000, 255, 0xFFFFFFFF, 0xFFFF7F7F},  // straight 50% red over white
        {0x80FF0000, 255, 0x00000000, 0x80800000},  // over nothing: the premultiplied source
        {0x80FF0000, 128, 0xFF000000, 0xFF400000},  // alpha 64, red 64 over black
        {0x00FFFFFF, 255, 0xFF123456, 0xFF123456},  // transparent paint changes nothing
        {0xFF808080, 1, 0xFF000000, 0xFF000000 | 0x010101 * mulDiv255(128, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.argb << " cov " << std::dec << int(c.coverage));
        for (int path = 0; path < 2; ++path) {  // span and mask must agree
            uint32_t px[3] = {c.dst, c.dst, c.dst};
            Surface s{px, 3, 1, 3};
            SolidPaint paint(c.argb);
            Blitter b(s, paint);
            if (path == 0) {
                if (c.coverage) b.span(0, 0, 3, c.coverage);
            } else {
                const uint8_t m[3] = {c.coverage, c.coverage, c.coverage};
                b.mask(0, 0, 3, m);
            }
            EXPECT_EQ(px[0], c.expected) << std::hex << px[0];
            EXPECT_EQ(px[2], c.expected) << std::hex << px[2];
        }
    }
}

// A paint that is not solid takes the generic path, which must agree with
// the solid fast path.
struct RowPaint final : Paint {
    uint32_t color;
    void fetch(int, int, int len, uint32_t* out) override { std::fill(out, out + len, color); }
};

TEST(Blitter, GenericPaintMatchesSolid) {
    for (uint32_t argb : {0xFF336699u, 0x7F336699u}) {
        for (uint8_t cov : {255, 200, 3}) {
            uint32_t a[4] = {0xFFFFFFFF, 0x80402010, 0, 0xFF000000}, b[4];
            std::copy(a, a + 4, b);
            Surface sa{a, 4, 1, 4}, sb{b, 4, 1, 4};
            SolidPaint solid(argb);
            RowPaint generic;
            generic.color = solid.solidColor();
            Blitter(sa, solid).span(0, 0, 4, cov);
            Blitter(sb, generic).span(0, 0, 4, cov);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]) << std::hex << argb << " " << int(cov) << " " << i;
        }
    }
}

}  // namespace
}  // namespace gfx
