// GDI on a window in-process: Ellipse by GDI's rules (aliased, right and bottom edges excluded,
// null pen one pixel smaller), against a slow per-pixel reference; brushes by the ten thousand;
// stale and bad handles refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <random>

#include "core/window.h"

namespace {

// Draws ellipses, rectangles and ten thousand brushes on a real popup window, then reads the
// window's surface directly and compares it with tabled bounds or a slow per-pixel formula. The
// fixture gives each test a fresh window and DC. A test clears the surface, selects a pen and a
// brush, draws, and puts the old brush back before deleting its own. Clearing before each figure
// matters because any pixel that is not white counts as painted.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

class GdiShapes : public ::testing::Test {
protected:
    void SetUp() override {
        // A window class name can be registered only once per process, while SetUp runs for each
        // test. The static keeps the first result, so later tests reuse the class instead of
        // failing on a second registration.
        static bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = PlainProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"GdiShapes";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindowExW(0, u"GdiShapes", u"", WS_POPUP, 0, 0, kW, kH, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Whitens the surface directly, so the starting colour does not depend on the class brush
        // having been painted.
        clear();
        hdc = GetDC(hwnd);
        ASSERT_NE(hdc, nullptr);
    }
    void TearDown() override {
        ReleaseDC(hwnd, hdc);
        DestroyWindow(hwnd);
    }
    // Looks the window up afresh on each call and dereferences the result, so it may be used only
    // while hwnd is alive, between SetUp and TearDown.
    win32::Window& window() { return *win32::findWindow(hwnd); }
    // Writes the surface without going through GDI, so neither the drawing code under test nor the
    // objects selected in the DC can affect it.
    void clear() { std::fill(window().surface.pixels.begin(), window().surface.pixels.end(), 0xFFFFFFFFu); }
    // Drops the top byte and leaves red in the high byte: a pixel drawn with RGB(255, 0, 0) reads
    // as 0xFF0000, although the COLORREF itself is 0x0000FF.
    uint32_t rgb(int x, int y) { return window().surface.row(y)[x] & 0xFFFFFF; }
    // The bounding box of the pixels that are not white, as [left, right) x [top, bottom).
    RECT painted() {
        // Starts inside out, so the first painted pixel sets all four sides. When nothing is
        // painted it stays {kW, kH, 0, 0}, the value the tests expect for "nothing drawn".
        RECT r{kW, kH, 0, 0};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (rgb(x, y) != kWhite) r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y),
                                              std::max<LONG>(r.right, x + 1), std::max<LONG>(r.bottom, y + 1)};
        return r;
    }

    static constexpr int kW = 96, kH = 80;
    HWND hwnd = nullptr;
    HDC hdc = nullptr;
};

// The slow reference: pixel (i, j) is in the ellipse inscribed in [x0, x1) x [y0, y1) when its
// centre is, tested exactly with the centre's doubled coordinates.
bool inEllipse(int i, int j, int x0, int y0, int x1, int y1) {
    // 64 bits are too few for the products below: a box 140 million pixels on each side makes w *
    // w * h * h about 4e32.
    const __int128 w = x1 - x0, h = y1 - y0;
    // Callers shrink boxes by a pixel or two before asking, so a width or height of zero or less
    // is normal here and holds no pixels.
    if (w <= 0 || h <= 0) return false;
    // Twice the distance from the box's centre to the pixel's centre; doubling keeps the half
    // pixels whole.
    const __int128 x = 2LL * i + 1 - x0 - x1, y = 2LL * j + 1 - y0 - y1;
    // (x/w)^2 + (y/h)^2 <= 1 multiplied out to avoid division. In a 10 x 10 box at the origin,
    // pixel (0, 0) has x = y = -9, and 8100 + 8100 exceeds 10000, so the corner is outside.
    return x * x * h * h + y * y * w * w <= w * w * h * h;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(GdiShapes, EllipseKeepsInsideItsBoxByGdisRules) {
    struct Case {
        const char* name;
        int pen;  // stock pen
        RECT box;
        RECT expected;  // the painted pixels' bounds
    } cases[] = {
        {"null pen: one pixel less on the right and at the bottom", NULL_PEN, {10, 10, 60, 40}, {10, 10, 59, 39}},
        {"black pen: the whole box, right and bottom excluded", BLACK_PEN, {10, 10, 60, 40}, {10, 10, 60, 40}},
        {"reversed corners are the same box", NULL_PEN, {60, 40, 10, 10}, {10, 10, 59, 39}},
        {"odd sizes", NULL_PEN, {3, 5, 20, 12}, {3, 5, 19, 11}},
        {"a 2 x 2 box with the null pen leaves one pixel", NULL_PEN, {7, 7, 9, 9}, {7, 7, 8, 8}},
        {"a 1 x 1 box with the null pen draws nothing", NULL_PEN, {7, 7, 8, 8}, {kW, kH, 0, 0}},
        {"an empty box draws nothing", BLACK_PEN, {7, 7, 7, 30}, {kW, kH, 0, 0}},
        {"cut by the window's left and top", NULL_PEN, {-20, -20, 21, 21}, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        SelectObject(hdc, GetStockObject(c.pen));
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ kept = SelectObject(hdc, brush);
        EXPECT_TRUE(Ellipse(hdc, c.box.left, c.box.top, c.box.right, c.box.bottom));
        // The inner call restores the old brush and returns the one made above, so the brush is
        // deleted only once it is out of the DC.
        DeleteObject(SelectObject(hdc, kept));
        const RECT got = painted();
        EXPECT_TRUE(sameRect(got, c.expected)) << got.left << "," << got.top << " - " << got.right << "," << got.bottom;
    }
}

TEST_F(GdiShapes, EllipseMatchesThePerPixelReference) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        // Reaches past the 96 x 80 window on both sides, so the boxes can be clipped, and corners
        // drawn independently can also come out reversed.
        std::uniform_int_distribution<int> coord(-30, 120);
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        const bool outlined = seed % 2 == 0;
        clear();
        SelectObject(hdc, GetStockObject(outlined ? BLACK_PEN : NULL_PEN));
        HGDIOBJ kept = SelectObject(hdc, CreateSolidBrush(RGB(0, 0, 255)));
        Ellipse(hdc, x0, y0, x1, y1);
        DeleteObject(SelectObject(hdc, kept));
        // The reference treats reversed corners as an empty box, whereas Ellipse accepts them, so
        // they are sorted first.
        const int l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t expected = kWhite;
                if (outlined) {
                    // The outline is whatever lies in the full ellipse but not in the one inset by
                    // a pixel on each side. A 2 x 2 box has an empty inset, so it is all black.
                    if (inEllipse(x, y, l, t, r, b)) expected = inEllipse(x, y, l + 1, t + 1, r - 1, b - 1) ? 0xFF : kBlack;
                } else if (inEllipse(x, y, l, t, r - 1, b - 1)) {
                    expected = 0xFF;
                }
                ASSERT_EQ(rgb(x, y), expected) << "seed " << seed << " pixel " << x << "," << y << "\n  reproduce: Ellipse(hdc, "
                                               << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ") with "
                                               << (outlined ? "BLACK_PEN" : "NULL_PEN");
            }
    }
}

TEST_F(GdiShapes, EllipseMatchesThePerPixelReferenceInEverySmallBox) {
    // Every width and height up to 40, at even and odd corners, with and without the pen: the
    // row walk's running sums must reach exactly the per-pixel answers, including the
    // degenerate one- and two-pixel boxes and the rows at the very top and bottom.
    for (int outlined = 0; outlined < 2; ++outlined)
        for (int x0 : {3, 4})
            for (int wd = 0; wd <= 40; ++wd)
                for (int ht = 0; ht <= 40; ++ht) {
                    // Keeps y0 one more than x0, so each corner pairs an odd with an even
                    // coordinate: (3, 4) and (4, 5). The largest box ends at (44, 45), well inside
                    // the window, so clipping plays no part.
                    const int y0 = x0 + 1, x1 = x0 + wd, y1 = y0 + ht;
                    clear();
                    SelectObject(hdc, GetStockObject(outlined ? BLACK_PEN : NULL_PEN));
                    HGDIOBJ kept = SelectObject(hdc, CreateSolidBrush(RGB(0, 0, 255)));
                    Ellipse(hdc, x0, y0, x1, y1);
                    DeleteObject(SelectObject(hdc, kept));
                    // Checks a one-pixel margin around the box as well, to catch paint that spills
                    // over an edge.
                    for (int y = y0 - 1; y <= y1; ++y)
                        for (int x = x0 - 1; x <= x1; ++x) {
                            uint32_t expected = kWhite;
                            if (outlined) {
                                if (inEllipse(x, y, x0, y0, x1, y1))
                                    expected = inEllipse(x, y, x0 + 1, y0 + 1, x1 - 1, y1 - 1) ? 0xFF : kBlack;
                            } else if (inEllipse(x, y, x0, y0, x1 - 1, y1 - 1)) {
                                expected = 0xFF;
                            }
                            ASSERT_EQ(rgb(x, y), expected) << "pixel " << x << "," << y << "\n  reproduce: Ellipse(hdc, " << x0
                                                           << ", " << y0 << ", " << x1 << ", " << y1 << ") with "
                                                           << (outlined ? "BLACK_PEN" : "NULL_PEN");
                        }
                }
}

// Both boxes are centred on the window's middle, (48, 40), and the reference puts every window
// pixel inside them, so the whole window should turn black. Each coordinate stays below 2^27, the
// limit named in the bad-input test.
TEST_F(GdiShapes, EllipseIsSymmetricInLargeAndHugeBoxes) {
    // Boxes far larger than the window (the wide-integer path) still paint the right pixels.
    struct Case { int x0, y0, x1, y1; } cases[] = {{-100000, -50, 100096, 130}, {-70000000, -70000000, 70000096, 70000080}};
    for (const Case& c : cases) {
        clear();
        SelectObject(hdc, GetStockObject(NULL_PEN));
        HGDIOBJ kept = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        EXPECT_TRUE(Ellipse(hdc, c.x0, c.y0, c.x1, c.y1));
        SelectObject(hdc, kept);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(rgb(x, y), inEllipse(x, y, c.x0, c.y0, c.x1 - 1, c.y1 - 1) ? kBlack : kWhite) << x << "," << y;
    }
}

TEST_F(GdiShapes, BadInputIsRefusedWithoutDrawing) {
    // Gives a handle that was once valid, a different case from the made-up one.
    HDC released = GetDC(hwnd);
    ReleaseDC(hwnd, released);
    struct Case { const char* name; HDC dc; int x0, y0, x1, y1; } cases[] = {
        {"null DC", nullptr, 1, 1, 20, 20},
        {"made-up DC", reinterpret_cast<HDC>(0x1234), 1, 1, 20, 20},
        {"released DC", released, 1, 1, 20, 20},
        {"coordinates beyond 2^27", hdc, -(1 << 30), 0, 1 << 30, 20},
        {"extreme coordinates", hdc, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    };
    // A visible brush is selected so that a call that returned FALSE but still drew would leave
    // black pixels for painted() to find.
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    for (const Case& c : cases) {
        clear();
        EXPECT_FALSE(Ellipse(c.dc, c.x0, c.y0, c.x1, c.y1)) << c.name;
        EXPECT_TRUE(sameRect(painted(), RECT{kW, kH, 0, 0})) << c.name;
    }
    // A null brush with the null pen draws nothing but succeeds.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    SelectObject(hdc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Ellipse(hdc, 1, 1, 40, 40));
    EXPECT_TRUE(sameRect(painted(), RECT{kW, kH, 0, 0}));
}

TEST_F(GdiShapes, TenThousandBrushesComeAndGo) {
    SelectObject(hdc, GetStockObject(NULL_PEN));
    // Keeps the DC's initial brush, to be put back at the end; the loop then starts from the stock
    // white brush.
    HGDIOBJ original = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    HBRUSH first = nullptr, last = nullptr;
    for (int i = 0; i < 10000; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i & 255, 0, 0));
        ASSERT_NE(brush, nullptr) << i;
        HGDIOBJ kept = SelectObject(hdc, brush);
        ASSERT_EQ(kept, GetStockObject(WHITE_BRUSH)) << i;  // SelectObject returns what it replaced
        Ellipse(hdc, 0, 0, 8, 8);
        // Selecting the old brush back must return this one, and must come before the delete, so
        // that the brush is no longer in use.
        ASSERT_EQ(SelectObject(hdc, kept), brush) << i;
        ASSERT_TRUE(DeleteObject(brush)) << i;
        if (!first) first = brush;
        last = brush;
    }
    // 9999 & 255 is 15, hence 0x0F in the red byte. With the null pen the 8 x 8 box covers pixels
    // 0 to 6, and (3, 3) is its centre.
    EXPECT_EQ(rgb(3, 3), 0x0F0000u);  // the last brush's colour, RGB(9999 & 255, 0, 0)
    // A deleted brush's handle stays dead even when its slot serves a newer brush.
    HBRUSH fresh = CreateSolidBrush(RGB(1, 2, 3));
    for (HBRUSH stale : {first, last}) {
        EXPECT_NE(stale, fresh);
        EXPECT_EQ(SelectObject(hdc, stale), nullptr);
        EXPECT_FALSE(DeleteObject(stale));
    }
    // Getting the white brush back shows that the refused selections above left the DC's brush
    // unchanged.
    EXPECT_EQ(SelectObject(hdc, fresh), GetStockObject(WHITE_BRUSH));
    SelectObject(hdc, original);
    EXPECT_TRUE(DeleteObject(fresh));
    // Stock objects survive DeleteObject.
    EXPECT_TRUE(DeleteObject(GetStockObject(NULL_PEN)));
    // The null pen has been selected since the start of the test, so selecting it again returns
    // the same handle, still usable after the delete.
    EXPECT_EQ(SelectObject(hdc, GetStockObject(NULL_PEN)), GetStockObject(NULL_PEN));
}

// Rectangle, which the headers declared and nothing defined: GDI's rules as for Ellipse, the
// outline of a one-pixel pen on the box's outermost pixels, the brush inside it; a wider pen
// centred on that outline (inside it for PS_INSIDEFRAME).
TEST_F(GdiShapes, RectangleKeepsInsideItsBoxByGdisRules) {
    constexpr int kInsideFrame = 6;
    // For the box 10 to 60, a centred three-pixel pen covers columns 9 to 11 and 58 to 60, so
    // paint spans [9, 61) and the brush [12, 58). The inside-frame pen covers 10 to 12 and 57 to
    // 59, leaving [13, 57). In the last case the outline falls wholly outside the window, so only
    // brush shows.
    struct Case {
        const char* name;
        int penStyle, penWidth;  // penWidth 0: the null pen
        RECT box;
        RECT painted;            // the painted pixels' bounds
        RECT interior;           // the brush's pixels, empty when none
    } cases[] = {
        {"null pen: one pixel less on the right and at the bottom", PS_SOLID, 0, {10, 10, 60, 40}, {10, 10, 59, 39}, {10, 10, 59, 39}},
        {"one-pixel pen: the box's edge pixels", PS_SOLID, 1, {10, 10, 60, 40}, {10, 10, 60, 40}, {11, 11, 59, 39}},
        {"reversed corners", PS_SOLID, 1, {60, 40, 10, 10}, {10, 10, 60, 40}, {11, 11, 59, 39}},
        {"three-pixel pen centred on the edge", PS_SOLID, 3, {10, 10, 60, 40}, {9, 9, 61, 41}, {12, 12, 58, 38}},
        {"three-pixel inside-frame pen", kInsideFrame, 3, {10, 10, 60, 40}, {10, 10, 60, 40}, {13, 13, 57, 37}},
        {"a box smaller than its outline is all pen", PS_SOLID, 1, {5, 5, 7, 7}, {5, 5, 7, 7}, {0, 0, 0, 0}},
        {"an empty box with the null pen draws nothing", PS_SOLID, 0, {7, 7, 8, 30}, {kW, kH, 0, 0}, {0, 0, 0, 0}},
        {"cut by the window's edges", PS_SOLID, 1, {-5, -5, 200, 200}, {0, 0, kW, kH}, {0, 0, kW, kH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // Width 0 stands for the null pen in this table and must not reach CreatePen, which would
        // make a one-pixel pen of it.
        HPEN pen = c.penWidth ? CreatePen(c.penStyle, c.penWidth, RGB(0, 0, 0)) : static_cast<HPEN>(GetStockObject(NULL_PEN));
        HGDIOBJ keptPen = SelectObject(hdc, pen);
        HGDIOBJ keptBrush = SelectObject(hdc, CreateSolidBrush(RGB(255, 0, 0)));
        EXPECT_TRUE(Rectangle(hdc, c.box.left, c.box.top, c.box.right, c.box.bottom));
        DeleteObject(SelectObject(hdc, keptBrush));
        // In the null-pen cases this passes a stock pen to DeleteObject, which leaves stock
        // objects usable.
        DeleteObject(SelectObject(hdc, keptPen));
        const RECT got = painted();
        EXPECT_TRUE(sameRect(got, c.painted)) << got.left << "," << got.top << " - " << got.right << "," << got.bottom;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool in = x >= c.interior.left && x < c.interior.right && y >= c.interior.top && y < c.interior.bottom;
                const bool box = x >= c.painted.left && x < c.painted.right && y >= c.painted.top && y < c.painted.bottom;
                // The interior lies within the painted bounds, so it is tested first; what remains
                // of the bounds must be pen. An interior of {0, 0, 0, 0} matches no pixel, which
                // makes the whole figure black.
                const uint32_t expected = in ? 0xFF0000 : box ? kBlack : kWhite;
                ASSERT_EQ(rgb(x, y), expected) << x << "," << y;
            }
    }
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 10, 10));
}
