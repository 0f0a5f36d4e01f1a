// The clip of a graphics and FillRegion, checked in pixels: the combine modes, clips through
// transforms, anti-aliased clip edges, and every kind of drawing held to the clip.
#include <gdiplus.h>

#include <cmath>
#include <functional>
#include <string>

#include "api/objects.h"
#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

class ClipTest : public GdiplusWindowTest {
protected:
    ClipTest() : GdiplusWindowTest(80, 60) {}

    void SetUp() override {
        GdiplusWindowTest::SetUp();
        graphics = new Graphics(hwnd);
        graphics->Clear(Color(255, 255, 255));
    }
    void TearDown() override {
        delete graphics;
        GdiplusWindowTest::TearDown();
    }
    // Fills the whole window red through the clip.
    void fillAll() {
        SolidBrush red(Color(255, 0, 0));
        graphics->FillRectangle(&red, -10, -10, 200, 200);
    }
    // Every pixel is red where `inside` says and white elsewhere; the first difference reported.
    void expectPixels(const std::function<bool(int, int)>& inside, const std::string& what) {
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                if (rgb(x, y) != (inside(x, y) ? kRed : kWhite)) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << rgb(x, y);
                    return;
                }
    }
    GpGraphics* native() { return reinterpret_cast<GpGraphics*>(nativeOf(graphics)); }
    static void* nativeOf(Graphics* g) {
        // The one native pointer a Graphics holds, found through the flat interface's own object.
        GpGraphics* n = nullptr;
        struct Peek : Graphics {
            static GpGraphics* of(Graphics* g) { return static_cast<Peek*>(g)->nativeGraphics; }
        };
        n = Peek::of(g);
        return n;
    }

    Graphics* graphics = nullptr;
};

bool combined(CombineMode mode, bool a, bool b) {
    switch (mode) {
        case CombineModeReplace: return b;
        case CombineModeIntersect: return a && b;
        case CombineModeUnion: return a || b;
        case CombineModeXor: return a != b;
        case CombineModeExclude: return a && !b;
        case CombineModeComplement: return b && !a;
    }
    return false;
}

const CombineMode kModes[] = {CombineModeReplace, CombineModeIntersect, CombineModeUnion,
                              CombineModeXor, CombineModeExclude, CombineModeComplement};

}  // namespace

// The six combine modes of a rectangle clip with a second rectangle, a path and a region: each
// pixel is drawn exactly when the mode's set operation holds for the pixel's centre.
TEST_F(ClipTest, EveryCombineModeClipsToItsSetOperation) {
    GraphicsPath ellipse;
    ellipse.AddEllipse(25.5f, 12.f, 40.f, 36.f);
    const auto inA = [](int x, int y) { return x >= 10 && x < 50 && y >= 10 && y < 40; };
    const auto inRect = [](int x, int y) { return x >= 30 && x < 70 && y >= 20 && y < 50; };
    const auto inEllipse = [&](int x, int y) { return ellipse.IsVisible(x, y) != FALSE; };
    struct Second {
        const char* name;
        std::function<void(CombineMode)> set;
        std::function<bool(int, int)> inside;
    } seconds[] = {
        {"rectangle", [&](CombineMode m) { graphics->SetClip(RectF(30, 20, 40, 30), m); }, inRect},
        {"integer rectangle", [&](CombineMode m) { graphics->SetClip(Rect(30, 20, 40, 30), m); }, inRect},
        {"path", [&](CombineMode m) { graphics->SetClip(&ellipse, m); }, inEllipse},
        {"region", [&](CombineMode m) {
             Region r(&ellipse);
             graphics->SetClip(&r, m);
         }, inEllipse},
    };
    for (const Second& s : seconds)
        for (CombineMode mode : kModes) {
            graphics->ResetClip();
            graphics->Clear(Color(255, 255, 255));
            ASSERT_EQ(graphics->SetClip(Rect(10, 10, 40, 30)), Ok);
            s.set(mode);
            fillAll();
            expectPixels([&](int x, int y) { return combined(mode, inA(x, y), s.inside(x, y)); },
                         std::string(s.name) + " mode " + std::to_string(int(mode)));
        }
}

// IntersectClip and ExcludeClip are the intersect and exclude modes; Clear, strokes, text and
// images all stay inside a path clip.
TEST_F(ClipTest, EveryKindOfDrawingStaysInsideThePathClip) {
    GraphicsPath tri;
    const PointF pts[3] = {PointF(5, 5), PointF(75, 5), PointF(5, 55)};
    tri.AddPolygon(pts, 3);
    const auto inside = [&](int x, int y) { return tri.IsVisible(x, y) != FALSE; };
    SolidBrush red(Color(255, 0, 0));
    Pen thick(Color(255, 0, 0), 30);
    Bitmap image(4, 4, PixelFormat32bppARGB);
    {
        Graphics ig(&image);
        ig.Clear(Color(255, 255, 0, 0));
    }
    FontFamily family(u"Arial");
    Font font(&family, 40, FontStyleBold, UnitPixel);
    const std::pair<const char*, std::function<void()>> draws[] = {
        {"Clear", [&] { graphics->Clear(Color(255, 0, 0)); }},
        {"DrawLine", [&] { graphics->DrawLine(&thick, 0, 30, 80, 30); }},
        {"DrawImage", [&] { graphics->DrawImage(&image, 0, 0, 80, 60); }},
        {"DrawString", [&] { graphics->DrawString(u"\u2588\u2588\u2588", -1, &font, PointF(0, 0), &red); }},
    };
    for (const auto& [name, draw] : draws) {
        graphics->ResetClip();
        graphics->Clear(Color(255, 255, 255));
        graphics->SetClip(&tri);
        draw();
        int drawn = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                if (rgb(x, y) == kWhite) continue;
                ++drawn;
                EXPECT_TRUE(inside(x, y)) << name << " drew outside the clip at (" << x << ", " << y << ")";
                if (!inside(x, y)) break;
            }
        EXPECT_GT(drawn, 100) << name << " drew nothing inside the clip";
    }
    // The same through IntersectClip and ExcludeClip.
    graphics->ResetClip();
    graphics->Clear(Color(255, 255, 255));
    graphics->IntersectClip(Rect(10, 10, 40, 30));
    graphics->ExcludeClip(Rect(20, 20, 10, 10));
    fillAll();
    expectPixels([](int x, int y) { return x >= 10 && x < 50 && y >= 10 && y < 40 && !(x >= 20 && x < 30 && y >= 20 && y < 30); },
                 "IntersectClip then ExcludeClip");
}

// A clip is kept in device pixels: set under one page scale it stays where it was drawn when the
// scale changes, and GetClip/GetClipBounds answer in the units in force when asked.
TEST_F(ClipTest, ClipFollowsTheTransformInForceWhenSet) {
    graphics->SetPageScale(2);
    graphics->SetClip(RectF(10, 5, 10, 10));
    RectF b;
    graphics->GetClipBounds(&b);
    EXPECT_EQ(b.X, 10);
    EXPECT_EQ(b.Width, 10);
    graphics->SetPageScale(1);
    graphics->GetClipBounds(&b);
    EXPECT_EQ(b.X, 20);
    EXPECT_EQ(b.Y, 10);
    EXPECT_EQ(b.Width, 20);
    EXPECT_EQ(b.Height, 20);
    fillAll();
    expectPixels([](int x, int y) { return x >= 20 && x < 40 && y >= 10 && y < 30; }, "clip set at scale 2");

    // A turn of the world: the clip set under it is the turned rectangle on the device, and
    // under the identity GetClip hands back that turned shape (a path), not a rectangle.
    graphics->ResetClip();
    graphics->Clear(Color(255, 255, 255));
    native()->world = gfx::Matrix();
    native()->world.rotate(90);  // (x, y) to (-y, x)
    native()->world.translate(60, 0, gfx::MatrixOrder::Append);
    gfx::Matrix m = native()->world;
    graphics->SetClip(RectF(10.3f, 20.3f, 20, 10));  // world; no edge through a pixel centre
    native()->world = gfx::Matrix();
    Region clip;
    graphics->GetClip(&clip);
    // Each device pixel centre is inside exactly when its world preimage is in the rectangle.
    gfx::Matrix inv = m;
    ASSERT_TRUE(inv.invert());
    fillAll();
    expectPixels(
        [&](int x, int y) {
            const gfx::PointF w = inv.map({float(x), float(y)});
            const bool in = w.x >= 10.3f && w.x < 30.3f && w.y >= 20.3f && w.y < 30.3f;
            EXPECT_EQ(clip.IsVisible(x, y) != FALSE, in) << x << "," << y;
            return in;
        },
        "clip set under a quarter turn");
}

// With anti-aliasing on, a path clip's edge is partly covered; aliased (the default), it is not.
// Rectangle clips cover whole pixels either way.
TEST_F(ClipTest, PathClipEdgeIsAntiAliasedWhenTheGraphicsIs) {
    GraphicsPath circle;
    circle.AddEllipse(10, 5, 50, 50);
    for (SmoothingMode mode : {SmoothingModeNone, SmoothingModeAntiAlias}) {
        graphics->ResetClip();
        graphics->Clear(Color(255, 255, 255));
        graphics->SetSmoothingMode(mode);
        graphics->SetClip(&circle);
        graphics->IntersectClip(RectF(0, 0, 80, 40.5f));  // a rectangle edge at a half pixel
        fillAll();
        int partial = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const uint32_t c = rgb(x, y);
                if (c != kWhite && c != kRed) ++partial;
                if (y == 41) {
                    EXPECT_EQ(c, kWhite) << "past a rectangle's edge, mode " << mode;
                }
            }
        if (mode == SmoothingModeNone) {
            EXPECT_EQ(partial, 0);
        } else {
            EXPECT_GT(partial, 40);
        }
        EXPECT_EQ(rgb(35, 30), kRed);
        EXPECT_EQ(rgb(35, 40), kRed) << "the last row of the rectangle is whole, mode " << mode;
        EXPECT_EQ(rgb(2, 2), kWhite);
    }
}

// The clip belongs to the graphics: a region passed in or handed out is a copy, another graphics
// on the same window is not clipped, and the mask is made once per clip, not per draw.
TEST_F(ClipTest, ClipIsTheGraphicsOwnAndItsMaskIsMadeOnce) {
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 40, 40);
    Region region(&circle);
    graphics->SetClip(&region);
    region.MakeEmpty();  // changes nothing in the clip
    Region out;
    graphics->GetClip(&out);
    out.MakeInfinite();
    EXPECT_FALSE(graphics->IsClipEmpty());
    EXPECT_TRUE(graphics->IsVisible(20, 20));
    EXPECT_FALSE(graphics->IsVisible(39, 1));

    SolidBrush red(Color(255, 0, 0));
    graphics->FillRectangle(&red, 0, 0, 5, 5);
    const auto mask = native()->clipCache.mask;
    ASSERT_TRUE(mask);
    graphics->FillRectangle(&red, 20, 20, 5, 5);
    EXPECT_EQ(native()->clipCache.mask, mask) << "a second draw remade the mask";
    graphics->TranslateClip(1, 0);
    graphics->FillRectangle(&red, 20, 20, 5, 5);
    EXPECT_NE(native()->clipCache.mask, mask);

    Graphics other(hwnd);
    EXPECT_TRUE(other.IsVisible(79, 59));
    other.FillRectangle(&red, 70, 50, 5, 5);
    EXPECT_EQ(rgb(72, 52), kRed);
}

// The clip queries: bounds, visible bounds, emptiness, points and rectangles, translation.
TEST_F(ClipTest, ClipQueriesAnswerWhatIsClipped) {
    RectF b;
    graphics->GetClipBounds(&b);
    EXPECT_EQ(b.X, -4194304.f);  // unclipped: the infinite rectangle
    EXPECT_EQ(b.Width, 8388608.f);
    graphics->GetVisibleClipBounds(&b);
    EXPECT_EQ(b.X, 0);
    EXPECT_EQ(b.Y, 0);
    EXPECT_EQ(b.Width, 80);
    EXPECT_EQ(b.Height, 60);

    graphics->SetClip(Rect(70, 50, 30, 30));
    graphics->GetVisibleClipBounds(&b);
    EXPECT_EQ(b.X, 70);
    EXPECT_EQ(b.Width, 10);
    EXPECT_EQ(b.Height, 10);
    Rect bi;
    graphics->GetClipBounds(&bi);
    EXPECT_EQ(bi.Width, 30);
    EXPECT_TRUE(graphics->IsVisible(70, 50));
    EXPECT_FALSE(graphics->IsVisible(69, 50));
    EXPECT_TRUE(graphics->IsVisible(Rect(0, 0, 71, 51)));
    EXPECT_FALSE(graphics->IsVisible(Rect(0, 0, 70, 60)));
    EXPECT_FALSE(graphics->IsVisibleClipEmpty());

    graphics->TranslateClip(20, 0);  // now wholly off the window, but not empty
    EXPECT_FALSE(graphics->IsClipEmpty());
    EXPECT_TRUE(graphics->IsVisibleClipEmpty());
    graphics->TranslateClip(-30, -50);
    graphics->GetClipBounds(&b);
    EXPECT_EQ(b.X, 60);
    EXPECT_EQ(b.Y, 0);

    graphics->IntersectClip(Rect(0, 0, 5, 5));
    EXPECT_TRUE(graphics->IsClipEmpty());
    fillAll();
    expectPixels([](int, int) { return false; }, "an empty clip");

    // The clip of another graphics, taken as it stands in device pixels.
    Graphics other(hwnd);
    other.SetClip(Rect(1, 2, 3, 4));
    graphics->SetClip(&other);
    graphics->GetClipBounds(&b);
    EXPECT_EQ(b.X, 1);
    EXPECT_EQ(b.Height, 4);
}

// FillRegion paints the region's pixels with any brush, inside the clip.
TEST_F(ClipTest, FillRegionPaintsTheRegionInsideTheClip) {
    Region region(Rect(10, 10, 40, 30));
    region.Xor(Rect(30, 20, 40, 30));
    SolidBrush red(Color(255, 0, 0));
    graphics->SetClip(Rect(0, 0, 60, 60));
    ASSERT_EQ(graphics->FillRegion(&red, &region), Ok);
    expectPixels(
        [](int x, int y) {
            const bool a = x >= 10 && x < 50 && y >= 10 && y < 40, b = x >= 30 && x < 70 && y >= 20 && y < 50;
            return x < 60 && a != b;
        },
        "xor of two rectangles under a clip");
    Region empty;
    empty.MakeEmpty();
    EXPECT_EQ(graphics->FillRegion(&red, &empty), Ok);
    EXPECT_EQ(graphics->FillRegion(&red, nullptr), InvalidParameter);
}
