// The pen's transform shapes the nib for widening, for bounds with a pen and for outline hit
// tests as it does for strokes: each agrees with what drawing the same line shows.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class PenTransformPathsTest : public GdiplusWindowTest {
protected:
    PenTransformPathsTest() : GdiplusWindowTest(100, 100) {}
};

}  // namespace

TEST_F(PenTransformPathsTest, WideningBoundsAndHitTestsFollowTheNib) {
    struct Case {
        const char* what;
        REAL sx, sy, angle;  // the pen's transform: a scale, then a turn
        REAL halfHeight;     // of the stroke along the horizontal line
    } cases[] = {
        {"round nib", 1, 1, 0, 2},
        {"nib stretched down", 1, 4, 0, 8},
        {"nib squashed", 1, 0.5f, 0, 1},
        {"stretched across, turned a quarter", 4, 1, 90, 8},
    };
    for (const Case& c : cases) {
        Pen pen(Color(0xFF000000), 4);
        pen.ScaleTransform(c.sx, c.sy);
        pen.RotateTransform(c.angle, MatrixOrderAppend);
        GraphicsPath path;
        path.AddLine(20.0f, 50.0f, 80.0f, 50.0f);

        RectF bounds;
        ASSERT_EQ(path.GetBounds(&bounds, nullptr, &pen), Ok) << c.what;
        EXPECT_NEAR(bounds.Y, 50 - c.halfHeight, 0.05) << c.what;
        EXPECT_NEAR(bounds.Height, 2 * c.halfHeight, 0.1) << c.what;

        EXPECT_TRUE(path.IsOutlineVisible(50.0f, 50 + c.halfHeight - 0.3f, &pen)) << c.what;
        EXPECT_FALSE(path.IsOutlineVisible(50.0f, 50 + c.halfHeight + 0.3f, &pen)) << c.what;

        GraphicsPath widened;
        widened.AddLine(20.0f, 50.0f, 80.0f, 50.0f);
        ASSERT_EQ(widened.Widen(&pen), Ok) << c.what;
        RectF w;
        ASSERT_EQ(widened.GetBounds(&w), Ok);
        EXPECT_NEAR(w.Y, bounds.Y, 0.05) << c.what;
        EXPECT_NEAR(w.Height, bounds.Height, 0.1) << c.what;

        // What the stroke draws at x = 50: the rows whose centres lie within the half height.
        Graphics g(hwnd);
        g.Clear(Color(0xFFFFFFFF));
        ASSERT_EQ(g.DrawPath(&pen, &path), Ok);
        int top = -1, bottom = -1;
        for (int y = 0; y < 100; ++y)
            if (rgb(50, y) == 0) {
                if (top < 0) top = y;
                bottom = y;
            }
        EXPECT_NEAR(top, 50 - c.halfHeight, 1) << c.what;
        EXPECT_NEAR(bottom, 50 + c.halfHeight, 1) << c.what;
    }
}
