// Regions in the engine: the tree's set operations as scans, the coverage grid against the scans,
// rectangles that stay exact under transforms, and the binary form both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "geometry/region.h"
#include "raster/clip_mask.h"
#include "raster/region_raster.h"
#include "raster/render.h"
#include "paint/solid.h"

namespace gfx {
namespace {

Path ellipse(float x, float y, float w, float h, FillMode mode = FillMode::Alternate) {
    Path p(mode);
    p.addEllipse({x, y, w, h});
    return p;
}

std::string scansText(const RegionScans& s) {
    std::string out;
    for (const auto& b : s.bands) {
        out += std::to_string(b.top) + "-" + std::to_string(b.bottom) + ":";
        for (size_t i = 0; i < b.xs.size(); i += 2) out += " " + std::to_string(b.xs[i]) + ".." + std::to_string(b.xs[i + 1]);
        out += "; ";
    }
    return out;
}

Region rect(float x, float y, float w, float h) { return Region::fromRect({x, y, w, h}); }

Region combined(Region a, const Region& b, RegionOp op) {
    a.combine(b, op);
    return a;
}

// A handful of regions with every kind of node, for the properties below.
std::vector<std::pair<std::string, Region>> sampleRegions() {
    std::vector<std::pair<std::string, Region>> out;
    out.push_back({"rect", rect(2.5f, 3, 20, 11.25f)});
    out.push_back({"ellipse", Region::fromPath(ellipse(4, 5, 30, 21))});
    const RegionOp ops[] = {RegionOp::Intersect, RegionOp::Union, RegionOp::Xor, RegionOp::Exclude, RegionOp::Complement};
    for (RegionOp op : ops)
        out.push_back({"rect op ellipse " + std::to_string(int(op)),
                       combined(rect(0, 0, 20, 20), Region::fromPath(ellipse(8, 6, 25, 30, FillMode::Winding)), op)});
    Region nested = combined(Region::infinite(), rect(5, 5, 10, 10), RegionOp::Exclude);
    nested.combine(Region::fromPath(ellipse(0, 0, 40, 30)), RegionOp::Intersect);
    nested.combine(Region::empty(), RegionOp::Union);
    out.push_back({"nested", nested});
    return out;
}

}  // namespace

// Scans of the five operations on two overlapping rectangles, as bands of runs.
TEST(RegionScans, SetOperationsOnRectanglesGiveTheirBands) {
    const Region a = rect(0, 0, 10, 10), b = rect(5, 5, 10, 10);
    const struct {
        RegionOp op;
        const char* scans;
    } cases[] = {
        {RegionOp::Intersect, "5-10: 5..10; "},
        {RegionOp::Union, "0-5: 0..10; 5-10: 0..15; 10-15: 5..15; "},
        {RegionOp::Xor, "0-5: 0..10; 5-10: 0..5 10..15; 10-15: 5..15; "},
        {RegionOp::Exclude, "0-5: 0..10; 5-10: 0..5; "},
        {RegionOp::Complement, "5-10: 10..15; 10-15: 5..15; "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scansText(regionScans(combined(a, b, c.op), Matrix())), c.scans) << int(c.op);
    // Scans are canonical: the same pixels give the same scans, however they were built.
    const Region halves = combined(rect(0, 0, 5, 10), rect(5, 0, 5, 10), RegionOp::Union);
    EXPECT_EQ(regionScans(halves, Matrix()), regionScans(rect(0, 0, 10, 10), Matrix()));
    EXPECT_TRUE(regionScans(combined(a, a, RegionOp::Xor), Matrix()).empty());
    EXPECT_EQ(regionScans(Region::infinite(), Matrix()).bounds(), kInfinitePixels);
}

// Aliased coverage and scans are two views of the same pixels; a rectangle leaf covers the same
// pixels as the rasterizer fills for the same rectangle, fractional edges included.
TEST(RegionScans, CoverageScansAndFillsAgree) {
    const IntRect area{-3, -2, 45, 40};
    for (const auto& [name, region] : sampleRegions()) {
        std::vector<uint8_t> grid;
        regionCoverage(region, area, false, grid);
        std::vector<uint8_t> fromScans(grid.size(), 0);
        for (const auto& b : regionScans(region, Matrix()).bands)
            for (int y = std::max(b.top, area.top); y < std::min(b.bottom, area.bottom); ++y)
                for (size_t i = 0; i < b.xs.size(); i += 2)
                    for (int x = std::max(b.xs[i], area.left); x < std::min(b.xs[i + 1], area.right); ++x)
                        fromScans[size_t(y - area.top) * size_t(area.right - area.left) + size_t(x - area.left)] = 255;
        EXPECT_EQ(grid, fromScans) << name;
    }
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> coord(-5, 40), size(0, 30);
    for (int i = 0; i < 200; ++i) {
        const RectF r{coord(rng), coord(rng), size(rng), size(rng)};
        Path p;
        p.addRectangle(r);
        EXPECT_EQ(regionScans(Region::fromRect(r), Matrix()), regionScans(Region::fromPath(p), Matrix()))
            << "seed 12345, rectangle " << i << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

// A turned region is the turned shapes: its pixels are those of the same path turned, and
// turning back gives the rectangle again, exactly.
TEST(RegionTransform, RotationStaysExact) {
    Matrix m;
    m.rotate(30);
    m.translate(20, 5, MatrixOrder::Append);
    Region r = combined(rect(0, 0, 30, 12), Region::fromPath(ellipse(10, 2, 20, 20)), RegionOp::Exclude);
    Region turned = r;
    turned.transform(m);
    EXPECT_EQ(turned.left->kind, Region::Kind::Path);
    Path box;
    box.addRectangle({0, 0, 30, 12});
    Path circle = ellipse(10, 2, 20, 20);
    box.transform(m);
    circle.transform(m);
    const Region expected = combined(Region::fromPath(box), Region::fromPath(circle), RegionOp::Exclude);
    EXPECT_EQ(regionScans(turned, Matrix()), regionScans(expected, Matrix()));
    EXPECT_EQ(regionScans(r, m), regionScans(expected, Matrix()));
    // Scales and translations keep rectangles as rectangles.
    Region scaled = rect(1, 2, 3, 4);
    scaled.transform(Matrix(-2, 0, 0, 3, 10, 0));
    ASSERT_EQ(scaled.kind, Region::Kind::Rect);
    EXPECT_EQ(scaled.rect, (RectF{2, 6, 6, 12}));
    // The plane stays the plane.
    Region plane = Region::infinite();
    plane.transform(m);
    EXPECT_EQ(plane.kind, Region::Kind::Infinite);
}

// The binary form: a header (size, checksum, version, node count), then the nodes; read back it
// is the same tree, byte for byte; anything cut short or altered is refused, never read past.
TEST(RegionData, RoundTripIsExactAndBadDataIsRefused) {
    for (const auto& [name, region] : sampleRegions()) {
        const std::vector<uint8_t> data = region.serialize();
        ASSERT_GE(data.size(), 20u);
        uint32_t size, version, count;
        std::memcpy(&size, data.data(), 4);
        std::memcpy(&version, data.data() + 8, 4);
        std::memcpy(&count, data.data() + 12, 4);
        EXPECT_EQ(size, data.size() - 8) << name;
        EXPECT_EQ(version, 0xDBC01002u) << name;
        const auto back = Region::parse(data.data(), data.size());
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->serialize(), data) << name;
        EXPECT_EQ(regionScans(*back, Matrix()), regionScans(region, Matrix())) << name;
        // Every shorter length is refused.
        for (size_t n = 0; n < data.size(); ++n) {
            std::vector<uint8_t> cut(data.begin(), data.begin() + long(n));  // exact size, so ASan sees overreads
            EXPECT_FALSE(Region::parse(cut.data(), cut.size())) << name << " cut to " << n;
        }
    }
    // The node types written, in prefix order.
    const Region r = combined(rect(1, 2, 3, 4), Region::empty(), RegionOp::Xor);
    EXPECT_EQ(r.kind, Region::Kind::Rect) << "an exclusive or with the empty set is the other operand";
    const std::vector<uint8_t> data = combined(rect(1, 2, 3, 4), Region::fromPath(ellipse(0, 0, 4, 4)), RegionOp::Union).serialize();
    uint32_t words[3];
    std::memcpy(words, data.data() + 12, 12);
    EXPECT_EQ(words[0], 2u);           // two nodes below the first
    EXPECT_EQ(words[1], 2u);           // union
    EXPECT_EQ(words[2], 0x10000000u);  // a rectangle
    // Altered bytes: a wrong version, an unknown node type, a node count that disagrees.
    const std::pair<size_t, uint32_t> alterations[] = {{8, 0x12345678}, {16, 0x7}, {12, 5}, {16, 0x10000004}};
    for (const auto& [offset, value] : alterations) {
        std::vector<uint8_t> bad = data;
        std::memcpy(bad.data() + offset, &value, 4);
        EXPECT_FALSE(Region::parse(bad.data(), bad.size())) << "offset " << offset;
    }
    // Random corruption never reads out of bounds (the sanitizer build watches).
    std::mt19937 rng(777);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> bad = data;
        bad[rng() % bad.size()] = uint8_t(rng());
        (void)Region::parse(bad.data(), bad.size());
    }
}

// A clip mask multiplies drawing: a fill through an anti-aliased circle mask is partly covered
// at the circle's edge and not at all outside it; an aliased mask gives whole pixels only.
TEST(ClipMask, FillsAreMultipliedByTheMask) {
    for (bool aa : {false, true}) {
        std::vector<uint32_t> pixels(40 * 40, 0);
        Surface surface{pixels.data(), 40, 40, 40};
        const Region circle = Region::fromPath(ellipse(5, 5, 30, 30));
        auto mask = makeClipMask(circle, surface.bounds(), aa);
        if (aa) {
            EXPECT_EQ(mask->bounds, (IntRect{4, 4, 36, 36}));
        }
        RenderState state;
        state.clipMask = mask.get();
        SolidPaint paint(0xFF0000FF);
        Path all;
        all.addRectangle({-5, -5, 50, 50});
        fillPath(surface, all, FillMode::Winding, state, paint);
        int partial = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint32_t p = pixels[size_t(y * 40 + x)];
                const uint32_t a = p >> 24;
                if (a != 0 && a != 255) ++partial;
                const uint8_t m = x >= mask->bounds.left && x < mask->bounds.right && y >= mask->bounds.top &&
                                          y < mask->bounds.bottom
                                      ? *mask->at(x, y)
                                      : 0;
                EXPECT_EQ(a, m) << x << "," << y;
            }
        EXPECT_EQ(partial > 0, aa);
    }
}

}  // namespace gfx
