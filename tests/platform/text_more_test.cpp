// Text through the flat interface beyond plain strings: world transforms and text contrast,
// underline and strikeout in pixels, generic families and formats, private collections, fonts
// from GDI, character ranges and driver strings.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/objects.h"
#include "api/text.h"
#include "core/png_writer.h"
#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// The ink of a drawing: where the surface is no longer white, and how dark it is in all.
struct Ink {
    // The starting box is inside out, so the first dark pixel sets all four edges through min and
    // max. With no ink, width() comes to -1 - 2^30 + 1, far below zero, so a lower bound on the
    // width also catches a blank window.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    // Summed coverage, in units of one fully black pixel: a pixel whose green is 127 adds 128 /
    // 255, about 0.5. It tells faint edges from strong ones where the pixel count cannot.
    double darkness = 0;
    // Counts each pixel that is not pure white, however faint.
    int pixels = 0;
    // Both edges are inclusive, hence the + 1: ink in columns 10 to 14 is 5 wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Draws on a 400 by 300 window and judges the result from the pixels of its surface. A test draws,
// takes the ink(), then calls clear() before the next drawing, because ink() cannot tell a new
// drawing from what an earlier one left. The graphics and the brush live from SetUp to TearDown,
// the fonts until the fixture is destroyed.
class TextMoreTest : public GdiplusWindowTest {
protected:
    TextMoreTest() : GdiplusWindowTest(400, 300) {}
    // The base class goes first because the graphics is made from its hwnd. A failed ASSERT here
    // keeps the test body from running, so tests may use graphics and black without checking them.
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &graphics), Ok);
        ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &black), Ok);
        clear();
    }
    // Undoes SetUp in reverse: the brush and the graphics are deleted before the base class does
    // its own part.
    void TearDown() override {
        GdipDeleteBrush(black);
        GdipDeleteGraphics(graphics);
        GdiplusWindowTest::TearDown();
    }
    // Writes opaque white straight into the surface and does not go through the graphics. The
    // world transform, rendering hint and contrast therefore survive a clear and must be reset
    // separately.
    void clear() { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFF); }
    // Scans the half-open rectangle from (x0, y0) up to but not including (x1, y1), by default the
    // whole window. A part of the window can be given to look at one line or one word alone.
    Ink ink(int x0 = 0, int y0 = 0, int x1 = 400, int y1 = 300) {
        Ink k;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = pixel(x, y);
                // Green stands for the whole pixel, which is enough for black text on white: 255
                // is no ink, 0 is full ink.
                const int dark = 255 - int((p >> 8) & 0xFF);
                if (dark == 0) continue;
                k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                k.darkness += dark / 255.0;
                ++k.pixels;
            }
        return k;
    }
    // Makes a font from the installed families and hands its ownership to the fixture, so callers
    // must not delete it. The family is deleted as soon as the font exists, so each test that uses
    // this also relies on a font outliving its family object. EXPECT is used since ASSERT cannot
    // return from a function that has a result.
    GpFont* font(const char16_t* family, REAL size, INT style = FontStyleRegular, Unit unit = UnitPixel) {
        GpFontFamily* f = nullptr;
        EXPECT_EQ(GdipCreateFontFamilyFromName(family, nullptr, &f), Ok);
        GpFont* result = nullptr;
        EXPECT_EQ(GdipCreateFont(f, size, style, unit, &result), Ok);
        GdipDeleteFontFamily(f);
        fonts.push_back(result);
        return result;
    }
    // Draws in black with (x, y) as the top left corner of the layout, not the baseline. The box
    // has no size, so it gives just a position, and the length -1 means the text runs up to its
    // terminating null.
    Status draw(const char16_t* text, GpFont* f, REAL x, REAL y, GpStringFormat* format = nullptr) {
        RectF at(x, y, 0, 0);
        return GdipTypeslate(graphics, text, -1, f, &at, format, black);
    }
    // Returns the bounding box alone; the two null arguments decline the counts of fitted
    // characters and lines. With a null format or the generic default one the width includes
    // padding at both ends, which comparisons with bare advances must take off.
    RectF measure(const char16_t* text, GpFont* f, const RectF& box, GpStringFormat* format = nullptr) {
        RectF out;
        EXPECT_EQ(GdipMeasureString(graphics, text, -1, f, &box, format, &out, nullptr, nullptr), Ok);
        return out;
    }
    // Writes a picture for the eye when TEXT_TEST_SNAPSHOTS names a directory; otherwise it does
    // nothing. No check depends on it.
    void snapshot(const std::string& name) {
        if (const char* dir = std::getenv("TEXT_TEST_SNAPSHOTS")) win32::writePng(std::string(dir) + "/" + name, window().surface);
    }
    // The world transform, set on the object as the transform calls set it.
    void setWorld(float m11, float m12, float m21, float m22, float dx, float dy) {
        auto* g = gdip::lookup<GpGraphics>(graphics);
        // A point maps to x' = m11 * x + m21 * y + dx and y' = m12 * x + m22 * y + dy. The matrix
        // replaces the old one and is not multiplied onto it, and it stays until the next call.
        g->world = gfx::Matrix(m11, m12, m21, m22, dx, dy);
    }

    GpGraphics* graphics = nullptr;
    GpBrush* black = nullptr;
    // Fonts to delete at the end, in order of creation. A test may also reach back to an earlier
    // one by its index.
    std::vector<GpFont*> fonts;

public:
    // Runs after TearDown, so the fonts are deleted after the graphics that drew with them.
    ~TextMoreTest() override {
        for (GpFont* f : fonts) GdipDeleteFont(f);
    }
};

// Gives the path of the installed file behind a family, or an empty string when the family or a
// face for it is not found. Callers must check for that, either on the path or on the number of
// bytes read from it.
std::string fontFileOf(const char* family) {
    auto found = gfx::text::findFamily(family);
    if (!found) return {};
    auto choice = gfx::text::chooseFace(*found, false, false);
    return choice ? choice->file.path : std::string();
}

// Widens byte by byte with no decoding, so it suits ASCII paths only.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

// Compares each transformed drawing with an upright one of the same text, so no glyph size has to
// be written down here.
TEST_F(TextMoreTest, TextFollowsTheWorldTransform) {
    GpFont* f = font(u"Arial", 30);
    ASSERT_EQ(draw(u"Typeslate", f, 100, 100), Ok);
    const Ink upright = ink();
    // A floor on the size, so that the tolerances of a few pixels below stay small beside what
    // they measure.
    ASSERT_GT(upright.width(), 60);
    struct Case {
        const char* what;
        float m11, m12, m21, m22;
        // Factors, with 0 meaning that the check is not made in this form. A height other than 0
        // marks the turned case, where the ink's width is compared with the upright height.
        float width, height;  // of the ink, in terms of the upright ink's
    } cases[] = {
        {"turned a quarter", 0, 1, -1, 0, 0, 1},  // ink as wide as the upright is high, and the other way
        {"scaled twice", 2, 0, 0, 2, 2, 0},
        {"stretched across", 2, 0, 0, 1, 2, 0},
        {"mirrored", -1, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        clear();
        // The text's origin to (tx, 150), so that the ink stays in the window.
        const float tx = c.m11 > 0 ? 20 : c.m11 < 0 ? 380 : 200;
        // Picks the offset that sends the text's origin (100, 100) to (tx, 150). Scaled twice: dx
        // = 20 - 200 = -180, and 2 * 100 - 180 = 20. Turned a quarter: dx = 200 - (-100) = 300,
        // and -100 + 300 = 200. Mirrored text runs to the left, so it starts near the right edge,
        // at 380.
        setWorld(c.m11, c.m12, c.m21, c.m22, tx - (c.m11 * 100 + c.m21 * 100), 150 - (c.m12 * 100 + c.m22 * 100));
        ASSERT_EQ(draw(u"Typeslate", f, 100, 100), Ok) << c.what;
        snapshot(std::string("world-") + c.what + ".png");
        const Ink k = ink();
        ASSERT_GT(k.pixels, 0) << c.what;
        if (c.width > 0) {
            // The slack grows with the width because small differences per glyph add up along the
            // line: for upright ink 100 wide, the doubled text may be 200 give or take 3 + 6 = 9.
            EXPECT_NEAR(k.width(), c.width * upright.width(), 3 + 0.03 * c.width * upright.width()) << c.what;
        }
        if (c.height > 0) {
            // After a quarter turn the two sides change places, so width is held against height
            // and the other way round.
            EXPECT_NEAR(k.width(), c.height * upright.height(), 3) << c.what;
            EXPECT_NEAR(k.height(), upright.width(), 3) << c.what;
        } else {
            // The height follows m22 alone: doubled when scaled twice, unchanged when stretched
            // across or mirrored.
            EXPECT_NEAR(k.height(), std::fabs(c.m22) * upright.height(), 3) << c.what;
        }
    }
    // A shear leans the text: an upright stem leans by the shear times its height.
    clear();
    // The last case left the mirroring matrix in place; the stem must be measured under the
    // identity.
    setWorld(1, 0, 0, 1, 0, 0);
    ASSERT_EQ(draw(u"l", f, 100, 100), Ok);
    const Ink stem = ink();
    clear();
    // Here x' = x - 0.5 * y + 50, so the origin at y = 100 stays at x = 100 and lower rows slide
    // to the left. A stem 22 high then spreads over 11 more columns, while its height stays the
    // same.
    setWorld(1, 0, -0.5f, 1, 50, 0);
    ASSERT_EQ(draw(u"l", f, 100, 100), Ok);
    snapshot("world-sheared.png");
    const Ink leaning = ink();
    EXPECT_NEAR(leaning.width(), stem.width() + 0.5 * stem.height(), 2);
    EXPECT_NEAR(leaning.height(), stem.height(), 1);
}

TEST_F(TextMoreTest, OutlinesAndMasksDrawTheSameText) {
    // A full turn leaves a matrix that is not quite a plain scale: the glyphs are filled as
    // outlines. Unhinted anti-aliased masks must put the same ink in the same place.
    GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAlias);
    GpFont* f = font(u"Arial", 24);
    ASSERT_EQ(draw(u"Same ink", f, 20, 20), Ok);
    const Ink masks = ink();
    clear();
    // The nearest float to a full turn is slightly off, so its sine is about 1.7e-7 instead of 0.
    // Across 400 pixels that moves a point by less than a ten-thousandth of a pixel, far too
    // little to see in the ink.
    const float turn = float(2 * M_PI);
    setWorld(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 0, 0);
    // Guards the premise: with a sine of exactly zero the matrix would be a plain scale again, and
    // the test would compare masks with masks.
    ASSERT_NE(gdip::lookup<GpGraphics>(graphics)->world.m12, 0.0f);
    ASSERT_EQ(draw(u"Same ink", f, 20, 20), Ok);
    const Ink outlines = ink();
    EXPECT_NEAR(outlines.left, masks.left, 1);
    EXPECT_NEAR(outlines.right, masks.right, 1);
    EXPECT_NEAR(outlines.top, masks.top, 1);
    EXPECT_NEAR(outlines.bottom, masks.bottom, 1);
    // The edges alone would not notice strokes that came out thinner or bolder, so the total
    // darkness is compared as well, within 5 percent.
    EXPECT_NEAR(outlines.darkness, masks.darkness, 0.05 * masks.darkness);
}

TEST_F(TextMoreTest, FontUnitsUnderATransformedGraphics) {
    // Every unit of font is scaled by the world transform; the page unit converts the fixed units.
    struct Case {
        // Each size comes to 20 pixels at 96 DPI: 15 points * 96 / 72 = 20, and 20 * 25.4 / 96 is
        // about 5.29 mm, which converts back to 20. The four drawings should therefore be equally
        // wide, at 40 pixels to the em after the doubling.
        Unit unit;
        REAL size;
    } cases[] = {{UnitPixel, 20}, {UnitPoint, 15}, {UnitWorld, 20}, {UnitMillimeter, 20 * 25.4f / 96}};
    std::vector<int> widths;
    for (const Case& c : cases) {
        clear();
        setWorld(2, 0, 0, 2, 0, 0);
        GpFont* f = font(u"Arial", c.size, FontStyleRegular, c.unit);
        ASSERT_EQ(draw(u"Units", f, 10, 10), Ok);
        widths.push_back(ink().width());
    }
    // The pixel font of the first case is the reference for the others.
    for (int w : widths) EXPECT_NEAR(w, widths[0], 2);
    clear();
    setWorld(1, 0, 0, 1, 0, 0);
    // Agreement among the units would also hold if the transform were ignored for all of them.
    // Drawing the first case's font again unscaled shows that the widths really doubled.
    ASSERT_EQ(draw(u"Units", fonts[0], 10, 10), Ok);
    EXPECT_NEAR(widths[0], 2 * ink().width(), 3);
}

TEST_F(TextMoreTest, TextContrastShapesAntiAliasedEdges) {
    GpFont* f = font(u"Arial", 16);
    auto* g = gdip::lookup<GpGraphics>(graphics);
    std::vector<double> darkness;
    // In rising order, because the checks below expect the darkness to rise with it.
    for (unsigned contrast : {0u, 4u, 12u}) {
        clear();
        // Set directly on the graphics object, which is read when the text is drawn; the font
        // stays the same throughout.
        g->textContrast = contrast;
        ASSERT_EQ(draw(u"Contrast", f, 10, 10), Ok);
        darkness.push_back(ink().darkness);
    }
    // The darkness is compared, not the pixel count: contrast changes how dark the edge pixels
    // are, and a count would hardly show that.
    EXPECT_LT(darkness[0], darkness[1]);
    EXPECT_LT(darkness[1], darkness[2]);
    // Aliased text has no edges to shape.
    GdipSetTextRenderingHint(graphics, TextRenderingHintSingleBitPerPixelGridFit);
    std::vector<int> pixels;
    for (unsigned contrast : {0u, 12u}) {
        clear();
        g->textContrast = contrast;
        ASSERT_EQ(draw(u"Contrast", f, 10, 10), Ok);
        pixels.push_back(ink().pixels);
    }
    // Equal counts at the two ends of the range show that contrast neither adds nor removes a
    // pixel of aliased text.
    EXPECT_EQ(pixels[0], pixels[1]);
}

TEST_F(TextMoreTest, UnderlineAndStrikeoutAreDrawn) {
    // Rows that are dark across most of the text's width: a line, not letters.
    auto fullRows = [&](const Ink& k) {
        std::vector<int> rows;
        for (int y = k.top; y <= k.bottom; ++y) {
            int dark = 0;
            // Each comparison adds 1 for a pixel darker than mid grey.
            for (int x = k.left; x <= k.right; ++x) dark += ((pixel(x, y) >> 8) & 0xFF) < 128;
            // The gaps between the stems of n and m keep a row of letters well below nine tenths,
            // so a row that passes must belong to a drawn line. For ink 200 wide, more than 180
            // pixels must be dark.
            if (dark > 0.9 * k.width()) rows.push_back(y);
        }
        return rows;
    };
    struct Case {
        const char16_t* family;
        INT style;
        // Whether a line is expected below the baseline and through the letters.
        bool under, strike;
    } cases[] = {
        {u"Arial", FontStyleRegular, false, false},
        {u"Arial", FontStyleUnderline, true, false},
        {u"Arial", FontStyleStrikeout, false, true},
        {u"Arial", FontStyleBoldItalic | FontStyleUnderline | FontStyleStrikeout, true, true},
        {u"궁서", FontStyleBold | FontStyleUnderline, true, false},  // bold synthesised
        {u"궁서", FontStyleItalic | FontStyleStrikeout, false, true},  // italic synthesised
    };
    // With one bit per pixel a row is either inked or not. Smoothing could spread a thin line over
    // two grey rows, and neither might pass the darkness threshold.
    GdipSetTextRenderingHint(graphics, TextRenderingHintSingleBitPerPixelGridFit);
    for (const Case& c : cases) {
        clear();
        GpFont* f = font(c.family, 30, c.style);
        // The ascent is a fraction of the em, so it is multiplied by the 30 pixel size and added
        // to the layout's top at 50. An ascent of 0.9 would put the baseline at 50 + 27 = 77.
        const REAL baseline = 50 + 30 * f->spec.primary.face->metrics.ascent + 30.0f / 6 * 0;
        ASSERT_EQ(draw(u"nnnn mmmm", f, 20, 50), Ok);
        snapshot("decorations-" + std::to_string(c.style) + ".png");
        const std::vector<int> rows = fullRows(ink());
        // The text has no descenders, so a full row under the baseline can be taken for the
        // underline.
        const bool below = std::any_of(rows.begin(), rows.end(), [&](int y) { return y > baseline; });
        // The strikeout is looked for between 3 and 20 pixels above the baseline. The rows next to
        // the baseline count for neither line.
        const bool middle = std::any_of(rows.begin(), rows.end(), [&](int y) { return y < baseline - 3 && y > baseline - 20; });
        EXPECT_EQ(below, c.under) << c.style;
        EXPECT_EQ(middle, c.strike) << c.style;
    }
}

TEST_F(TextMoreTest, GenericFamiliesAreDistinctAndMonospaceIsMonospaced) {
    GpFontFamily *sans = nullptr, *serif = nullptr, *mono = nullptr;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&sans), Ok);
    ASSERT_EQ(GdipGetGenericFontFamilySerif(&serif), Ok);
    ASSERT_EQ(GdipGetGenericFontFamilyMonospace(&mono), Ok);
    // LF_FACESIZE is the room the name call needs, terminator included.
    WCHAR a[LF_FACESIZE], b[LF_FACESIZE], c[LF_FACESIZE];
    GdipGetFamilyName(sans, a, 0), GdipGetFamilyName(serif, b, 0), GdipGetFamilyName(mono, c, 0);
    EXPECT_NE(std::u16string(a), std::u16string(b));
    EXPECT_NE(std::u16string(a), std::u16string(c));
    // Kept for the process: asked again, the same object; deleting it does nothing.
    GpFontFamily* again = nullptr;
    EXPECT_EQ(GdipDeleteFontFamily(mono), Ok);
    ASSERT_EQ(GdipGetGenericFontFamilyMonospace(&again), Ok);
    EXPECT_EQ(again, mono);
    GpFont* f = nullptr;
    // Uses the very object that was deleted above, so it also shows that the family still works.
    ASSERT_EQ(GdipCreateFont(mono, 20, FontStyleRegular, UnitPixel, &f), Ok);
    fonts.push_back(f);
    // Eight of a narrow letter against eight of a wide one. Both widths include the same default
    // padding, so it cancels out.
    EXPECT_NEAR(measure(u"iiiiiiii", f, RectF()).Width, measure(u"WWWWWWWW", f, RectF()).Width, 0.01f);
    // Family metrics for every style, from that style's face.
    for (INT style : {FontStyleRegular, FontStyleBold, FontStyleItalic, FontStyleBoldItalic}) {
        // Zeroed for each style, so a call that wrote nothing would fail the checks below and not
        // pass on the values of the style before.
        UINT16 em = 0, ascent = 0;
        EXPECT_EQ(GdipGetEmHeight(serif, style, &em), Ok);
        EXPECT_EQ(GdipGetCellAscent(serif, style, &ascent), Ok);
        // Also keeps the next check honest: with an em of 0, an ascent of 1 would pass it.
        EXPECT_GT(em, 0);
        EXPECT_GT(ascent, em / 2);
    }
}

TEST_F(TextMoreTest, PrivateCollectionsFromFilesAndMemory) {
    // An installed file serves as the sample, so the test needs Liberation Sans on the machine and
    // stops here without it.
    const std::string file = fontFileOf("Liberation Sans");
    ASSERT_FALSE(file.empty());
    GpFontCollection* c = nullptr;
    ASSERT_EQ(GdipNewPrivateFontCollection(&c), Ok);
    // What FreeType cannot open is refused, and nothing is added.
    const std::string junk = ::testing::TempDir() + "junk_font_" + std::to_string(getpid()) + ".ttf";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the file is added. The process id in the name keeps test runs side by side from
    // sharing the file.
    std::ofstream(junk) << "OTTO this is no font at all";
    struct { std::string path; Status status; } files[] = {
        {junk, NotTrueTypeFont},
        {"/no/such/dir/font.ttf", FileNotFound},
        {::testing::TempDir(), FileNotFound},  // a directory
        {file, Ok},
        {file, Ok},  // again: still one family with one face
    };
    // The same collection takes the whole list in order, so the good file also shows that the
    // refusals before it left the collection usable.
    for (auto& f : files) EXPECT_EQ(GdipPrivateAddFontFile(c, wide(f.path).c_str()), f.status) << f.path;
    std::remove(junk.c_str());
    // The first four bytes are the version tag of a TrueType file, so the data gets past a look at
    // the tag alone. The rest of the 64 bytes is text and zero fill, not a table directory.
    const char garbage[64] = "\x00\x01\x00\x00 corrupt table directory";
    EXPECT_EQ(GdipPrivateAddMemoryFont(c, garbage, sizeof garbage), NotTrueTypeFont);
    INT count = 0;
    ASSERT_EQ(GdipGetFontCollectionFamilyCount(c, &count), Ok);
    // One family, although five files and a block of memory were offered: the refused ones left no
    // trace and the repeated file was merged.
    EXPECT_EQ(count, 1);
    // The installed collection takes no files.
    GpFontCollection* installed = nullptr;
    ASSERT_EQ(GdipNewInstalledFontCollection(&installed), Ok);
    EXPECT_EQ(GdipPrivateAddFontFile(installed, wide(file).c_str()), InvalidParameter);
    EXPECT_EQ(GdipDeletePrivateFontCollection(&installed), InvalidParameter);

    // Names are looked up in the collection only.
    GpFontFamily* family = nullptr;
    // Arial is found when no collection is given, as other tests do, so this failure shows that
    // there is no fallback to the installed fonts.
    EXPECT_EQ(GdipCreateFontFamilyFromName(u"Arial", c, &family), FontFamilyNotFound);
    EXPECT_EQ(family, nullptr);
    // The lower case name is deliberate: matching ignores case.
    ASSERT_EQ(GdipCreateFontFamilyFromName(u"liberation sans", c, &family), Ok);
    GpFont* f = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 24, FontStyleBold, UnitPixel, &f), Ok);  // bold synthesised
    fonts.push_back(f);
    // The family outlives its collection.
    ASSERT_EQ(GdipDeletePrivateFontCollection(&c), Ok);
    // The call takes the address of the handle and sets it to null.
    EXPECT_EQ(c, nullptr);
    // Draws after the collection is gone, so the font must keep alive the face data that it uses.
    ASSERT_EQ(draw(u"Private", f, 10, 10), Ok);
    EXPECT_GT(ink().pixels, 50);
    GdipDeleteFontFamily(family);

    // From memory: the same face, and the same picture as the installed family draws.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GpFontCollection* m = nullptr;
    ASSERT_EQ(GdipNewPrivateFontCollection(&m), Ok);
    ASSERT_EQ(GdipPrivateAddMemoryFont(m, bytes.data(), INT(bytes.size())), Ok);
    // Assigning the same number of elements overwrites the buffer in place, so a collection that
    // still pointed at it would now read zeros and the drawing below would fail.
    bytes.assign(bytes.size(), 0);  // the collection keeps its own copy
    // Room for two, so that a second, unexpected family would show in the count.
    GpFontFamily* list[2] = {};
    INT found = 0;
    ASSERT_EQ(GdipGetFontCollectionFamilyList(m, 2, list, &found), Ok);
    ASSERT_EQ(found, 1);
    WCHAR name[LF_FACESIZE];
    ASSERT_EQ(GdipGetFamilyName(list[0], name, 0), Ok);
    EXPECT_EQ(std::u16string(name), u"Liberation Sans");
    GpFont* fromMemory = nullptr;
    ASSERT_EQ(GdipCreateFont(list[0], 24, FontStyleRegular, UnitPixel, &fromMemory), Ok);
    fonts.push_back(fromMemory);
    clear();
    ASSERT_EQ(draw(u"Memory", fromMemory, 10, 10), Ok);
    const Ink privateInk = ink();
    clear();
    ASSERT_EQ(draw(u"Memory", font(u"Liberation Sans", 24), 10, 10), Ok);
    const Ink installedInk = ink();
    // Count and right edge together catch a different face, a different size or different
    // advances.
    EXPECT_EQ(privateInk.pixels, installedInk.pixels);
    EXPECT_EQ(privateInk.right, installedInk.right);
    // The font made from this collection is deleted later still, with the fixture.
    ASSERT_EQ(GdipDeletePrivateFontCollection(&m), Ok);
}

TEST_F(TextMoreTest, FontsFromLogicalFontsAndDeviceContexts) {
    HDC hdc = GetDC(hwnd);
    struct Case {
        // A negative height is the em size itself; a positive one is the height of the whole cell,
        // which is larger than the em.
        LONG height, weight;
        BYTE italic, underline, strike;
        const char16_t* face;
        INT style;
        float size;  // < 0: smaller than the height (a cell height)
    } cases[] = {
        {-20, FW_NORMAL, 0, 0, 0, u"Arial", FontStyleRegular, 20},
        {-32, FW_BOLD, 1, 1, 1, u"Arial", FontStyleBoldItalic | FontStyleUnderline | FontStyleStrikeout, 32},
        {-12, FW_SEMIBOLD, 0, 0, 0, u"No Such Face", FontStyleBold, 12},  // falls back
        {20, FW_NORMAL, 0, 0, 0, u"Arial", FontStyleRegular, -20},
    };
    for (const Case& c : cases) {
        LOGFONTW lf{};
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic, lf.lfUnderline = c.underline, lf.lfStrikeOut = c.strike;
        std::u16string face = c.face;
        // The copy leaves out the terminator. The name still ends properly because lf was zeroed
        // and these names are shorter than the field.
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        GpFont* f = nullptr;
        ASSERT_EQ(GdipCreateFontFromLogfontW(hdc, &lf, &f), Ok);
        fonts.push_back(f);
        // The starting values are wrong on purpose: a getter that wrote nothing would fail the
        // comparisons.
        INT style = -1;
        REAL size = 0;
        Unit unit = UnitPoint;
        GdipGetFontStyle(f, &style), GdipGetFontSize(f, &size), GdipGetFontUnit(f, &unit);
        EXPECT_EQ(style, c.style);
        // The size comes from a logical font, yet its unit is world, not pixel.
        EXPECT_EQ(unit, UnitWorld);
        if (c.size > 0) {
            EXPECT_FLOAT_EQ(size, c.size);
        } else {
            // For the cell height of 20 the expected size is stored as -20, so the em must lie
            // between 14 and 20.
            EXPECT_LT(size, -c.size);
            EXPECT_GT(size, -0.7f * c.size);
        }
        // Back to a logical font: the em size in pixels as a negative height.
        LOGFONTW back{};
        ASSERT_EQ(GdipGetLogFontW(f, graphics, &back), Ok);
        // The sign does not survive the round trip: the font asked for by a cell height of 20
        // comes back as a negative em height.
        EXPECT_EQ(back.lfHeight, -LONG(std::lround(size)));
        // The weight is reduced to two values. The semibold request became a bold style and so
        // returns as FW_BOLD, not as the weight it came in with.
        EXPECT_EQ(back.lfWeight, (c.style & FontStyleBold) ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(back.lfItalic, c.italic);
        EXPECT_EQ(back.lfUnderline, c.underline);
    }
    // A DC's own system font is no outline font; a selected one is.
    GpFont* f = nullptr;
    EXPECT_EQ(GdipCreateFontFromDC(hdc, &f), NotTrueTypeFont);
    // A refused call leaves no font behind.
    EXPECT_EQ(f, nullptr);
    HFONT gdiFont = CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    // The previous font is kept so that it can be selected again; a GDI font must not be deleted
    // while a device context holds it.
    HGDIOBJ old = SelectObject(hdc, gdiFont);
    ASSERT_EQ(GdipCreateFontFromDC(hdc, &f), Ok);
    fonts.push_back(f);
    REAL size = 0;
    INT style = 0;
    GdipGetFontSize(f, &size), GdipGetFontStyle(f, &style);
    EXPECT_FLOAT_EQ(size, 24);
    EXPECT_EQ(style, FontStyleBold);
    // The GDI font goes away here, while the font made from it stays until the fixture is
    // destroyed.
    SelectObject(hdc, old);
    DeleteObject(gdiFont);
    ReleaseDC(hwnd, hdc);
}

TEST_F(TextMoreTest, HeightsAtAResolution) {
    GpFont* points = font(u"Arial", 12, FontStyleRegular, UnitPoint);
    GpFont* pixels = font(u"Arial", 16, FontStyleRegular, UnitPixel);
    REAL at96 = 0, at192 = 0, onGraphics = 0, pixelHeight = 0;
    ASSERT_EQ(GdipGetFontHeightGivenDPI(points, 96, &at96), Ok);
    ASSERT_EQ(GdipGetFontHeightGivenDPI(points, 192, &at192), Ok);
    ASSERT_EQ(GdipGetFontHeight(points, graphics, &onGraphics), Ok);
    // Asked at 192 DPI on purpose: if the pixel size were treated like points, the result would be
    // twice the height at 96.
    ASSERT_EQ(GdipGetFontHeightGivenDPI(pixels, 192, &pixelHeight), Ok);
    // A point size grows in proportion to the resolution: 12 points are 16 pixels at 96 DPI and 32
    // at 192.
    EXPECT_FLOAT_EQ(at192, 2 * at96);
    EXPECT_NEAR(at96, onGraphics, 1e-3f);  // 12 points are 16 pixels at 96 DPI
    EXPECT_NEAR(pixelHeight, at96, 1e-3f);  // pixels stay pixels
    // A resolution that is not a number is refused, so it never reaches the height calculation.
    EXPECT_EQ(GdipGetFontHeightGivenDPI(points, NAN, &at96), InvalidParameter);
}

TEST_F(TextMoreTest, GenericFormatsDifferInPadding) {
    GpStringFormat *generic = nullptr, *typographic = nullptr;
    ASSERT_EQ(GdipStringFormatGetGenericDefault(&generic), Ok);
    ASSERT_EQ(GdipStringFormatGetGenericTypographic(&typographic), Ok);
    // Both variables are used for two formats in turn, so the typographic values must be checked
    // before the default format overwrites them.
    INT flags = 0;
    StringTrimming trimming = StringTrimmingNone;
    GdipGetStringFormatFlags(typographic, &flags);
    GdipGetStringFormatTrimming(typographic, &trimming);
    EXPECT_EQ(flags, StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    EXPECT_EQ(trimming, StringTrimmingNone);
    GdipGetStringFormatFlags(generic, &flags);
    GdipGetStringFormatTrimming(generic, &trimming);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(trimming, StringTrimmingCharacter);
    // A sixth of the em on each side of the default layout, none on the typographic one; a copy
    // of the typographic format lays out as it does.
    GpFont* f = font(u"Arial", 24);
    const RectF loose = measure(u"Padding", f, RectF(0, 0, 0, 0), generic);
    const RectF tight = measure(u"Padding", f, RectF(0, 0, 0, 0), typographic);
    // For an em of 24 the padding is 24 / 6 = 4 on each side, so the two widths differ by 8.
    EXPECT_NEAR(loose.Width - tight.Width, 24.0f / 3, 0.01f);
    GpStringFormat* copy = nullptr;
    ASSERT_EQ(GdipCloneStringFormat(typographic, &copy), Ok);
    EXPECT_NEAR(measure(u"Padding", f, RectF(0, 0, 0, 0), copy).Width, tight.Width, 0.01f);
    GdipDeleteStringFormat(copy);
    // Deleting a generic format leaves it in use.
    EXPECT_EQ(GdipDeleteStringFormat(typographic), Ok);
    // Reads from the format that was just deleted; success shows that the shared object is still
    // there.
    EXPECT_EQ(GdipGetStringFormatFlags(typographic, &flags), Ok);
}

TEST_F(TextMoreTest, FormatSettingsAreKeptAndCopied) {
    GpStringFormat* format = nullptr;
    ASSERT_EQ(GdipCreateStringFormat(0, 0, &format), Ok);
    const REAL stops[3] = {30, 40, 50};
    // The second range has a negative length. Setting it is allowed, and it counts as one of the
    // two ranges below.
    const CharacterRange ranges[2] = {CharacterRange(0, 3), CharacterRange(5, -2)};
    ASSERT_EQ(GdipSetStringFormatTabStops(format, 8, 3, stops), Ok);
    ASSERT_EQ(GdipSetStringFormatHotkeyPrefix(format, HotkeyPrefixShow), Ok);
    ASSERT_EQ(GdipSetStringFormatTrimming(format, StringTrimmingEllipsisWord), Ok);
    ASSERT_EQ(GdipSetStringFormatDigitSubstitution(format, 0x0412, StringDigitSubstituteNational), Ok);
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format, 2, ranges), Ok);
    GpStringFormat* copy = nullptr;
    ASSERT_EQ(GdipCloneStringFormat(format, &copy), Ok);
    // The original is deleted before anything is read, so the values below must come from the
    // copy's own storage.
    GdipDeleteStringFormat(format);
    INT count = 0, hotkey = 0;
    REAL first = 0, got[3] = {};
    StringTrimming trimming = StringTrimmingNone;
    LANGID language = 0;
    StringDigitSubstitute substitute = StringDigitSubstituteUser;
    EXPECT_EQ(GdipGetStringFormatTabStopCount(copy, &count), Ok);
    EXPECT_EQ(count, 3);
    // Two of the three stops are asked for. The third element of got keeps its starting 0, which
    // shows that the call respects the count it is given.
    EXPECT_EQ(GdipGetStringFormatTabStops(copy, 2, &first, got), Ok);  // fewer than there are
    EXPECT_EQ(first, 8);
    EXPECT_EQ(got[1], 40);
    EXPECT_EQ(got[2], 0);
    GdipGetStringFormatHotkeyPrefix(copy, &hotkey);
    GdipGetStringFormatTrimming(copy, &trimming);
    GdipGetStringFormatDigitSubstitution(copy, &language, &substitute);
    EXPECT_EQ(hotkey, HotkeyPrefixShow);
    EXPECT_EQ(trimming, StringTrimmingEllipsisWord);
    EXPECT_EQ(language, 0x0412);
    EXPECT_EQ(substitute, StringDigitSubstituteNational);
    GdipGetStringFormatMeasurableCharacterRangeCount(copy, &count);
    EXPECT_EQ(count, 2);
    // Bad values are refused and change nothing.
    EXPECT_EQ(GdipSetStringFormatTrimming(copy, StringTrimming(6)), InvalidParameter);
    EXPECT_EQ(GdipSetStringFormatHotkeyPrefix(copy, 3), InvalidParameter);
    // The first stop is valid and the second is not, so this checks that the array is refused as a
    // whole.
    const REAL bad[2] = {10, INFINITY};
    EXPECT_EQ(GdipSetStringFormatTabStops(copy, 0, 2, bad), InvalidParameter);
    // One more than the 32 ranges a format can hold. This limit has its own status, ValueOverflow.
    std::vector<CharacterRange> many(33, CharacterRange(0, 1));
    EXPECT_EQ(GdipSetStringFormatMeasurableCharacterRanges(copy, 33, many.data()), ValueOverflow);
    // Read again after the refusals: the trimming and the three tab stops from before must still
    // be there.
    GdipGetStringFormatTrimming(copy, &trimming);
    GdipGetStringFormatTabStopCount(copy, &count);
    EXPECT_EQ(trimming, StringTrimmingEllipsisWord);
    EXPECT_EQ(count, 3);
    GdipDeleteStringFormat(copy);
}

TEST_F(TextMoreTest, CharacterRangesAreMeasuredAsBoxes) {
    GpFont* f = font(u"Arial", 20);
    GpStringFormat* format = nullptr;
    ASSERT_EQ(GdipCreateStringFormat(0, 0, &format), Ok);
    const std::u16string text = u"Typeslate function draws a string";
    // "Typeslate", "function" (on the first line), "tion dra" (across the wrap) and a range
    // given backwards.
    const CharacterRange ranges[4] = {CharacterRange(0, 9), CharacterRange(10, 8), CharacterRange(14, 8),
                                      CharacterRange(9, -9)};
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format, 4, ranges), Ok);
    // Narrow enough that the string wraps after "function"; the third range relies on that break
    // to get two boxes.
    const RectF box(10, 10, 200, 100);
    std::vector<std::vector<gfx::RectF>> boxes;
    // The result has one list for each range, in the order they were set, and each list has one
    // box for each line that the range touches.
    ASSERT_EQ(gdip::measureRanges(graphics, text.c_str(), -1, f, box, format, boxes), Ok);
    // The sizes are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(boxes.size(), 4u);
    ASSERT_EQ(boxes[0].size(), 1u);
    ASSERT_EQ(boxes[1].size(), 1u);
    ASSERT_EQ(boxes[2].size(), 2u);  // a box on each line
    const RectF measured = measure(u"Typeslate", f, RectF(10, 10, 0, 0));
    // The text begins after the padding of a sixth of the em: 10 + 20 / 6 is about 13.33.
    EXPECT_NEAR(boxes[0][0].x, 10 + 20.0f / 6, 0.01f);
    // The measured width includes padding at both ends, 20 / 3 or about 6.67 together, while the
    // range's box covers the bare advances.
    EXPECT_NEAR(boxes[0][0].width, measured.Width - 20.0f / 3, 0.01f);
    EXPECT_NEAR(boxes[0][0].height, measured.Height, 0.01f);
    EXPECT_GT(boxes[1][0].x, boxes[0][0].x + boxes[0][0].width);
    // Position 9 with length -9 covers characters 0 to 9, the same ones as the first range.
    EXPECT_EQ(boxes[3][0].x, boxes[0][0].x);
    EXPECT_EQ(boxes[3][0].width, boxes[0][0].width);
    EXPECT_GT(boxes[2][1].y, boxes[2][0].y);

    // A range past the string's end is refused.
    const CharacterRange outside(30, 10);
    // The format accepts the range because it does not know the string. Measuring is what refuses
    // it: 30 + 10 = 40, and the text has 33 characters.
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format, 1, &outside), Ok);
    EXPECT_EQ(gdip::measureRanges(graphics, text.c_str(), -1, f, box, format, boxes), InvalidParameter);

    // The flat call makes each region the union of its range's boxes; a region that is not one
    // is refused before any is changed.
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format, 4, ranges), Ok);
    ASSERT_EQ(gdip::measureRanges(graphics, text.c_str(), -1, f, box, format, boxes), Ok);
    ASSERT_EQ(boxes.size(), 4u);
    GpRegion* regions[4] = {};
    for (GpRegion*& r : regions) ASSERT_EQ(GdipCreateRegion(&r), Ok);
    // The bad handle comes third, after two good ones. If the call wrote regions as it checked
    // them, the first would already be changed.
    GpRegion* wrong[4] = {regions[0], regions[1], reinterpret_cast<GpRegion*>(3), regions[3]};
    // Three regions for four ranges: the counts must match.
    EXPECT_EQ(GdipMeasureCharacterRanges(graphics, text.c_str(), -1, f, box, format, 3, regions), InvalidParameter);
    EXPECT_EQ(GdipMeasureCharacterRanges(graphics, text.c_str(), -1, f, box, format, 4, wrong), InvalidParameter);
    BOOL infinite = FALSE;
    // A new region is infinite, so finding it still infinite proves that neither refused call
    // touched it.
    EXPECT_EQ(GdipIsInfiniteRegion(regions[0], graphics, &infinite), Ok);
    EXPECT_TRUE(infinite) << "a refused call changed a region";
    ASSERT_EQ(GdipMeasureCharacterRanges(graphics, text.c_str(), -1, f, box, format, 4, regions), Ok);
    for (int i = 0; i < 4; ++i) {
        RectF bounds;
        ASSERT_EQ(GdipGetRegionBounds(regions[i], graphics, &bounds), Ok);
        // Builds the union by hand from an inside-out box. For the range that wraps it spans both
        // lines.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const gfx::RectF& b : boxes[i]) {
            left = std::min(left, b.x), top = std::min(top, b.y);
            right = std::max(right, b.x + b.width), bottom = std::max(bottom, b.y + b.height);
        }
        EXPECT_NEAR(bounds.X, left, 0.01f) << i;
        EXPECT_NEAR(bounds.Y, top, 0.01f) << i;
        EXPECT_NEAR(bounds.GetRight(), right, 0.01f) << i;
        EXPECT_NEAR(bounds.GetBottom(), bottom, 0.01f) << i;
    }
    BOOL inside = FALSE;
    const gfx::RectF& first = boxes[0][0];
    // Bounds alone do not show that the region is filled, so one point at the centre and one 5
    // pixels past the right edge are tested too.
    EXPECT_EQ(GdipIsVisibleRegionPoint(regions[0], first.x + first.width / 2, first.y + first.height / 2, graphics, &inside), Ok);
    EXPECT_TRUE(inside);
    EXPECT_EQ(GdipIsVisibleRegionPoint(regions[0], first.x + first.width + 5, first.y + first.height / 2, graphics, &inside), Ok);
    EXPECT_FALSE(inside);
    for (GpRegion* r : regions) GdipDeleteRegion(r);
    GdipDeleteStringFormat(format);
}

TEST_F(TextMoreTest, DriverStringsDrawGlyphsWhereTheyAreTold) {
    GpFont* f = font(u"Arial", 24);
    const UINT16 chars[4] = {u'D', u'r', u'i', u'v'};
    // The glyph indices of the same characters.
    UINT16 glyphs[4];
    // Taken from the font's own primary face, because a glyph index has meaning only within one
    // face.
    for (int i = 0; i < 4; ++i) glyphs[i] = UINT16(f->spec.primary.face->glyphOf(chars[i]));
    const PointF start(20, 60);
    // Draws on a clean surface and returns a copy of the pixels, so that two drawings can be
    // compared exactly. The surface keeps the latest one, which a following ink() then measures.
    auto drawn = [&](const UINT16* text, INT flags, const PointF* positions) {
        clear();
        EXPECT_EQ(GdipDrawDriverString(graphics, text, 4, f, black, positions, flags, nullptr), Ok);
        std::vector<uint32_t> out(window().surface.pixels.begin(), window().surface.pixels.end());
        return out;
    };
    // With realized advances the single start point is enough, as each glyph follows from the one
    // before. Without that option the array must hold a position for each of the four glyphs.
    const auto byCharacter = drawn(chars, DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance, &start);
    const auto byGlyph = drawn(glyphs, DriverStringOptionsRealizedAdvance, &start);
    EXPECT_TRUE(byCharacter == byGlyph);
    const Ink realized = ink();
    EXPECT_GT(realized.pixels, 50);
    // "Driv" has no descenders, so little or no ink should lie below the baseline.
    EXPECT_LT(realized.bottom, 60 + 8);  // on the baseline at y 60
    // Every glyph at its own position: spread out 40 apart.
    const PointF spread[4] = {PointF(20, 60), PointF(60, 60), PointF(100, 60), PointF(140, 60)};
    drawn(chars, DriverStringOptionsCmapLookup, spread);
    // The first and last origins are 3 * 40 = 120 apart, far more than the natural advances put
    // between them.
    EXPECT_GT(ink().width(), realized.width() + 60);
    // Measured: the advances from the first position, ascent above and descent below it.
    RectF bounds;
    ASSERT_EQ(GdipMeasureDriverString(graphics, chars, 4, f, &start,
                                      DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance, nullptr, &bounds),
              Ok);
    GpStringFormat* typographic = nullptr;
    GdipStringFormatGetGenericTypographic(&typographic);
    // The typographic format adds no padding, so its width is the plain sum of the advances, which
    // is what the driver string reports.
    EXPECT_NEAR(bounds.Width, measure(u"Driv", f, RectF(0, 0, 0, 0), typographic).Width, 0.01f);
    EXPECT_NEAR(bounds.X, 20, 0.01f);
    // The box starts at the ascent, well above the baseline that the point gives.
    EXPECT_LT(bounds.Y, 60 - 15);
    // Options that are not defined are refused.
    EXPECT_EQ(GdipDrawDriverString(graphics, chars, 4, f, black, &start, 0x100, nullptr), InvalidParameter);
}

TEST_F(TextMoreTest, FormatsThroughTheWrapperClassesAsDrawn) {
    // A second graphics on the same window, so ink() and snapshot() see what it draws while its
    // settings stay apart from the fixture's.
    Graphics g(hwnd);
    g.SetTextRenderingHint(TextRenderingHintSingleBitPerPixelGridFit);
    // Hides the fixture's font() for the rest of this test.
    Font font(u"Arial", 24, FontStyleRegular, UnitPixel);
    SolidBrush brush(Color(255, 0, 0, 0));
    // A hotkey underline under the first letter only.
    StringFormat hotkeys;
    ASSERT_EQ(hotkeys.SetHotkeyPrefix(HotkeyPrefixShow), Ok);
    EXPECT_EQ(hotkeys.GetHotkeyPrefix(), HotkeyPrefixShow);
    ASSERT_EQ(g.DrawString(u"&File", -1, &font, PointF(20, 20), &hotkeys, &brush), Ok);
    snapshot("hotkey.png");
    RectF whole, first;
    StringFormat typographic(StringFormat::GenericTypographic());
    // The advance of the F without padding, which is the length the underline should have.
    ASSERT_EQ(g.MeasureString(u"F", -1, &font, PointF(0, 0), &typographic, &first), Ok);
    const Ink text = ink();
    // The row of the underline: dark from the start of the F to its advance, and no further.
    int underlineRow = -1;
    // Searches from the bottom up, since the underline lies below the letters, and stops at the
    // first row dark enough. An advance of 14.7 needs at least 14 - 2 = 12 dark pixels.
    for (int y = text.bottom; y > text.top && underlineRow < 0; --y) {
        int dark = 0;
        for (int x = text.left; x <= text.right; ++x) dark += ((pixel(x, y) >> 8) & 0xFF) < 128;
        if (dark >= int(first.Width) - 2) underlineRow = y;
    }
    ASSERT_GT(underlineRow, 0);
    // The ink of that single row gives the line's start and end apart from the letters above.
    const Ink under = ink(0, underlineRow, 400, underlineRow + 1);
    EXPECT_NEAR(under.width(), first.Width, 2);
    EXPECT_LT(under.right, text.right - 20);  // not under "ile"

    // An ellipsis keeps a long line inside its box.
    clear();
    StringFormat ellipsis(StringFormatFlagsNoWrap);
    ASSERT_EQ(ellipsis.SetTrimming(StringTrimmingEllipsisCharacter), Ok);
    EXPECT_EQ(ellipsis.GetTrimming(), StringTrimmingEllipsisCharacter);
    const RectF box(20, 100, 150, 40);
    ASSERT_EQ(g.DrawString(u"A line much too long for its box", -1, &font, box, &ellipsis, &brush), Ok);
    snapshot("ellipsis.png");
    const Ink trimmed = ink();
    EXPECT_GT(trimmed.pixels, 100);
    // The box ends at 20 + 150 = 170.
    EXPECT_LE(trimmed.right, 170);
    INT fitted = 0, lines = 0;
    ASSERT_EQ(g.MeasureString(u"A line much too long for its box", -1, &font, box, &ellipsis, &whole, &fitted, &lines), Ok);
    EXPECT_EQ(lines, 1);
    // The string has 32 characters. Between 6 and 19 of them must fit, so the line was cut but not
    // emptied.
    EXPECT_LT(fitted, 20);
    EXPECT_GT(fitted, 5);

    // Tab stops through the wrapper: the text after the tab starts at the stop.
    clear();
    StringFormat tabs;
    const REAL stops[1] = {120};
    ASSERT_EQ(tabs.SetTabStops(0, 1, stops), Ok);
    EXPECT_EQ(tabs.GetTabStopCount(), 1);
    ASSERT_EQ(g.DrawString(u"a\tI", -1, &font, PointF(20, 200), &tabs, &brush), Ok);
    // Starts at x = 60 to leave out the "a", so the left edge found is that of the "I".
    const Ink afterTab = ink(60, 190, 400, 240);
    EXPECT_NEAR(afterTab.left, 20 + 4 + 120 + 2, 3);  // padding, the stop, the I's side bearing
}

TEST_F(TextMoreTest, TruncatedAndHostileInputDrawsNothingOrRefuses) {
    // Font data cut short at any length: refused, or added and then drawn without harm.
    std::ifstream in(fontFileOf("Liberation Sans"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that each cut below is really shorter than the file. It also stops the test when
    // the font was not found and nothing was read.
    ASSERT_GT(bytes.size(), 40000u);
    for (size_t cut : {size_t(4), size_t(12), size_t(300), size_t(5000), size_t(40000), bytes.size() / 2}) {
        GpFontCollection* c = nullptr;
        ASSERT_EQ(GdipNewPrivateFontCollection(&c), Ok);
        const Status s = GdipPrivateAddMemoryFont(c, bytes.data(), INT(cut));
        // Either answer is accepted, as it depends on which tables the cut leaves whole. What
        // matters is that an accepted font can then be used.
        EXPECT_TRUE(s == Ok || s == NotTrueTypeFont) << cut << ": " << s;
        GpFontFamily* list[1] = {};
        INT found = 0;
        if (s == Ok && GdipGetFontCollectionFamilyList(c, 1, list, &found) == Ok && found == 1) {
            GpFont* f = nullptr;
            // Underlined, so that drawing needs the font's line metrics as well as its outlines.
            if (GdipCreateFont(list[0], 20, FontStyleUnderline, UnitPixel, &f) == Ok) {
                EXPECT_EQ(draw(u"Cut short 한글", f, 10, 10), Ok) << cut;
                GdipDeleteFont(f);
            }
        }
        GdipDeletePrivateFontCollection(&c);
    }
    // Driver strings and ranges over unpaired surrogates, controls and lengths that stop early.
    GpFont* f = font(u"Arial", 20);
    // A high surrogate followed by a letter, a low one with nothing before it to pair with, a
    // control character, and a high surrogate right before the terminator.
    const UINT16 hostile[6] = {0xD800, u'a', 0xDC00, 0x0001, 0xDBFF, 0};
    const PointF at[6] = {PointF(10, 50), PointF(20, 50), PointF(30, 50), PointF(40, 50), PointF(50, 50), PointF(60, 50)};
    for (INT flags : {0, INT(DriverStringOptionsCmapLookup), INT(DriverStringOptionsCmapLookup | DriverStringOptionsVertical),
                      INT(DriverStringOptionsRealizedAdvance | DriverStringOptionsLimitSubpixel)}) {
        EXPECT_EQ(GdipDrawDriverString(graphics, hostile, 5, f, black, at, flags, nullptr), Ok) << flags;
        // The length -1 runs to the terminator and so covers the same five units as the call
        // above.
        EXPECT_EQ(GdipDrawDriverString(graphics, hostile, -1, f, black, at, flags, nullptr), Ok) << flags;
        RectF bounds;
        // An empty string is valid and measures as zero width.
        EXPECT_EQ(GdipMeasureDriverString(graphics, hostile, 0, f, at, flags, nullptr, &bounds), Ok) << flags;
        EXPECT_EQ(bounds.Width, 0);
    }
    GpStringFormat* format = nullptr;
    ASSERT_EQ(GdipCreateStringFormat(StringFormatFlagsDisplayFormatControl, 0, &format), Ok);
    // Ends exactly at the fifth unit, so the same range fits a length of 5 and is refused for a
    // length of 4.
    const CharacterRange all(0, 5);
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format, 1, &all), Ok);
    std::vector<std::vector<gfx::RectF>> boxes;
    EXPECT_EQ(gdip::measureRanges(graphics, reinterpret_cast<const WCHAR*>(hostile), 5, f, RectF(0, 0, 100, 100), format, boxes),
              Ok);
    EXPECT_EQ(gdip::measureRanges(graphics, reinterpret_cast<const WCHAR*>(hostile), 4, f, RectF(0, 0, 100, 100), format, boxes),
              InvalidParameter);  // the range reaches past a string of four
    GdipDeleteStringFormat(format);
}
