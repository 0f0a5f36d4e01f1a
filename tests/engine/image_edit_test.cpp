// Turning and mirroring images in every pixel format, writing drawn pixels back, and the colour
// adjustments of image attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "image/edit.h"
#include "image/image.h"
#include "paint/color.h"
#include "paint/image_attributes.h"
#include "paint/solid.h"

using namespace img;

namespace {

// A 5 by 3 image whose pixels all differ where the format allows: palette index (x + 5 y) mod
// the palette size, or colour (x, y, 7).
Image sample(Format format) {
    // Rows are addressed through row(y) and never by multiplying out the width, because the rows
    // of an image can carry padding. The 5 by 3 size is odd and not square, so a turn that swaps
    // the sides wrongly, or loses the pixels at the end of a partly used byte, shows up.
    Image image;
    EXPECT_EQ(allocate(image, 5, 3, format), Status::Ok);
    const int bits = bitsPerPixel(format);
    if (isIndexed(format)) {
        // Entry i is opaque with colour i * 0x010203, so entry 14 is 0xFF0E1C2A. Entries differ
        // from each other, so a moved index reads back as another colour.
        for (uint32_t i = 0; i < (1u << bits); ++i) image.palette.push_back(0xFF000000u | i * 0x010203u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // With 4 bits the 15 pixels take indices 0 to 14; with 1 bit the modulo turns the
                // picture into a checkerboard.
                const uint32_t index = uint32_t(x + 5 * y) % (1u << bits);
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits x = 0 gets
                // shift 4 and x = 1 gets shift 0; at 1 bit x = 0 gets shift 7.
                const int perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
                // Pixels sharing a byte are merged with OR, which needs the row bytes to be zero
                // beforehand.
                image.row(y)[x / perByte] |= uint8_t(index << shift);
            }
        return image;
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Multiplying before dividing gives byte offsets 3x at 24 bits and 4x at 32 bits.
            uint8_t* p = image.row(y) + x * bits / 8;
            // Bytes run blue, green, red, so pixel (3, 2) reads as 0x030207.
            p[0] = 7, p[1] = uint8_t(y), p[2] = uint8_t(x);
            // A 24-bit pixel has no fourth byte; writing one would land on the blue of its right
            // neighbour.
            if (bits == 32) p[3] = 0xFF;
        }
    return image;
}

// One quarter turn clockwise, and a mirror left to right, done the obvious way.
Image turnedClockwise(const Image& in) {
    Image out;
    // The sides swap, so 5 by 3 becomes 3 by 5. The result is 32-bit whatever the input format,
    // because pixel() yields a full colour and describe() compares colours, not storage.
    allocate(out, in.height, in.width, Format::Argb32);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The left column of the result is the bottom row of the image, read left to right.
            const uint32_t c = in.pixel(y, in.height - 1 - x);
            std::memcpy(out.row(y) + 4 * x, &c, 4);
        }
    return out;
}

// Column x comes from column width - 1 - x: in a row of five, 0 and 4 trade places and 2 stays.
Image mirrored(const Image& in) {
    Image out;
    allocate(out, in.width, in.height, Format::Argb32);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint32_t c = in.pixel(in.width - 1 - x, y);
            std::memcpy(out.row(y) + 4 * x, &c, 4);
        }
    return out;
}

// The size goes in front so that the same colours laid out 5x3 and 3x5 do not compare equal. Alpha
// is masked off, and a mismatch prints as readable text.
std::string describe(const Image& image) {
    std::string s = std::to_string(image.width) + "x" + std::to_string(image.height) + ":";
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) s += " " + std::to_string(image.pixel(x, y) & 0xFFFFFF);
    return s;
}

}  // namespace

// The low two bits of type count clockwise quarter turns and bit 4 asks for a mirror. The
// reference is turned once at the end of each round, so it has had type & 3 turns when it is
// compared.
TEST(ImageRotateFlip, EveryTurnAndMirrorInEveryFormat) {
    for (Format format : {Format::Indexed1, Format::Indexed4, Format::Indexed8, Format::Rgb24, Format::Argb32}) {
        const Image original = sample(format);
        Image reference = original;
        for (int type = 0; type < 8; ++type) {
            // Four turns have come full circle here; restarting from the original keeps the
            // mirrored half independent of that chain of copies.
            if (type == 4) reference = original;
            // The mirror comes after the turn, and the order matters: mirroring first and then
            // turning once gives the picture of type 7, not type 5.
            Image expected = type & 4 ? mirrored(reference) : reference;
            Image image = original;
            rotateFlip(image, type & 3, (type & 4) != 0);
            EXPECT_EQ(image.format, format);
            // Turning moves indices about, so the palette must stay entry for entry the same.
            EXPECT_EQ(image.palette, original.palette);
            EXPECT_EQ(describe(image), describe(expected)) << "format " << int(format) << ", type " << type;
            reference = turnedClockwise(reference);
        }
    }
}

TEST(ImageRotateFlip, TurnsReadAsTheirNamesSay) {
    // A pair: A on the left, B on the right.
    Image pair;
    allocate(pair, 2, 1, Format::Rgb24);
    // Offsets 2 and 5 are the red bytes of the two pixels, as the stored order is blue, green,
    // red.
    pair.row(0)[2] = 0xAA, pair.row(0)[5] = 0xBB;
    struct Case {
        int turns;
        bool mirror;
        int width;
        uint32_t first, second;  // left/top, right/bottom
    } cases[] = {
        {1, false, 1, 0xAA0000, 0xBB0000},  // clockwise: A goes to the top
        {3, false, 1, 0xBB0000, 0xAA0000},  // counter-clockwise: B goes to the top
        {2, false, 2, 0xBB0000, 0xAA0000},
        {0, true, 2, 0xBB0000, 0xAA0000},
        {2, true, 2, 0xAA0000, 0xBB0000},  // a half turn and a mirror: mirrored top to bottom
    };
    for (auto& c : cases) {
        Image image = pair;
        rotateFlip(image, c.turns, c.mirror);
        // A wrong width ends the test here, before the reads below could fall outside the image.
        ASSERT_EQ(image.width, c.width);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, c.first) << c.turns << " " << c.mirror;
        // The second pixel lies below the first when the result is one wide, and to its right
        // otherwise.
        EXPECT_EQ(image.pixel(c.width - 1, c.width == 1 ? 1 : 0) & 0xFFFFFF, c.second) << c.turns << " " << c.mirror;
    }
}

TEST(ImageStore, ChangedPixelsGoBackInTheImagesFormat) {
    // A faint pixel (alpha 3) would not survive premultiplying and back; left undrawn, it stays.
    Image image;
    allocate(image, 2, 1, Format::Argb32);
    const uint8_t faint[4] = {200, 100, 50, 3};
    // In memory order this is blue 200, green 100, red 50, alpha 3, hence 0x033264C8 below.
    // Premultiplied, blue would be 200 * 3 / 255, about 2, and come back as 170.
    std::memcpy(image.row(0), faint, 4);
    const gfx::Pixmap before = toPixmap(image);
    gfx::Pixmap after = before;
    // Green 128 at alpha 128 premultiplies to 64; the way back gives 127.5, which must round up to
    // reach 0x80 again.
    after.pixels[1] = gfx::premultiply(0x80FF8000u);
    storePixels(image, before, after);
    EXPECT_EQ(image.pixel(0, 0), 0x033264C8u);
    EXPECT_EQ(image.pixel(1, 0), 0x80FF8000u);

    Image rgb;
    allocate(rgb, 1, 1, Format::Rgb24);
    const gfx::Pixmap rgbBefore = toPixmap(rgb);
    gfx::Pixmap rgbAfter = rgbBefore;
    rgbAfter.pixels[0] = 0xFF123456u;
    storePixels(rgb, rgbBefore, rgbAfter);
    // Rgb24 stores no alpha, and its pixels read back as opaque.
    EXPECT_EQ(rgb.pixel(0, 0), 0xFF123456u);
}

namespace {

using gfx::ColorAdjustment;

// Starts from the identity, so fill sets just the entries that differ. The row index is the input
// channel and the column index the output channel; row 4 is added as a constant.
ColorAdjustment matrix(std::function<void(gfx::ColorMatrix5&)> fill) {
    ColorAdjustment a;
    a.hasMatrix = true;
    for (int i = 0; i < 5; ++i) a.matrix[size_t(i)][size_t(i)] = 1;
    fill(a.matrix);
    return a;
}

ColorAdjustment brightness(float d) {
    return matrix([d](gfx::ColorMatrix5& m) { m[4][0] = m[4][1] = m[4][2] = d; });
}

ColorAdjustment negative() {
    return matrix([](gfx::ColorMatrix5& m) {
        // Each colour becomes 1 - v: 100 turns into 155.
        m[0][0] = m[1][1] = m[2][2] = -1;
        m[4][0] = m[4][1] = m[4][2] = 1;
    });
}

ColorAdjustment grey() {
    return matrix([](gfx::ColorMatrix5& m) {
        // The three output columns get the same weights, which makes the channels equal. The
        // weights add up to 1, so a grey keeps its value.
        for (int j = 0; j < 3; ++j) m[0][size_t(j)] = 0.299f, m[1][size_t(j)] = 0.587f, m[2][size_t(j)] = 0.114f;
    });
}

// Straight ARGB in, straight ARGB out.
uint32_t adjust(const ColorAdjustment& a, uint32_t argb) {
    // The adjuster works on premultiplied pixels, so the straight test colour is converted on the
    // way in and back on the way out.
    uint32_t p = gfx::premultiply(argb);
    gfx::ColorAdjuster(a).apply(&p, 1);
    const uint32_t alpha = p >> 24;
    // Alpha 0 would divide by zero below, and at 255 premultiplied and straight colours are the
    // same.
    if (alpha == 0 || alpha == 255) return p;
    // Adding half the divisor rounds to nearest: 13 at alpha 128 gives (3315 + 64) / 128 = 26.
    auto un = [alpha](uint32_t c) { return (c * 255 + alpha / 2) / alpha; };
    return alpha << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
}

uint32_t greyOf(uint32_t v) { return 0xFF000000u | v * 0x010101u; }

}  // namespace

TEST(ColorAdjustments, OnePixelEach) {
    ColorAdjustment threshold;
    threshold.hasThreshold = true;
    threshold.threshold = 0.5f;
    ColorAdjustment gamma;
    gamma.hasGamma = true;
    gamma.gamma = 0.5f;
    ColorAdjustment off = negative();
    // The negative matrix stays loaded, so ignoring the no-op flag would visibly change the
    // colour.
    off.noOp = true;
    ColorAdjustment skipGreys = negative();
    skipGreys.grayMode = gfx::GrayMode::Skip;
    ColorAdjustment altGreys = negative();
    altGreys.grayMode = gfx::GrayMode::Alternate;
    altGreys.grayMatrix = brightness(0.1f).matrix;
    ColorAdjustment addAlpha = matrix([](gfx::ColorMatrix5& m) { m[4][3] = 0.5f; });

    struct Case {
        const char* what;
        ColorAdjustment adjustment;
        uint32_t in, out;
    } cases[] = {
        {"brighter: 0.1 is 25.5, rounded up", brightness(0.1f), 0xFF643214, 0xFF7E4C2E},
        {"brighter clips at 255", brightness(0.1f), 0xFFF0FA00, 0xFFFFFF1A},
        {"darker", brightness(-0.1f), 0xFF7E4C2E, 0xFF643214},
        {"darker clips at 0", brightness(-0.1f), 0xFF10FF00, 0xFF00E500},
        {"brighter keeps alpha", brightness(0.1f), 0x80000000, 0x801A1A1A},
        {"negative", negative(), 0xFF00FF64, 0xFFFF009B},
        {"negative keeps alpha", negative(), 0x40FFFFFF, 0x40000000},
        {"grey: BT.601 weights", grey(), 0xFFFF0000, greyOf(76)},
        {"grey of green", grey(), 0xFF00FF00, greyOf(150)},
        {"grey of blue", grey(), 0xFF0000FF, greyOf(29)},
        {"threshold: 127 is not above half", threshold, 0xFF7F8000, 0xFF00FF00},
        {"threshold keeps alpha", threshold, 0x80FFFFFF, 0x80FFFFFF},
        {"gamma 0.5 lightens", gamma, 0xFF400000, 0xFF800000},
        {"gamma keeps black and white", gamma, 0xFF00FFFF, 0xFF00FFFF},
        {"a no-op does nothing", off, 0xFF123456, 0xFF123456},
        {"greys skipped", skipGreys, 0xFF808080, 0xFF808080},
        {"colours not skipped", skipGreys, 0xFF808081, 0xFF7F7F7E},
        {"greys through their own matrix", altGreys, 0xFF808080, 0xFF9A9A9A},
        {"alpha added", addAlpha, 0x00000000, 0x80000000},
    };
    // The message repeats the result in hex, since the assertion itself prints the colours in
    // decimal.
    for (auto& c : cases) EXPECT_EQ(adjust(c.adjustment, c.in), c.out) << c.what << std::hex << " got " << adjust(c.adjustment, c.in);
    EXPECT_TRUE(gfx::ColorAdjuster(brightness(0.1f)).keepsAlpha());
    EXPECT_FALSE(gfx::ColorAdjuster(addAlpha).keepsAlpha());
}

TEST(ColorAdjustments, InversesAndFixedPoints) {
    // Over every 8-bit value: brighter then darker gives the value back unless it clipped at 255,
    // darker then brighter unless it clipped at 0; negative twice and grey on grey change nothing;
    // after a threshold only 0 and 255 are left, and a second threshold keeps them.
    ColorAdjustment threshold;
    // The cut-off keeps its default; the checks look for 0 and 255, not for where the cut lies.
    threshold.hasThreshold = true;
    for (uint32_t v = 0; v < 256; ++v) {
        const uint32_t c = greyOf(v);
        // A step of 0.1 acts as 26 both ways: 229 goes to 255 and back, while 230 would clip and
        // return as 229.
        if (v + 26 <= 255) {
            EXPECT_EQ(adjust(brightness(-0.1f), adjust(brightness(0.1f), c)), c) << v;
        }
        if (v >= 26) {
            EXPECT_EQ(adjust(brightness(0.1f), adjust(brightness(-0.1f), c)), c) << v;
        }
        EXPECT_EQ(adjust(negative(), adjust(negative(), c)), c) << v;
        EXPECT_EQ(adjust(grey(), c), c) << v;
        // Green runs against red and blue, so one call tries v and 255 - v together.
        const uint32_t once = adjust(threshold, 0xFF000000u | v << 16 | (255 - v) << 8 | v);
        for (uint32_t channel : {once & 0xFF, (once >> 8) & 0xFF, (once >> 16) & 0xFF}) EXPECT_TRUE(channel == 0 || channel == 255);
        EXPECT_EQ(adjust(threshold, once), once);
    }
}

TEST(ColorAdjustments, AdjustedPaintWrapsOnlyWhenSomethingChanges) {
    auto paint = gfx::makeAdjustedPaint(std::make_unique<gfx::SolidPaint>(0xFF102030u), negative());
    // The array starts uninitialised, so checking its last element shows that the fetch reached
    // the end of the run.
    uint32_t row[3];
    paint->fetch(0, 0, 3, row);
    EXPECT_EQ(row[2], 0xFFEFDFCFu);
    EXPECT_TRUE(paint->isOpaque());
    ColorAdjustment none;
    auto plain = gfx::makeAdjustedPaint(std::make_unique<gfx::SolidPaint>(0xFF102030u), none);
    EXPECT_TRUE(plain->isSolid());
}
