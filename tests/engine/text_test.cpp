// The text engine: families and faces, shaping with fallback, line layout, glyph masks and the
// glyph cache, the rendering modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/curve.h"
#include "paint/solid.h"
#include "text/draw.h"
#include "text/fonts.h"
#include "text/layout.h"

using namespace gfx;
using namespace gfx::text;

namespace {

FontSpec fontOf(const std::string& name, bool bold = false, bool italic = false) {
    FontSpec spec;
    auto family = findFamily(name);
    if (!family) return spec;
    auto choice = chooseFace(*family, bold, italic);
    if (!choice) return spec;
    spec.primary = StyledFace{loadFace(choice->file), choice->syntheticBold, choice->syntheticItalic};
    spec.bold = bold;
    spec.italic = italic;
    return spec;
}

constexpr char16_t kSentence[] = u"Typeslate function draws a string in layout rectangle with a specified font.";

// Glyph origins of a layout, by line (same baseline).
std::vector<std::vector<PointF>> linesOf(const TextLayout& layout) {
    std::vector<std::vector<PointF>> lines;
    for (const PlacedGlyph& g : layout.glyphs) {
        const float key = layout.vertical ? g.origin.x : g.origin.y;
        if (lines.empty() || std::fabs((layout.vertical ? lines.back()[0].x : lines.back()[0].y) - key) > 0.5f) lines.emplace_back();
        lines.back().push_back(g.origin);
    }
    return lines;
}

}  // namespace

TEST(TextFamilies, InstalledNamesAndAliases) {
    struct { const char* name; const char* family; } cases[] = {
        {"Arial", "Liberation Sans"},          // our alias
        {"ARIAL", "Liberation Sans"},          // names are matched without regard to case
        {"궁서", "UnGungseo"},                  // our alias, in Korean
        {"Liberation Sans", "Liberation Sans"},
        {"나눔고딕", "나눔고딕"},                // a family's other name
        {"No Such Family", nullptr},
        {"sans-serif", nullptr},               // a generic name is not an installed family
        {"", nullptr},
    };
    for (auto& c : cases) {
        auto found = findFamily(c.name);
        if (c.family) {
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(*found, c.family) << c.name;
        } else {
            EXPECT_FALSE(found) << c.name;
        }
    }
    EXPECT_TRUE(findFamily(sansSerifFamily()));
}

TEST(TextFamilies, InstalledListHasEachFamilyOnce) {
    const auto& families = installedFamilies();
    ASSERT_FALSE(families.empty());
    std::set<std::string> seen(families.begin(), families.end());
    EXPECT_EQ(seen.size(), families.size());
    for (const char* name : {"Liberation Sans", "UnGungseo", "NanumGothic"}) EXPECT_TRUE(seen.count(name)) << name;
    for (const std::string& name : families) EXPECT_TRUE(findFamily(name)) << name;
}

TEST(TextFamilies, MissingStylesAreSynthesised) {
    struct { const char* family; bool bold, italic, syntheticBold, syntheticItalic; } cases[] = {
        {"Liberation Sans", true, true, false, false},  // has all four faces
        {"UnGungseo", false, false, false, false},
        {"UnGungseo", true, false, true, false},        // one face only
        {"UnGungseo", true, true, true, true},
    };
    for (auto& c : cases) {
        auto choice = chooseFace(c.family, c.bold, c.italic);
        ASSERT_TRUE(choice) << c.family;
        EXPECT_EQ(choice->syntheticBold, c.syntheticBold) << c.family << c.bold << c.italic;
        EXPECT_EQ(choice->syntheticItalic, c.syntheticItalic) << c.family << c.bold << c.italic;
    }
}

TEST(TextShaping, NoCharacterOfLatinOrHangulIsLeftWithoutAGlyph) {
    // Every installed family, and the generic sans-serif family, draws both scripts: what a
    // face lacks comes from the fallback faces.
    std::vector<std::string> families = installedFamilies();
    families.push_back(sansSerifFamily());
    for (const std::string& family : families) {
        FontSpec font = fontOf(family);
        ASSERT_TRUE(font.primary.face) << family;
        for (const ShapedGlyph& g : shapeText(u"Anti Aliasing Test 글자를 부드럽게 출력한다.", font))
            EXPECT_NE(g.glyph, 0u) << family << " at " << g.cluster;
    }
}

// Shaped runs are kept between calls: each call must still give the glyphs of its own string,
// face, style and format-control setting, before and after the kept runs are turned over.
TEST(TextShaping, KeptRunsAnswerOnlyTheirOwnString) {
    struct Case {
        std::u16string text;
        FontSpec font;
        bool showControls;
    };
    const FontSpec arial = fontOf("Arial"), arialBold = fontOf("Arial", true), gungsuh = fontOf("궁서");
    ASSERT_TRUE(arial.primary.face && arialBold.primary.face && gungsuh.primary.face);
    std::vector<Case> cases;
    for (const FontSpec& font : {arial, arialBold, gungsuh})
        for (const char16_t* text : {u"Hello", u"Hellp", u"a\u200Db", u"글자"})
            for (bool show : {false, true}) cases.push_back({text, font, show});
    auto key = [](const std::vector<ShapedGlyph>& run) {
        std::vector<std::tuple<const void*, bool, bool, uint32_t, float, uint32_t>> k;
        for (const ShapedGlyph& g : run)
            k.emplace_back(g.face.face, g.face.syntheticBold, g.face.syntheticItalic, g.glyph, g.advance, g.cluster);
        return k;
    };
    std::vector<std::vector<ShapedGlyph>> first;
    for (const Case& c : cases) {
        first.push_back(shapeText(c.text, c.font, c.showControls));
        const std::vector<ShapedGlyph>& run = first.back();
        ASSERT_EQ(run.size(), c.text.size()) << int(&c - cases.data());
        for (size_t i = 0; i < run.size(); ++i) {
            const char16_t ch = c.text[run[i].cluster];
            // A joiner shares its cluster with the letter before it; fallback faces draw what
            // the primary face lacks.
            if (c.text.find(u'\u200D') != std::u16string::npos || !c.font.primary.face->glyphOf(ch)) continue;
            EXPECT_EQ(run[i].face, c.font.primary) << int(&c - cases.data());
            EXPECT_EQ(run[i].glyph, c.font.primary.face->glyphOf(ch)) << int(&c - cases.data());
        }
    }
    EXPECT_NE(key(first[0]), key(first[2]));  // "Hello" and "Hellp"
    EXPECT_NE(key(first[4]), key(first[5]));  // the joiner hidden and shown
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(key(shapeText(cases[i].text, cases[i].font, cases[i].showControls)), key(first[i]))
                << "case " << i << " round " << round;
        // Enough other strings to turn every kept run over.
        for (int n = 0; n < 700; ++n) shapeText(u"x" + std::u16string(size_t(n % 40), u'y') + char16_t(u'a' + n % 26), arial);
    }
}

// Every argument a layout depends on, changed one at a time from a first layout: a kept layout
// answers only its own arguments, and moved to another box origin it is exactly the layout made
// there afresh, drawn or not.
TEST(TextLayout, KeptLayoutsMatchFreshOnes) {
    const FontSpec arial = fontOf("Arial"), bold = fontOf("Arial", true), gungsuh = fontOf("궁서");
    ASSERT_TRUE(arial.primary.face && bold.primary.face && gungsuh.primary.face);
    struct Case {
        const char* change;
        // A first letter whose ink starts before its pen position, a tab, a control character,
        // more lines than the box holds, a path to trim.
        std::u16string text = u"jKept &layouts\tof 글자 on lines\x01 that wrap in the box\r\nand a path/to/some/file";
        FontSpec font;
        float em = 15;
        RectF box{3, 4, 150, 60};
        LayoutFormat format;
    };
    std::vector<Case> cases;
    auto add = [&](const char* change, auto edit) {
        Case c{change};
        c.font = arial;
        c.format.typographic = true;  // no padding: the ink of the first letter reaches out of the box
        c.format.tabStops = {2.5f};
        edit(c);
        cases.push_back(c);
    };
    add("nothing", [](Case&) {});
    add("text", [](Case& c) { c.text[1] = u'i'; });
    add("face", [&](Case& c) { c.font = gungsuh; });
    add("style", [&](Case& c) { c.font = bold; });
    add("synthetic italic", [&](Case& c) { c.font.primary.syntheticItalic = true; });
    add("underline", [](Case& c) { c.font.underline = true; });
    add("strikeout", [](Case& c) { c.font.strikeout = true; });
    add("em size", [](Case& c) { c.em = 15.5f; });
    add("box width", [](Case& c) { c.box.width = 90; });
    add("box height", [](Case& c) { c.box.height = 20; });
    add("no box", [](Case& c) { c.box.width = c.box.height = 0; });
    add("box origin", [](Case& c) { c.box.x = 10.3f, c.box.y = -7.77f; });
    add("far origin", [](Case& c) { c.box.x = 123456.7f, c.box.y = 0.1f; });
    add("negative zero origin", [](Case& c) { c.box.x = -0.0f, c.box.y = -0.0f; });
    add("align", [](Case& c) { c.format.align = Align::Center; });
    add("line align", [](Case& c) { c.format.lineAlign = Align::Far; });
    add("vertical", [](Case& c) { c.format.vertical = true; });
    add("no wrap", [](Case& c) { c.format.noWrap = true; });
    add("gdi metrics", [](Case& c) { c.format.gdiMetrics = true; });
    add("right to left", [](Case& c) { c.format.rightToLeft = true; });
    add("line limit", [](Case& c) { c.format.lineLimit = true; });
    add("no clip", [](Case& c) { c.format.noClip = true; });
    add("trimming", [](Case& c) { c.format.trimming = Trimming::EllipsisPath; });
    add("hotkey", [](Case& c) { c.format.hotkey = Hotkey::Show; });
    add("trailing spaces", [](Case& c) { c.format.measureTrailingSpaces = true; });
    add("typographic", [](Case& c) { c.format.typographic = false; });
    add("format controls", [](Case& c) { c.format.displayFormatControl = true; });
    add("no fit black box", [](Case& c) { c.format.noFitBlackBox = true; });
    add("tab offset", [](Case& c) { c.format.firstTabOffset = 1; });
    add("tab stops", [](Case& c) { c.format.tabStops = {3.25f}; });
    add("boxes", [](Case& c) { c.format.wantBoxes = true; });
    auto same = [](const TextLayout& a, const TextLayout& b) {
        auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
        auto point = [&](PointF p) { return std::pair(bits(p.x), bits(p.y)); };
        auto rect = [&](RectF r) { return std::tuple(bits(r.x), bits(r.y), bits(r.width), bits(r.height)); };
        if (a.glyphs.size() != b.glyphs.size() || a.decorations.size() != b.decorations.size() ||
            a.boxes.size() != b.boxes.size() || bits(a.emSize) != bits(b.emSize) || a.vertical != b.vertical ||
            a.lineCount != b.lineCount || a.charsFitted != b.charsFitted || bits(a.lineHeight) != bits(b.lineHeight) ||
            rect(a.extent) != rect(b.extent))
            return false;
        for (size_t i = 0; i < a.glyphs.size(); ++i) {
            const PlacedGlyph &g = a.glyphs[i], &h = b.glyphs[i];
            if (!(g.face == h.face) || g.glyph != h.glyph || point(g.origin) != point(h.origin) || g.turned != h.turned ||
                g.cluster != h.cluster)
                return false;
        }
        for (size_t i = 0; i < a.decorations.size(); ++i) {
            const Decoration &d = a.decorations[i], &e = b.decorations[i];
            if (point(d.a) != point(e.a) || point(d.b) != point(e.b) || bits(d.thickness) != bits(e.thickness)) return false;
        }
        for (size_t i = 0; i < a.boxes.size(); ++i)
            if (a.boxes[i].textBegin != b.boxes[i].textBegin || a.boxes[i].textEnd != b.boxes[i].textEnd ||
                rect(a.boxes[i].box) != rect(b.boxes[i].box))
                return false;
        return true;
    };
    auto picture = [](const TextLayout& layout) {
        std::vector<uint32_t> pixels(200 * 80, 0xFFFFFFFF);
        Surface surface{pixels.data(), 200, 80, 200};
        SolidPaint black(0xFF000000);
        drawText(surface, layout, Matrix(1, 0, 0, 1, -0.5f, 2), GlyphMode::Gray, surface.bounds(), black);
        return pixels;
    };
    const Case& first = cases[0];
    const TextLayout firstFresh = layoutTextUncached(first.text, first.font, first.em, first.box, first.format);
    for (int round = 0; round < 2; ++round)  // the second round finds every layout kept
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "change: " << c.change << ", round " << round);
            layoutText(first.text, first.font, first.em, first.box, first.format);
            const TextLayout kept = layoutText(c.text, c.font, c.em, c.box, c.format);
            const TextLayout fresh = layoutTextUncached(c.text, c.font, c.em, c.box, c.format);
            EXPECT_TRUE(same(kept, fresh));
            EXPECT_EQ(picture(kept), picture(fresh));
            if (&c != &first) EXPECT_FALSE(same(kept, firstFresh)) << "the change changes nothing";
        }
}

TEST(TextLayout, WrapsAtTheWidthAndAligns) {
    const FontSpec arial = fontOf("Arial");
    const RectF box{10, 10, 200, 200};
    struct { Align align, lineAlign; } cases[] = {{Align::Near, Align::Near}, {Align::Center, Align::Center}, {Align::Far, Align::Far}};
    for (auto& c : cases) {
        LayoutFormat format;
        format.align = c.align;
        format.lineAlign = c.lineAlign;
        TextLayout layout = layoutText(kSentence, arial, 20, box, format);
        auto lines = linesOf(layout);
        ASSERT_EQ(layout.lineCount, 4) << int(c.align);
        ASSERT_EQ(lines.size(), 4u);
        // Every line fits the box less the padding of a sixth of the em on both sides.
        EXPECT_GE(layout.extent.x, box.x - 0.01f);
        EXPECT_LE(layout.extent.x + layout.extent.width, box.x + box.width + 0.01f);
        const float block = layout.lineHeight * 4;
        const float expectedTop = c.lineAlign == Align::Near ? 10 : c.lineAlign == Align::Center ? 110 - block / 2 : 210 - block;
        EXPECT_NEAR(layout.extent.y, expectedTop, 0.01f);
        if (c.align == Align::Near) {
            for (auto& line : lines) EXPECT_NEAR(line[0].x, 10 + 20.0f / 6, 0.01f);
        }
    }
    // The first line of the sentence at 20 pixels, as the platform breaks it.
    TextLayout near = layoutText(kSentence, arial, 20, box, {});
    EXPECT_EQ(linesOf(near)[0].size(), std::u16string_view(u"Typeslate function ").size());
}

TEST(TextLayout, OriginsBreaksAndVerticalLines) {
    const FontSpec arial = fontOf("Arial");
    struct { const char16_t* text; RectF box; bool vertical; int lines; } cases[] = {
        {kSentence, {10, 10, 0, 0}, false, 1},                 // an origin: no wrapping
        {u"one\ntwo\r\nthree\rfour", {0, 0, 0, 0}, false, 4},  // every kind of line break
        {u"Supercalifragilistic", {0, 0, 60, 0}, false, 4},   // a word longer than the width is cut
        {u"Test String", {10, 10, 0, 0}, true, 1},
        {u"", {0, 0, 0, 0}, false, 1},
    };
    for (auto& c : cases) {
        LayoutFormat format;
        format.vertical = c.vertical;
        TextLayout layout = layoutText(c.text, arial, 20, c.box, format);
        EXPECT_EQ(layout.lineCount, c.lines) << std::string(c.text, c.text + 3);
    }
    // Vertical text runs down from the origin, in a column to its right.
    LayoutFormat vertical;
    vertical.vertical = true;
    TextLayout down = layoutText(u"Test String", arial, 20, {10, 10, 0, 0}, vertical);
    ASSERT_GT(down.glyphs.size(), 2u);
    for (size_t i = 1; i < down.glyphs.size(); ++i) {
        EXPECT_FLOAT_EQ(down.glyphs[i].origin.x, down.glyphs[0].origin.x);
        EXPECT_GT(down.glyphs[i].origin.y, down.glyphs[i - 1].origin.y);
    }
    EXPECT_GT(down.glyphs[0].origin.x, 10);
    EXPECT_LT(down.glyphs[0].origin.x, 10 + down.lineHeight);
}

TEST(TextRender, GlyphsAreRasterisedOnceAndModesDiffer) {
    const FontSpec font = fontOf("궁서");
    ASSERT_TRUE(font.primary.face);
    const TextLayout layout = layoutText(u"Anti Aliasing 글자", font, 30, {0, 0, 0, 0}, {});
    const GlyphMode modes[] = {GlyphMode::MonoHinted, GlyphMode::Mono, GlyphMode::GrayHinted, GlyphMode::Gray, GlyphMode::Lcd};
    std::vector<std::vector<uint32_t>> pictures;
    for (GlyphMode mode : modes) {
        std::vector<uint32_t> pixels(320 * 48, 0xFFFFFFFF);
        Surface surface{pixels.data(), 320, 48, 320};
        SolidPaint black(0xFF000000);
        drawText(surface, layout, Matrix(), mode, surface.bounds(), black);
        const uint64_t before = glyphRasterizations();
        drawText(surface, layout, Matrix(), mode, surface.bounds(), black);
        EXPECT_EQ(glyphRasterizations(), before) << "mode " << int(mode) << " rendered its glyphs again";
        bool grey = false, coloured = false;
        for (uint32_t p : pixels) {
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            grey |= r == g && g == b && r != 0 && r != 255;
            coloured |= r != g || g != b;
        }
        const bool mono = mode == GlyphMode::MonoHinted || mode == GlyphMode::Mono;
        EXPECT_EQ(grey, !mono) << "mode " << int(mode);
        EXPECT_EQ(coloured, mode == GlyphMode::Lcd) << "mode " << int(mode);
        pictures.push_back(pixels);
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) EXPECT_NE(pictures[a], pictures[b]) << a << " and " << b;
}

// The glyph loops' rounding against the library's: halfway cases both ways, the floats beside
// them, and a sweep of bit patterns over the range glyph positions take.
TEST(TextRender, GlyphRoundingIsTheLibrarys) {
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f,
                                 8388607.5f, -8388607.5f, 8388609.0f, 1e9f, -1e9f, 2147483520.0f, -2147483520.0f};
    for (float v : {0.5f, 1.5f, 2.5f, 1023.5f, 4e6f + 0.5f})
        for (float s : {1.0f, -1.0f}) values.insert(values.end(), {std::nextafter(s * v, 0.0f), std::nextafter(s * v, s * 1e9f)});
    for (uint32_t bits = 0; bits < 0x4EFFFFFFu; bits += 4099) values.insert(values.end(), {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)});
    for (float v : values) ASSERT_EQ(roundHalfAway(v), std::lround(v)) << std::hexfloat << v;
}

TEST(TextRender, LargeAndTurnedTextIsFilledFromOutlines) {
    const FontSpec font = fontOf("Arial");
    const TextLayout layout = layoutText(u"I", font, 400, {0, 0, 0, 0}, {});
    std::vector<uint32_t> pixels(200 * 420, 0xFFFFFFFF);
    Surface surface{pixels.data(), 200, 420, 200};
    SolidPaint black(0xFF000000);
    const uint64_t before = glyphRasterizations();
    drawText(surface, layout, Matrix(), GlyphMode::GrayHinted, surface.bounds(), black);
    EXPECT_EQ(glyphRasterizations(), before);  // no mask this large
    // The stem of the I: solid black in its middle.
    const int stemX = int(std::lround(layout.glyphs[0].origin.x + 0.13f * 400));
    EXPECT_EQ(pixels[size_t(250) * 200 + size_t(stemX)], 0xFF000000u);
}

TEST(CardinalSpline, PassesThroughEveryPointAndFlattensAtZeroTension) {
    const PointF pts[] = {{10, 100}, {50, 10}, {100, 150}, {200, 100}};
    for (float tension : {0.0f, 0.5f, 1.0f}) {
        auto bez = cardinalSpline(pts, 4, tension);
        ASSERT_EQ(bez.size(), 10u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(bez[size_t(3 * i)], pts[i]) << tension;
    }
    // The first control point leans towards the next point by tension / 3 of the way.
    auto half = cardinalSpline(pts, 4, 0.5f);
    EXPECT_FLOAT_EQ(half[1].x, 10 + 0.5f / 3 * 40);
    EXPECT_FLOAT_EQ(half[1].y, 100 + 0.5f / 3 * -90);
    auto straight = cardinalSpline(pts, 4, 0.0f);
    EXPECT_EQ(straight[1], pts[0]);
    EXPECT_EQ(straight[2], pts[1]);
    EXPECT_TRUE(cardinalSpline(pts, 1, 0.5f).empty());
}
