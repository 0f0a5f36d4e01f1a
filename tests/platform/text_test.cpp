// Text in-process: GDI's TextOutW with a fresh DC's defaults, font families and fonts of the flat
// interface, and text drawn through it.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/gdi.h"
#include "core/png_writer.h"
#include "core/text.h"
#include "core/window.h"
#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// A family name longer than a name buffer, declared by a test alias file that also carries the
// suite's own aliases. Installed before any test touches fontconfig.
const char16_t kLongName[] = u"Very Long Family Name For Tests 한글 𝐀𝐁";  // ends in two surrogate pairs

class AliasEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // One file per process: test processes run side by side and must not read each other's
        // half-written file.
        path = ::testing::TempDir() + "text_test_aliases_" + std::to_string(getpid()) + ".conf";
        std::ifstream shipped(SUITE_FONT_ALIASES);
        std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
        const std::string extra = "  <alias binding=\"same\"><family>" + win32::toUtf8(kLongName) +
                                  "</family><accept><family>DejaVu Sans</family></accept></alias>\n</fontconfig>";
        text.replace(text.rfind("</fontconfig>"), std::string("</fontconfig>").size(), extra);
        std::ofstream(path) << text;
        setenv("GDIPLUS_FONT_ALIASES", path.c_str(), 1);
    }
    void TearDown() override { std::remove(path.c_str()); }

private:
    std::string path;
};
const auto* const aliasEnvironment = ::testing::AddGlobalTestEnvironment(new AliasEnvironment);

class TextTest : public GdiplusWindowTest {
protected:
    TextTest() : GdiplusWindowTest(320, 200) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        fill(0xFFC0C0C0);
    }
    void fill(uint32_t pixel) { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), pixel); }
    // Pixels of the rectangle [x0, x1) x [y0, y1) whose colour is `rgb`.
    int count(int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += this->rgb(x, y) == rgb;
        return n;
    }
    // Writes the surface where TEXT_TEST_SNAPSHOTS points, for a look.
    void snapshot(const std::string& name) {
        if (const char* dir = std::getenv("TEXT_TEST_SNAPSHOTS")) win32::writePng(std::string(dir) + "/" + name, window().surface);
    }
};

}  // namespace

TEST_F(TextTest, TextOutDrawsBlackOnAnOpaqueWhiteCellFromTheTopLeft) {
    HDC hdc = GetDC(hwnd);
    ASSERT_TRUE(TextOutW(hdc, 40, 30, u"End 한글", 6));
    snapshot("textout.png");
    ReleaseDC(hwnd, hdc);
    // The cell starts at the reference point: white background, black glyphs, nothing above or
    // to the left of it.
    EXPECT_EQ(rgb(40, 30), 0xFFFFFFu);
    EXPECT_EQ(rgb(39, 30), 0xC0C0C0u);
    EXPECT_EQ(rgb(40, 29), 0xC0C0C0u);
    EXPECT_EQ(rgb(40, 45), 0xFFFFFFu);  // the cell is 16 pixels high
    EXPECT_EQ(rgb(40, 46), 0xC0C0C0u);
    const int black = count(40, 30, 140, 46, 0x000000);
    EXPECT_GT(black, 60);
    // Only the two colours: the system font is not smoothed.
    EXPECT_EQ(black + count(40, 30, 140, 46, 0xFFFFFF) + count(40, 30, 140, 46, 0xC0C0C0), 100 * 16);
    // The Hangul syllables are drawn, not left as empty boxes: ink in their right half.
    EXPECT_GT(count(80, 30, 140, 46, 0x000000), 30);
}

TEST_F(TextTest, TextOutRefusesBadArguments) {
    HDC hdc = GetDC(hwnd);
    struct { HDC dc; int x, y; const char16_t* text; int length; BOOL result; } cases[] = {
        {hdc, 0, 0, u"a", -1, FALSE},
        {hdc, 0, 0, nullptr, 3, FALSE},
        {hdc, 0, 0, nullptr, 0, TRUE},
        {reinterpret_cast<HDC>(0x77), 0, 0, u"a", 1, FALSE},
        {hdc, INT32_MIN, 0, u"a", 1, FALSE},
        {hdc, 0, 1 << 30, u"a", 1, FALSE},
        {hdc, -5000, -5000, u"far away", 8, TRUE},
    };
    for (auto& c : cases) EXPECT_EQ(TextOutW(c.dc, c.x, c.y, c.text, c.length), c.result) << c.x << " " << c.length;
    ReleaseDC(hwnd, hdc);
    EXPECT_EQ(count(0, 0, 320, 200, 0xC0C0C0), 320 * 200);
}

TEST_F(TextTest, FamiliesFromNames) {
    struct { const char16_t* name; Status status; } cases[] = {
        {u"Arial", Ok}, {u"arial", Ok}, {u"궁서", Ok}, {u"Liberation Sans", Ok}, {u"UnGungseo", Ok},
        {u"No Such Family", FontFamilyNotFound}, {u"", FontFamilyNotFound}, {nullptr, InvalidParameter},
    };
    for (auto& c : cases) {
        GpFontFamily* family = reinterpret_cast<GpFontFamily*>(0x1);
        EXPECT_EQ(GdipCreateFontFamilyFromName(c.name, nullptr, &family), c.status);
        EXPECT_EQ(family != nullptr, c.status == Ok);
        if (family) {
            WCHAR name[LF_FACESIZE];
            EXPECT_EQ(GdipGetFamilyName(family, name, 0), Ok);
            EXPECT_EQ(std::u16string(name), std::u16string(c.name));
            EXPECT_EQ(GdipDeleteFontFamily(family), Ok);
        }
    }
    EXPECT_EQ(GdipCreateFontFamilyFromName(u"Arial", nullptr, nullptr), InvalidParameter);
}

TEST_F(TextTest, FamilyNamesAreCutToTheBufferAndAlwaysTerminated) {
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipCreateFontFamilyFromName(kLongName, nullptr, &family), Ok);
    WCHAR name[LF_FACESIZE + 8];
    std::fill(std::begin(name), std::end(name), u'#');
    ASSERT_EQ(GdipGetFamilyName(family, name, 0), Ok);
    const std::u16string full(kLongName);
    ASSERT_GT(full.size(), size_t(LF_FACESIZE));
    // 31 units would end inside a surrogate pair: the cut comes before the pair.
    const size_t kept = std::u16string(name).size();
    EXPECT_LE(kept, size_t(LF_FACESIZE - 1));
    EXPECT_EQ(std::u16string(name), full.substr(0, kept));
    EXPECT_FALSE(name[kept - 1] >= 0xD800 && name[kept - 1] < 0xDC00);
    EXPECT_EQ(name[LF_FACESIZE], u'#');  // nothing written past the buffer
    EXPECT_EQ(GdipGetFamilyName(family, nullptr, 0), InvalidParameter);
    GdipDeleteFontFamily(family);
}

TEST_F(TextTest, GenericSansSerifIsOneKeptFamily) {
    GpFontFamily *a = nullptr, *b = nullptr;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&a), Ok);
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&b), Ok);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GdipDeleteFontFamily(a), Ok);  // refused quietly: it lives as long as the process
    GpFont* font = nullptr;
    EXPECT_EQ(GdipCreateFont(a, 12, FontStyleRegular, UnitPixel, &font), Ok);
    GdipDeleteFont(font);
    // A clone is the caller's own.
    GpFontFamily* clone = nullptr;
    ASSERT_EQ(GdipCloneFontFamily(a, &clone), Ok);
    EXPECT_NE(clone, a);
    EXPECT_EQ(GdipDeleteFontFamily(clone), Ok);
    EXPECT_EQ(GdipDeleteFontFamily(clone), InvalidParameter);
}

TEST_F(TextTest, FontsRefuseBadSizesStylesAndUnits) {
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipCreateFontFamilyFromName(u"Arial", nullptr, &family), Ok);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct { float em; INT style; Unit unit; Status status; } cases[] = {
        {20, FontStyleRegular, UnitPixel, Ok},       {20, FontStyleBoldItalic, UnitMillimeter, Ok},
        {20, FontStyleStrikeout, UnitWorld, Ok},     {20, FontStyleRegular, UnitPoint, Ok},
        {0, FontStyleRegular, UnitPixel, InvalidParameter},   {-1, FontStyleRegular, UnitPixel, InvalidParameter},
        {nan, FontStyleRegular, UnitPixel, InvalidParameter}, {inf, FontStyleRegular, UnitPixel, InvalidParameter},
        {-1.86e-6f, FontStyleRegular, UnitPoint, InvalidParameter},
        {20, 16, UnitPixel, InvalidParameter},       {20, -1, UnitPixel, InvalidParameter},
        {20, FontStyleRegular, UnitDisplay, InvalidParameter}, {20, FontStyleRegular, Unit(7), InvalidParameter},
    };
    for (auto& c : cases) {
        GpFont* font = reinterpret_cast<GpFont*>(0x1);
        EXPECT_EQ(GdipCreateFont(family, c.em, c.style, c.unit, &font), c.status) << c.em << " " << c.style << " " << c.unit;
        EXPECT_EQ(font != nullptr, c.status == Ok);
        GdipDeleteFont(font);
    }
    GpFont* font = nullptr;
    EXPECT_EQ(GdipCreateFont(nullptr, 20, 0, UnitPixel, &font), InvalidParameter);
    GdipDeleteFontFamily(family);
    EXPECT_EQ(GdipCreateFont(family, 20, 0, UnitPixel, &font), InvalidParameter);  // deleted
    // The wrapper falls back to the generic family for an unknown name, not for a bad size.
    Font fallback(u"No Such Family", 20, FontStyleRegular, UnitPixel);
    EXPECT_TRUE(fallback.IsAvailable());
    Font negative(u"Arial", -5, FontStyleRegular, UnitPixel);
    EXPECT_FALSE(negative.IsAvailable());
    EXPECT_EQ(negative.GetLastStatus(), InvalidParameter);
}

TEST_F(TextTest, InstalledCollectionListsEachFamilyOnce) {
    GpFontCollection* collection = nullptr;
    ASSERT_EQ(GdipNewInstalledFontCollection(&collection), Ok);
    INT count = 0;
    ASSERT_EQ(GdipGetFontCollectionFamilyCount(collection, &count), Ok);
    ASSERT_GT(count, 0);
    std::vector<GpFontFamily*> list(size_t(count) + 3, nullptr);
    INT found = 0;
    ASSERT_EQ(GdipGetFontCollectionFamilyList(collection, count + 3, list.data(), &found), Ok);
    EXPECT_EQ(found, count);
    EXPECT_EQ(list[size_t(count)], nullptr);  // nothing written past what was found
    std::set<std::u16string> names;
    for (INT i = 0; i < found; ++i) {
        WCHAR name[LF_FACESIZE];
        ASSERT_EQ(GdipGetFamilyName(list[size_t(i)], name, 0), Ok);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), size_t(count));
    EXPECT_TRUE(names.count(u"Liberation Sans"));
    EXPECT_TRUE(names.count(u"UnGungseo"));
    EXPECT_EQ(GdipGetFontCollectionFamilyList(collection, 0, list.data(), &found), InvalidParameter);
    EXPECT_EQ(GdipGetFontCollectionFamilyList(collection, -4, list.data(), &found), InvalidParameter);
    EXPECT_EQ(GdipGetFontCollectionFamilyList(collection, 1, nullptr, &found), InvalidParameter);
    // The wrapper copies the families into the caller's array.
    InstalledFontCollection installed;
    EXPECT_EQ(installed.GetFamilyCount(), count);
    FontFamily* families = new FontFamily[2];
    ASSERT_EQ(installed.GetFamilies(2, families, &found), Ok);
    EXPECT_EQ(found, std::min(2, count));
    EXPECT_TRUE(families[0].IsAvailable());
    delete[] families;
}

TEST_F(TextTest, PageScaleRefusalKeepsThePreviousScale) {
    HDC hdc = GetDC(hwnd);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(hdc, &g), Ok);
    ASSERT_EQ(GdipSetPageScale(g, 2), Ok);
    for (float bad : {0.0f, -0.1f, -7.45e-8f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(GdipSetPageScale(g, bad), InvalidParameter) << bad;
        REAL scale = 0;
        EXPECT_EQ(GdipGetPageScale(g, &scale), Ok);
        EXPECT_EQ(scale, 2.0f);
    }
    EXPECT_EQ(GdipSetPageUnit(g, UnitWorld), InvalidParameter);
    EXPECT_EQ(GdipSetPageUnit(g, Unit(7)), InvalidParameter);
    EXPECT_EQ(GdipSetTextRenderingHint(g, TextRenderingHint(6)), InvalidParameter);
    // Shapes and pen widths in world units follow the page: a 3-unit pen in points at scale 2 is
    // 8 pixels wide, the rectangle's left edge at 2 * 4/3 * 30 = 80.
    fill(0xFFFFFFFF);
    ASSERT_EQ(GdipSetPageUnit(g, UnitPoint), Ok);
    GpPen* pen = nullptr;
    ASSERT_EQ(GdipCreatePen1(0xFF0000FF, 3, UnitWorld, &pen), Ok);
    ASSERT_EQ(GdipDrawRectangleI(g, pen, 30, 20, 30, 30), Ok);
    for (int x = 70; x <= 90; ++x) {
        if (x == 76 || x == 84) continue;  // pixel centres on the stroke's edges
        EXPECT_EQ(rgb(x, 100), (x > 76 && x < 84) ? 0x0000FFu : 0xFFFFFFu) << x;
    }
    GdipDeletePen(pen);
    GdipDeleteGraphics(g);
    ReleaseDC(hwnd, hdc);
}

TEST_F(TextTest, TypeslateRefusesBadArgumentsAndDrawsInsideItsRectangle) {
    HDC hdc = GetDC(hwnd);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(hdc, &g), Ok);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipCreateFontFamilyFromName(u"Arial", nullptr, &family), Ok);
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 20, FontStyleRegular, UnitPixel, &font), Ok);
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
    GpSolidFill* deleted = nullptr;
    GdipCreateSolidFill(0xFF000000, &deleted);
    GdipDeleteBrush(deleted);
    GpStringFormat* format = nullptr;
    ASSERT_EQ(GdipCreateStringFormat(0, 0, &format), Ok);
    EXPECT_EQ(GdipSetStringFormatAlign(format, StringAlignment(3)), InvalidParameter);
    EXPECT_EQ(GdipSetStringFormatLineAlign(format, StringAlignment(-1)), InvalidParameter);
    const RectF origin(10, 10, 0, 0), nanRect(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0);
    fill(0xFFFFFFFF);
    struct { const WCHAR* text; INT length; GpFont* font; const RectF* rect; GpBrush* brush; Status status; } cases[] = {
        {nullptr, -1, font, &origin, brush, InvalidParameter},
        {u"a", -2, font, &origin, brush, InvalidParameter},
        {u"a", -1, nullptr, &origin, brush, InvalidParameter},
        {u"a", -1, font, nullptr, brush, InvalidParameter},
        {u"a", -1, font, &nanRect, brush, InvalidParameter},
        {u"a", -1, font, &origin, deleted, InvalidParameter},
        {u"a", 0, font, &origin, brush, Ok},
    };
    for (auto& c : cases) EXPECT_EQ(GdipTypeslate(g, c.text, c.length, c.font, c.rect, nullptr, c.brush), c.status);
    EXPECT_EQ(count(0, 0, 320, 200, 0xFFFFFF), 320 * 200);  // nothing was drawn
    // A rectangle clips: a long line in a narrow box leaves no ink outside it.
    const RectF box(20, 20, 60, 30);
    ASSERT_EQ(GdipSetStringFormatFlags(format, StringFormatFlagsNoWrap), Ok);
    ASSERT_EQ(GdipTypeslate(g, u"A line much wider than its box", -1, font, &box, format, brush), Ok);
    EXPECT_GT(count(20, 20, 80, 50, 0xFFFFFF), 0);
    EXPECT_LT(count(20, 20, 80, 50, 0xFFFFFF), 60 * 30);
    EXPECT_EQ(count(80, 0, 320, 200, 0xFFFFFF), 240 * 200);
    GdipDeleteStringFormat(format);
    GdipDeleteBrush(brush);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
    GdipDeleteGraphics(g);
    ReleaseDC(hwnd, hdc);
}

// Strings drawn again take their kept layouts: each draw, repeated with fresh font and format
// objects after the others (a deleted object's address may come back for another font), gives
// the picture it gave the first time, when nothing was kept; a changed font, style, size, format
// or box changes the picture; the same draw a whole number of pixels away is the same picture
// moved.
TEST_F(TextTest, KeptLayoutsAnswerOnlyTheirOwnDraw) {
    HDC hdc = GetDC(hwnd);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(hdc, &g), Ok);
    ASSERT_EQ(GdipSetTextRenderingHint(g, TextRenderingHintAntiAlias), Ok);
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
    struct Draw {
        const WCHAR* family;
        INT style;
        REAL size;
        INT flags;
        StringAlignment align;
        RectF box;
    };
    const RectF box(10, 20, 120, 60);
    const Draw draws[] = {
        {u"Arial", FontStyleRegular, 16, 0, StringAlignmentNear, box},
        {u"궁서", FontStyleRegular, 16, 0, StringAlignmentNear, box},
        {u"Arial", FontStyleBold, 16, 0, StringAlignmentNear, box},
        {u"Arial", FontStyleUnderline, 16, 0, StringAlignmentNear, box},
        {u"Arial", FontStyleRegular, 17, 0, StringAlignmentNear, box},
        {u"Arial", FontStyleRegular, 16, StringFormatFlagsNoWrap, StringAlignmentNear, box},
        {u"Arial", FontStyleRegular, 16, 0, StringAlignmentFar, box},
        {u"Arial", FontStyleRegular, 16, 0, StringAlignmentNear, RectF(10, 20, 90, 60)},
    };
    const RectF moved(10 + 37, 20 + 55, 120, 60);
    auto draw = [&](const Draw& d, const RectF& where) {
        fill(0xFFFFFFFF);
        GpFontFamily* family = nullptr;
        GpFont* font = nullptr;
        GpStringFormat* format = nullptr;
        EXPECT_EQ(GdipCreateFontFamilyFromName(d.family, nullptr, &family), Ok);
        EXPECT_EQ(GdipCreateFont(family, d.size, d.style, UnitPixel, &font), Ok);
        EXPECT_EQ(GdipCreateStringFormat(d.flags, 0, &format), Ok);
        EXPECT_EQ(GdipSetStringFormatAlign(format, d.align), Ok);
        EXPECT_EQ(GdipTypeslate(g, u"Kept layouts of 글자 answer only their own draw", -1, font, &where, format, brush), Ok);
        GdipDeleteStringFormat(format);
        GdipDeleteFont(font);
        GdipDeleteFontFamily(family);
        std::vector<uint32_t> picture;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) picture.push_back(pixel(x, y));
        return picture;
    };
    std::vector<std::vector<uint32_t>> first;
    for (const Draw& d : draws) first.push_back(draw(d, d.box));
    for (size_t i = 0; i < first.size(); ++i)
        for (size_t j = i + 1; j < first.size(); ++j) EXPECT_NE(first[i], first[j]) << "draws " << i << " and " << j;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(draw(draws[i], draws[i].box), first[i]) << "draw " << i;
    const std::vector<uint32_t> there = draw(draws[0], moved);
    int inked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int sx = x - 37, sy = y - 55;
            const bool inside = sx >= 0 && sy >= 0;
            const uint32_t expected = inside ? first[0][size_t(sy) * 320 + size_t(sx)] : 0xFFFFFFFFu;
            ASSERT_EQ(there[size_t(y) * 320 + size_t(x)], expected) << x << "," << y;
            inked += expected != 0xFFFFFFFFu;
        }
    EXPECT_GT(inked, 0);
    GdipDeleteBrush(brush);
    GdipDeleteGraphics(g);
    ReleaseDC(hwnd, hdc);
}

TEST_F(TextTest, MatricesMapPointsAndVectors) {
    GpMatrix* m = nullptr;
    ASSERT_EQ(GdipCreateMatrix2(2, 0, 0, 2, 100, 100, &m), Ok);
    PointF points[4] = {PointF(10, 100), PointF(50, 10), PointF(100, 150), PointF(200, 100)};
    ASSERT_EQ(GdipVectorTransformMatrixPoints(m, points, 4), Ok);
    const PointF expected[4] = {PointF(20, 200), PointF(100, 20), PointF(200, 300), PointF(400, 200)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].X, expected[i].X);
        EXPECT_EQ(points[i].Y, expected[i].Y);
    }
    ASSERT_EQ(GdipTransformMatrixPoints(m, points, 1), Ok);
    EXPECT_EQ(points[0].X, 140);
    EXPECT_EQ(points[0].Y, 500);
    Point big[1] = {Point(2000000000, -2000000000)};
    EXPECT_EQ(GdipTransformMatrixPointsI(m, big, 1), Ok);  // held inside the integer range
    EXPECT_EQ(big[0].X, INT32_MAX);
    EXPECT_EQ(big[0].Y, INT32_MIN);
    for (INT n : {0, -1}) EXPECT_EQ(GdipVectorTransformMatrixPoints(m, points, n), InvalidParameter);
    EXPECT_EQ(GdipVectorTransformMatrixPoints(m, nullptr, 4), InvalidParameter);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GpMatrix* bad = reinterpret_cast<GpMatrix*>(0x1);
    EXPECT_EQ(GdipCreateMatrix2(nan, 0, 0, 1, 0, 0, &bad), InvalidParameter);
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(GdipDeleteMatrix(m), Ok);
    EXPECT_EQ(GdipVectorTransformMatrixPoints(m, points, 4), InvalidParameter);
    EXPECT_EQ(GdipDeleteMatrix(m), InvalidParameter);
}

TEST_F(TextTest, CurvesRefuseTooFewPointsAndPassThroughTheirPoints) {
    HDC hdc = GetDC(hwnd);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(hdc, &g), Ok);
    GpPen* pen = nullptr;
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 3, UnitWorld, &pen), Ok);
    const PointF points[4] = {PointF(10, 100), PointF(50, 10), PointF(100, 150), PointF(200, 100)};
    fill(0xFFFFFFFF);
    EXPECT_EQ(GdipDrawCurve2(g, pen, points, 1, 0.5f), InvalidParameter);
    EXPECT_EQ(GdipDrawCurve2(g, pen, nullptr, 4, 0.5f), InvalidParameter);
    EXPECT_EQ(GdipDrawCurve2(g, pen, points, 4, std::numeric_limits<float>::quiet_NaN()), InvalidParameter);
    EXPECT_EQ(GdipDrawCurve2(g, pen, points, 1 << 30, 0.5f), InvalidParameter);
    EXPECT_EQ(count(0, 0, 320, 200, 0xFFFFFF), 320 * 200);
    ASSERT_EQ(GdipDrawCurve2(g, pen, points, 4, 0.5f), Ok);
    // The curve passes through its inner points (the ends lie on the flat caps' edges).
    for (const PointF& p : {points[1], points[2]}) EXPECT_EQ(rgb(int(p.X), int(p.Y)), 0x000000u) << p.X << "," << p.Y;
    GdipDeletePen(pen);
    GdipDeleteGraphics(g);
    ReleaseDC(hwnd, hdc);
}

TEST_F(TextTest, GdiDrawingWhollyOutsideTheClientAreaChangesNothing) {
    // Places right of, below, left of and above the 320 x 200 client area.
    struct { int x, y; } places[] = {{400, 50}, {10, 260}, {-200, 50}, {10, -60}};
    HDC hdc = GetDC(hwnd);
    for (auto& p : places) {
        EXPECT_TRUE(TextOutW(hdc, p.x, p.y, u"End", 3)) << p.x << ", " << p.y;
        RECT r{p.x, p.y, p.x + 40, p.y + 20};
        EXPECT_TRUE(FillRect(hdc, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
    }
    ReleaseDC(hwnd, hdc);
    EXPECT_EQ(count(0, 0, 320, 200, 0xC0C0C0), 320 * 200);
}

// A box a line and a half high: by default the lines that start inside it are laid out (the second
// cut by the box's edge), with LineLimit only the whole first one, with NoClip all three; the
// fitted counts and lines filled say so, and drawing leaves out the same lines.
TEST_F(TextTest, BoxHeightDecidesWhichLinesAreLaidOutAndCounted) {
    Graphics g(hwnd);
    FontFamily family(u"Arial");
    Font font(&family, 20, FontStyleRegular, UnitPixel);
    const WCHAR* text = u"one\ntwo\nthree";
    RectF line;
    ASSERT_EQ(g.MeasureString(text, 3, &font, RectF(0, 0, 300, 0), nullptr, &line), Ok);
    const RectF box(10, 10, 300, line.Height * 1.5f);
    struct { INT flags; INT fitted; INT lines; bool boxed; } cases[] = {
        {0, 8, 2, true},                          // "one\ntwo\n": the second line is cut
        {StringFormatFlagsLineLimit, 4, 1, true},  // "one\n"
        {StringFormatFlagsNoClip, 13, 3, false},   // everything
    };
    for (auto& c : cases) {
        StringFormat format(c.flags);
        RectF bounds;
        INT fitted = -1, lines = -1;
        ASSERT_EQ(g.MeasureString(text, -1, &font, box, &format, &bounds, &fitted, &lines), Ok);
        EXPECT_EQ(fitted, c.fitted) << c.flags;
        EXPECT_EQ(lines, c.lines) << c.flags;
        if (c.boxed) EXPECT_LE(bounds.GetBottom(), box.GetBottom() + 0.01f) << c.flags;
        else EXPECT_NEAR(bounds.Height, 3 * line.Height, 0.5f) << c.flags;
    }
    // Drawn with LineLimit, nothing appears below the first line.
    fill(0xFFFFFFFF);
    StringFormat limit(StringFormatFlagsLineLimit);
    SolidBrush black(Color(255, 0, 0, 0));
    ASSERT_EQ(g.DrawString(text, -1, &font, box, &limit, &black), Ok);
    const int firstBottom = int(box.Y + line.Height);
    EXPECT_LT(count(10, 10, 310, firstBottom, 0xFFFFFF), 300 * (firstBottom - 10)) << "the first line is drawn";
    EXPECT_EQ(count(0, firstBottom + 1, 320, 200, 0xFFFFFF), 320 * (200 - firstBottom - 1));
}

// Right to left, near alignment is the right edge of the box and far the left; centre stays.
TEST_F(TextTest, RightToLeftNearAlignmentStartsAtTheRightEdge) {
    Graphics g(hwnd);
    FontFamily family(u"Arial");
    Font font(&family, 20, FontStyleRegular, UnitPixel);
    const RectF box(10, 10, 300, 40);
    struct { StringAlignment align; bool rtl; bool nearRightEdge; } cases[] = {
        {StringAlignmentNear, false, false}, {StringAlignmentNear, true, true},
        {StringAlignmentFar, false, true},   {StringAlignmentFar, true, false},
    };
    for (auto& c : cases) {
        StringFormat format(c.rtl ? StringFormatFlagsDirectionRightToLeft : 0);
        format.SetAlignment(c.align);
        RectF bounds;
        ASSERT_EQ(g.MeasureString(u"abc", -1, &font, box, &format, &bounds), Ok);
        if (c.nearRightEdge) EXPECT_NEAR(bounds.GetRight(), box.GetRight(), 0.5f) << c.align << " " << c.rtl;
        else EXPECT_NEAR(bounds.X, box.X, 0.5f) << c.align << " " << c.rtl;
    }
}
