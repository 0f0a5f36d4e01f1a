// Input an attacker chooses: numbers at the ends of the float range, text drawn enormous, image
// files that are not files or whose headers promise more than their data holds. Each answers a
// status or draws what fits, quickly, in memory in proportion to what can be seen.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class HostileInputTest : public GdiplusWindowTest {
protected:
    HostileInputTest() : GdiplusWindowTest(16, 16) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &graphics), Ok);
    }
    void TearDown() override {
        GdipDeleteGraphics(graphics);
        GdiplusWindowTest::TearDown();
    }
    GpGraphics* graphics = nullptr;
};

// The process's peak resident memory so far, in MiB.
long peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

std::u16string utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

const std::string regressions = SUITE_SOURCE_DIR + "/fuzz/regressions/";

TEST_F(HostileInputTest, EnormousPensWidenAndDrawWithoutOverflow) {
    // A pen as wide as a float goes, with round caps and anchors: the cap's arc once asked for
    // an infinite number of chords.
    struct Case {
        REAL width;
        LineCap start, end;
    } cases[] = {
        {FLT_MAX, LineCapRound, LineCapRound},
        {FLT_MAX, LineCapRoundAnchor, LineCapArrowAnchor},
        {FLT_MAX, LineCapDiamondAnchor, LineCapSquareAnchor},
        {1e30f, LineCapRound, LineCapTriangle},
        {1e-40f, LineCapRound, LineCapRoundAnchor},
    };
    for (const Case& c : cases) {
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(0xFF0000FF, c.width, UnitWorld, &pen), Ok);
        ASSERT_EQ(GdipSetPenLineCap197819(pen, c.start, c.end, DashCapRound), Ok);
        ASSERT_EQ(GdipSetPenLineJoin(pen, LineJoinRound), Ok);
        GpPath* path = nullptr;
        ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
        ASSERT_EQ(GdipAddPathLine(path, 2, 3, 10, 12), Ok);
        ASSERT_EQ(GdipAddPathLine(path, 10, 12, 14, 2), Ok);
        const Status widened = GdipWidenPath(path, pen, nullptr, 0.25f);
        EXPECT_TRUE(widened == Ok || widened == OutOfMemory) << c.width << ": " << widened;
        const Status drawn = GdipDrawPath(graphics, pen, path);
        EXPECT_TRUE(drawn == Ok || drawn == OutOfMemory) << c.width << ": " << drawn;
        GdipDeletePath(path);
        GdipDeletePen(pen);
    }
}

TEST_F(HostileInputTest, PathGradientsWithPointsAtTheEndsOfTheFloatRange) {
    // Tiled and mirrored, a boundary point at FLT_MAX made the row shading convert infinities
    // and NaNs to integers.
    const std::vector<std::vector<PointF>> shapes = {
        {PointF(0, 0), PointF(FLT_MAX, 0), PointF(0, 20)},
        {PointF(-FLT_MAX, 0), PointF(FLT_MAX, 0), PointF(0, FLT_MAX)},
        {PointF(0, 0), PointF(FLT_MAX, FLT_MAX), PointF(-FLT_MAX, FLT_MAX), PointF(3, 4)},
        {PointF(0, 0), PointF(1e-40f, 0), PointF(0, 1e-40f)},
        {PointF(1, 1), PointF(1, 1), PointF(1, 1)},
    };
    for (WrapMode wrap : {WrapModeTile, WrapModeTileFlipX, WrapModeTileFlipY, WrapModeTileFlipXY, WrapModeClamp}) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            GpBrush* brush = nullptr;
            ASSERT_EQ(GdipCreateRadiashade(shapes[i].data(), INT(shapes[i].size()), wrap, &brush), Ok) << i;
            const ARGB surround[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
            INT count = INT(shapes[i].size());
            EXPECT_EQ(GdipSetRadiashadeSurroundColorsWithCount(brush, surround, &count), Ok);
            PointF centre(FLT_MAX, -FLT_MAX);
            EXPECT_EQ(GdipSetRadiashadeCenterPoint(brush, &centre), Ok);
            for (SmoothingMode mode : {SmoothingModeNone, SmoothingModeAntiAlias}) {
                EXPECT_EQ(GdipSetSmoothingMode(graphics, mode), Ok);
                EXPECT_EQ(GdipFillRectangle(graphics, brush, -4, -4, 24, 24), Ok) << "shape " << i << " wrap " << wrap;
            }
            GdipDeleteBrush(brush);
        }
    }
}

TEST_F(HostileInputTest, StrokesPastTheFlatteningBoundAnswerOutOfMemory) {
    // Strokes whose outline, or whose flattened path, would pass the 16 M point bound: nothing
    // is drawn, and they answered Ok as if it had been. Fills already answered OutOfMemory.
    // 9,000 points under a round-joined pen a million pixels wide: each join's arc takes the
    // most chords there are (1,024 a side), past the bound by the points alone.
    std::vector<PointF> zigzag;
    for (int i = 0; i < 9000; ++i) zigzag.emplace_back(REAL(i % 16), REAL(i % 2 * 15));
    // 17,000 Beziers that each take the most pieces (1,000): 17 M points when flattened.
    std::vector<PointF> curls{PointF(0, 0)};
    for (int i = 0; i < 17000; ++i) {
        curls.emplace_back(1e7f, 0);
        curls.emplace_back(-1e7f, 1e7f);
        curls.emplace_back(REAL(i % 16), 8);
    }
    struct Case {
        const char* what;
        const std::vector<PointF>& points;
        bool beziers;
        REAL width;
        LineJoin join;
        Status expected;
    } cases[] = {
        {"round joins on 9,000 points", zigzag, false, 1e6f, LineJoinRound, OutOfMemory},
        {"bevelled joins on 9,000 points", zigzag, false, 1e6f, LineJoinBevel, Ok},
        {"17,000 curls flattened", curls, true, 1, LineJoinMiter, OutOfMemory},
    };
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(16, 16, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    GpGraphics* canvas = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &canvas), Ok);
    for (const Case& c : cases) {
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(0xFF0000FF, c.width, UnitPixel, &pen), Ok);
        ASSERT_EQ(GdipSetPenLineJoin(pen, c.join), Ok);
        const INT count = INT(c.points.size());
        // Through a path, and through the call that makes one of the points.
        GpPath* path = nullptr;
        ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
        ASSERT_EQ(c.beziers ? GdipAddPathBeziers(path, c.points.data(), count) : GdipAddPathLine2(path, c.points.data(), count),
                  Ok);
        EXPECT_EQ(GdipDrawPath(canvas, pen, path), c.expected) << c.what;
        if (!c.beziers) EXPECT_EQ(GdipDrawLines(canvas, pen, c.points.data(), count), c.expected) << c.what;
        GdipDeletePath(path);
        GdipDeletePen(pen);
    }
    GdipDeleteGraphics(canvas);
    GdipDisposeImage(bitmap);
}

TEST_F(HostileInputTest, EnormousTextCostsWhatCanBeSeen) {
    // 3,000 characters at an em size of 1e9 on a 16 by 16 window, drawn and filled as a path:
    // every glyph outline was flattened before the clip was applied, over a gigabyte.
    std::u16string text;
    for (int i = 0; i < 3000; ++i) text += char16_t(u'A' + i % 26);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&family), Ok);
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 1e9f, FontStyleRegular, UnitPixel, &font), Ok);
    GpBrush* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
    const long before = peakMiB();
    const RectF everywhere(-1e9f, -1e9f, 0, 0);
    for (SmoothingMode mode : {SmoothingModeNone, SmoothingModeAntiAlias}) {
        EXPECT_EQ(GdipSetSmoothingMode(graphics, mode), Ok);
        const Status drawn = GdipTypeslate(graphics, text.c_str(), INT(text.size()), font, &everywhere, nullptr, brush);
        EXPECT_TRUE(drawn == Ok || drawn == OutOfMemory) << drawn;
        GpPath* path = nullptr;
        ASSERT_EQ(GdipCreatePath(FillModeWinding, &path), Ok);
        const RectF origin(-5e8f, -5e8f, 0, 0);
        const Status added = GdipAddPathString(path, text.c_str(), INT(text.size()), family, FontStyleRegular, 1e9f,
                                               &origin, nullptr);
        EXPECT_TRUE(added == Ok || added == OutOfMemory) << added;
        const Status filled = GdipFillPath(graphics, brush, path);
        EXPECT_TRUE(filled == Ok || filled == OutOfMemory) << filled;
        GdipDeletePath(path);
    }
    // What is in view is a few glyphs' worth of curves: a generous bound still tells a runaway.
    EXPECT_LT(peakMiB() - before, 256) << "MiB more at the peak";
    GdipDeleteBrush(brush);
    GdipDeleteFont(font);
}

TEST_F(HostileInputTest, OnlyRegularFilesAreOpenedAsImages) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("hostile_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A named pipe blocked the open until a writer came; a folder or a device is no image either.
    struct Case {
        std::string path;
        Status expected;
    } cases[] = {
        {fifo.string(), AccessDenied},
        {dir.string(), AccessDenied},
        {"/dev/zero", AccessDenied},
        {"/dev/null", AccessDenied},
        {(dir / "missing.png").string(), FileNotFound},
    };
    for (const Case& c : cases) {
        GpImage* image = reinterpret_cast<GpImage*>(0x1);
        EXPECT_EQ(GdipLoadImageFromFile(utf16(c.path).c_str(), &image), c.expected) << c.path;
        EXPECT_EQ(image, nullptr) << c.path;
    }
    fs::remove_all(dir);
}

TEST_F(HostileInputTest, ImageHeadersThatPromiseTooMuchAreRefusedQuickly) {
    // Each of these small files claims an image far beyond the size limit (32 Mi pixels): a
    // 120-byte run-length BMP of 16384 by 32767, a 1-bit palette PNG of 65535 by 32000, a GIF
    // whose screen is 16384 by 16384. They once cost gigabytes and tens of seconds.
    for (const char* name :
         {"bmp-rle4-16384x32767.bmp", "png-palette1-65535x32000.png", "gif-screen-16384x16384.gif"}) {
        GpImage* image = reinterpret_cast<GpImage*>(0x1);
        EXPECT_EQ(GdipLoadImageFromFile(utf16(regressions + "image/" + name).c_str(), &image), OutOfMemory) << name;
        EXPECT_EQ(image, nullptr) << name;
    }
}

}  // namespace
