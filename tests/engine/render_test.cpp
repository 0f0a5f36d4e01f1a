#include <vector>

#include <gtest/gtest.h>

#include "paint/solid.h"
#include "raster/render.h"

namespace gfx {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF;

struct Canvas {
    std::vector<uint32_t> px;
    Surface surface;
    Canvas(int w, int h) : px(size_t(w) * h, kWhite), surface{px.data(), w, h, w} {}
    uint32_t at(int x, int y) const { return px[size_t(y) * surface.width + x]; }
};

// The first demo program: an ellipse outline in (10,10,300,200), a 5-px
// blue pen centred on it, aliased, on white.
TEST(Render, EllipseOutlineScene) {
    Canvas c(400, 300);
    Path path;
    path.addEllipse({10, 10, 300, 200});
    StrokeStyle pen;
    pen.width = 5;
    SolidPaint blue(kBlue);
    strokePath(c.surface, path, pen, RenderState{}, blue);

    struct Probe { int x, y; uint32_t color; };
    const Probe probes[] = {
        {10, 110, kBlue}, {310, 110, kBlue}, {160, 10, kBlue}, {160, 210, kBlue},
        {8, 110, kBlue}, {312, 110, kBlue}, {160, 12, kBlue}, {160, 208, kBlue},  // within 2.5 px
        {160, 110, kWhite}, {14, 110, kWhite},
        {7, 110, kWhite}, {313, 110, kWhite}, {160, 7, kWhite}, {160, 213, kWhite},  // beyond 2.5 px
        {10, 10, kWhite}, {310, 210, kWhite},  // corners of the rectangle
    };
    for (const Probe& p : probes) EXPECT_EQ(c.at(p.x, p.y), p.color) << p.x << "," << p.y;
    // Nothing at all beyond 2.5 px outside the rectangle.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (x < 8 || x > 312 || y < 8 || y > 212) {
                ASSERT_EQ(c.at(x, y), kWhite) << x << "," << y;
            }
}

// A one-pixel line at y = 10 covers exactly row 10, whatever the smoothing,
// and a thinner pen still draws that one row.
TEST(Render, OnePixelLineCoversOneRow) {
    for (bool aa : {false, true}) {
        for (float width : {1.0f, 0.25f}) {
            SCOPED_TRACE(testing::Message() << (aa ? "anti-aliased" : "aliased") << ", width " << width);
            Canvas c(40, 20);
            Path path;
            path.addLine({5, 10}, {30, 10});
            StrokeStyle pen;
            pen.width = width;
            RenderState state;
            state.antialias = aa;
            SolidPaint blue(kBlue);
            strokePath(c.surface, path, pen, state, blue);
            for (int x = 6; x < 30; ++x) {
                EXPECT_EQ(c.at(x, 10), kBlue) << x;
                EXPECT_EQ(c.at(x, 9), kWhite) << x;
                EXPECT_EQ(c.at(x, 11), kWhite) << x;
            }
        }
    }
}

TEST(Render, FillUnderTransformAndClip) {
    Canvas c(30, 30);
    Path path;
    path.addRectangle({0, 0, 4, 4});
    path.addLine({10, 10}, {12, 10});  // open figure: filled as if closed (a sliver, no pixels)
    RenderState state;
    state.world.translate(5.5f, 5.5f);
    state.world.scale(2, 2);
    state.clip = {0, 0, 30, 10};
    SolidPaint blue(kBlue);
    fillPath(c.surface, path, FillMode::Alternate, state, blue);
    // Device rectangle 5.5 .. 13.5 covers pixels 6..13; the clip cuts rows >= 10.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool in = x >= 6 && x <= 13 && y >= 6 && y <= 9;
            ASSERT_EQ(c.at(x, y), in ? kBlue : kWhite) << x << "," << y;
        }
}

}  // namespace
}  // namespace gfx
