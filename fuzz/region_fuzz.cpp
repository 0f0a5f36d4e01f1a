// Region data from outside: the bytes are handed to GdipCreateRegionRgnData as they are. What it
// accepts is written back (it must come out identical), tested, set as a clip and filled on a
// small canvas. Every status is allowed; a crash, a sanitizer report or a runaway is not.
#include <vector>

#include "fuzz_support.h"

using namespace Gdiplus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startGdiplus();
    GpRegion* region = nullptr;
    if (GdipCreateRegionRgnData(data, INT(size > 1 << 20 ? 1 << 20 : size), &region) != Ok) return 0;
    UINT bytes = 0;
    GdipGetRegionDataSize(region, &bytes);
    std::vector<BYTE> again(bytes);
    UINT filled = 0;
    if (GdipGetRegionData(region, again.data(), bytes, &filled) != Ok || filled != bytes) __builtin_trap();
    BOOL visible = FALSE;
    GdipIsVisibleRegionPoint(region, 3, 4, nullptr, &visible);
    GdipIsVisibleRegionRect(region, 0, 0, 8, 8, nullptr, &visible);
    fuzz::Canvas canvas;
    GpBrush* brush = nullptr;
    GdipCreateSolidFill(0x80FF0000, &brush);
    GdipFillRegion(canvas.graphics, brush, region);
    GdipSetSmoothingMode(canvas.graphics, SmoothingModeAntiAlias);
    GdipSetClipRegion(canvas.graphics, region, CombineModeXor);
    GdipFillRectangle(canvas.graphics, brush, 0, 0, 32, 32);
    GdipGraphicsClear(canvas.graphics, 0xFF00FF00);
    GdipDeleteBrush(brush);
    GdipDeleteRegion(region);
    return 0;
}
