// Region data read back with GdipCreateRegionRgnData: a record whose combinations nest deeper
// than the reader allows is refused with a status (without a recursion as deep as the record
// claims), and one at the bound is read.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

void put32(std::vector<BYTE>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(BYTE(v >> (8 * i)));
}

// `depth` unions nested on their left side, each with an empty region on the right: the record
// lists the operators first (depth-first, left before right), then the depth + 1 leaves.
std::vector<BYTE> nestedUnions(uint32_t depth) {
    std::vector<BYTE> out;
    put32(out, 0);  // size, set below
    put32(out, 0);  // checksum
    put32(out, 0xDBC01002);
    put32(out, 2 * depth);  // the nodes below the first
    for (uint32_t i = 0; i < depth; ++i) put32(out, 2);  // union
    for (uint32_t i = 0; i <= depth; ++i) put32(out, 0x10000002);  // empty
    const uint32_t size = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[size_t(i)] = BYTE(size >> (8 * i));
    return out;
}

class RegionDataDepthTest : public GdiplusWindowTest {
protected:
    RegionDataDepthTest() : GdiplusWindowTest(8, 8) {}
};

}  // namespace

TEST_F(RegionDataDepthTest, NestingBeyondTheBoundIsRefusedAndAtItIsRead) {
    struct { uint32_t depth; Status status; } cases[] = {
        {3, Ok}, {1000, Ok}, {1001, InvalidParameter}, {1000000, InvalidParameter},
    };
    for (auto& c : cases) {
        const std::vector<BYTE> data = nestedUnions(c.depth);
        GpRegion* region = reinterpret_cast<GpRegion*>(1);
        EXPECT_EQ(GdipCreateRegionRgnData(data.data(), INT(data.size()), &region), c.status) << c.depth;
        if (c.status != Ok) {
            EXPECT_EQ(region, nullptr) << c.depth;
            continue;
        }
        BOOL empty = FALSE;
        GpGraphics* g = nullptr;
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &g), Ok);
        EXPECT_EQ(GdipIsEmptyRegion(region, g, &empty), Ok);
        EXPECT_TRUE(empty) << "unions of empty regions are empty";
        GdipDeleteGraphics(g);
        GdipDeleteRegion(region);
    }
}
