// Shapegallery (examples/shapegallery), through its real binary: each page's title and the
// colours that show its shapes, pens and gradients at chosen pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/program.h"

namespace {

// Each channel within `tolerance` of the expected one: gradients are sampled at pixel centres,
// a little way along from where their colours are set.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

}  // namespace

TEST(Shapegallery, EachPageShowsItsShapesPensAndGradients) {
    auto run = suite::runScenes("shapegallery");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Shapegallery"));
    EXPECT_TRUE(run.traced("title Shapegallery - 4: path gradients"));
    struct {
        const char* scene;
        int x, y;
        uint32_t rgb;
        const char* what;
    } cases[] = {
        {"shapes.png", 60, 100, 0xFFC800, "the pie's fill"},
        {"shapes.png", 150, 100, 0xFFFFFF, "the pie's missing slice"},
        {"shapes.png", 500, 110, 0xFFC800, "the star's middle, filled under the winding rule"},
        {"shapes.png", 300, 290, 0xFFC800, "the closed curve's fill"},
        {"shapes.png", 510, 280, 0xFFFFFF, "inside the ellipse outline"},
        // The compound pen's three stripes over 30 pixels centred on y = 60, and the gaps.
        {"pens.png", 300, 48, 0x006400, "first stripe"},
        {"pens.png", 300, 54, 0xFFFFFF, "first gap"},
        {"pens.png", 300, 60, 0x006400, "middle stripe"},
        {"pens.png", 300, 66, 0xFFFFFF, "second gap"},
        {"pens.png", 300, 72, 0x006400, "last stripe"},
        {"pens.png", 300, 160, 0xA00000, "the arrow line"},
        // The triangular blend turns white at the middle of its bar; preset colours begin red.
        {"linear.png", 320, 175, 0xFFFFFF, "triangular blend's peak"},
        {"linear.png", 22, 175, 0x0000C8, "triangular blend's start"},
        {"linear.png", 22, 395, 0xFF0000, "preset colours' first"},
        {"radial.png", 160, 120, 0xFFF000, "the centre colour over the focus"},
        {"radial.png", 220, 120, 0xFFF000, "still the centre colour, inside the focus"},
        {"radial.png", 470, 120, 0xDC0000, "the star's centre: the last preset colour"},
        {"radial.png", 170, 330, 0xC8DCFF, "inside the outline of the circles"},
        {"radial.png", 170, 300, 0xC8DCFF, "where two circles overlap"},
    };
    for (const auto& c : cases) {
        const auto& img = run.snapshots[c.scene];
        ASSERT_TRUE(img.valid()) << c.scene;
        EXPECT_TRUE(near(img.rgb(c.x, c.y), c.rgb, 8)) << c.scene << ": " << c.what << ": " << std::hex << img.rgb(c.x, c.y);
    }
    // The blend bar holds its 80% mix through the middle: the same colour at 30% and 70%.
    const auto& linear = run.snapshots["linear.png"];
    EXPECT_EQ(linear.rgb(200, 65), linear.rgb(440, 65));
    EXPECT_NE(linear.rgb(200, 65), linear.rgb(30, 65));
    // Beyond the focus the ellipse darkens towards its green rim.
    const auto& radial = run.snapshots["radial.png"];
    EXPECT_GT((radial.rgb(260, 120) >> 16) & 0xFF, (radial.rgb(290, 120) >> 16) & 0xFF);
}
