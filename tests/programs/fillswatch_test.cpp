// Fillswatch through its real binary: every scene's pixels, the scene-6 keys and their repaints,
// the texture scenes with and without the image file, resizing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "support/program.h"

using suite::runProgram;

namespace {

// Colours are 0xRRGGBB, as the snapshots give them. A COLORREF has red in its low byte, so its
// values cannot be used here unswapped.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kGreen = 0x00FF00, kRed = 0xFF0000, kBlue = 0x0000FF;

// Leaving these options out gives a run without the picture, which is how the blank texture scenes
// are tested.
suite::RunOptions withImage() {
    suite::RunOptions options;
    options.files["Pride200.jpg"] = std::string(SUITE_SOURCE_DIR) + "/assets/Pride200.jpg";
    return options;
}

// Compares blue, green and red separately, each within the tolerance inclusive, so a difference in
// one channel is not offset by another: 0x6666FF and 0x6567FF match at 1. Bits 24 and up are
// ignored.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The multiplication copies v into all three channels: 153 is 0x99 and gives 0x999999. v must be 0
// to 255, since a larger value would carry into the next channel.
uint32_t grey(int v) { return uint32_t(v) * 0x010101u; }

// A small plain number as rgb is a blue level with no red or green, so 153 means 0x000099.
// Tolerance 0 asks for the exact colour.
struct Expect {
    int x, y;
    uint32_t rgb;
    int tolerance;
};

// The ASSERT returns from this helper only; the calling test goes on to its next check.
void expectPixels(const suite::Image& img, std::initializer_list<Expect> cases, const char* scene) {
    ASSERT_TRUE(img.valid()) << scene;
    // The coordinates are streamed before std::hex so that they print in decimal and only the
    // colours in hexadecimal.
    for (auto& c : cases)
        EXPECT_TRUE(near(img.rgb(c.x, c.y), c.rgb, c.tolerance))
            << scene << " at (" << c.x << ", " << c.y << "): " << std::hex << img.rgb(c.x, c.y) << " not " << c.rgb;
}

// Stops at the first pixel that differs. An image of zero width or height counts as white, because
// the loops never run.
bool allWhite(const suite::Image& img) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgb(x, y) != kWhite) return false;
    return true;
}

// The paints between two snapshots all did (or did not) erase first.
void expectPaintsBetween(const suite::Run& run, const std::string& from, const std::string& to, bool erase) {
    const int a = run.traceIndex("snapshot " + from), b = run.traceIndex("snapshot " + to);
    ASSERT_GE(a, 0);
    // Together with the check above, this keeps both indices non-negative and the range non-empty
    // before the trace is indexed.
    ASSERT_GT(b, a);
    int paints = 0;
    for (int i = a; i < b; ++i) {
        // rfind with position 0 tests for a prefix, so every kind of paint line is counted and the
        // full text is compared below.
        if (run.trace[i].rfind("paint", 0) != 0) continue;
        ++paints;
        EXPECT_EQ(run.trace[i], erase ? "paint erase" : "paint") << "between " << from << " and " << to;
    }
    // Without this count, a stretch with no paint at all would pass.
    EXPECT_GT(paints, 0) << "between " << from << " and " << to;
}

}  // namespace

TEST(Fillswatch, EveryScene) {
    auto run = suite::runScenes("fillswatch", withImage());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Fillswatch"));
    EXPECT_TRUE(run.traced("title Fillswatch"));

    for (const char* scene : {"start.png", "solid.png"})
        expectPixels(run.snapshots[scene], {{160, 85, kGreen, 0}, {20, 85, kGreen, 0}, {10, 85, kRed, 0},
                                            {310, 85, kRed, 0}, {160, 10, kRed, 0}, {160, 160, kRed, 0},
                                            {160, 6, kWhite, 0}, {5, 5, kWhite, 0}, {400, 300, kWhite, 0}}, scene);

    // Hatches: every swatch black and white only, all 52 different; nothing beyond the chart.
    const auto& hatch = run.snapshots["hatch.png"];
    ASSERT_TRUE(hatch.valid());
    std::set<std::string> patterns;
    for (int s = 0; s < 52; ++s) {
        // Eight swatches to a row, 70 by 40 pixels with gaps of 10. Style 51 is column 3 of row 6,
        // so its corner is (250, 310).
        const int left = 10 + 80 * (s % 8), top = 10 + 50 * (s / 8);
        std::string cell;
        bool twoColours = true;
        for (int y = top; y < top + 40; ++y)
            for (int x = left; x < left + 70; ++x) {
                const uint32_t c = hatch.rgb(x, y);
                twoColours &= c == kBlack || c == kWhite;
                // An 8 by 8 sample, row by row, is the swatch's fingerprint. It starts at left +
                // 6, which is 16 + 80 n and so a multiple of 8: samples in every column begin at
                // the same horizontal phase of an 8-pixel pattern.
                if (x >= left + 6 && x < left + 14 && y >= top && y < top + 8) cell += c == kBlack ? '#' : '.';
            }
        EXPECT_TRUE(twoColours) << "style " << s;
        // insert reports false for a string already in the set, so a repeated pattern fails at the
        // later of the two styles.
        EXPECT_TRUE(patterns.insert(cell).second) << "style " << s << " looks like another: " << cell;
        EXPECT_EQ(hatch.rgb(left + 75, top + 20), kWhite) << "gap right of style " << s;
        EXPECT_EQ(hatch.rgb(left + 35, top + 45), kWhite) << "gap below style " << s;
    }
    // A 53rd swatch would have its corner at (330, 310), so this point would lie inside it.
    EXPECT_EQ(hatch.rgb(345, 330), kWhite) << "style 52 is not drawn";
    // The eighth column ends at x 639; a ninth would start at 650.
    EXPECT_EQ(hatch.rgb(660, 30), kWhite);

    // Blue to black, 100 pixels a round: the blue channel is 255 - 255 t.
    expectPixels(run.snapshots["twopoint.png"],
                 {{0, 50, kBlue, 0}, {40, 50, 153, 1}, {99, 99, 3, 1}, {100, 50, kWhite, 0},
                  {10, 150, 230, 1}, {100, 150, kBlue, 0}, {200, 150, kBlue, 0}, {300, 150, kBlue, 0},
                  {340, 209, 153, 1}, {359, 150, 105, 1}, {360, 150, kWhite, 0}, {50, 105, kWhite, 0}},
                 "twopoint");

    // Blue to white along (2, 1) from (200, 100), every 250 pixels across.
    expectPixels(run.snapshots["slanted.png"],
                 {{200, 100, kBlue, 0}, {198, 104, kBlue, 0}, {450, 100, kBlue, 1}, {280, 140, 0x6666FF, 1},
                  {0, 100, 0x3333FF, 1}, {599, 299, 0xFDFDFF, 1}, {600, 100, kWhite, 0}, {100, 300, kWhite, 0}},
                 "slanted");

    // Four 100-pixel squares side by side, each from black to white. Along one axis, 60 of 100
    // pixels gives 255 * 0.6 = 153. On a diagonal both coordinates count: 99 of 200 gives about
    // 126, within 2 of the 128 expected.
    expectPixels(run.snapshots["modes.png"],
                 {{0, 50, kBlack, 0}, {60, 10, grey(153), 1}, {60, 90, grey(153), 1},     // horizontal
                  {150, 0, kBlack, 0}, {110, 60, grey(153), 1}, {190, 60, grey(153), 1},  // vertical
                  {200, 0, kBlack, 0}, {299, 0, grey(128), 2}, {200, 99, grey(128), 2},  // forward diagonal
                  {299, 99, grey(253), 2},
                  {399, 0, grey(1), 2}, {300, 0, grey(128), 2}, {300, 99, grey(253), 2}, // backward diagonal
                  {400, 50, kWhite, 0}, {50, 100, kWhite, 0}},
                 "modes");

    // A level gradient over 200 pixels: x 80 gives 255 * 80 / 200 = 102. Checking it at both y 0
    // and y 199 shows that the gradient is not tilted.
    for (const char* scene : {"angle.png", "angleback.png", "unscaled.png"})
        expectPixels(run.snapshots[scene], {{0, 100, kBlack, 0}, {80, 0, grey(102), 1}, {80, 199, grey(102), 1},
                                            {199, 100, grey(254), 1}, {200, 100, kWhite, 0}}, scene);
    // 60 degrees: t = (x cos 60 + y sin 60) / (200 cos 60 + 200 sin 60).
    const auto& turned = run.snapshots["angle60.png"];
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {100, 100}, {150, 30}, {199, 199}}) {
        // The divisor is the projection of the corner (200, 200), about 273.2, so t runs from 0 to
        // 1 across the square. At (199, 0) t is 99.5 / 273.2 = 0.364, which gives grey 93.
        const double t = (x * 0.5 + y * std::sqrt(0.75)) / (100 + 200 * std::sqrt(0.75));
        EXPECT_TRUE(near(turned.rgb(x, y), grey(int(std::lround(t * 255))), 1)) << "60 degrees at " << x << "," << y;
    }
    // Whole pictures are compared here, so a difference away from the sampled points is caught
    // too.
    EXPECT_EQ(run.snapshots["angleback.png"].pixels, run.snapshots["angle.png"].pixels);
    EXPECT_EQ(run.snapshots["unscaled.png"].pixels, run.snapshots["angle.png"].pixels);
    // Repaints within the angle scene must not erase, while the move on to the texture scene must.
    // Each pair has to be named in the order of its snapshots in the trace.
    expectPaintsBetween(run, "angle.png", "angle60.png", false);
    expectPaintsBetween(run, "angleback.png", "unscaled.png", false);
    expectPaintsBetween(run, "unscaled.png", "texture.png", true);

    // The image tiled from the top-left corner, and mirrored every second column. Its left edge
    // is the white heart of the chevron, its right edge the green stripe.
    const auto& tiled = run.snapshots["texture.png"];
    const auto& mirrored = run.snapshots["mirrored.png"];
    // Checked here because the table below reads a pixel of tiled before expectPixels can test the
    // image.
    ASSERT_TRUE(tiled.valid() && mirrored.valid());
    // JPEG colours are only approximate, hence the wide tolerances. The last entry is exact
    // because it compares the picture with itself: 699 % 200 = 99 and 399 % 120 = 39.
    expectPixels(tiled, {{3, 60, kWhite, 12}, {196, 60, 0x008026, 16}, {203, 60, kWhite, 12}, {699, 399, tiled.rgb(99, 39), 0}},
                 "texture");
    // The second column is reversed: x 203 shows image column 399 - 203 = 196, the green edge, and
    // x 396 shows column 3. The third column, from x 400, reads forwards again.
    expectPixels(mirrored, {{3, 60, kWhite, 12}, {203, 60, 0x008026, 16}, {396, 60, kWhite, 12}, {403, 60, kWhite, 12}},
                 "mirrored");
    // Steps of 7 and 5 sample the picture instead of comparing every pixel.
    for (int y = 0; y < tiled.height; y += 7)
        for (int x = 0; x < tiled.width; x += 5) {
            ASSERT_EQ(tiled.rgb(x, y), tiled.rgb(x % 200, y % 120)) << x << "," << y;
            const int u = x % 400 < 200 ? x % 400 : 399 - x % 400;  // mirrored columns read backwards
            ASSERT_EQ(mirrored.rgb(x, y), tiled.rgb(u, y % 120)) << x << "," << y;
        }

    EXPECT_TRUE(allWhite(run.snapshots["nokey.png"]));
}

TEST(Fillswatch, WithoutTheImageTheTextureScenesAreBlank) {
    // 0x37 and 0x38 are the virtual-key codes of the digits 7 and 8. No options are passed, so the
    // image is absent, and the program must still exit with 0.
    auto run = runProgram("fillswatch", "size 500 300\nkey 0x37\nsnapshot tile.png\nkey 0x38\nsnapshot flip.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(allWhite(run.snapshots["tile.png"]));
    EXPECT_TRUE(allWhite(run.snapshots["flip.png"]));
}

TEST(Fillswatch, ArrowsAndSpaceOutsideSceneSixAreOrdinaryKeys) {
    // Up in scene 1 selects no scene and leaves the angle alone; 6 then shows angle 0. Pressing 6
    // again in scene 6 repaints with erasing.
    auto run = runProgram("fillswatch", "size 300 250\nkey VK_UP\nsnapshot up.png\nkey VK_SPACE\nsnapshot space.png\n"
                                        "key 0x36\nsnapshot six.png\nkey 0x36\nsnapshot again.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(allWhite(run.snapshots["up.png"]));
    EXPECT_TRUE(allWhite(run.snapshots["space.png"]));
    // Equal greys at (80, 0) and (80, 199) show that the angle is still 0; a turned gradient would
    // differ between top and bottom.
    expectPixels(run.snapshots["six.png"], {{0, 100, kBlack, 0}, {80, 0, grey(102), 1}, {80, 199, grey(102), 1}}, "six");
    expectPaintsBetween(run, "six.png", "again.png", true);
}

TEST(Fillswatch, TextureFollowsTheWindowSize) {
    // The small window already holds one whole 200 by 120 tile, which serves as the reference for
    // the large one.
    auto run = runProgram("fillswatch", "size 300 200\nkey 0x37\nsnapshot small.png\nresize 900 500\nsnapshot large.png\n",
                          withImage());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& small = run.snapshots["small.png"];
    const auto& large = run.snapshots["large.png"];
    ASSERT_EQ(large.width, 900);
    // All three points lie outside the first 300 by 200 window, so they show the texture only if
    // the new area was painted. (850, 450) must equal (50, 90) of the small picture.
    for (auto [x, y] : {std::pair{850, 450}, {899, 499}, {420, 250}})
        EXPECT_EQ(large.rgb(x, y), small.rgb(x % 200, y % 120)) << x << "," << y;
}

TEST(Fillswatch, ManifestAsksForTheInvokersRights) {
    auto run = runProgram("fillswatch", "");
    EXPECT_EQ(run.exitCode, 0);
    std::ifstream in(std::string(SUITE_BIN_DIR) + "/fillswatch.manifest");
    std::stringstream text;
    text << in.rdbuf();
    // If the manifest cannot be opened, the text stays empty and this check fails, so the stream
    // needs no test of its own.
    EXPECT_NE(text.str().find("level=\"asInvoker\""), std::string::npos);
}
