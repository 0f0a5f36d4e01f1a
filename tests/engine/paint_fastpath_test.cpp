// The paints' fast paths against the general one: a row a paint keeps (a gradient along x, a
// hatch) and colours fetched straight into the surface must give, pixel for pixel, what fetching
// each run and blending it gives, over a table of gradients, patterns and textures.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "paint/color.h"
#include "paint/hatch.h"
#include "paint/linear_gradient.h"
#include "paint/path_gradient.h"
#include "paint/texture.h"
#include "raster/blit.h"

namespace gfx {
namespace {

constexpr int kW = 97, kH = 23;

// A run the blitter is given: uniform coverage, or a mask when `mask` is set.
struct Run {
    int y, x, len;
    uint8_t coverage;
    bool mask;
};

// Runs over every row, several times a row from different starts, with full, partial and masked
// coverage; the same start again on later rows, as a rectangle's rows are.
std::vector<Run> runs() {
    std::vector<Run> list;
    std::mt19937 rng(11);
    for (int y = 0; y < kH; ++y) {
        list.push_back({y, 0, kW, 255, false});
        list.push_back({y, 5, 40, 255, false});
        list.push_back({y, 5, 60, 255, false});  // the same start, longer
        const int x = int(rng() % (kW - 1)), len = 1 + int(rng() % (kW - x));
        list.push_back({y, x, len, uint8_t(rng() % 256 | 1), false});
        list.push_back({y, x, len, 0, true});
    }
    return list;
}

std::vector<uint8_t> maskFor(const Run& r) {
    std::vector<uint8_t> m(size_t(r.len));
    for (int i = 0; i < r.len; ++i) m[size_t(i)] = uint8_t((i * 37 + r.y * 11) % 5 == 0 ? 0 : (i * 53 + r.x) % 256);
    return m;
}

// Draws the runs through the blitter and, beside it, through the plainest form of source-over:
// each run fetched from a fresh paint and blended pixel by pixel. The two surfaces must be equal.
void expectSameAsFetched(const std::function<std::unique_ptr<Paint>()>& make) {
    std::vector<uint32_t> fast(size_t(kW) * kH), slow(size_t(kW) * kH);
    for (size_t i = 0; i < fast.size(); ++i) fast[i] = slow[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    Surface surface{fast.data(), kW, kH, kW};
    std::unique_ptr<Paint> paint = make(), reference = make();
    Blitter blitter(surface, *paint);
    std::vector<uint32_t> fetched(kW);
    for (const Run& r : runs()) {
        const std::vector<uint8_t> m = maskFor(r);
        if (r.mask) blitter.mask(r.y, r.x, r.len, m.data());
        else blitter.span(r.y, r.x, r.len, r.coverage);
        reference->fetch(r.x, r.y, r.len, fetched.data());
        for (int i = 0; i < r.len; ++i) {
            const uint8_t c = r.mask ? m[size_t(i)] : r.coverage;
            uint32_t& d = slow[size_t(r.y) * kW + size_t(r.x + i)];
            if (c) d = sourceOver(c == 255 ? fetched[size_t(i)] : scalePixel(fetched[size_t(i)], c), d);
        }
        // A kept row is what a fetch of the same run writes.
        if (const uint32_t* kept = paint->row(r.x, r.y, r.len))
            for (int i = 0; i < r.len; ++i) ASSERT_EQ(kept[i], fetched[size_t(i)]) << "row " << r.y << " x " << r.x + i;
    }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(fast[size_t(y) * kW + x], slow[size_t(y) * kW + x]) << std::hex << "pixel " << std::dec << x << "," << y;
}

TEST(PaintFastPath, LinearGradientsAsFetched) {
    std::vector<float> factors, positions;
    triangularBlend(0.3f, 0.9f, factors, positions);
    const uint32_t presetColors[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    const float presetPositions[3] = {0, 0.4f, 1};
    struct RampCase {
        const char* name;
        GradientRamp ramp;
    };
    const RampCase ramps[] = {
        {"plain", makeRamp(0xFF2040C0u, 0xFFF0C020u, false)},
        {"gamma", makeRamp(0xFF2040C0u, 0xFFF0C020u, true)},
        {"translucent", makeRamp(0x802040C0u, 0xFFF0C020u, false)},
        {"blend", makeBlendedRamp(0xFF000000u, 0xFFFFFFFFu, factors.data(), positions.data(), int(factors.size()), false)},
        {"preset", makeRamp(presetColors, presetPositions, 3, false)},
    };
    struct AxisCase {
        const char* name;
        GradientAxis axis;
    };
    const AxisCase axes[] = {
        {"along x", axisBetween({3, 0}, {29, 0})},
        {"along -x", axisBetween({40, 7}, {11, 7})},
        {"along y", axisBetween({0, 2}, {0, 13})},
        {"30 degrees", axisOverRect({0, 0, 30, 20}, 30, false)},
        {"45 scaled", axisOverRect({0, 0, 30, 10}, 45, true)},
        {"a pixel long", axisBetween({0, 0}, {1, 0})},
    };
    Matrix turned;
    turned.rotate(90);
    Matrix sheared(1, 0, 0.5f, 1, 0, 0);
    Matrix stretched(2.5f, 0, 0, 1, -3.25f, 1);
    struct TransformCase {
        const char* name;
        Matrix m;
    };
    const TransformCase transforms[] = {{"identity", Matrix()}, {"stretched", stretched}, {"turned", turned}, {"sheared", sheared}};
    const WrapMode wraps[] = {WrapMode::Tile, WrapMode::FlipX, WrapMode::FlipY, WrapMode::FlipXY, WrapMode::Clamp};
    for (const RampCase& ramp : ramps)
        for (const AxisCase& axis : axes)
            for (const TransformCase& t : transforms)
                for (WrapMode wrap : wraps) {
                    SCOPED_TRACE(std::string(ramp.name) + ", " + axis.name + ", " + t.name + ", wrap " + std::to_string(int(wrap)));
                    expectSameAsFetched([&] { return makeLinearGradientPaint(axis.axis, t.m, ramp.ramp, wrap); });
                }
}

TEST(PaintFastPath, HatchesAsFetched) {
    struct Colours {
        uint32_t fore, back;
    };
    // Opaque, translucent, and empty with opaque (runs the blitter stores or skips whole).
    const Colours colours[] = {{0xFF000000u, 0xFFFFFFFFu}, {0x80FF0000u, 0xFF00FF00u}, {0x00000000u, 0x40102030u},
                               {0x00000000u, 0xFF204060u}};
    const int origins[][2] = {{0, 0}, {3, 5}, {-1, -7}, {1000003, -999999}};
    for (int style = 0; style < kHatchStyleCount; ++style)
        for (const Colours& c : colours)
            for (const auto& o : origins) {
                SCOPED_TRACE("style " + std::to_string(style) + " origin " + std::to_string(o[0]) + "," + std::to_string(o[1]));
                expectSameAsFetched([&] { return std::make_unique<HatchPaint>(style, c.fore, c.back, o[0], o[1]); });
            }
}

TEST(PaintFastPath, TexturesAsFetched) {
    auto image = std::make_shared<Pixmap>();
    image->width = 13;
    image->height = 7;
    for (int i = 0; i < 13 * 7; ++i) image->pixels.push_back(0xFF000000u | uint32_t(i * 0x030507));
    image->opaque = true;
    auto translucent = std::make_shared<Pixmap>(*image);
    translucent->pixels[5] = 0x80402010u;
    translucent->opaque = false;
    Matrix shifted(1, 0, 0, 1, -4, 9);
    Matrix scaled(1.5f, 0, 0, 0.75f, 2, 3);
    const WrapMode wraps[] = {WrapMode::Tile, WrapMode::FlipX, WrapMode::FlipY, WrapMode::FlipXY, WrapMode::Clamp};
    for (const auto& img : {std::shared_ptr<const Pixmap>(image), std::shared_ptr<const Pixmap>(translucent)})
        for (const Matrix& m : {Matrix(), shifted, scaled})
            for (WrapMode wrap : wraps)
                for (Filter filter : {Filter::Nearest, Filter::Bilinear}) {
                    SCOPED_TRACE("wrap " + std::to_string(int(wrap)) + " filter " + std::to_string(int(filter)) +
                                 (img->opaque ? " opaque" : " translucent"));
                    expectSameAsFetched([&] { return makeTexturePaint(img, m, wrap, filter); });
                }
}

// A path gradient shades opaque corners straight into the surface at full coverage: the same
// pixels as fetching and blending, for opaque and translucent corners, plain and shaped runs,
// every wrap mode, tiles of many pixels and tiles smaller than one.
TEST(PaintFastPath, PathGradientsAsFetched) {
    PathGradientShape opaque;
    opaque.points = {{100, 0}, {0, 100}, {200, 100}, {150, 40}};
    opaque.colors = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
    opaque.center = {120, 80};
    opaque.centerColor = 0xFFFFFF00u;
    opaque.bounds = {0, 0, 200, 100};
    PathGradientShape translucent = opaque;
    translucent.colors[1] = 0x8000FF00u;
    PathGradientShape blended = opaque;
    blended.blendFactors = {0, 0.8f, 1};
    blended.blendPositions = {0, 0.3f, 1};
    const Matrix transforms[] = {Matrix(0.3f, 0, 0, 0.3f, -11, -4), Matrix(-0.25f, 0, 0, 0.4f, 90, 1.5f),
                                 Matrix(0.2f, 0.1f, -0.1f, 0.2f, 40, -10), Matrix(0.004f, 0, 0, 0.004f, 3, 2)};
    const WrapMode wraps[] = {WrapMode::Tile, WrapMode::FlipX, WrapMode::FlipY, WrapMode::FlipXY, WrapMode::Clamp};
    for (const PathGradientShape* shape : {&opaque, &translucent, &blended})
        for (const Matrix& m : transforms)
            for (WrapMode wrap : wraps) {
                SCOPED_TRACE("shape " + std::to_string(shape - &opaque) + " wrap " + std::to_string(int(wrap)) +
                             " scale " + std::to_string(m.m11));
                expectSameAsFetched([&] { return makePathGradientPaint(*shape, m, wrap); });
            }
}

// Rows along x pass over the tiles of a path gradient they do not touch: every pixel well inside a
// copy of the polygon (the reference paints it and its four neighbours) must still be painted,
// by short runs starting anywhere as by long ones, in every wrap mode and under scales and shifts.
TEST(PaintFastPath, PathGradientRowsMissNoTile) {
    PathGradientShape shape;
    shape.points = {{100, 0}, {0, 100}, {200, 100}};
    shape.colors = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    shape.center = {120, 80};
    shape.centerColor = 0xFFFFFF00u;
    shape.bounds = {0, 0, 200, 100};
    const Matrix transforms[] = {Matrix(), Matrix(0.5f, 0, 0, 0.25f, -7.5f, 3), Matrix(-1, 0, 0, 1, 301, 0),
                                 Matrix(1.75f, 0, 0, -1.5f, 11, 299)};
    const WrapMode wraps[] = {WrapMode::Tile, WrapMode::FlipX, WrapMode::FlipY, WrapMode::FlipXY, WrapMode::Clamp};
    std::mt19937 rng(5);
    for (const Matrix& m : transforms)
        for (WrapMode wrap : wraps) {
            SCOPED_TRACE("wrap " + std::to_string(int(wrap)) + " transform " + std::to_string(m.m11) + "," +
                         std::to_string(m.m22) + "," + std::to_string(m.dx));
            Matrix inverse = m;
            ASSERT_TRUE(inverse.invert());
            auto reference = [&](int x, int y) { return pathGradientColorAt(shape, wrap, inverse.map({float(x), float(y)})); };
            auto paint = makePathGradientPaint(shape, m, wrap);
            int checked = 0;
            for (int y = -40; y < 460; y += 3) {
                const int x = -300 + int(rng() % 900), len = 1 + int(rng() % (rng() % 2 ? 6 : 500));
                std::vector<uint32_t> row(static_cast<size_t>(len));
                paint->fetch(x, y, len, row.data());
                for (int i = 0; i < len; ++i) {
                    const int px = x + i;
                    if (!reference(px, y) || !reference(px - 1, y) || !reference(px + 1, y) || !reference(px, y - 1) ||
                        !reference(px, y + 1))
                        continue;
                    ++checked;
                    ASSERT_NE(row[size_t(i)], 0u) << "pixel " << px << "," << y << " of a run from " << x << ", " << len << " long";
                }
            }
            EXPECT_GT(checked, wrap == WrapMode::Clamp ? 5 : 100);  // one copy only under Clamp
        }
}

}  // namespace
}  // namespace gfx
