// Text layout under the string format settings: line flags, trimming, hotkey prefixes, tab stops,
// trailing spaces, typographic padding, control characters, underlines and strikeouts, and
// upright CJK in vertical lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "text/fonts.h"
#include "text/glyphs.h"
#include "text/layout.h"

using namespace gfx;
using namespace gfx::text;

namespace {

FontSpec fontOf(const std::string& name) {
    FontSpec spec;
    auto family = findFamily(name);
    if (!family) return spec;
    auto choice = chooseFace(*family, false, false);
    if (!choice) return spec;
    spec.primary = StyledFace{loadFace(choice->file), choice->syntheticBold, choice->syntheticItalic};
    return spec;
}

constexpr float kEm = 20;

// The width of a text on one line, without padding.
float widthOf(std::u16string_view text, const FontSpec& font) {
    LayoutFormat f;
    f.typographic = true;
    return layoutText(text, font, kEm, {0, 0, 0, 0}, f).extent.width;
}

uint32_t glyphOf(const FontSpec& font, char32_t c) { return font.primary.face->glyphOf(c); }

// Glyphs whose baseline is the first one's.
size_t firstLineGlyphs(const TextLayout& layout) {
    size_t n = 0;
    while (n < layout.glyphs.size() && std::fabs(layout.glyphs[n].origin.y - layout.glyphs[0].origin.y) < 0.5f) ++n;
    return n;
}

}  // namespace

// A sentence of words in a box 150 units wide and 1.5 lines high (2.5 for the taller rows), by
// flags and trimming: lines laid out, the characters they hold, and how the last line ends.
TEST(TextFormat, FlagsAndTrimmingByLinesAndFittedCounts) {
    const FontSpec font = fontOf("Arial");
    ASSERT_TRUE(font.primary.face);
    const std::u16string text = u"alpha beta gamma delta epsilon zeta eta theta iota kappa";
    const float lineHeight = layoutText(u"x", font, kEm, {0, 0, 0, 0}, {}).lineHeight;
    const uint32_t ellipsis = glyphOf(font, U'\u2026');
    ASSERT_NE(ellipsis, 0u);
    enum End { WordEnd, MidWord, Ellipsis, Everything };
    struct Case {
        const char* what;
        bool noWrap, lineLimit, noClip;
        Trimming trimming;
        float lines;  // box height in lines
        int lineCount;
        End end;  // how the text of the last line ends
    } cases[] = {
        {"default clip keeps the cut line", false, false, false, Trimming::None, 1.5f, 2, WordEnd},
        {"line limit keeps whole lines", false, true, false, Trimming::None, 1.5f, 1, WordEnd},
        {"no clip keeps every line", false, false, true, Trimming::None, 1.5f, -1, Everything},
        {"character trimming cuts inside a word", false, true, false, Trimming::Character, 1.5f, 1, MidWord},
        {"word trimming ends at a word", false, true, false, Trimming::Word, 1.5f, 1, WordEnd},
        {"ellipsis after characters", false, true, false, Trimming::EllipsisCharacter, 2.5f, 2, Ellipsis},
        {"ellipsis after a word", false, true, false, Trimming::EllipsisWord, 2.5f, 2, Ellipsis},
        {"no wrap: one line, trimmed", true, false, false, Trimming::EllipsisCharacter, 1.5f, 1, Ellipsis},
        {"no wrap without trimming runs on", true, false, false, Trimming::None, 1.5f, 1, Everything},
    };
    const RectF allLines{0, 0, 150, 0};
    const int unclipped = layoutText(text, font, kEm, allLines, {}).lineCount;
    ASSERT_GT(unclipped, 3);
    for (const Case& c : cases) {
        LayoutFormat f;
        f.noWrap = c.noWrap;
        f.lineLimit = c.lineLimit;
        f.noClip = c.noClip;
        f.trimming = c.trimming;
        const RectF box{0, 0, 150, c.lines * lineHeight};
        const TextLayout layout = layoutText(text, font, kEm, box, f);
        const int expectedLines = c.lineCount < 0 ? unclipped : c.lineCount;
        EXPECT_EQ(layout.lineCount, expectedLines) << c.what;
        const size_t fitted = layout.charsFitted;
        ASSERT_LE(fitted, text.size()) << c.what;
        switch (c.end) {
            case Everything: EXPECT_EQ(fitted, text.size()) << c.what; break;
            case WordEnd:
                // The next line (or what is left) starts with a word.
                ASSERT_GT(fitted, 0u) << c.what;
                EXPECT_TRUE(fitted == text.size() || text[fitted - 1] == u' ') << c.what << ": " << fitted;
                break;
            case MidWord:
                EXPECT_NE(text[fitted - 1], u' ') << c.what;
                EXPECT_NE(text[fitted], u' ') << c.what;
                break;
            case Ellipsis:
                ASSERT_FALSE(layout.glyphs.empty()) << c.what;
                EXPECT_EQ(layout.glyphs.back().glyph, ellipsis) << c.what;
                EXPECT_LT(fitted, text.size()) << c.what;
                break;
        }
        // Whatever is drawn of a trimmed line stays inside the box, less the padding.
        if (c.trimming != Trimming::None) {
            EXPECT_LE(layout.extent.x + layout.extent.width, box.width + 0.01f) << c.what;
        }
    }
    // Word trimming ends where character trimming would go on; ellipsis word ends before a space.
    LayoutFormat character, word, ellipsisWord;
    character.lineLimit = word.lineLimit = ellipsisWord.lineLimit = true;
    character.trimming = Trimming::Character;
    word.trimming = Trimming::Word;
    ellipsisWord.trimming = Trimming::EllipsisWord;
    const RectF box{0, 0, 150, 1.5f * lineHeight};
    EXPECT_LT(layoutText(text, font, kEm, box, word).charsFitted, layoutText(text, font, kEm, box, character).charsFitted);
    const size_t wordEnd = layoutText(text, font, kEm, box, ellipsisWord).charsFitted;
    EXPECT_TRUE(text[wordEnd] == u' ' || text[wordEnd - 1] == u' ') << wordEnd;
}

TEST(TextFormat, EllipsisPathKeepsTheFileName) {
    const FontSpec font = fontOf("Arial");
    const std::u16string path = u"C:\\Program Files\\Some Vendor\\Some Product\\settings.ini";
    const float name = widthOf(u"\\settings.ini", font);
    LayoutFormat f;
    f.noWrap = true;
    f.typographic = true;
    f.trimming = Trimming::EllipsisPath;
    const float room = name + widthOf(u"\u2026C:\\Pro", font) + 1;
    const TextLayout layout = layoutText(path, font, kEm, {0, 0, room, 0}, f);
    // The glyphs: the start of the path, the ellipsis, then the whole file name.
    const uint32_t ellipsis = glyphOf(font, U'\u2026');
    auto at = std::find_if(layout.glyphs.begin(), layout.glyphs.end(), [&](const PlacedGlyph& g) { return g.glyph == ellipsis; });
    ASSERT_NE(at, layout.glyphs.end());
    EXPECT_EQ(size_t(layout.glyphs.end() - at - 1), std::u16string_view(u"\\settings.ini").size());
    EXPECT_EQ(layout.glyphs.back().glyph, glyphOf(font, U'i'));
    EXPECT_GE(at - layout.glyphs.begin(), 3);  // "C:\" at least
    EXPECT_LE(layout.extent.width, room + 0.01f);
}

TEST(TextFormat, HotkeyPrefixes) {
    const FontSpec font = fontOf("Arial");
    struct Case {
        const char16_t* text;
        Hotkey hotkey;
        size_t glyphs;
        size_t underlines;
        char32_t underlined;  // the character under the underline
    } cases[] = {
        {u"&File", Hotkey::None, 5, 0, 0},
        {u"&File", Hotkey::Show, 4, 1, U'F'},
        {u"&File", Hotkey::Hide, 4, 0, 0},
        {u"Save &As", Hotkey::Show, 7, 1, U'A'},
        {u"Fish && Chips", Hotkey::Show, 12, 0, 0},  // "&&" is one '&', underlining nothing
        {u"End&", Hotkey::Show, 4, 0, 0},            // a last '&' stays
    };
    for (const Case& c : cases) {
        LayoutFormat f;
        f.hotkey = c.hotkey;
        const TextLayout layout = layoutText(c.text, font, kEm, {0, 0, 0, 0}, f);
        EXPECT_EQ(layout.glyphs.size(), c.glyphs) << int(c.hotkey);
        ASSERT_EQ(layout.decorations.size(), c.underlines) << int(c.hotkey);
        // Fitted counts are in the text as given, prefixes included.
        EXPECT_EQ(layout.charsFitted, std::u16string_view(c.text).size());
        if (!c.underlines) continue;
        const PlacedGlyph* g = nullptr;
        for (const PlacedGlyph& p : layout.glyphs)
            if (p.glyph == glyphOf(font, c.underlined)) g = &p;
        ASSERT_TRUE(g);
        const Decoration& d = layout.decorations[0];
        // Under the letter, from its pen position to the next, below the baseline.
        EXPECT_NEAR(d.a.x, g->origin.x, 0.01f);
        EXPECT_GT(d.b.x, d.a.x + 5);
        EXPECT_GT(d.a.y, g->origin.y);
        EXPECT_LT(d.a.y, g->origin.y + 0.3f * kEm);
    }
}

TEST(TextFormat, TabStops) {
    const FontSpec font = fontOf("Arial");
    struct Case {
        float first;
        std::vector<float> stops;  // in pixels
        const char16_t* text;
        std::vector<float> expected;  // pen positions of the glyphs after each tab, from the line start
    } cases[] = {
        {0, {60}, u"a\tb\tc", {60, 120}},               // the last distance repeats
        {10, {50, 30}, u"a\tb\tc\td", {60, 90, 120}},  // the first stop after the offset
        {0, {}, u"a\tb", {4 * kEm}},                    // no stops: every four ems
        {0, {60}, u"wide text\tb", {120}},              // a stop already passed: the next
    };
    for (const Case& c : cases) {
        LayoutFormat f;
        f.firstTabOffset = c.first / kEm;
        for (float s : c.stops) f.tabStops.push_back(s / kEm);
        const TextLayout layout = layoutText(c.text, font, kEm, {0, 0, 0, 0}, f);
        const float start = layout.glyphs[0].origin.x;
        std::vector<float> after;
        const std::u16string_view text = c.text;
        for (const PlacedGlyph& g : layout.glyphs)
            if (g.cluster > 0 && text[g.cluster - 1] == u'\t') after.push_back(g.origin.x - start);
        ASSERT_EQ(after.size(), c.expected.size()) << c.expected[0];
        for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], c.expected[i], 0.01f) << i;
        // The tab itself draws nothing.
        for (const PlacedGlyph& g : layout.glyphs) EXPECT_NE(text[g.cluster], u'\t');
    }
}

TEST(TextFormat, TrailingSpacesTypographicPaddingAndControls) {
    const FontSpec font = fontOf("Arial");
    // Trailing spaces count in the width only when measured; far alignment follows them.
    LayoutFormat plain, measured;
    measured.measureTrailingSpaces = true;
    const float without = layoutText(u"abc   ", font, kEm, {0, 0, 0, 0}, plain).extent.width;
    const float with = layoutText(u"abc   ", font, kEm, {0, 0, 0, 0}, measured).extent.width;
    EXPECT_NEAR(with - without, 3 * (widthOf(u"a a", font) - widthOf(u"aa", font)), 0.01f);
    plain.align = measured.align = Align::Far;
    EXPECT_LT(layoutText(u"abc   ", font, kEm, {0, 0, 200, 0}, measured).glyphs[0].origin.x,
              layoutText(u"abc   ", font, kEm, {0, 0, 200, 0}, plain).glyphs[0].origin.x - 1);

    // The typographic layout has no padding: the text starts at the box and is as wide as it.
    LayoutFormat typographic;
    typographic.typographic = true;
    const TextLayout tight = layoutText(u"Padding", font, kEm, {5, 5, 0, 0}, typographic);
    const TextLayout padded = layoutText(u"Padding", font, kEm, {5, 5, 0, 0}, {});
    EXPECT_NEAR(tight.glyphs[0].origin.x, 5, 0.01f);
    EXPECT_NEAR(padded.glyphs[0].origin.x, 5 + kEm / 6, 0.01f);
    EXPECT_NEAR(padded.extent.width - tight.extent.width, kEm / 3, 0.01f);

    // Control characters take no room and draw nothing, unless format controls are displayed.
    const TextLayout controls = layoutText(u"a\u0001\u0007b\u007F", font, kEm, {0, 0, 0, 0}, typographic);
    EXPECT_EQ(controls.glyphs.size(), 2u);
    EXPECT_NEAR(controls.extent.width, widthOf(u"ab", font), 0.01f);
    LayoutFormat shown = typographic;
    shown.displayFormatControl = true;
    EXPECT_EQ(layoutText(u"a\u0001b", font, kEm, {0, 0, 0, 0}, shown).glyphs.size(), 3u);
}

TEST(TextFormat, UnderlineAndStrikeoutFollowTheFaceMetrics) {
    for (const char* family : {"Arial", "UnGungseo"}) {
        FontSpec font = fontOf(family);
        ASSERT_TRUE(font.primary.face) << family;
        font.underline = font.strikeout = true;
        const FaceMetrics& m = font.primary.face->metrics;
        LayoutFormat f;
        f.typographic = true;
        const TextLayout layout = layoutText(u"Under\nline", font, kEm, {0, 0, 0, 0}, f);
        // An underline and a strikeout per line, across the line's text.
        ASSERT_EQ(layout.decorations.size(), 4u) << family;
        const float baseline = layout.glyphs[0].origin.y;
        const Decoration& under = layout.decorations[0];
        const Decoration& strike = layout.decorations[1];
        EXPECT_NEAR(under.a.x, 0, 0.01f);
        EXPECT_NEAR(under.b.x, widthOf(u"Under", font), 0.01f);
        EXPECT_NEAR(under.a.y, baseline - m.underlinePosition * kEm, 0.01f) << family;
        EXPECT_NEAR(under.thickness, m.underlineThickness * kEm, 0.01f);
        EXPECT_NEAR(strike.a.y, baseline - m.strikeoutPosition * kEm + m.strikeoutThickness * kEm / 2, 0.01f) << family;
        EXPECT_GT(under.a.y, baseline);   // below the baseline
        EXPECT_LT(strike.a.y, baseline);  // through the lower case
        EXPECT_GT(strike.a.y, baseline - m.ascent * kEm);
    }
}

TEST(TextFormat, VerticalLinesKeepCjkUprightAndTurnLatin) {
    const FontSpec font = fontOf("NanumGothic");
    ASSERT_TRUE(font.primary.face);
    LayoutFormat f;
    f.vertical = true;
    const std::u16string_view text = u"AB한글漢字";
    const TextLayout layout = layoutText(text, font, kEm, {100, 10, 0, 0}, f);
    ASSERT_EQ(layout.glyphs.size(), text.size());
    for (const PlacedGlyph& g : layout.glyphs) {
        const bool cjk = text[g.cluster] >= 0x3000;
        EXPECT_EQ(g.turned, !cjk) << g.cluster;
    }
    // Upright characters follow each other one em apart down the line, centred on it.
    for (size_t i = 3; i < text.size(); ++i) EXPECT_NEAR(layout.glyphs[i].origin.y - layout.glyphs[i - 1].origin.y, kEm, 0.01f);
    EXPECT_GT(layout.glyphs[2].origin.y, layout.glyphs[1].origin.y);
    EXPECT_EQ(firstLineGlyphs(layout), 1u);  // the line runs down, not across
}

TEST(TextFormat, InkIsKeptInsideTheBoxUnlessItMayOverhang) {
    // Without padding (the typographic layout), a glyph whose ink starts left of its pen would
    // reach out of the box; it is moved in, unless the format lets the ink overhang.
    const FontSpec font = fontOf("Arial");
    const uint32_t j = glyphOf(font, U'j');
    float left = 0, right = 0;
    ASSERT_TRUE(glyphInkExtent(font.primary, j, &left, &right));
    ASSERT_LT(left, 0) << "the test needs a glyph that starts left of its pen";
    const float em = 100;
    struct Case {
        const char16_t* text;
        Align align;
        bool overhang;
        float inkStart;  // where the first glyph's ink starts (near) or the last one's ends (far)
    } cases[] = {
        {u"jab", Align::Near, false, 0},
        {u"jab", Align::Near, true, left * em},
        {u"abj", Align::Far, false, 300},  // j's ink ends inside its advance: no move at the far side
    };
    for (const Case& c : cases) {
        LayoutFormat f;
        f.typographic = true;
        f.noFitBlackBox = c.overhang;
        f.align = c.align;
        const TextLayout layout = layoutText(c.text, font, em, {0, 0, 300, 0}, f);
        if (c.align == Align::Near) {
            EXPECT_NEAR(layout.glyphs[0].origin.x + left * em, c.inkStart, 0.01f) << c.overhang;
        } else {
            const PlacedGlyph& last = layout.glyphs.back();
            EXPECT_LE(last.origin.x + right * em, c.inkStart + 0.01f);
        }
    }
}
