// Phototune through its real binary: its menu, every scene against the sample image turned,
// mirrored or recoloured the way the command says, which repaints erase, and the commands that
// undo each other.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "support/program.h"

using suite::runProgram;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kWidth = 240, kHeight = 160;

std::string asset(const char* name) { return std::string(SUITE_SOURCE_DIR) + "/assets/" + name; }

suite::RunOptions withSamples() {
    suite::RunOptions options;
    for (const char* name : {"quadrants.png", "quadrants.gif", "quadrants.bmp"}) options.files[name] = asset(name);
    return options;
}

// The sample as its PNG holds it: straight ARGB, alpha 0 in the hole.
const suite::Image& reference() {
    static const suite::Image image = suite::readPng(asset("quadrants.png"));
    return image;
}

uint32_t alphaAt(int x, int y) { return reference().at(x, y) >> 24; }

using Channel = std::function<int(int)>;

uint32_t mapChannels(uint32_t rgb, const Channel& f) {
    return uint32_t(f(int(rgb >> 16) & 0xFF)) << 16 | uint32_t(f(int(rgb >> 8) & 0xFF)) << 8 | uint32_t(f(int(rgb) & 0xFF));
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Checks a snapshot showing the sample at the top left, `width` by `height`, where picture pixel
// (x, y) comes from sample pixel source(x, y) with its colour passed through `colour`. Opaque
// sample pixels must match; the hole (alpha 0) must show `hole` (the erased window, or what the
// caller expects there); half-covered edge pixels are not looked at. Outside the picture, up to
// the old 240 by 160 area and a margin, the window must be erased white.
void expectPicture(const suite::Image& shot, const char* scene, int width, int height,
                   std::function<std::pair<int, int>(int, int)> source, const Channel& colour, int tolerance,
                   std::function<uint32_t(int, int)> hole) {
    ASSERT_TRUE(shot.valid()) << scene;
    int wrong = 0;
    for (int y = 0; y < std::max(height, kHeight) + 10; ++y)
        for (int x = 0; x < std::max(width, kWidth) + 10; ++x) {
            const uint32_t got = shot.rgb(x, y);
            uint32_t expected;
            if (x >= width || y >= height) {
                expected = kWhite;
            } else {
                auto [sx, sy] = source(x, y);
                const uint32_t a = alphaAt(sx, sy);
                if (a != 0 && a != 255) continue;
                expected = a == 255 ? mapChannels(reference().rgb(sx, sy), colour) : hole(x, y);
            }
            if (!near(got, expected, tolerance) && ++wrong <= 5)
                ADD_FAILURE() << scene << " at (" << x << ", " << y << "): " << std::hex << got << " not " << expected;
        }
    EXPECT_EQ(wrong, 0) << scene;
}

const Channel same = [](int c) { return c; };
auto white = [](int, int) { return kWhite; };
auto identity = [](int x, int y) { return std::pair{x, y}; };
auto halfTurn = [](int x, int y) { return std::pair{kWidth - 1 - x, kHeight - 1 - y}; };
// A quarter turn clockwise: the picture's left column is the sample's bottom row.
auto quarterTurn = [](int x, int y) { return std::pair{y, kHeight - 1 - x}; };

bool allWhite(const suite::Image& img) {
    if (!img.valid()) return false;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgb(x, y) != kWhite) return false;
    return true;
}

// The paints between two snapshots: how many, and whether every one erased first.
void expectPaintsBetween(const suite::Run& run, const std::string& from, const std::string& to, int count, bool erase) {
    const int a = run.traceIndex("snapshot " + from), b = run.traceIndex("snapshot " + to);
    ASSERT_GE(a, 0) << from;
    ASSERT_GT(b, a) << to;
    int paints = 0;
    for (int i = a; i < b; ++i) {
        if (run.trace[size_t(i)].rfind("paint", 0) != 0) continue;
        ++paints;
        EXPECT_EQ(run.trace[size_t(i)], erase ? "paint erase" : "paint") << "between " << from << " and " << to;
    }
    EXPECT_EQ(paints, count) << "between " << from << " and " << to;
}

}  // namespace

TEST(Phototune, EveryScene) {
    ASSERT_TRUE(reference().valid());
    auto run = suite::runScenes("phototune", withSamples());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Phototune"));
    EXPECT_TRUE(run.traced("title Phototune"));
    EXPECT_TRUE(run.traced("menu bar 파일 (열기 40001) | 이미지 (수평 대칭 40002, 수직 대칭 40003, 왼쪽 회전 40004, "
                           "오른쪽 회전 40005, 180도 회전 40010, -, 임계치 40012, 감마 40011, -, 밝게 40006, "
                           "어둡게 40007, 역상 40008, 그레이 40009)"));
    auto& s = run.snapshots;

    EXPECT_TRUE(allWhite(s["start.png"]));
    EXPECT_TRUE(allWhite(s["nothing.png"]));
    expectPaintsBetween(run, "start.png", "nothing.png", 0, false);

    expectPicture(s["open.png"], "open", kWidth, kHeight, identity, same, 0, white);
    // A mirror repaints without erasing: where the hole now is, the old picture still shows.
    const suite::Image opened = s["open.png"];
    auto oldPixel = [&](int x, int y) { return opened.rgb(x, y); };
    expectPicture(s["mirrorx.png"], "mirrorx", kWidth, kHeight, [](int x, int y) { return std::pair{kWidth - 1 - x, y}; },
                  same, 0, oldPixel);
    expectPaintsBetween(run, "open.png", "mirrorx.png", 1, false);
    expectPicture(s["mirrory.png"], "mirrory", kWidth, kHeight, halfTurn, same, 0,
                  [&](int x, int y) { return s["mirrorx.png"].rgb(x, y); });
    expectPaintsBetween(run, "mirrorx.png", "mirrory.png", 1, false);
    // A quarter turn of the half-turned picture is the sample turned clockwise, 160 by 240; the
    // wider old picture is erased.
    expectPicture(s["turnleft.png"], "turnleft", kHeight, kWidth, quarterTurn, same, 0, white);
    expectPaintsBetween(run, "mirrory.png", "turnleft.png", 1, true);
    expectPicture(s["turnright.png"], "turnright", kWidth, kHeight, halfTurn, same, 0, white);
    expectPicture(s["turn180.png"], "turn180", kWidth, kHeight, identity, same, 0, white);
    expectPaintsBetween(run, "turnright.png", "turn180.png", 1, true);

    expectPicture(s["threshold.png"], "threshold", kWidth, kHeight, identity, [](int c) { return c > 127 ? 255 : 0; }, 0, white);
    expectPaintsBetween(run, "turn180.png", "threshold.png", 1, true);
    expectPicture(s["gamma.png"], "gamma", kWidth, kHeight, identity,
                  [](int c) { return int(std::lround(255 * std::sqrt(c / 255.0))); }, 1, white);
    // 0.1 is 25.5 of 255, a hair more as a float: up by 26, and back down by 26.
    const Channel brighter = [](int c) { return std::min(255, c + 26); };
    const Channel darker = [&](int c) { return std::max(0, brighter(c) - 26); };
    expectPicture(s["brighter.png"], "brighter", kWidth, kHeight, identity, brighter, 0, white);
    expectPicture(s["darker.png"], "darker", kWidth, kHeight, identity, darker, 0, white);
    expectPaintsBetween(run, "brighter.png", "darker.png", 1, false);
    const Channel negative = [&](int c) { return 255 - darker(c); };
    expectPicture(s["negative.png"], "negative", kWidth, kHeight, identity, negative, 0, white);
    expectPaintsBetween(run, "darker.png", "negative.png", 1, false);
    // Grey mixes the channels, so it is checked pixel by pixel rather than channel by channel.
    const suite::Image& greyShot = s["grey.png"];
    ASSERT_TRUE(greyShot.valid());
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            if (alphaAt(x, y) != 255) continue;
            const uint32_t n = mapChannels(reference().rgb(x, y), negative);
            const double luma = 0.299 * (n >> 16) + 0.587 * ((n >> 8) & 0xFF) + 0.114 * (n & 0xFF);
            ASSERT_TRUE(near(greyShot.rgb(x, y), uint32_t(std::lround(luma)) * 0x010101u, 1)) << x << "," << y;
        }

    // The palette image: the same picture; a colour command cannot touch it, a turn can.
    expectPicture(s["gif.png"], "gif", kWidth, kHeight, identity, same, 0, white);
    EXPECT_EQ(s["gifnegative.png"].pixels, s["gif.png"].pixels);
    expectPaintsBetween(run, "gif.png", "gifnegative.png", 1, false);
    expectPicture(s["gifturn.png"], "gifturn", kHeight, kWidth, quarterTurn, same, 0, white);
    // The BMP in negative: its white hole turns black.
    expectPicture(s["bmp.png"], "bmp", kWidth, kHeight, identity, [](int c) { return 255 - c; }, 0,
                  [](int, int) { return 0u; });

    EXPECT_EQ(s["cancel.png"].pixels, s["bmp.png"].pixels);
    expectPaintsBetween(run, "bmp.png", "cancel.png", 0, false);
    EXPECT_TRUE(allWhite(s["missing.png"]));
    EXPECT_TRUE(allWhite(s["stillempty.png"]));
    expectPaintsBetween(run, "missing.png", "stillempty.png", 2, false);
}

TEST(Phototune, CommandsThatUndoEachOther) {
    // On the opaque BMP, so that a repaint without erasing leaves nothing behind: each sequence
    // after a fresh open gives back the picture as opened (or as after the command once).
    struct Case {
        const char* name;
        std::vector<int> commands;
        const char* sameAs;
    } cases[] = {
        {"mirrorx2", {40002, 40002}, "base"},
        {"mirrory2", {40003, 40003}, "base"},
        {"half2", {40010, 40010}, "base"},
        {"leftright", {40004, 40005}, "base"},
        {"rightleft", {40005, 40004}, "base"},
        {"left4", {40004, 40004, 40004, 40004}, "base"},
        {"right4", {40005, 40005, 40005, 40005}, "base"},
        {"bothmirrors", {40002, 40003}, "half"},
        {"half", {40010}, nullptr},
        {"negative2", {40008, 40008}, "base"},
        {"grey", {40009}, nullptr},
        {"grey2", {40009, 40009}, "grey"},
        {"threshold", {40012}, nullptr},
        {"threshold2", {40012, 40012}, "threshold"},
    };
    std::string script = "size 300 300\nmenu 40001\ndialog open quadrants.bmp\nsnapshot base.png\n";
    for (auto& c : cases) {
        script += "menu 40001\ndialog open quadrants.bmp\n";
        for (int id : c.commands) script += "menu " + std::to_string(id) + "\n";
        script += std::string("snapshot ") + c.name + ".png\n";
    }
    auto run = runProgram("phototune", script, withSamples());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(allWhite(run.snapshots["base.png"]));
    for (auto& c : cases) {
        if (!c.sameAs) continue;
        EXPECT_EQ(run.snapshots[std::string(c.name) + ".png"].pixels, run.snapshots[std::string(c.sameAs) + ".png"].pixels)
            << c.name;
    }
    EXPECT_NE(run.snapshots["half.png"].pixels, run.snapshots["base.png"].pixels);
    EXPECT_NE(run.snapshots["grey.png"].pixels, run.snapshots["base.png"].pixels);
}

TEST(Phototune, RepeatedBrightnessEndsInWhiteOrBlack) {
    std::string script = "size 260 180\nmenu 40001\ndialog open quadrants.bmp\n";
    for (int i = 0; i < 10; ++i) script += "menu 40006\n";
    script += "snapshot white.png\n";
    for (int i = 0; i < 10; ++i) script += "menu 40007\n";
    script += "snapshot black.png\n";
    auto run = runProgram("phototune", script, withSamples());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& up = run.snapshots["white.png"];
    const auto& down = run.snapshots["black.png"];
    ASSERT_TRUE(up.valid() && down.valid());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(up.rgb(x, y), kWhite) << x << "," << y;
            ASSERT_EQ(down.rgb(x, y), 0u) << x << "," << y;
        }
    EXPECT_EQ(down.rgb(kWidth, 10), kWhite);
}

TEST(Phototune, TheWindowClipsALargerPicture) {
    auto run = runProgram("phototune", "size 200 100\nmenu 40001\ndialog open quadrants.bmp\nsnapshot small.png\n"
                                       "resize 300 200\nsnapshot large.png\n",
                          withSamples());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& small = run.snapshots["small.png"];
    const auto& large = run.snapshots["large.png"];
    ASSERT_EQ(small.width, 200);
    ASSERT_EQ(large.width, 300);
    EXPECT_EQ(small.rgb(199, 99), reference().rgb(199, 99));
    EXPECT_EQ(large.rgb(239, 159), reference().rgb(239, 159));
    EXPECT_EQ(large.rgb(240, 100), kWhite);
    EXPECT_EQ(large.rgb(100, 160), kWhite);
}

TEST(Phototune, ClosingWithAnImageEndsCleanly) {
    auto run = runProgram("phototune", "menu 40001\ndialog open quadrants.png\nmenu 40009\nclose\n", withSamples());
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("destroyed Phototune"));
    EXPECT_GT(run.traceIndex("gdiplus shutdown"), run.traceIndex("destroyed Phototune"));
}

// A named pipe chosen in the open dialog is refused at once, like a folder: the window shows no
// image and the program goes on (it used to wait in the open for a writer that never came).
TEST(Phototune, OpeningAPipeOrAFolderShowsNothingAndGoesOn) {
    const std::string pipe = testing::TempDir() + "phototune_pipe_" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, testing::TempDir()}) {
        suite::RunOptions options = withSamples();
        options.timeoutSeconds = 60;
        auto run = runProgram("phototune", "size 120 90\nmenu 40001\ndialog open " + path +
                                               "\nsnapshot none.png\nmenu 40001\ndialog open quadrants.png\n"
                                               "snapshot after.png\n",
                              options);
        EXPECT_EQ(run.exitCode, 0) << path << run.stderrText;
        const suite::Image& none = run.snapshots["none.png"];
        ASSERT_TRUE(none.valid()) << path;
        EXPECT_EQ(none.rgb(10, 10), kWhite) << path;
        EXPECT_NE(run.snapshots["after.png"].rgb(10, 10), kWhite) << path << ": a later image still opens";
    }
    std::remove(pipe.c_str());
}
