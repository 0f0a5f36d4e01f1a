// Whole-path operations through the flat interface and GraphicsPath: text outlines, transforms,
// flattening, widening, warping, bounds and the hit tests; statuses for what is refused, and
// hits where drawing paints.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "core/window.h"

using namespace Gdiplus;

namespace {

// Compares exactly, with no tolerance, so it suits coordinates that must come back untouched or
// that a float holds exactly. A NaN coordinate equals nothing, itself included.
bool same(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }
bool same(const RectF& a, const RectF& b) { return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height; }

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Each test starts with GDI+ running and a path holding one rectangle, from (10, 10) to (90, 50),
// four points. A window is there only after the test calls window(), which rgb() needs first.
class PathOpsTest : public ::testing::Test {
protected:
    // GDI+ has to be started before the other flat calls. A failed ASSERT here keeps the test body
    // from running, though TearDown still runs.
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
        ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
        ASSERT_EQ(GdipAddPathRectangle(path, 10, 10, 80, 40), Ok);
    }
    // The path and the window go before GdiplusShutdown, since GDI+ objects may not outlive it.
    // Wrappers local to a test body are already destroyed by then; hwnd is still null in tests
    // that open no window.
    void TearDown() override {
        GdipDeletePath(path);
        if (hwnd) DestroyWindow(hwnd);
        GdiplusShutdown(token);
    }
    // Asks for the count first, then fills a buffer of that size. The statuses are dropped: a
    // count call that writes nothing leaves n at 0 and gives an empty vector, so callers compare
    // sizes before elements.
    std::vector<PointF> points(GpPath* p) {
        INT n = 0;
        GdipGetPointCount(p, &n);
        std::vector<PointF> pts(size_t(n > 0 ? n : 0));
        if (n > 0) GdipGetPathPoints(p, pts.data(), n);
        return pts;
    }
    std::vector<BYTE> types(GpPath* p) {
        INT n = 0;
        GdipGetPointCount(p, &n);
        std::vector<BYTE> t(size_t(n > 0 ? n : 0));
        if (n > 0) GdipGetPathTypes(p, t.data(), n);
        return t;
    }
    // A window of the given client size, white, to draw on.
    HWND window(int w, int h) {
        // A static initialised once per process, because registering the same class name a second
        // time fails. The result is kept, so every later call still checks it.
        static bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = PlainProc;
            wc.lpszClassName = u"PathOpsTest";
            return RegisterClassW(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        // WS_POPUP without a border or caption makes the client area exactly w by h, so path
        // coordinates and surface pixels line up. The handle goes into the member that rgb() and
        // TearDown use, which holds one window per test.
        hwnd = CreateWindowExW(0, u"PathOpsTest", u"", WS_POPUP, 0, 0, w, h, nullptr, nullptr, nullptr,
                               nullptr);
        win32::Window* wnd = win32::findWindow(hwnd);
        // White is the mark of an unpainted pixel: a test draws in other colours and takes
        // whatever differs from white as painted.
        std::fill(wnd->surface.pixels.begin(), wnd->surface.pixels.end(), 0xFFFFFFFF);
        return hwnd;
    }
    // The mask drops the alpha byte, so that a pixel compares with 0xFFFFFF by its colour alone.
    uint32_t rgb(int x, int y) { return win32::findWindow(hwnd)->surface.row(y)[x] & 0xFFFFFF; }

    ULONG_PTR token = 0;
    GpPath* path = nullptr;
    HWND hwnd = nullptr;
};

// The text outline: closed figures of lines and whole Beziers, inside the layout, placed by
// the origin, added after what the path holds.
TEST_F(PathOpsTest, StringOutlinesAreClosedFiguresAtTheOrigin) {
    GraphicsPath text;
    FontFamily family(u"궁서");
    ASSERT_TRUE(family.IsAvailable());
    StringFormat format(0, 0);
    // Length -1 means the string ends at its null character. The em of 200 and the origin (10, 10)
    // are what the bounds further down are worked out from.
    ASSERT_EQ(text.AddString(u"한", -1, &family, FontStyleRegular, 200.0f, Point(10, 10), &format), Ok);
    const INT n = text.GetPointCount();
    ASSERT_GT(n, 20);
    std::vector<BYTE> t(size_t(n), 0);
    ASSERT_EQ(text.GetPathTypes(t.data(), n), Ok);
    int figures = 0;
    for (INT i = 0; i < n; ++i) {
        // The low three bits hold the kind of point: 0 starts a figure, 1 ends a line, 3 belongs
        // to a Bezier. The mask takes off flags such as 0x80, which closes a figure.
        const BYTE type = t[size_t(i)] & 0x07;
        if (type == 0) {
            ++figures;
            EXPECT_TRUE(i == 0 || (t[size_t(i - 1)] & 0x80)) << "figure before point " << i << " is closed";
        }
        if (type == 3) {  // a whole Bezier: three points of the type
            // Checked with ASSERT because the next two lines read i + 1 and i + 2. With n = 30, a
            // Bezier may start at 27 at the latest.
            ASSERT_LE(i + 3, n);
            EXPECT_EQ(t[size_t(i + 1)] & 0x07, 3);
            EXPECT_EQ(t[size_t(i + 2)] & 0x07, 3);
            // Together with the loop's own ++i this steps over all three points, so the next one
            // looked at starts a new segment or figure.
            i += 2;
        }
    }
    // The loop checks closing only where another figure begins, which leaves the last figure to be
    // checked here.
    EXPECT_TRUE(t.back() & 0x80);
    EXPECT_GE(figures, 4);  // ㅎ (two strokes and a ring of two contours), ㅏ, ㄴ
    RectF bounds;
    ASSERT_EQ(text.GetBounds(&bounds), Ok);
    // The padding is 200 / 6, about 33.3, so the line's content begins near 43.3. Ten units of
    // slack put the limit at 33.3, which an outline placed without the padding could cross.
    EXPECT_GT(bounds.X, 10 + 200 / 6.0f - 10);  // after the line's padding of a sixth of the em
    EXPECT_GT(bounds.Y, 10);
    EXPECT_LT(bounds.X + bounds.Width, 10 + 200 + 200 / 6.0f);
    EXPECT_LT(bounds.Y + bounds.Height, 10 + 260);
    EXPECT_GT(bounds.Height, 120);

    // The real rectangle gives the same points; a second string follows the first.
    GraphicsPath same;
    // A rectangle of no width and no height only places the text: it neither wraps nor cuts it.
    ASSERT_EQ(same.AddString(u"한", -1, &family, FontStyleRegular, 200.0f, RectF(10, 10, 0, 0), &format), Ok);
    ASSERT_EQ(same.GetPointCount(), n);
    // Passing no format has to act like the StringFormat(0, 0) used above, or the two halves
    // compared below would differ.
    ASSERT_EQ(same.AddString(u"한", -1, &family, FontStyleRegular, 200.0f, PointF(10, 300), nullptr), Ok);
    ASSERT_EQ(same.GetPointCount(), 2 * n);
    std::vector<PointF> a(size_t(2 * n));
    ASSERT_EQ(same.GetPathPoints(a.data(), 2 * n), Ok);
    // Points 0 to n - 1 are the first string and n to 2n - 1 the second. The origins are at y 10
    // and 300, hence the 290; the small tolerance is for float rounding at the larger coordinates.
    for (INT i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(a[size_t(i + n)].X, a[size_t(i)].X);
        EXPECT_NEAR(a[size_t(i + n)].Y, a[size_t(i)].Y + 290, 1e-3);
    }
}

TEST_F(PathOpsTest, StringArgumentsAreChecked) {
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipCreateFontFamilyFromName(u"궁서", nullptr, &family), Ok);
    GpFontFamily* deleted = nullptr;
    ASSERT_EQ(GdipCreateFontFamilyFromName(u"궁서", nullptr, &deleted), Ok);
    // The variable keeps its value after the delete, so the "deleted family" row passes a handle
    // that is not null but no longer names a family.
    GdipDeleteFontFamily(deleted);
    GpPath* empty = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &empty), Ok);
    const RectF origin(10, 10, 0, 0), nanRect(NAN, 10, 0, 0);
    struct Case {
        const char* what;
        GpPath* path;
        const WCHAR* text;
        INT length;
        GpFontFamily* family;
        INT style;
        REAL em;
        const RectF* rect;
        Status status;
    };
    // Each refused row spoils one argument of an otherwise good call, so the status can only come
    // from that argument. Style 16 is the first value past the four style bits, whose sum is 15.
    // The last two rows are good calls with nothing to add.
    const Case cases[] = {
        {"no path", nullptr, u"한", -1, family, 0, 100, &origin, InvalidParameter},
        {"no string", empty, nullptr, -1, family, 0, 100, &origin, InvalidParameter},
        {"no family", empty, u"한", -1, nullptr, 0, 100, &origin, InvalidParameter},
        {"deleted family", empty, u"한", -1, deleted, 0, 100, &origin, InvalidParameter},
        {"no rectangle", empty, u"한", -1, family, 0, 100, nullptr, InvalidParameter},
        {"length below -1", empty, u"한", -2, family, 0, 100, &origin, InvalidParameter},
        {"style out of range", empty, u"한", -1, family, 16, 100, &origin, InvalidParameter},
        {"em zero", empty, u"한", -1, family, 0, 0, &origin, InvalidParameter},
        {"em negative", empty, u"한", -1, family, 0, -5, &origin, InvalidParameter},
        {"em not a number", empty, u"한", -1, family, 0, NAN, &origin, InvalidParameter},
        {"em infinite", empty, u"한", -1, family, 0, INFINITY, &origin, InvalidParameter},
        {"rectangle not a number", empty, u"한", -1, family, 0, 100, &nanRect, InvalidParameter},
        {"empty string", empty, u"", -1, family, 0, 100, &origin, Ok},
        {"length zero", empty, u"한", 0, family, 0, 100, &origin, Ok},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GdipAddPathString(c.path, c.text, c.length, c.family, c.style, c.em, c.rect, nullptr), c.status)
            << c.what;
        // The count is read from the shared path, not from c.path, which is null in the first row.
        // Starting at -1 makes a count call that writes nothing fail the check too.
        INT n = -1;
        GdipGetPointCount(empty, &n);
        EXPECT_EQ(n, 0) << c.what;
    }
    // The integer form takes its own kind of rectangle, which must be read to be converted, so a
    // null one is tried here separately.
    EXPECT_EQ(GdipAddPathStringI(empty, u"한", -1, family, 0, 100, nullptr, nullptr), InvalidParameter);
    GdipDeletePath(empty);
    GdipDeleteFontFamily(family);
}

// What each operation refuses, and that a refused call leaves the path as it was.
TEST_F(PathOpsTest, OperationsRefuseBadArgumentsAndKeepThePath) {
    GpMatrix* deleted = nullptr;
    GdipCreateMatrix(&deleted);
    GdipDeleteMatrix(deleted);
    GpPen* pen = nullptr;
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 3, UnitWorld, &pen), Ok);
    const PointF quad[4] = {PointF(0, 0), PointF(10, 0), PointF(0, 10), PointF(10, 10)};
    const PointF nanQuad[4] = {PointF(0, 0), PointF(NAN, 0), PointF(0, 10), PointF(10, 10)};
    struct Case {
        const char* what;
        // Lambdas that capture nothing convert to this plain function pointer. That is why the
        // matrix, the pen and both point sets come in as parameters, and why a row leaves those it
        // does not use unnamed.
        Status (*call)(GpPath*, GpMatrix*, GpPen*, const PointF*, const PointF*);
        Status status;
    };
    // Warping takes three or four destination points, so two and five lie just outside, and mode 2
    // is the first after perspective (0) and bilinear (1). A buffer of three is one short of the
    // rectangle's four points. The last row succeeds but must leave the path alone as well, so it
    // fits the same loop.
    const Case cases[] = {
        {"transform, no path", [](GpPath*, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipTransformPath(nullptr, nullptr); }, InvalidParameter},
        {"transform, deleted matrix", [](GpPath* p, GpMatrix* d, GpPen*, const PointF*, const PointF*) { return GdipTransformPath(p, d); }, InvalidParameter},
        {"flatten, deleted matrix", [](GpPath* p, GpMatrix* d, GpPen*, const PointF*, const PointF*) { return GdipFlattenPath(p, d, 0.25f); }, InvalidParameter},
        {"flatten, negative flatness", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipFlattenPath(p, nullptr, -1); }, InvalidParameter},
        {"flatten, flatness not a number", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipFlattenPath(p, nullptr, NAN); }, InvalidParameter},
        {"widen, no pen", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipWidenPath(p, nullptr, nullptr, 0.25f); }, InvalidParameter},
        {"widen, deleted matrix", [](GpPath* p, GpMatrix* d, GpPen* pn, const PointF*, const PointF*) { return GdipWidenPath(p, pn, d, 0.25f); }, InvalidParameter},
        {"widen, infinite flatness", [](GpPath* p, GpMatrix*, GpPen* pn, const PointF*, const PointF*) { return GdipWidenPath(p, pn, nullptr, INFINITY); }, InvalidParameter},
        {"warp, no points", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipWarpPath(p, nullptr, nullptr, 4, 0, 0, 1, 1, WarpModePerspective, 0.25f); }, InvalidParameter},
        {"warp, two points", [](GpPath* p, GpMatrix*, GpPen*, const PointF* q, const PointF*) { return GdipWarpPath(p, nullptr, q, 2, 0, 0, 1, 1, WarpModePerspective, 0.25f); }, InvalidParameter},
        {"warp, five points", [](GpPath* p, GpMatrix*, GpPen*, const PointF* q, const PointF*) { return GdipWarpPath(p, nullptr, q, 5, 0, 0, 1, 1, WarpModePerspective, 0.25f); }, InvalidParameter},
        {"warp, unknown mode", [](GpPath* p, GpMatrix*, GpPen*, const PointF* q, const PointF*) { return GdipWarpPath(p, nullptr, q, 4, 0, 0, 1, 1, WarpMode(2), 0.25f); }, InvalidParameter},
        {"warp, source without width", [](GpPath* p, GpMatrix*, GpPen*, const PointF* q, const PointF*) { return GdipWarpPath(p, nullptr, q, 4, 0, 0, 0, 1, WarpModePerspective, 0.25f); }, InvalidParameter},
        {"warp, point not a number", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF* nq) { return GdipWarpPath(p, nullptr, nq, 4, 0, 0, 1, 1, WarpModeBilinear, 0.25f); }, InvalidParameter},
        {"bounds, no rectangle", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipGetPathWorldBounds(p, nullptr, nullptr, nullptr); }, InvalidParameter},
        {"bounds, deleted matrix", [](GpPath* p, GpMatrix* d, GpPen*, const PointF*, const PointF*) { RectF r; return GdipGetPathWorldBounds(p, &r, d, nullptr); }, InvalidParameter},
        {"points, buffer too small", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { PointF q[3]; return GdipGetPathPoints(p, q, 3); }, InsufficientBuffer},
        {"types, no buffer", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipGetPathTypes(p, nullptr, 4); }, InvalidParameter},
        {"transform, no matrix: nothing to do", [](GpPath* p, GpMatrix*, GpPen*, const PointF*, const PointF*) { return GdipTransformPath(p, nullptr); }, Ok},
    };
    // Taken once, before all the rows: a change made by one call would also show in every row
    // after it.
    const std::vector<PointF> before = points(path);
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(path, deleted, pen, quad, nanQuad), c.status) << c.what;
        const std::vector<PointF> after = points(path);
        // The sizes have to agree before the loop indexes both vectors, so a difference ends the
        // test here.
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(same(after[i], before[i])) << c.what;
    }

    // The hit tests refuse the same way, with a result of FALSE.
    BOOL result = TRUE;
    EXPECT_EQ(GdipIsVisiblePathPoint(nullptr, 20, 20, nullptr, &result), InvalidParameter);
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(GdipIsVisiblePathPoint(path, 20, 20, nullptr, nullptr), InvalidParameter);
    result = TRUE;
    EXPECT_EQ(GdipIsVisiblePathPoint(path, NAN, 20, nullptr, &result), InvalidParameter);
    EXPECT_EQ(result, FALSE);
    result = TRUE;
    // (10, 20) lies on the rectangle's left edge, where a pen would give a hit, so the FALSE comes
    // from the missing pen and not from the position.
    EXPECT_EQ(GdipIsOutlineVisiblePathPoint(path, 10, 20, nullptr, nullptr, &result), InvalidParameter);
    EXPECT_EQ(result, FALSE);
    // A live object of the wrong kind: the pointer is neither null nor deleted, so only a check of
    // what it points to can refuse it.
    GpGraphics* notGraphics = reinterpret_cast<GpGraphics*>(pen);
    EXPECT_EQ(GdipIsOutlineVisiblePathPoint(path, 10, 20, pen, notGraphics, &result), InvalidParameter);
    GdipDeletePen(pen);
}

// Every operation through the wrapper, on the rectangle (10, 10, 80, 40).
TEST_F(PathOpsTest, OperationsOnARectangle) {
    GraphicsPath p;
    p.AddRectangle(RectF(10, 10, 80, 40));
    Matrix shift(1, 0, 0, 1, 5, 5);
    ASSERT_EQ(p.Transform(&shift), Ok);
    RectF r;
    p.GetBounds(&r);
    EXPECT_TRUE(same(r, RectF(15, 15, 80, 40)));
    Pen pen(Color(255, 0, 0, 0), 4.0f);
    // The pen adds half its width on each side: 15 - 2 = 13, and 80 + 4 = 84 across.
    p.GetBounds(&r, nullptr, &pen);
    EXPECT_TRUE(same(r, RectF(13, 13, 84, 44)));
    Rect ri;
    Matrix half(0.5f, 0, 0, 0.5f, 0, 0);
    // The matrix applies to the measuring only and the path stays where it was. The left edge 7.5
    // goes down to 7 and the right edge 47.5 up to 48, which makes the width 41 and not 40.
    p.GetBounds(&ri, &half);
    EXPECT_EQ(ri.X, 7);  // 7.5 .. 47.5 held in whole units
    EXPECT_EQ(ri.Width, 41);

    // The left and top edges belong to the inside, the right edge at x 95 does not. The pen 4 wide
    // covers x 93 to 97 around that edge, so the outline is hit there, while (50, 30) is 15 units
    // from the nearest side.
    EXPECT_TRUE(p.IsVisible(15, 15));
    EXPECT_FALSE(p.IsVisible(95, 30));
    EXPECT_TRUE(p.IsOutlineVisible(95.0f, 30.0f, &pen));
    EXPECT_FALSE(p.IsOutlineVisible(50.0f, 30.0f, &pen));

    // Widening replaces the path by the outline of its stroke. From here on the inside is the band
    // itself: (15, 30) lies in the left band, x 13 to 17, and (50, 30) in the hole.
    ASSERT_EQ(p.Widen(&pen), Ok);
    EXPECT_EQ(p.GetPointCount(), 8);  // the outer and the inner ring
    EXPECT_TRUE(p.IsVisible(15, 30));
    EXPECT_FALSE(p.IsVisible(50, 30));

    GraphicsPath q;
    q.AddRectangle(RectF(0, 0, 10, 10));
    // Destination corners go top left, top right, bottom left, bottom right, while the rectangle's
    // points run round it. Its third point, the bottom right, therefore lands on corners[3] and
    // its fourth on corners[2].
    const PointF corners[4] = {PointF(0, 0), PointF(100, 0), PointF(20, 50), PointF(80, 50)};
    ASSERT_EQ(q.Warp(corners, 4, RectF(0, 0, 10, 10)), Ok);
    std::vector<PointF> pts(4);
    ASSERT_EQ(q.GetPathPoints(pts.data(), 4), Ok);
    EXPECT_TRUE(same(pts[2], PointF(80, 50)));
    EXPECT_TRUE(same(pts[3], PointF(20, 50)));
}

// Under a graphics the point and the path go to the device together; a pen in a fixed unit
// keeps its device width there, while a world pen follows the page scale.
TEST_F(PathOpsTest, HitTestsUnderAGraphics) {
    window(200, 200);
    GpGraphics* scaled = nullptr;
    ASSERT_EQ(GdipCreateFromHWND(hwnd, &scaled), Ok);
    ASSERT_EQ(GdipSetPageScale(scaled, 3), Ok);
    BOOL result = FALSE;
    // (20, 20) becomes (60, 60) and the rectangle becomes (30, 30) to (270, 150), so it is a hit.
    // Scaling the point alone would put it below the unscaled bottom edge at 50. In the next call
    // 91 becomes 273, past 270.
    ASSERT_EQ(GdipIsVisiblePathPoint(path, 20, 20, scaled, &result), Ok);
    EXPECT_TRUE(result);
    ASSERT_EQ(GdipIsVisiblePathPoint(path, 91, 20, scaled, &result), Ok);
    EXPECT_FALSE(result);

    GpPen* pixels = nullptr;  // 3 pixels: one world unit at scale 3
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 3, UnitPixel, &pixels), Ok);
    GpPen* world = nullptr;
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 3, UnitWorld, &world), Ok);
    struct Case {
        REAL x;  // from the rectangle's left edge at x 10
        GpPen* pen;
        GpGraphics* graphics;
        bool hit;
    };
    // The pixel pen reaches 1.5 / 3 = 0.5 world units from the edge, so the limit at scale 3 is x
    // 10.5; without a graphics its 3 counts as world units and the limit is 11.5. The world pen
    // reaches 11.5 either way.
    const Case cases[] = {
        {10.4f, pixels, scaled, true},   {10.6f, pixels, scaled, false}, {10.6f, pixels, nullptr, true},
        {11.4f, world, scaled, true},    {11.6f, world, scaled, false},  {11.4f, world, nullptr, true},
    };
    for (const Case& c : cases) {
        // y 30 is halfway down the left side, 20 units from the top and the bottom, so only the
        // left edge can give a hit.
        ASSERT_EQ(GdipIsOutlineVisiblePathPoint(path, c.x, 30, c.pen, c.graphics, &result), Ok);
        EXPECT_EQ(result != FALSE, c.hit) << c.x << (c.pen == pixels ? " pixel pen" : " world pen")
                                         << (c.graphics ? " at scale 3" : " without graphics");
    }
    GdipDeletePen(pixels);
    GdipDeletePen(world);
    GdipDeleteGraphics(scaled);
}

// The promise Hitprobe rests on: a click hits the inside exactly where FillPath paints, and the
// outline exactly where DrawPath paints, on the glyph outline at pixel centres.
TEST_F(PathOpsTest, HitsAreWhereDrawingPaints) {
    window(260, 260);
    GraphicsPath text(FillModeAlternate);
    FontFamily family(u"궁서");
    StringFormat format(0, 0);
    ASSERT_EQ(text.AddString(u"한", -1, &family, FontStyleRegular, 200.0f, Point(10, 10), &format), Ok);
    Pen pen(Color(255, 0, 0, 255), 5.0f);
    SolidBrush brush(Color(255, 0, 0, 0));
    for (bool outline : {false, true}) {
        // The second pass needs a white surface again, or the pixels filled by the first would
        // count as painted by the outline.
        std::fill(win32::findWindow(hwnd)->surface.pixels.begin(), win32::findWindow(hwnd)->surface.pixels.end(),
                  0xFFFFFFFF);
        {
            // The inner scope ends the Graphics before any pixel is read.
            Graphics graphics(hwnd);
            if (outline) graphics.DrawPath(&pen, &text);
            else graphics.FillPath(&brush, &text);
        }
        int painted = 0, ties = 0;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 260; ++x) {
                const bool paints = rgb(x, y) != 0xFFFFFF;
                painted += paints;
                // No graphics is passed, so the coordinates are taken as world units. The drawing
                // used no transform or page scale, so one unit is one pixel and (x, y) names the
                // same place in both.
                const BOOL hit = outline ? text.IsOutlineVisible(x, y, &pen) : text.IsVisible(x, y);
                // A centre within the rasterizer's 1/256 pixel of an edge may fall either way.
                ties += (hit != FALSE) != paints;
            }
        // Guards against an empty agreement: if nothing were painted and nothing hit, ties would
        // be 0 and the comparison would prove nothing.
        EXPECT_GT(painted, 3000) << (outline ? "outline" : "inside");
        EXPECT_LE(ties, 3) << (outline ? "outline" : "inside");
    }
}

}  // namespace
