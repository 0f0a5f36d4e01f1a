// Ovalrace through its real binary: each click draws 10,000 ellipses straight onto the window
// and puts the time in the title; a repaint leaves only the hint text; the random sequence is the
// same in every run and is shared by the two routines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/program.h"

using suite::runProgram;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Pixels of [x0, x1) x [y0, y1) that are not white.
int painted(const suite::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < std::min(y1, img.height); ++y)
        for (int x = x0; x < std::min(x1, img.width); ++x) n += img.rgb(x, y) != kWhite;
    return n;
}

// The timing titles ("title 소요 시간 = N틱" with N a whole number), in order.
std::vector<std::string> timings(const suite::Run& run) {
    const std::string head = "title 소요 시간 = ", tail = "틱";
    std::vector<std::string> found;
    for (const std::string& line : run.trace) {
        if (line.size() <= head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
            line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        std::string number = line.substr(head.size(), line.size() - head.size() - tail.size());
        size_t start = number[0] == '-' ? 1 : 0;
        if (start < number.size() && number.find_first_not_of("0123456789", start) == std::string::npos)
            found.push_back(line);
    }
    return found;
}

// Only the hint text: something on its line, nothing anywhere else.
void expectOnlyTheHint(const suite::Image& img) {
    EXPECT_GT(painted(img, 10, 700, 400, 720), 100);
    EXPECT_EQ(painted(img, 0, 0, img.width, 698), 0);
    EXPECT_EQ(painted(img, 0, 722, img.width, img.height), 0);
    EXPECT_EQ(painted(img, 0, 690, 9, 722), 0);  // the text starts at x 10
}

// The n-th ellipse (from 1) of the program's random sequence: the seven draws of the table, from a
// generator that was never seeded.
struct Oval {
    int centreX, centreY;
    uint32_t rgb;
};
Oval nthOval(int n) {
    std::srand(1);
    int d[7] = {};
    for (int i = 0; i < n; ++i)
        for (int& v : d) v = std::rand();
    const int blue = d[0] % 256, green = d[1] % 256, red = d[2] % 256;
    const int left = d[3] % 640, top = d[4] % 480, width = d[5] % 150 + 50, height = d[6] % 150 + 50;
    return {left + width / 2, top + height / 2, uint32_t(red << 16 | green << 8 | blue)};
}

}  // namespace

TEST(Ovalrace, ClicksDrawTwentyThousandEllipsesAndTimeEachRun) {
    auto run = suite::runScenes("ovalrace");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.traced("window Ovalrace"));
    EXPECT_TRUE(run.traced("title Ovalrace"));
    const auto& start = run.snapshots["start.png"];
    const auto& gdi = run.snapshots["gdi.png"];
    const auto& gdiplus = run.snapshots["gdiplus.png"];
    const auto& resized = run.snapshots["resized.png"];
    ASSERT_TRUE(start.valid() && gdi.valid() && gdiplus.valid() && resized.valid());
    expectOnlyTheHint(start);

    // Each click sets the title once, to its own time; the resize sets none.
    EXPECT_EQ(timings(run).size(), 2u);
    EXPECT_LT(run.traceIndex(timings(run).back()), run.traceIndex("snapshot resized.png"));

    for (const auto* img : {&gdi, &gdiplus}) {
        // The ellipses stay within x 0 to 838 and y 0 to 678, above the hint text ...
        EXPECT_EQ(painted(*img, 839, 0, img->width, 690), 0);
        EXPECT_EQ(painted(*img, 0, 679, img->width, 698), 0);
        // ... and cover most of that area.
        EXPECT_GT(painted(*img, 0, 0, 839, 679), 839 * 679 * 9 / 10);
        // They are drawn on top of the window; the hint text stays where no ellipse reaches.
        EXPECT_GT(painted(*img, 10, 700, 400, 720), 100);
    }
    // The right click's ellipses come on top of the left click's.
    int changed = 0;
    for (int y = 0; y < 679; ++y)
        for (int x = 0; x < 839; ++x) changed += gdi.rgb(x, y) != gdiplus.rgb(x, y);
    EXPECT_GT(changed, 839 * 679 / 2);
    // The last ellipse of each run lies on top: the right click's is the sequence's 20,000th.
    for (auto [img, n] : {std::pair{&gdi, 10000}, std::pair{&gdiplus, 20000}}) {
        const Oval o = nthOval(n);
        EXPECT_EQ(img->rgb(o.centreX, o.centreY), o.rgb) << n;
    }

    // A repaint erases the ellipses and draws the hint again.
    ASSERT_EQ(resized.width, 1000);
    ASSERT_EQ(resized.height, 760);
    expectOnlyTheHint(resized);
}

TEST(Ovalrace, EveryRunDrawsTheSameEllipses) {
    const char* script = "size 900 720\nclick left 1 1\nclick right 890 700\nsnapshot a.png\n";
    auto first = runProgram("ovalrace", script);
    auto second = runProgram("ovalrace", script);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    ASSERT_TRUE(first.snapshots["a.png"].valid());
    EXPECT_EQ(first.snapshots["a.png"].pixels, second.snapshots["a.png"].pixels);
}

TEST(Ovalrace, BothRoutinesTakeTheSameEllipsesFromTheSequence) {
    // A first click of either button draws the sequence's first 10,000 ellipses: the pictures differ
    // only along the outlines (GDI's one pixel less on the right and at the bottom, and the two
    // ways of tracing the curve).
    auto gdi = runProgram("ovalrace", "size 840 680\nclick left 5 5\nsnapshot a.png\n");
    auto gdiplus = runProgram("ovalrace", "size 840 680\nclick right 5 5\nsnapshot a.png\n");
    const auto &a = gdi.snapshots["a.png"], &b = gdiplus.snapshots["a.png"];
    ASSERT_TRUE(a.valid() && b.valid());
    int same = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) same += a.rgb(x, y) == b.rgb(x, y);
    EXPECT_GT(same, a.width * a.height * 9 / 10);
    const Oval last = nthOval(10000);
    EXPECT_EQ(a.rgb(last.centreX, last.centreY), last.rgb);
    EXPECT_EQ(b.rgb(last.centreX, last.centreY), last.rgb);
}

TEST(Ovalrace, ShortWindowHidesTheHintAndRestoringErases) {
    auto run = runProgram("ovalrace", "size 800 700\nsnapshot short.png\nclick left 5 5\nminimize\nrestore\n"
                                      "snapshot restored.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto &shortWindow = run.snapshots["short.png"], &restored = run.snapshots["restored.png"];
    ASSERT_TRUE(shortWindow.valid() && restored.valid());
    EXPECT_EQ(painted(shortWindow, 0, 0, 800, 700), 0);
    EXPECT_EQ(painted(restored, 0, 0, 800, 700), 0);
    // The title keeps the time of the click: no title is set after it.
    ASSERT_EQ(timings(run).size(), 1u);
    for (size_t i = size_t(run.traceIndex(timings(run).back())) + 1; i < run.trace.size(); ++i)
        EXPECT_NE(run.trace[i].rfind("title ", 0), 0u) << run.trace[i];
}
