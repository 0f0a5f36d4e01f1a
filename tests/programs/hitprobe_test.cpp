// Hitprobe through its real binary: the outline is drawn once and never repainted by a click;
// a hit sounds (a left click inside the glyph the default beep, a right click on the blue band
// the asterisk), and nothing else does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program.h"

namespace {

constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// The clicks of a run and the sounds between them, in order.
std::vector<std::string> clicksAndBeeps(const suite::Run& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.trace)
        if (line.rfind("step click ", 0) == 0 || line.rfind("beep ", 0) == 0) out.push_back(line);
    return out;
}

int paints(const suite::Run& run) {
    int n = 0;
    for (const std::string& line : run.trace) n += line.rfind("paint", 0) == 0;
    return n;
}

}  // namespace

TEST(Hitprobe, HitsSoundAndMissesAreSilent) {
    const suite::Run run = suite::runScenes("hitprobe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("title Hitprobe"));
    const std::vector<std::string> want = {
        "step click left 185 110",  "beep 0x0",   // inside ㅏ's stroke
        "step click left 300 250",                // the blank client area
        "step click left 118 140",                // the hole of the ring
        "step click right 178 110", "beep 0x40",  // on the band along the stroke's edge
        "step click right 185 110",               // the stroke's middle, off the band
        "step click right 176 110", "beep 0x40",  // the band's outer half
        "step click left 176 110",                // the same place, outside the glyph
    };
    EXPECT_EQ(clicksAndBeeps(run), want);

    // The outline in blue: the band at the edge of ㅏ's stroke, not its middle, not the hole.
    const suite::Image& start = run.snapshots.at("start.png");
    ASSERT_TRUE(start.valid());
    EXPECT_EQ(start.rgb(178, 110), kBlue);
    EXPECT_EQ(start.rgb(176, 110), kBlue);
    EXPECT_EQ(start.rgb(185, 110), kWhite);
    EXPECT_EQ(start.rgb(118, 140), kWhite);
    EXPECT_EQ(start.rgb(300, 250), kWhite);
    int blue = 0, other = 0;
    for (int y = 0; y < start.height; ++y)
        for (int x = 0; x < start.width; ++x) {
            const uint32_t c = start.rgb(x, y);
            blue += c == kBlue;
            other += c != kBlue && c != kWhite;
        }
    EXPECT_GT(blue, 3000);
    EXPECT_EQ(other, 0);  // aliased: blue and white only

    // Clicks never repaint: one paint, and every scene shows the same picture.
    EXPECT_EQ(paints(run), 1);
    for (const auto& [name, image] : run.snapshots) EXPECT_EQ(image.pixels, start.pixels) << name;
}

// A quick double click is two presses, and each hit sounds; the middle button and the keyboard
// do nothing; resizing repaints the same outline at the same place.
TEST(Hitprobe, DoubleClicksSoundTwiceOtherInputNever) {
    const suite::Run run = suite::runProgram("hitprobe",
                                             "size 400 300\n"
                                             "snapshot a.png\n"
                                             "click left 185 110\nclick left 185 110\n"
                                             "click right 178 110\nclick right 178 110\n"
                                             "click middle 185 110\nkey 0x31\nkey VK_SPACE\n"
                                             "resize 300 250\nsnapshot b.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> beeps;
    for (const std::string& line : clicksAndBeeps(run))
        if (line.rfind("beep ", 0) == 0) beeps.push_back(line);
    EXPECT_EQ(beeps, (std::vector<std::string>{"beep 0x0", "beep 0x0", "beep 0x40", "beep 0x40"}));
    const suite::Image& a = run.snapshots.at("a.png");
    const suite::Image& b = run.snapshots.at("b.png");
    ASSERT_TRUE(a.valid() && b.valid());
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.rgb(x, y), a.rgb(x, y)) << x << "," << y;
}

// Without the family "궁서" the path stays empty: nothing is drawn and no click ever sounds.
TEST(Hitprobe, WithoutTheFontNothingIsDrawnAndNothingSounds) {
    suite::RunOptions options;
    options.env["GDIPLUS_FONT_ALIASES"] = "";
    const suite::Run run = suite::runProgram("hitprobe",
                                             "size 400 300\nclick left 185 110\nclick right 178 110\n"
                                             "snapshot a.png\n",
                                             options);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(clicksAndBeeps(run).size(), 2u);  // the two clicks, no beep
    const suite::Image& a = run.snapshots.at("a.png");
    ASSERT_TRUE(a.valid());
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) ASSERT_EQ(a.rgb(x, y), kWhite) << x << "," << y;
}
