// Linear gradients against colours worked out by hand: the axis from two points and over a
// rectangle at an angle, scaled and not, each wrap mode, straight-ARGB and gamma ramps.
#include <gtest/gtest.h>

#include <cmath>

#include "paint/linear_gradient.h"

using namespace gfx;

namespace {

uint32_t at(Paint& paint, int x, int y) {
    uint32_t c = 0;
    paint.fetch(x, y, 1, &c);
    return c;
}

// Blue to black: the blue channel is 255 - round(255 t) for the t of the pixel within its repeat.
// The cases keep 255 t away from a half, where the rounding would depend on the last bit.
constexpr uint32_t blueAt(double t) { return 0xFF000000u | uint32_t(255 - int(t * 255 + 0.5)); }

}  // namespace

TEST(LinearGradient, EachWrapModeBetweenTwoPoints) {
    const GradientAxis axis = axisBetween({0, 0}, {100, 0});
    const GradientRamp ramp = makeRamp(0xFF0000FF, 0xFF000000, false);
    struct { WrapMode wrap; int x; uint32_t expected; } cases[] = {
        {WrapMode::Tile, 0, blueAt(0)},      {WrapMode::Tile, 40, blueAt(0.4)},    {WrapMode::Tile, 99, blueAt(0.99)},
        {WrapMode::Tile, 100, blueAt(0)},    {WrapMode::Tile, 325, blueAt(0.25)},  {WrapMode::Tile, -25, blueAt(0.75)},
        {WrapMode::FlipX, 40, blueAt(0.4)},  {WrapMode::FlipX, 125, blueAt(0.75)}, {WrapMode::FlipX, 199, blueAt(0.01)},
        {WrapMode::FlipX, 200, blueAt(0)},   {WrapMode::FlipX, -25, blueAt(0.25)},
        {WrapMode::FlipXY, 125, blueAt(0.75)},
        {WrapMode::FlipY, 125, blueAt(0.25)},  // the flip across the axis changes nothing here
        {WrapMode::Clamp, -40, blueAt(0)},   {WrapMode::Clamp, 40, blueAt(0.4)},   {WrapMode::Clamp, 140, blueAt(1)},
    };
    for (auto& c : cases) {
        auto paint = makeLinearGradientPaint(axis, Matrix(), ramp, c.wrap);
        for (int y : {0, 37, -500})  // constant down the columns
            EXPECT_EQ(at(*paint, c.x, y), c.expected) << "wrap " << int(c.wrap) << " x " << c.x << " y " << y;
        EXPECT_TRUE(paint->isOpaque());
    }
}

TEST(LinearGradient, SlantedAxisIsConstantAcrossIt) {
    // From (200, 100) to (400, 200): t grows along (2, 1) and stays put along (-1, 2).
    auto paint = makeLinearGradientPaint(axisBetween({200, 100}, {400, 200}), Matrix(),
                                         makeRamp(0xFF0000FF, 0xFFFFFFFF, false), WrapMode::Tile);
    EXPECT_EQ(at(*paint, 200, 100), 0xFF0000FFu);
    EXPECT_EQ(at(*paint, 198, 104), 0xFF0000FFu);  // (200, 100) + 2 (-1, 2)
    EXPECT_EQ(at(*paint, 280, 140), 0xFF6666FFu);  // t = 0.4: red and green 102
    EXPECT_EQ(at(*paint, 270, 160), 0xFF6666FFu);  // (280, 140) + 10 (-1, 2)
    EXPECT_EQ(at(*paint, 0, 0), 0xFF0000FFu);      // t = -2: the start of a repeat
}

TEST(LinearGradient, AngleOverARectangleScaledOrNot) {
    const RectF wide{0, 0, 200, 100};
    struct { float degrees; bool scaled; PointF p; float t; } cases[] = {
        {0, false, {0, 50}, 0},       {0, false, {200, 50}, 1},     {0, true, {100, 0}, 0.5f},
        {90, false, {50, 0}, 0},      {90, true, {50, 100}, 1},
        // 45 degrees: corner to corner either way, but only the scaled gradient has the other two
        // corners halfway; unscaled they sit at 200/300 and 100/300 along the 45-degree line.
        {45, false, {0, 0}, 0},       {45, false, {200, 100}, 1},   {45, false, {200, 0}, 2.f / 3},
        {45, false, {0, 100}, 1.f / 3}, {45, true, {200, 0}, 0.5f}, {45, true, {0, 100}, 0.5f},
        {45, true, {200, 100}, 1},
        {135, true, {200, 0}, 0},     {135, true, {0, 100}, 1},     {-90, false, {0, 100}, 0},
    };
    for (auto& c : cases)
        EXPECT_NEAR(axisOverRect(wide, c.degrees, c.scaled).at(c.p), c.t, 1e-5)
            << c.degrees << (c.scaled ? " scaled" : "") << " at " << c.p.x << "," << c.p.y;

    // On a square the scaled and unscaled angles agree, at any angle.
    for (float degrees : {0.f, 25.f, 60.f, 200.f, -35.f}) {
        const GradientAxis a = axisOverRect({0, 0, 200, 200}, degrees, true), b = axisOverRect({0, 0, 200, 200}, degrees, false);
        EXPECT_NEAR(a.nx, b.nx, 1e-6) << degrees;
        EXPECT_NEAR(a.ny, b.ny, 1e-6) << degrees;
        EXPECT_NEAR(a.offset, b.offset, 1e-5) << degrees;
    }
}

TEST(LinearGradient, FollowsTheBrushToDeviceTransform) {
    Matrix m;
    m.scale(2, 2);  // brush (50, 0) is device (100, 0)
    auto paint = makeLinearGradientPaint(axisBetween({0, 0}, {100, 0}), m, makeRamp(0xFF0000FF, 0xFF000000, false),
                                         WrapMode::Tile);
    EXPECT_EQ(at(*paint, 80, 0), blueAt(0.4));
    EXPECT_EQ(at(*paint, 200, 0), blueAt(0));
    // A singular transform draws nothing.
    auto none = makeLinearGradientPaint(axisBetween({0, 0}, {100, 0}), Matrix(0, 0, 0, 0, 0, 0),
                                        makeRamp(0xFF0000FF, 0xFF000000, false), WrapMode::Tile);
    EXPECT_EQ(at(*none, 5, 5), 0u);
}

TEST(LinearGradient, LongRowsDoNotDriftAndFarCoordinatesStayExact) {
    auto paint = makeLinearGradientPaint(axisBetween({0, 0}, {100, 0}), Matrix(), makeRamp(0xFF0000FF, 0xFF000000, false),
                                         WrapMode::FlipX);
    std::vector<uint32_t> row(5000);
    paint->fetch(-2000, 3, int(row.size()), row.data());
    // Pixels whose 255 t falls on a half may round either way, by one step of the ramp.
    for (int i = 0; i < int(row.size()); i += 7)
        ASSERT_NEAR(int(row[i] & 0xFF), int(at(*paint, -2000 + i, 3) & 0xFF), 1) << i;
    EXPECT_EQ(at(*paint, 1000040, 0), blueAt(0.4));
    EXPECT_EQ(at(*paint, -1000025, 0), blueAt(0.25));
}

TEST(GradientRamp, StraightInterpolationPremultipliedAndGamma) {
    EXPECT_EQ(makeRamp(0xFF000000, 0xFFFFFFFF, false)[128], 0xFF808080u);
    // Half-transparent red halfway from clear red: alpha 128, premultiplied red 128.
    EXPECT_EQ(makeRamp(0x00FF0000, 0xFFFF0000, false)[128], 0x80800000u);
    // In linear light the middle of black to white is 255 * 0.5^(1/2.2) = 186.
    const GradientRamp gamma = makeRamp(0xFF000000, 0xFFFFFFFF, true);
    EXPECT_EQ(gamma[0], 0xFF000000u);
    EXPECT_EQ(gamma[255], 0xFFFFFFFFu);
    EXPECT_NEAR(int(gamma[128] & 0xFF), 186, 1);
}
