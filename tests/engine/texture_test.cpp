// Texture paints against the texels expected by hand: each wrap mode on both sides of the
// origin, translations, scaling and rotation, and the aligned copy path against per-pixel ones.
#include <gtest/gtest.h>

#include "paint/texture.h"

using namespace gfx;

namespace {

// 3 by 2 texels, each a different colour: 0xFF0000yx.
std::shared_ptr<const Pixmap> smallImage() {
    auto p = std::make_shared<Pixmap>();
    p->width = 3;
    p->height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) p->pixels.push_back(0xFF000000u | uint32_t(y << 4 | x));
    p->opaque = true;
    return p;
}

constexpr uint32_t texel(int x, int y) { return 0xFF000000u | uint32_t(y << 4 | x); }

uint32_t at(Paint& paint, int x, int y) {
    uint32_t c = 0;
    paint.fetch(x, y, 1, &c);
    return c;
}

}  // namespace

TEST(TexturePaint, EachWrapModeOnBothSidesOfTheOrigin) {
    struct { WrapMode wrap; int x, y; uint32_t expected; } cases[] = {
        {WrapMode::Tile, 0, 0, texel(0, 0)},    {WrapMode::Tile, 4, 1, texel(1, 1)},    {WrapMode::Tile, -1, -1, texel(2, 1)},
        {WrapMode::Tile, 7, 5, texel(1, 1)},
        // Flip X: the copies at x 3..5 and -3..-1 are mirrored, those at 6..8 are not.
        {WrapMode::FlipX, 3, 0, texel(2, 0)},   {WrapMode::FlipX, 5, 0, texel(0, 0)},   {WrapMode::FlipX, 6, 1, texel(0, 1)},
        {WrapMode::FlipX, -1, 0, texel(0, 0)},  {WrapMode::FlipX, -3, 0, texel(2, 0)},  {WrapMode::FlipX, 4, 2, texel(1, 0)},
        {WrapMode::FlipY, 1, 2, texel(1, 1)},   {WrapMode::FlipY, 1, 3, texel(1, 0)},   {WrapMode::FlipY, 4, 2, texel(1, 1)},
        {WrapMode::FlipY, 0, -1, texel(0, 0)},
        {WrapMode::FlipXY, 3, 2, texel(2, 1)},  {WrapMode::FlipXY, 5, 3, texel(0, 0)},
        {WrapMode::Clamp, 2, 1, texel(2, 1)},   {WrapMode::Clamp, 3, 0, 0},             {WrapMode::Clamp, 0, -1, 0},
        {WrapMode::Clamp, -1, 0, 0},
    };
    for (auto& c : cases) {
        auto paint = makeTexturePaint(smallImage(), Matrix(), c.wrap);
        EXPECT_EQ(at(*paint, c.x, c.y), c.expected) << "wrap " << int(c.wrap) << " at " << c.x << "," << c.y;
    }
}

TEST(TexturePaint, RowsAgreeWithSinglePixelsAndWithAnyTransformThatKeepsTexelsWhole) {
    // A translation by whole pixels takes the copying path, a 90-degree turn the per-pixel one;
    // for every mode, both agree with the texel worked out from the inverse mapping.
    for (WrapMode wrap : {WrapMode::Tile, WrapMode::FlipX, WrapMode::FlipY, WrapMode::FlipXY, WrapMode::Clamp}) {
        Matrix shift(1, 0, 0, 1, 5, -4);  // brush (x, y) is device (x + 5, y - 4)
        Matrix turn(0, 1, -1, 0, 0, 0);    // brush (x, y) is device (-y, x)
        auto shifted = makeTexturePaint(smallImage(), shift, wrap);
        auto turned = makeTexturePaint(smallImage(), turn, wrap);
        auto plain = makeTexturePaint(smallImage(), Matrix(), wrap);
        uint32_t row[23];
        for (int y = -5; y < 5; ++y) {
            shifted->fetch(-9, y, 23, row);
            for (int i = 0; i < 23; ++i) ASSERT_EQ(row[i], at(*plain, -9 + i - 5, y + 4)) << int(wrap) << " " << i;
            // Device (x, y) comes from brush (y, -x), a texel corner; the pixel's area, from (x, y)
            // to (x + 1, y + 1), is brush (y, -x - 1) to (y + 1, -x): that texel.
            turned->fetch(-9, y, 23, row);
            for (int i = 0; i < 23; ++i) ASSERT_EQ(row[i], at(*plain, y, -(-9 + i) - 1)) << int(wrap) << " " << i;
        }
    }
}

TEST(TexturePaint, ScalingRepeatsTexelsAndTransparencyIsKept) {
    auto doubled = makeTexturePaint(smallImage(), Matrix(2, 0, 0, 2, 0, 0), WrapMode::Tile);
    uint32_t row[8];
    doubled->fetch(0, 3, 8, row);
    const uint32_t expected[8] = {texel(0, 1), texel(0, 1), texel(1, 1), texel(1, 1), texel(2, 1), texel(2, 1), texel(0, 1), texel(0, 1)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row[i], expected[i]) << i;
    EXPECT_TRUE(doubled->isOpaque());
    EXPECT_FALSE(makeTexturePaint(smallImage(), Matrix(), WrapMode::Clamp)->isOpaque());
    // Nothing to draw: no image, an empty one, a singular transform.
    EXPECT_EQ(at(*makeTexturePaint(nullptr, Matrix(), WrapMode::Tile), 0, 0), 0u);
    EXPECT_EQ(at(*makeTexturePaint(std::make_shared<Pixmap>(), Matrix(), WrapMode::Tile), 0, 0), 0u);
    EXPECT_EQ(at(*makeTexturePaint(smallImage(), Matrix(1, 1, 1, 1, 0, 0), WrapMode::Tile), 0, 0), 0u);
}
