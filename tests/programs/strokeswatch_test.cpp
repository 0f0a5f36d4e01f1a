// Strokeswatch through its real binary: every scene at the pixels that show what the pen does.
#include <gtest/gtest.h>

#include <string>

#include "support/program.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGrey = 0xC0C0C0;

struct Probe {
    int x, y;
    uint32_t rgb;
    const char* what;
};

void expectProbes(const suite::Image& img, const char* scene, std::initializer_list<Probe> probes) {
    ASSERT_TRUE(img.valid()) << scene;
    for (const Probe& p : probes)
        EXPECT_EQ(img.rgb(p.x, p.y), p.rgb) << scene << ": " << p.what << " (" << p.x << ", " << p.y << ")";
}

// Row y from x0 on, as runs of black and white: "B15 W5 B15 ...", the last run cut at x1.
std::string runs(const suite::Image& img, int y, int x0, int x1) {
    std::string s;
    int x = x0;
    while (x < x1) {
        const uint32_t c = img.rgb(x, y);
        int n = 0;
        while (x < x1 && img.rgb(x, y) == c) ++x, ++n;
        s += (s.empty() ? "" : " ") + std::string(c == kBlack ? "B" : c == kWhite ? "W" : "?") + std::to_string(n);
    }
    return s;
}

bool blank(const suite::Image& img) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgb(x, y) != kWhite) return false;
    return true;
}

class StrokeswatchScenes : public testing::Test {
protected:
    static void SetUpTestSuite() { run = new suite::Run(suite::runScenes("strokeswatch")); }
    static void TearDownTestSuite() { delete run; }
    static const suite::Image& scene(const std::string& id) { return run->snapshots[id + ".png"]; }
    static suite::Run* run;
};
suite::Run* StrokeswatchScenes::run = nullptr;

TEST_F(StrokeswatchScenes, StartsWithTheRedLine) {
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    EXPECT_TRUE(run->traced("window Strokeswatch"));
    EXPECT_TRUE(run->traced("title Strokeswatch"));
    for (const char* id : {"start", "width"})
        expectProbes(scene(id), id, {
            {10, 10, kRed, "start of the line"}, {199, 10, kRed, "end of the line"},
            {100, 9, kRed, "top row"}, {100, 11, kRed, "bottom row"},
            {100, 8, kWhite, "above: 3 pixels wide"}, {100, 12, kWhite, "below"},
            {9, 10, kWhite, "before the start"}, {201, 10, kWhite, "after the end"},
        });
}

TEST_F(StrokeswatchScenes, HatchPenPaintsTheEllipseRedOnGreen) {
    const suite::Image& img = scene("hatch");
    ASSERT_TRUE(img.valid());
    // The band of the ellipse on its left, x 10 to 30 at the middle height 120: only the two hatch
    // colours, both of them.
    int red = 0, green = 0, other = 0;
    for (int y = 110; y < 130; ++y)
        for (int x = 11; x < 30; ++x) {
            const uint32_t c = img.rgb(x, y);
            red += c == kRed;
            green += c == 0x00FF00;
            other += c != kRed && c != 0x00FF00;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_EQ(other, 0);
    expectProbes(img, "hatch", {{170, 120, kWhite, "inside the ellipse"}, {5, 120, kWhite, "outside"},
                                {170, 35, kWhite, "inside, below the top band"}});
}

TEST_F(StrokeswatchScenes, RampIsOneColourPerRowFromBlueToBlack) {
    const suite::Image& img = scene("ramp");
    ASSERT_TRUE(img.valid());
    for (int y = 0; y < 256; ++y) {
        const uint32_t expected = uint32_t(255 - y);
        int wrong = 0;
        for (int x = 0; x < 300; ++x) wrong += img.rgb(x, y) != expected;
        EXPECT_EQ(wrong, 0) << "row " << y;
        EXPECT_EQ(img.rgb(301, y), kWhite) << "row " << y;
    }
    EXPECT_EQ(img.rgb(0, 0), 0x0000FFu);
    EXPECT_EQ(img.rgb(0, 255), kBlack);
    EXPECT_EQ(img.rgb(150, 256), kWhite);
}

TEST_F(StrokeswatchScenes, DashStylesInPenWidths) {
    const suite::Image& img = scene("dashes");
    struct Row {
        int y;
        const char* runs;
    } rows[] = {
        {20, "B80"},
        {40, "B15 W5 B15 W5 B15 W5 B15 W5"},
        {60, "B5 W5 B5 W5 B5 W5 B5 W5 B5 W5 B5 W5 B5 W5 B5 W5"},
        {80, "B15 W5 B5 W5 B15 W5 B5 W5 B15 W5"},
        {100, "B15 W5 B5 W5 B5 W5 B15 W5 B5 W5 B5 W5"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(runs(img, r.y, 10, 90), r.runs) << "y " << r.y;
        // Every line is 5 pixels wide: rows y-2 to y+2, all alike.
        for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(runs(img, r.y + dy, 10, 300), runs(img, r.y, 10, 300)) << r.y + dy;
        EXPECT_EQ(runs(img, r.y - 3, 10, 300), "W290") << r.y;
        EXPECT_EQ(runs(img, r.y + 3, 10, 300), "W290") << r.y;
    }
}

TEST_F(StrokeswatchScenes, CustomPatternRepeatsEvery100Pixels) {
    const suite::Image& img = scene("custom");
    EXPECT_EQ(runs(img, 50, 10, 300), "B15 W5 B40 W10 B25 W5 B15 W5 B40 W10 B25 W5 B15 W5 B40 W10 B20");
    EXPECT_EQ(runs(img, 48, 10, 300), runs(img, 50, 10, 300));
    EXPECT_EQ(runs(img, 52, 10, 300), runs(img, 50, 10, 300));
}

TEST_F(StrokeswatchScenes, CapsDifferAndAnchorsAreWiderThanTheLine) {
    // 10-pixel lines at y 30, 60, 90 from x 30 to 300: rows y-5 to y+4.
    expectProbes(scene("caps"), "caps", {
        // Arrow anchor at (30, 30), pointing left: tip at x 20, base 20 pixels wide at x 40.
        {38, 22, kBlack, "arrow, beside the line near its base"}, {38, 38, kBlack, "arrow, other side"},
        {21, 30, kBlack, "arrow tip"}, {18, 30, kWhite, "beyond the tip"}, {24, 24, kWhite, "outside the arrow's side"},
        // Diamond anchor at (300, 30): tips 10 pixels out along and across the line.
        {300, 21, kBlack, "diamond, top tip"}, {309, 30, kBlack, "diamond, right tip"},
        {311, 30, kWhite, "beyond the diamond"}, {293, 22, kWhite, "outside the diamond"},
        // Round start cap and triangle end cap, no wider than the line.
        {26, 60, kBlack, "round cap"}, {24, 60, kWhite, "beyond the round cap"}, {26, 56, kWhite, "round corner"},
        {30, 54, kWhite, "a plain cap is not wider"}, {303, 60, kBlack, "triangle tip"},
        {303, 57, kWhite, "beside the triangle tip"}, {306, 60, kWhite, "beyond the triangle"},
        // Square anchor at (30, 90): a 20-pixel square; round anchor at (300, 90): a circle of radius 10.
        {21, 81, kBlack, "square anchor corner"}, {38, 98, kBlack, "square anchor, far corner"},
        {19, 90, kWhite, "beyond the square"}, {300, 81, kBlack, "circle, top"}, {309, 90, kBlack, "circle, right"},
        {308, 82, kWhite, "outside the circle"}, {311, 90, kWhite, "beyond the circle"},
    });
}

TEST_F(StrokeswatchScenes, DashCapsShapeTheDashEnds) {
    // Dash-dot with a 10-pixel pen from x 10: dash 10-40, gap, dot 50-60, gap, dash 70-100.
    expectProbes(scene("dashcaps"), "dashcaps", {
        {39, 16, kBlack, "flat: square dash end"}, {41, 20, kWhite, "flat: gap"},
        {51, 16, kBlack, "flat: square dot"},
        {39, 40, kBlack, "round: dash end on the axis"}, {39, 36, kWhite, "round: corner cut off"},
        {36, 36, kBlack, "round: inside the arc"}, {55, 40, kBlack, "round: dot centre"},
        {51, 36, kWhite, "round: the dot is a circle"}, {45, 40, kWhite, "round: the gap stays"},
        {39, 60, kBlack, "triangle: tip"}, {39, 57, kWhite, "triangle: beside the tip"},
        {36, 57, kBlack, "triangle: inside"}, {55, 57, kBlack, "triangle: dot centre column"},
        {52, 57, kWhite, "triangle: the dot is a diamond"}, {45, 60, kWhite, "triangle: the gap stays"},
    });
}

TEST_F(StrokeswatchScenes, JoinsShapeTheOuterCorners) {
    // 15-pixel pens on squares; each square's top-left outer corner is 7.5 pixels out.
    expectProbes(scene("joins"), "joins", {
        {3, 3, kBlack, "miter: the square corner"},
        {103, 3, kWhite, "bevel: the corner cut off"}, {105, 8, kBlack, "bevel: inside the cut"},
        {3, 103, kWhite, "round: outside the arc"}, {5, 105, kBlack, "round: inside the arc"},
        {103, 103, kBlack, "miter clipped: a right angle is within the limit"},
        {40, 40, kWhite, "inside the first square"}, {17, 40, kBlack, "inner edge of the band"},
        {18, 40, kWhite, "inside the band's inner edge"},
    });
}

TEST_F(StrokeswatchScenes, AlignmentCentresOrInsets) {
    expectProbes(scene("align"), "align", {
        // Left square, centred: grey from x 2.5 to 17.5, the black outline at x 10.
        {10, 60, kBlack, "left outline"}, {3, 60, kGrey, "7.5 px outside"}, {17, 60, kGrey, "7.5 px inside"},
        {2, 60, kWhite, "beyond the band outside"}, {18, 60, kWhite, "beyond the band inside"},
        {60, 3, kGrey, "top, outside"}, {3, 3, kGrey, "outer corner"},
        // Right square, inset: grey only inside, from the outline 15 px in.
        {200, 60, kBlack, "right square's outline"}, {199, 60, kWhite, "nothing outside"},
        {201, 60, kGrey, "inside the outline"}, {214, 60, kGrey, "15 px in"}, {215, 60, kWhite, "past the band"},
        {250, 9, kWhite, "nothing above"}, {250, 24, kGrey, "top band"}, {199, 9, kWhite, "outside the corner"},
        {214, 24, kGrey, "inner corner"}, {215, 25, kWhite, "inside the inner corner"},
        // Lines are centred whatever the alignment.
        {100, 143, kGrey, "centred line, above"}, {100, 157, kGrey, "centred line, below"},
        {100, 150, kBlack, "its black mark"}, {100, 142, kWhite, "above the band"},
        {100, 193, kGrey, "inset line, above"}, {100, 207, kGrey, "inset line, below"},
        {100, 200, kBlack, "its black mark"}, {100, 208, kWhite, "below the band"},
    });
}

TEST_F(StrokeswatchScenes, OtherKeysLeaveTheWindowBlank) {
    for (const char* id : {"zero", "shift", "arrow", "keypad"}) EXPECT_TRUE(blank(scene(id))) << id;
    // Alt+1 goes to the default procedure: the dash styles stay.
    const suite::Image& alt = scene("altdigit");
    const suite::Image& dashes = scene("dashes");
    ASSERT_TRUE(alt.valid());
    EXPECT_EQ(alt.pixels, dashes.pixels);
}

TEST(Strokeswatch, HeldDigitRepaintsWithErasingEachTime) {
    auto run = suite::runProgram("strokeswatch", "size 320 240\nsnapshot a.png\nkey 0x34 repeat 3\nsnapshot b.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int erases = 0;
    for (const auto& line : run.trace) erases += line == "paint erase";
    EXPECT_GE(erases, 2);  // the first paint, then the repeated presses (merged or not)
    EXPECT_EQ(run.snapshots["b.png"].rgb(12, 40), kBlack);
}

}  // namespace
