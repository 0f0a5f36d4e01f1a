// DrawTextW's mnemonic prefixes and tabs, in pixels: '&' underlines the character after it at
// the font's underline position, "&&" is one '&', DT_NOPREFIX, DT_HIDEPREFIX and DT_PREFIXONLY;
// DT_EXPANDTABS moves text to tab stops 8 average characters apart, or DT_TABSTOP's count.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/gdi_window.h"

namespace {

constexpr int kW = 300, kH = 40;

class DrawTextPrefixTabs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open(kW, kH));
        hwnd = window.hwnd;
        hdc = window.hdc;
        SetBkMode(hdc, TRANSPARENT);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(hdc, &tm));
        average = tm.tmAveCharWidth;
        ascent = tm.tmAscent;
        ASSERT_GT(average, 0);
    }
    void TearDown() override { window.close(); }
    // The window's pixels after DrawTextW of `text` at (10, 5) with `format`.
    std::vector<uint32_t> drawn(const char16_t* text, UINT format) {
        RECT all{0, 0, kW, kH};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT r{10, 5, kW, kH};
        DrawTextW(hdc, text, -1, &r, format);
        const auto& p = window.surface();
        std::vector<uint32_t> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(const_cast<win32::PixelBuffer&>(p).row(y)[x] & 0xFFFFFF);
        return out;
    }
    // The bounds of the pixels that differ between two drawings, [left, right) x [top, bottom).
    static RECT difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        RECT r{kW, kH, 0, 0};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (a[size_t(y * kW + x)] != b[size_t(y * kW + x)])
                    r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                             std::max<LONG>(r.bottom, y + 1)};
        return r;
    }
    // The first column at or after x0 with ink.
    static int inkFrom(const std::vector<uint32_t>& p, int x0) {
        for (int x = x0; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                if (p[size_t(y * kW + x)] != 0xFFFFFF) return x;
        return -1;
    }
    int extent(const char16_t* s) {
        SIZE size{};
        GetTextExtentPoint32W(hdc, s, int(std::char_traits<char16_t>::length(s)), &size);
        return size.cx;
    }
    suite::GdiWindow window;
    HWND hwnd = nullptr;
    HDC hdc = nullptr;
    int average = 0, ascent = 0;
};

}  // namespace

TEST_F(DrawTextPrefixTabs, AmpersandUnderlinesTheNextCharacter) {
    const auto plain = drawn(u"Open", DT_SINGLELINE | DT_NOPREFIX);
    // The marked character's underline, below the baseline, under its advance only.
    struct Case {
        const char16_t* text;
        const char16_t* before;  // the text left of the underlined character
        const char16_t* marked;
    } cases[] = {{u"&Open", u"", u"O"}, {u"Op&en", u"Op", u"e"}, {u"Ope&n", u"Ope", u"n"}};
    for (const Case& c : cases) {
        const auto underlined = drawn(c.text, DT_SINGLELINE);
        const RECT d = difference(plain, underlined);
        EXPECT_EQ(d.left, 10 + extent(c.before)) << std::u16string(c.text).size();
        EXPECT_EQ(d.right, 10 + extent(c.before) + extent(c.marked));
        EXPECT_GE(d.top, 5 + ascent) << "below the baseline";
        EXPECT_LE(d.bottom - d.top, 2) << "a line one or two pixels thick";
        // Hidden, the marks change nothing; alone, they are the underline without the text.
        EXPECT_EQ(drawn(c.text, DT_SINGLELINE | DT_HIDEPREFIX), plain);
        const auto only = drawn(c.text, DT_SINGLELINE | DT_PREFIXONLY);
        const auto blank = drawn(u"", DT_SINGLELINE);
        EXPECT_EQ(difference(blank, only).left, d.left);
        EXPECT_EQ(difference(blank, only).top, d.top);
        EXPECT_EQ(difference(blank, only).bottom, d.bottom);
    }
    // "&&" is one ampersand, not underlined; DT_NOPREFIX takes '&' as it stands.
    EXPECT_EQ(drawn(u"A&&B", DT_SINGLELINE), drawn(u"A&B", DT_SINGLELINE | DT_NOPREFIX));
    EXPECT_NE(drawn(u"&Open", DT_SINGLELINE | DT_NOPREFIX), plain) << "the '&' is drawn";
}

TEST_F(DrawTextPrefixTabs, TabsExpandToStopsOfAverageCharacters) {
    struct Case {
        const char16_t* text;
        UINT format;
        int stop;  // where the text after the last tab starts, in average character widths
    } cases[] = {
        {u"a\tW", DT_EXPANDTABS, 8},
        {u"abcdefghijkl\tW", DT_EXPANDTABS, 16},
        {u"a\t\tW", DT_EXPANDTABS, 16},
        {u"a\tW", DT_EXPANDTABS | DT_TABSTOP | (4 << 8), 4},
        // Bits 8 to 15 are the count, not flags: 0x04 is DT_CALCRECT's bit, 0x08 DT_NOPREFIX's.
        {u"a\tW", DT_EXPANDTABS | DT_TABSTOP | (12 << 8), 12},
        {u"\tW", DT_EXPANDTABS, 8},
    };
    for (const Case& c : cases) {
        const auto p = drawn(c.text, DT_SINGLELINE | c.format);
        const int start = 10 + c.stop * average;
        EXPECT_EQ(inkFrom(p, start - 2), inkFrom(drawn(u"W", DT_SINGLELINE), 0) + c.stop * average)
            << std::hex << c.format << " stop " << std::dec << c.stop;
        if (!(c.format & DT_TABSTOP)) {  // DT_CALCRECT's bit is a tab count's with DT_TABSTOP
            RECT r{0, 0, 0, 0};
            DrawTextW(hdc, c.text, -1, &r, DT_SINGLELINE | DT_CALCRECT | c.format);
            EXPECT_EQ(r.right, c.stop * average + extent(u"W")) << c.stop;
        }
    }
    // Without DT_EXPANDTABS a tab is no tab stop.
    RECT r{0, 0, 0, 0};
    DrawTextW(hdc, u"a\tW", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_LT(r.right, 8 * average);
    // Tabs on several lines: each line starts again from the left.
    RECT lines{0, 0, 0, 0};
    EXPECT_GT(DrawTextW(hdc, u"a\tW\nb\tW", -1, &lines, DT_EXPANDTABS | DT_CALCRECT), 0);
    EXPECT_EQ(lines.right, 8 * average + extent(u"W"));
}
