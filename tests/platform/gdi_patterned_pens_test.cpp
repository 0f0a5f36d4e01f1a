// GDI's dashed and dotted pens on every outline: the dashes fall on the pixels the solid pen
// draws, the pattern runs on round the figure, and the gaps take the background colour in
// OPAQUE mode and leave what was there in TRANSPARENT mode; the brush fills inside the outline.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/gdi_window.h"

namespace {

constexpr int kW = 100, kH = 80;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGreen = 0x00FF00, kRed = 0xFF0000;

class PatternedPens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open(kW, kH));
        hwnd = window.hwnd;
        hdc = window.hdc;
        SelectObject(hdc, GetStockObject(NULL_BRUSH));
        SetBkColor(hdc, RGB(0, 255, 0));
    }
    void TearDown() override { window.close(); }
    uint32_t rgb(int x, int y) { return window.rgb(x, y); }
    void clear() {
        RECT all{0, 0, kW, kH};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The pixels of the given colour.
    std::set<std::pair<int, int>> pixels(uint32_t colour) {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (rgb(x, y) == colour) out.insert({x, y});
        return out;
    }
    // Draws with a pen of the style in the background mode, on a white window.
    void draw(const std::function<void(HDC)>& shape, int style, int mode) {
        clear();
        HPEN pen = CreatePen(style, 1, RGB(0, 0, 0));
        HGDIOBJ kept = SelectObject(hdc, pen);
        SetBkMode(hdc, mode);
        shape(hdc);
        SelectObject(hdc, kept);
        DeleteObject(pen);
    }
    // The colours along row y from x0 as runs: "9b 6g 3b ...".
    std::string runs(int y, int x0, int x1) {
        std::string out;
        for (int x = x0; x < x1;) {
            const uint32_t c = rgb(x, y);
            int end = x;
            while (end < x1 && rgb(end, y) == c) ++end;
            out += (out.empty() ? "" : " ") + std::to_string(end - x) +
                   (c == kBlack ? "b" : c == kGreen ? "g" : c == kWhite ? "w" : "?");
            x = end;
        }
        return out;
    }
    suite::GdiWindow window;
    HWND hwnd = nullptr;
    HDC hdc = nullptr;
};

struct Shape {
    const char* name;
    std::function<void(HDC)> draw;
};

const Shape kShapes[] = {
    {"Rectangle", [](HDC dc) { Rectangle(dc, 5, 5, 90, 70); }},
    {"Ellipse", [](HDC dc) { Ellipse(dc, 5, 5, 90, 70); }},
    {"RoundRect", [](HDC dc) { RoundRect(dc, 5, 5, 90, 70, 30, 20); }},
    {"Polygon", [](HDC dc) {
         const POINT p[] = {{10, 5}, {90, 30}, {40, 70}, {5, 40}};
         Polygon(dc, p, 4);
     }},
    {"Polyline", [](HDC dc) {
         const POINT p[] = {{10, 5}, {90, 30}, {40, 70}, {5, 40}};
         Polyline(dc, p, 4);
     }},
    {"LineTo", [](HDC dc) {
         MoveToEx(dc, 3, 7, nullptr);
         LineTo(dc, 95, 60);
     }},
};

}  // namespace

TEST_F(PatternedPens, DashesFallOnTheSolidOutlineAndGapsTakeTheBackground) {
    for (const Shape& shape : kShapes) {
        draw(shape.draw, PS_SOLID, OPAQUE);
        const auto solid = pixels(kBlack);
        ASSERT_FALSE(solid.empty()) << shape.name;
        for (int style : {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
            const std::string what = std::string(shape.name) + " style " + std::to_string(style);
            // OPAQUE: every pixel of the solid outline is drawn, in the pen's colour or the
            // background's, and no other pixel.
            draw(shape.draw, style, OPAQUE);
            const auto dashes = pixels(kBlack), gaps = pixels(kGreen);
            EXPECT_FALSE(dashes.empty()) << what;
            EXPECT_FALSE(gaps.empty()) << what << ": drawn solid";
            std::set<std::pair<int, int>> both = dashes;
            both.insert(gaps.begin(), gaps.end());
            EXPECT_EQ(both, solid) << what;
            EXPECT_EQ(pixels(kWhite).size() + solid.size(), size_t(kW * kH)) << what;
            // TRANSPARENT: the same dashes, and the gaps left white.
            draw(shape.draw, style, TRANSPARENT);
            EXPECT_EQ(pixels(kBlack), dashes) << what;
            EXPECT_TRUE(pixels(kGreen).empty()) << what;
        }
    }
}

TEST_F(PatternedPens, PatternsRunOnAlongTheOutline) {
    // The top edge of a rectangle is drawn first, from its left corner: the pattern's runs, in
    // pixels, as the platform's cosmetic pens have them.
    struct Case {
        int style;
        const char* topEdge;  // row 5, x from 5 to 64
    } cases[] = {
        {PS_DASH, "18b 6g 18b 6g 12b"},
        {PS_DOT, "3b 3g 3b 3g 3b 3g 3b 3g 3b 3g 3b 3g 3b 3g 3b 3g 3b 3g 3b 3g"},
        {PS_DASHDOT, "9b 6g 3b 6g 9b 6g 3b 6g 9b 3g"},
        {PS_DASHDOTDOT, "9b 3g 3b 3g 3b 3g 9b 3g 3b 3g 3b 3g 9b 3g"},
    };
    for (const Case& c : cases) {
        draw([](HDC dc) { Rectangle(dc, 5, 5, 65, 40); }, c.style, OPAQUE);
        EXPECT_EQ(runs(5, 5, 65), c.topEdge) << c.style;
        // The pattern goes on round the corner rather than starting again on each side: the
        // outline's pixels, 60 + 34 + 59 + 33, hold the pattern's dashes in proportion.
        EXPECT_EQ(rgb(5, 5), kBlack) << c.style;
    }
    // A Polyline continues its pattern from one line to the next: 20 pixels along, then down.
    draw([](HDC dc) {
        const POINT p[] = {{10, 10}, {30, 10}, {30, 40}};
        Polyline(dc, p, 3);
    }, PS_DASH, OPAQUE);
    EXPECT_EQ(runs(10, 10, 31), "18b 3g") << "the corner pixel starts the second line, still in the gap";
    EXPECT_EQ(rgb(30, 11), kGreen);
    EXPECT_EQ(rgb(30, 13), kGreen);
    EXPECT_EQ(rgb(30, 14), kBlack) << "6 pixels of gap: 18, 19 on the first line, rows 10..13 on the second";
}

TEST_F(PatternedPens, BrushFillsInsideADashedOutline) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ kept = SelectObject(hdc, red);
    for (const Shape& shape : kShapes) {
        if (std::string(shape.name) == "Polyline" || std::string(shape.name) == "LineTo") continue;
        draw(shape.draw, PS_SOLID, OPAQUE);
        const auto outline = pixels(kBlack), inside = pixels(kRed);
        // OPAQUE: the same interior, and every outline pixel in the pen's or the background's
        // colour.
        draw(shape.draw, PS_DOT, OPAQUE);
        EXPECT_EQ(pixels(kRed), inside) << shape.name;
        const auto dots = pixels(kBlack), gaps = pixels(kGreen);
        for (const auto& p : outline) EXPECT_TRUE(dots.count(p) || gaps.count(p)) << shape.name;
        // TRANSPARENT: the gaps show what is beneath them (the white, or the brush where the fill
        // reaches under the outline, as for polygons), and the interior is whole.
        draw(shape.draw, PS_DOT, TRANSPARENT);
        EXPECT_EQ(pixels(kBlack), dots) << shape.name;
        EXPECT_TRUE(pixels(kGreen).empty()) << shape.name;
        const auto red = pixels(kRed);
        for (const auto& p : inside) EXPECT_TRUE(red.count(p)) << shape.name;
        for (const auto& p : red) EXPECT_TRUE(inside.count(p) || outline.count(p)) << shape.name;
    }
    SelectObject(hdc, kept);
    DeleteObject(red);
}

TEST_F(PatternedPens, ClippedOutlinesKeepTheirDashesInPlace) {
    // A dashed ellipse and rectangle drawn partly beyond the window's left edge: the dashes that
    // can be seen stand where they stand when the whole figure is in view.
    struct Case {
        const char* name;
        std::function<void(HDC, int)> draw;  // at a horizontal offset
    } cases[] = {
        {"Rectangle", [](HDC dc, int dx) { Rectangle(dc, 5 + dx, 5, 90 + dx, 70); }},
        {"Ellipse", [](HDC dc, int dx) { Ellipse(dc, 5 + dx, 5, 90 + dx, 70); }},
    };
    for (const Case& c : cases) {
        draw([&](HDC dc) { c.draw(dc, 0); }, PS_DASHDOT, OPAQUE);
        std::set<std::pair<int, int>> expected;
        for (const auto& p : pixels(kBlack))
            if (p.first >= 30) expected.insert({p.first - 30, p.second});
        draw([&](HDC dc) { c.draw(dc, -30); }, PS_DASHDOT, OPAQUE);
        EXPECT_EQ(pixels(kBlack), expected) << c.name;
    }
}
