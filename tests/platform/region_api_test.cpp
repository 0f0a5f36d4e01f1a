// The Region object through the wrapper and the flat interface: the set operations answered by
// IsVisible, bounds and scans; emptiness, infinity and equality; the data round trip; transforms.
#include <gdiplus.h>

#include <cstring>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class RegionApiTest : public GdiplusWindowTest {
protected:
    RegionApiTest() : GdiplusWindowTest(40, 40) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        graphics = new Graphics(hwnd);
    }
    void TearDown() override {
        delete graphics;
        GdiplusWindowTest::TearDown();
    }
    std::vector<Rect> scans(const Region& r, const Matrix* m = nullptr) {
        Matrix identity;
        if (!m) m = &identity;
        const UINT n = r.GetRegionScansCount(m);
        std::vector<Rect> out(n);
        INT count = -1;
        EXPECT_EQ(r.GetRegionScans(m, out.data(), &count), Ok);
        EXPECT_EQ(UINT(count), n);
        return out;
    }
    Graphics* graphics = nullptr;
};

bool sameRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Width != b[i].Width || a[i].Height != b[i].Height) return false;
    return true;
}

}  // namespace

// Each operation of a 10 x 10 square at the origin with one at (5, 5), seen through points,
// bounds and scans.
TEST_F(RegionApiTest, SetOperationsAnswerThroughPointsBoundsAndScans) {
    const Rect b(5, 5, 10, 10);
    const struct {
        const char* name;
        Status (*op)(Region&, const Rect&);
        bool at2_2, at7_7, at12_12;
        RectF bounds;
        size_t scanCount;
    } cases[] = {
        {"intersect", [](Region& r, const Rect& q) { return r.Intersect(q); }, false, true, false, RectF(5, 5, 5, 5), 1},
        {"union", [](Region& r, const Rect& q) { return r.Union(q); }, true, true, true, RectF(0, 0, 15, 15), 3},
        {"xor", [](Region& r, const Rect& q) { return r.Xor(q); }, true, false, true, RectF(0, 0, 15, 15), 4},
        {"exclude", [](Region& r, const Rect& q) { return r.Exclude(q); }, true, false, false, RectF(0, 0, 10, 10), 2},
        {"complement", [](Region& r, const Rect& q) { return r.Complement(q); }, false, false, true, RectF(5, 5, 10, 10), 2},
    };
    for (const auto& c : cases) {
        Region r(Rect(0, 0, 10, 10));
        ASSERT_EQ(c.op(r, b), Ok) << c.name;
        EXPECT_EQ(r.IsVisible(2, 2) != FALSE, c.at2_2) << c.name;
        EXPECT_EQ(r.IsVisible(PointF(7.5f, 7.5f)) != FALSE, c.at7_7) << c.name;
        EXPECT_EQ(r.IsVisible(12, 12, graphics) != FALSE, c.at12_12) << c.name;
        RectF bounds;
        ASSERT_EQ(r.GetBounds(&bounds, graphics), Ok);
        EXPECT_TRUE(bounds.X == c.bounds.X && bounds.Y == c.bounds.Y && bounds.Width == c.bounds.Width &&
                    bounds.Height == c.bounds.Height)
            << c.name << ": " << bounds.X << "," << bounds.Y << " " << bounds.Width << "x" << bounds.Height;
        EXPECT_EQ(scans(r).size(), c.scanCount) << c.name;
    }
    // The union's scans, as rectangles.
    Region u(Rect(0, 0, 10, 10));
    u.Union(b);
    EXPECT_TRUE(sameRects(scans(u), {Rect(0, 0, 10, 5), Rect(0, 5, 15, 5), Rect(5, 10, 10, 5)}));
    // A rectangle is visible when any of its pixels is in the region.
    EXPECT_TRUE(u.IsVisible(Rect(14, 14, 5, 5)));
    EXPECT_FALSE(u.IsVisible(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(u.IsVisible(RectF(15, 15, 3, 3), graphics));
}

// Empty, infinite and equal are judged by the pixels a graphics would show.
TEST_F(RegionApiTest, EmptinessInfinityAndEqualityFollowThePixels) {
    Region plane;
    EXPECT_TRUE(plane.IsInfinite(graphics));
    EXPECT_FALSE(plane.IsEmpty(graphics));
    RectF b;
    plane.GetBounds(&b, graphics);
    EXPECT_EQ(b.X, -4194304.f);
    EXPECT_EQ(b.Height, 8388608.f);

    // Taking a square out and putting it back covers the plane again.
    plane.Exclude(Rect(3, 3, 4, 4));
    EXPECT_FALSE(plane.IsInfinite(graphics));
    EXPECT_FALSE(plane.IsVisible(4, 4));
    plane.Union(Rect(3, 3, 4, 4));
    EXPECT_TRUE(plane.IsInfinite(graphics));

    Region r(Rect(0, 0, 10, 10));
    r.Intersect(Rect(20, 20, 5, 5));
    EXPECT_TRUE(r.IsEmpty(graphics));
    r.MakeInfinite();
    EXPECT_TRUE(r.IsInfinite(graphics));
    r.MakeEmpty();
    EXPECT_TRUE(r.IsEmpty(graphics));

    // A rectangle and a path round the same rectangle are equal; a pixel more is not.
    GraphicsPath square;
    square.AddRectangle(Rect(2, 3, 10, 8));
    Region fromPath(&square), fromRect(Rect(2, 3, 10, 8)), wider(Rect(2, 3, 11, 8));
    EXPECT_TRUE(fromPath.Equals(&fromRect, graphics));
    EXPECT_FALSE(fromPath.Equals(&wider, graphics));
    // Two halves are the whole.
    Region halves(Rect(2, 3, 5, 8));
    halves.Union(Rect(7, 3, 5, 8));
    EXPECT_TRUE(halves.Equals(&fromRect, graphics));
    // Clone is a copy.
    Region* clone = fromPath.Clone();
    ASSERT_NE(clone, nullptr);
    fromPath.MakeEmpty();
    EXPECT_TRUE(clone->Equals(&fromRect, graphics));
    delete clone;
}

// GetData and the constructor from data give back the same region, byte for byte; a short buffer
// is refused, and so is altered data, with a null region.
TEST_F(RegionApiTest, DataRoundTripsExactly) {
    GraphicsPath ellipse(FillModeWinding);
    ellipse.AddEllipse(3.25f, 4.5f, 20.f, 11.f);
    Region r(RectF(0.5f, 1, 12, 7));
    r.Xor(&ellipse);
    r.Complement(Rect(-4, -4, 30, 30));
    Region emptyPart;
    emptyPart.MakeEmpty();
    r.Union(&emptyPart);
    Matrix turn;
    turn.Rotate(20);
    r.Transform(&turn);

    const UINT size = r.GetDataSize();
    ASSERT_GT(size, 16u);
    std::vector<BYTE> data(size);
    UINT filled = 0;
    EXPECT_EQ(r.GetData(data.data(), size - 1, &filled), InsufficientBuffer);
    ASSERT_EQ(r.GetData(data.data(), size, &filled), Ok);
    EXPECT_EQ(filled, size);

    Region back(data.data(), INT(size));
    ASSERT_EQ(back.GetLastStatus(), Ok);
    std::vector<BYTE> again(back.GetDataSize());
    ASSERT_EQ(back.GetData(again.data(), UINT(again.size())), Ok);
    EXPECT_EQ(again, data);
    EXPECT_TRUE(back.Equals(&r, graphics));
    EXPECT_TRUE(sameRects(scans(back), scans(r)));

    GpRegion* bad = reinterpret_cast<GpRegion*>(&data);
    std::vector<BYTE> altered = data;
    altered[8] ^= 0xFF;  // the version
    EXPECT_EQ(GdipCreateRegionRgnData(altered.data(), INT(altered.size()), &bad), InvalidParameter);
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(GdipCreateRegionRgnData(data.data(), INT(size) - 4, &bad), InvalidParameter);
    EXPECT_EQ(bad, nullptr);
}

// Transforms act on the shapes: a translated region is the same pixels moved; a region turned a
// quarter and back is where it was; scans under a matrix are those of the region moved by it.
TEST_F(RegionApiTest, TransformsMoveTheShapesExactly) {
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 12, 12);
    Region r(&circle);
    r.Union(Rect(10, 0, 6, 3));
    Region moved(&circle);
    moved.Union(Rect(10, 0, 6, 3));
    moved.Translate(5, 7);
    Matrix shift(1, 0, 0, 1, 5, 7);
    EXPECT_TRUE(sameRects(scans(r, &shift), scans(moved)));
    const auto base = scans(r);
    auto shifted = scans(moved);
    ASSERT_EQ(base.size(), shifted.size());
    for (size_t i = 0; i < base.size(); ++i) EXPECT_TRUE(shifted[i].X == base[i].X + 5 && shifted[i].Y == base[i].Y + 7);

    Region turned(&circle);
    turned.Union(Rect(10, 0, 6, 3));
    Matrix quarter;
    quarter.Rotate(90);
    for (int i = 0; i < 4; ++i) turned.Transform(&quarter);
    EXPECT_TRUE(turned.Equals(&r, graphics));
    RectF b1, b2;
    r.GetBounds(&b1, graphics);
    turned.GetBounds(&b2, graphics);
    EXPECT_NEAR(b1.X, b2.X, 1e-4f);
    EXPECT_NEAR(b1.Width, b2.Width, 1e-4f);
    Rect bi;
    r.GetBounds(&bi, graphics);
    EXPECT_EQ(bi.X, 0);
    EXPECT_EQ(bi.Width, 16);
}
