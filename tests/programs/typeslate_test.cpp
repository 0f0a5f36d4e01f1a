// Typeslate through its real binary: every scene, and the fallbacks when "궁서" is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/program.h"

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    int pixels = 0;
    bool empty() const { return pixels == 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The bounding box of the pixels of a region that pass a test.
Box inkBox(const suite::Image& img, const std::function<bool(uint32_t)>& ink, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = img.width;
    if (y1 < 0) y1 = img.height;
    Box b;
    for (int y = y0; y < std::min(y1, img.height); ++y)
        for (int x = x0; x < std::min(x1, img.width); ++x)
            if (ink(img.rgb(x, y))) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.pixels;
            }
    return b;
}

uint32_t r(uint32_t c) { return c >> 16; }
uint32_t g(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t b(uint32_t c) { return c & 0xFF; }
bool notWhite(uint32_t c) { return c != 0xFFFFFF; }
bool blueish(uint32_t c) { return b(c) > 128 && r(c) < 100 && g(c) < 100; }
bool reddish(uint32_t c) { return r(c) > 128 && g(c) < 100 && b(c) < 100; }

}  // namespace

TEST(Typeslate, EveryScene) {
    auto run = suite::runScenes("typeslate");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Typeslate"));
    EXPECT_TRUE(run.traced("title Typeslate"));

    // 1: "Test String" in blue from (10, 10): the padding of a sixth of the em before the T,
    // capitals about 14 pixels high below the ascent of the Arial metrics.
    const auto& plain = run.snapshots["plain.png"];
    Box text = inkBox(plain, notWhite);
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.left, 12);
    EXPECT_LE(text.left, 15);
    EXPECT_GE(text.top, 12);
    EXPECT_LE(text.top, 15);
    EXPECT_NEAR(text.width(), 95, 6);     // the string's advance at 20 pixels
    EXPECT_NEAR(text.bottom, 10 + 18 + 4, 2);  // baseline at 10 + ascent; the g descends below
    EXPECT_GT(inkBox(plain, blueish).pixels, 150);

    // 2: the hatch (red and yellow) on the first word, the gradient from green to blue on the second.
    const auto& brushes = run.snapshots["brushes.png"];
    Box hatched = inkBox(brushes, notWhite, 0, 0, 800, 110);
    EXPECT_GT(inkBox(brushes, reddish, 0, 0, 800, 110).pixels, 500);
    EXPECT_GT(inkBox(brushes, [](uint32_t c) { return r(c) > 200 && g(c) > 200 && b(c) < 60; }, 0, 0, 800, 110).pixels, 500);
    EXPECT_GT(hatched.height(), 70);  // a 100-pixel Korean font
    Box greens = inkBox(brushes, [](uint32_t c) { return g(c) > 180 && r(c) < 80 && b(c) < 100; }, 0, 110, 800, 240);
    Box blues = inkBox(brushes, [](uint32_t c) { return b(c) > 180 && r(c) < 80 && g(c) < 100; }, 0, 110, 800, 240);
    ASSERT_FALSE(greens.empty());
    ASSERT_FALSE(blues.empty());
    EXPECT_LT(greens.right, blues.left);

    // 3: the text runs downwards near the top-left corner: a tall narrow column.
    Box vertical = inkBox(run.snapshots["vertical.png"], notWhite);
    EXPECT_GT(vertical.height(), 80);
    EXPECT_LT(vertical.width(), 24);
    EXPECT_GE(vertical.left, 10);
    EXPECT_GE(vertical.top, 12);

    // 4: the sentence inside the 200 x 200 rectangle, from its top-left corner, on four lines.
    const auto& wrapped = run.snapshots["wrapped.png"];
    for (int i = 10; i <= 210; i += 50) {
        EXPECT_EQ(wrapped.rgb(i, 10), 0u) << i;   // the rectangle
        EXPECT_EQ(wrapped.rgb(10, i), 0u) << i;
    }
    Box lines = inkBox(wrapped, blueish);
    EXPECT_GE(lines.left, 12);
    EXPECT_LE(lines.left, 15);
    EXPECT_LE(lines.right, 207);
    EXPECT_LE(lines.top, 16);
    EXPECT_NEAR(lines.height(), 3 * 23 + 19, 4);  // four lines 23 pixels apart
    EXPECT_TRUE(inkBox(wrapped, notWhite, 212, 0).empty());

    // 5: the same lines centred both ways in the rectangle.
    Box centred = inkBox(run.snapshots["centred.png"], blueish);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 110, 3);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 110, 4);
    EXPECT_NEAR(centred.height(), lines.height(), 1);

    // 6 and 7: "한글 문자열" in red, bold italic, at 20 mm: an em of about 76 pixels. The font
    // made by name and the one made from a family object draw the same picture.
    const auto& byName = run.snapshots["millimetres.png"];
    Box korean = inkBox(byName, reddish);
    EXPECT_GT(korean.height(), 55);
    EXPECT_LT(korean.height(), 90);
    EXPECT_GT(korean.width(), 5 * 60);
    EXPECT_EQ(byName.pixels, run.snapshots["family.png"].pixels);

    // 8: the family names, one every 25 pixels from the top, starting at the left edge.
    const auto& families = run.snapshots["families.png"];
    Box names = inkBox(families, notWhite);
    EXPECT_LE(names.left, 8);
    EXPECT_LE(names.top, 40);  // the first family's ascent may be tall
    EXPECT_GT(names.height(), 200);

    // 9: six lines 33 pixels apart, each drawn under its own hint: the single-bit lines have only
    // black and white, the ClearType line has coloured fringes, the others grey; the system
    // default draws as anti-aliased grid fitting does.
    const auto& hints = run.snapshots["hints.png"];
    // A line's pixels from below the descenders of the line above to above the next line's glyphs.
    auto band = [&](int row) {
        std::vector<uint32_t> pixels;
        for (int y = row * 33 + 4; y < row * 33 + 30; ++y)
            for (int x = 0; x < 780; ++x) pixels.push_back(hints.rgb(x, y));
        return pixels;
    };
    auto kinds = [](const std::vector<uint32_t>& pixels) {
        int grey = 0, coloured = 0, black = 0;
        for (uint32_t c : pixels) {
            black += c == 0;
            if (r(c) != g(c) || g(c) != b(c)) ++coloured;
            else if (c != 0 && c != 0xFFFFFF) ++grey;
        }
        return std::array<int, 3>{grey, coloured, black};
    };
    std::vector<std::vector<uint32_t>> bands;
    for (int row = 0; row < 6; ++row) bands.push_back(band(row));
    for (int row = 0; row < 6; ++row) {
        auto [grey, coloured, black] = kinds(bands[size_t(row)]);
        EXPECT_GT(black, 100) << "row " << row;
        EXPECT_EQ(grey > 0, row != 1 && row != 2) << "row " << row;
        EXPECT_EQ(coloured > 0, row == 5) << "row " << row;
    }
    EXPECT_EQ(bands[0], bands[3]);
    for (int a = 1; a < 6; ++a)
        for (int c = a + 1; c < 6; ++c) EXPECT_NE(bands[size_t(a)], bands[size_t(c)]) << a << " and " << c;

    // Any other key: only the erased background.
    EXPECT_TRUE(inkBox(run.snapshots["blank.png"], notWhite).empty());
}

TEST(Typeslate, WithoutTheBrushFaceScene6FallsBackAndScene7DrawsNothing) {
    suite::RunOptions options;
    options.env["GDIPLUS_FONT_ALIASES"] = "";  // no aliases: neither "궁서" nor "Arial" is installed
    auto run = suite::runProgram("typeslate", "size 640 200\nsnapshot plain.png\nkey 0x36\nsnapshot six.png\nkey 0x37\nsnapshot seven.png\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_GT(inkBox(run.snapshots["plain.png"], blueish).pixels, 150);
    Box six = inkBox(run.snapshots["six.png"], reddish);
    EXPECT_GT(six.height(), 50);
    EXPECT_GT(six.width(), 5 * 50);
    EXPECT_TRUE(inkBox(run.snapshots["seven.png"], notWhite).empty());
}
