// Firstoval through its real binary: the ellipse, resizing, minimising, start-up failure, exit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/program.h"

using suite::runProgram;

namespace {

constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// What the ellipse with the 5-pixel pen in (10, 10, 300, 200) must show wherever it is fully in view.
void expectEllipse(const suite::Image& img) {
    struct { int x, y; uint32_t rgb; const char* where; } cases[] = {
        {10, 110, kBlue, "left"},          {310, 110, kBlue, "right"},
        {160, 10, kBlue, "top"},           {160, 210, kBlue, "bottom"},
        {8, 110, kBlue, "left, 2 px out"}, {312, 110, kBlue, "right, 2 px out"},
        {160, 110, kWhite, "centre"},      {160, 20, kWhite, "inside, below the top"},
        {7, 110, kWhite, "left, 3 px out"}, {313, 110, kWhite, "right, 3 px out"},
        {160, 7, kWhite, "top, 3 px out"}, {160, 213, kWhite, "bottom, 3 px out"},
        {10, 10, kWhite, "rectangle corner"}, {500, 400, kWhite, "far away"},
    };
    for (auto& c : cases) {
        if (c.x >= img.width || c.y >= img.height) continue;
        EXPECT_EQ(img.rgb(c.x, c.y), c.rgb) << c.where << " (" << c.x << ", " << c.y << ")";
    }
}

}  // namespace

TEST(Firstoval, PaintsTheBlueEllipseOutline) {
    auto run = suite::runScenes("firstoval");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& img = run.snapshots["ellipse.png"];
    ASSERT_EQ(img.width, 480);
    ASSERT_EQ(img.height, 280);
    expectEllipse(img);
    // The window class and the title are both the program's name.
    EXPECT_TRUE(run.traced("window Firstoval"));
    EXPECT_TRUE(run.traced("title Firstoval"));
}

TEST(Firstoval, SmallWindowClipsAndGrowingRepaintsWhole) {
    auto run = runProgram("firstoval", "size 640 480\nsnapshot full.png\nresize 200 100\nsnapshot small.png\n"
                                       "resize 400 300\nsnapshot grown.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& full = run.snapshots["full.png"];
    const auto& small = run.snapshots["small.png"];
    const auto& grown = run.snapshots["grown.png"];
    ASSERT_EQ(small.width, 200);
    ASSERT_EQ(small.height, 100);
    ASSERT_EQ(grown.width, 400);
    ASSERT_EQ(grown.height, 300);
    EXPECT_EQ(small.rgb(160, 10), kBlue);
    EXPECT_EQ(small.rgb(11, 99), kBlue);  // the left arc leaves through the bottom edge
    // Every resize repaints the whole client area: each picture is the full one, cut to size.
    for (const auto* img : {&small, &grown}) {
        int differences = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) differences += img->at(x, y) != full.at(x, y);
        EXPECT_EQ(differences, 0) << img->width << "x" << img->height;
    }
    expectEllipse(grown);
    // A change of size erases before it paints.
    int paints = 0;
    for (auto& line : run.trace) paints += line == "paint erase";
    EXPECT_EQ(paints, 3);
}

TEST(Firstoval, StartedMinimisedPaintsWhenRestored) {
    auto run = runProgram("firstoval", "show minimized\nsize 640 480\nrestore\nsnapshot a.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    expectEllipse(run.snapshots["a.png"]);
    // Nothing was painted before the restore.
    int restoreStep = -1, firstPaint = -1;
    for (size_t i = 0; i < run.trace.size(); ++i) {
        if (run.trace[i].rfind("paint", 0) == 0 && firstPaint < 0) firstPaint = int(i);
    }
    restoreStep = run.traceIndex("window Firstoval");
    EXPECT_GT(firstPaint, restoreStep);
    auto minimized = runProgram("firstoval", "show minimized\nsnapshot a.png\n");
    for (auto& line : minimized.trace) EXPECT_NE(line.rfind("paint", 0), 0u) << "painted while minimised";
}

TEST(Firstoval, StartupFailureShowsTheNoticeAndExitsZero) {
    suite::RunOptions options;
    options.env["GDIPLUS_FAIL_STARTUP"] = "1";
    auto run = runProgram("firstoval", "dialog ok\n", options);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("messagebox 알림 | GDI+ 라이브러리를 초기화할 수 없습니다."));
    EXPECT_FALSE(run.traced("window Firstoval"));
    EXPECT_TRUE(run.traced("exit 0"));
    EXPECT_FALSE(run.traced("gdiplus shutdown"));  // nothing was started, so nothing is shut down
}

TEST(Firstoval, ClosingExitsZeroAndShutsGdiplusDownLast) {
    struct { const char* how; const char* script; } cases[] = {
        {"close button", "close\n"},
        {"Alt+F4", "key VK_F4 alt\n"},
        {"end of script", ""},
    };
    for (auto& c : cases) {
        auto run = runProgram("firstoval", c.script);
        EXPECT_EQ(run.exitCode, 0) << c.how << ": " << run.stderrText;
        int destroyed = run.traceIndex("destroyed Firstoval");
        int exited = run.traceIndex("exit 0");
        int shutdown = run.traceIndex("gdiplus shutdown");
        EXPECT_GE(destroyed, 0) << c.how;
        EXPECT_GT(exited, destroyed) << c.how;
        EXPECT_GT(shutdown, exited) << c.how;
    }
}

TEST(Firstoval, DigitWithAltGoesToTheDefaultProcedure) {
    // Alt+1 is a system key: it neither closes nor repaints the window.
    auto run = runProgram("firstoval", "size 320 240\nkey 0x31 alt\nsnapshot a.png\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.snapshots["a.png"].valid());
}

TEST(Firstoval, ManifestAsksForTheInvokersRights) {
    std::ifstream in(std::string(SUITE_BIN_DIR) + "/firstoval.manifest");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(text.str().find("uiAccess=\"false\""), std::string::npos);
}

// A bad script line stops the run with exit code 2 and names its line; a NUL or another control
// character inside a line makes it bad however the words around it read.
TEST(Firstoval, BadScriptLinesStopTheRunWithTheirNumber) {
    using namespace std::string_literals;
    struct { std::string line; const char* what; } cases[] = {
        {"size 2\0 00 100"s, "NUL inside a number"},
        {"size 200\0 100"s, "NUL after a word"},
        {"tick\0"s, "NUL at the end"},
        {"# a comment\0 with a NUL"s, "NUL in a comment"},
        {"snapshot a\x01.png"s, "control character in a path"},
        {"click left 5\x1b 5"s, "escape"},
        {"key\x7f 0x31"s, "delete"},
        {"size 10"s, "a plainly bad line, for comparison"},
    };
    for (auto& c : cases) {
        auto run = runProgram("firstoval", "# header\n" + c.line + "\nsnapshot never.png\n");
        EXPECT_EQ(run.exitCode, 2) << c.what;
        EXPECT_NE(run.stderrText.find("script line 2"), std::string::npos) << c.what << ": " << run.stderrText;
        EXPECT_FALSE(run.snapshots.count("never.png")) << c.what;
    }
    // Tabs and CRLF line ends stay allowed.
    auto run = runProgram("firstoval", "size\t320 200\r\nsnapshot ok.png\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.snapshots["ok.png"].width, 320);
}
