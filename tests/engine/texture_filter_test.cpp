// The blended texture filters in pixels: a 2 x 2 checker scaled 8 times shows hard blocks under
// nearest texels and ramps under bilinear and bicubic, with the edge texels repeated outward for
// a drawn image; a 4:1 reduction averages under the high-quality filters; whole-pixel
// translations give the texels themselves whatever the filter (the fast path against the
// general one); tiled brushes blend across the seam with the next copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "paint/texture.h"

using namespace gfx;

namespace {

std::shared_ptr<const Pixmap> pixmap(int w, int h, std::vector<uint32_t> pixels) {
    auto p = std::make_shared<Pixmap>();
    p->width = w, p->height = h, p->pixels = std::move(pixels);
    p->opaque = true;
    for (uint32_t c : p->pixels) p->opaque = p->opaque && (c >> 24) == 0xFF;
    return p;
}

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

std::shared_ptr<const Pixmap> checker() { return pixmap(2, 2, {kBlack, kWhite, kWhite, kBlack}); }

std::vector<uint32_t> row(Paint& paint, int y, int x0, int len) {
    std::vector<uint32_t> out(static_cast<size_t>(len));
    paint.fetch(x0, y, len, out.data());
    return out;
}

int blue(uint32_t c) { return int(c & 0xFF); }

const Filter kBlended[] = {Filter::Bilinear, Filter::Bicubic, Filter::HighQualityBilinear, Filter::HighQualityBicubic};

}  // namespace

TEST(TextureFilter, CheckerScaledEightTimesBlocksUnderNearestRampsUnderTheBlendedFilters) {
    const Matrix scale8(8, 0, 0, 8, 0, 0);
    auto nearest = makeImagePaint(checker(), scale8, Filter::Nearest);
    const std::vector<uint32_t> blocks = row(*nearest, 0, 0, 16);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(blocks[size_t(x)], x < 8 ? kBlack : kWhite) << x;

    for (Filter f : kBlended) {
        auto paint = makeImagePaint(checker(), scale8, f);
        const std::vector<uint32_t> r = row(*paint, 0, 0, 16);
        // The outer quarters hold the edge texels (no blending with transparency outside).
        for (int x : {0, 1, 2, 3}) EXPECT_EQ(r[size_t(x)], kBlack) << "filter " << int(f) << " x " << x;
        for (int x : {12, 13, 14, 15}) EXPECT_EQ(r[size_t(x)] & 0xFF000000u, 0xFF000000u) << int(f);
        // In between, a rise from black to white through greys, never falling back.
        int greys = 0;
        for (int x = 4; x < 12; ++x) {
            EXPECT_LE(blue(r[size_t(x - 1)]), blue(r[size_t(x)]) + (f == Filter::Bicubic || f == Filter::HighQualityBicubic ? 40 : 0))
                << "filter " << int(f) << " x " << x;
            if (blue(r[size_t(x)]) > 10 && blue(r[size_t(x)]) < 245) ++greys;
        }
        EXPECT_GE(greys, 4) << "filter " << int(f) << " shows no ramp";
        // Bilinear is exactly linear between the texel centres at 3.5 and 11.5 device pixels.
        if (f == Filter::Bilinear) {
            EXPECT_EQ(blue(r[7]), 112);  // pixel 7's centre 7.5 is 4 / 8 - 1 / 16 of the way: 0.4375 of 255
        }
    }
}

TEST(TextureFilter, HighQualityFourToOneReductionAveragesEachBlock) {
    // 8 x 4 texels: the left 4 x 4 block black but for one white texel in its corner (mean
    // 255 / 16, about 16), the right one all white.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) pixels.push_back(x >= 4 || (x == 0 && y == 0) ? kWhite : kBlack);
    const Matrix quarter(0.25f, 0, 0, 0.25f, 0, 0);
    for (Filter f : {Filter::HighQualityBilinear, Filter::HighQualityBicubic}) {
        auto paint = makeImagePaint(pixmap(8, 4, pixels), quarter, f);
        const std::vector<uint32_t> r = row(*paint, 0, 0, 2);
        EXPECT_EQ(blue(r[0]), 16) << int(f);
        EXPECT_EQ(r[1], kWhite) << int(f);
    }
    // Plain bilinear samples the four texels around (1.5, 1.5) only, and misses the white one.
    auto plain = makeImagePaint(pixmap(8, 4, pixels), quarter, Filter::Bilinear);
    EXPECT_EQ(row(*plain, 0, 0, 1)[0], kBlack);
}

TEST(TextureFilter, WholePixelTranslationGivesTheTexelsUnderEveryFilterFastPathAgainstGeneral) {
    std::mt19937 random(12345);
    std::vector<uint32_t> pixels(5 * 4);
    for (uint32_t& c : pixels) c = 0xFF000000u | (random() & 0xFFFFFF);
    auto image = pixmap(5, 4, pixels);
    const Matrix move(1, 0, 0, 1, 3, -2);
    // The same translation written as a product that is not exactly the identity's linear part
    // goes through the general path.
    const Matrix nearlyMove(1.0f + 1e-7f, 0, 0, 1, 3, -2);
    for (Filter f : kBlended) {
        auto fast = makeImagePaint(image, move, f);
        auto general = makeImagePaint(image, nearlyMove, f);
        for (int y = -2; y < 2; ++y)
            for (int x = 3; x < 8; ++x) {
                const uint32_t expected = pixels[size_t(y + 2) * 5 + size_t(x - 3)];
                EXPECT_EQ(row(*fast, y, x, 1)[0], expected) << "filter " << int(f) << " at " << x << "," << y;
                EXPECT_EQ(row(*general, y, x, 1)[0], expected) << "filter " << int(f) << " at " << x << "," << y;
            }
    }
}

TEST(TextureFilter, TiledBrushBlendsAcrossTheSeamWithTheNextCopy) {
    // One black and one white texel, tiled and scaled 4 times: past the white texel's centre
    // (device 6) the pixels blend towards the next copy's black texel (centred at device 10).
    auto image = pixmap(2, 1, {kBlack, kWhite});
    auto paint = makeTexturePaint(image, Matrix(4, 0, 0, 4, 0, 0), WrapMode::Tile, Filter::Bilinear);
    const std::vector<uint32_t> r = row(*paint, 0, 0, 9);
    EXPECT_EQ(blue(r[6]), 223);  // 0.5 / 4 of the way to black
    EXPECT_EQ(blue(r[7]), 159);  // 1.5 / 4
    EXPECT_EQ(blue(r[8]), 96);   // 2.5 / 4
}

TEST(TextureFilter, QuarterTurnLandsOnTheTexelsExactly) {
    // The image turned 90 degrees clockwise about the origin and moved right by its height:
    // texel (x, y) lands on pixel (1 - y, x).
    auto image = pixmap(3, 2, {1u | kBlack, 2u | kBlack, 3u | kBlack, 4u | kBlack, 5u | kBlack, 6u | kBlack});
    const Matrix turn(0, 1, -1, 0, 2, 0);
    for (Filter f : {Filter::Nearest, Filter::Bilinear, Filter::Bicubic, Filter::HighQualityBicubic}) {
        auto paint = makeImagePaint(image, turn, f);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(row(*paint, x, 1 - y, 1)[0], image->pixels[size_t(y * 3 + x)])
                    << "filter " << int(f) << " texel " << x << "," << y;
    }
}
