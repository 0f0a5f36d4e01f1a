// Hatch brushes.
#include "api/brushes.h"
#include "paint/hatch.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

// Passes the fixed origin (0, 0) for callers that have no rendering origin to give. Both ways of
// making a paint go through makePaintWithOrigin, so a change to how the paint is built belongs
// there.
std::unique_ptr<gfx::Paint> HatchFill::makePaint(const gfx::Matrix& world) const {
    return makePaintWithOrigin(world, 0, 0);
}

// The matrix stays unnamed because the pattern does not follow the world transform: only the
// style, the two colours and the origin reach the paint.
std::unique_ptr<gfx::Paint> HatchFill::makePaintWithOrigin(const gfx::Matrix&, int originX, int originY) const {
    return std::make_unique<gfx::HatchPaint>(style, foreColor, backColor, originX, originY);
}

}  // namespace gdip

extern "C" {

// Once the out pointer is known to be good it is nulled, so a call refused by a later check leaves
// null there.
GpStatus WINGDIPAPI GdipCreateHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor, GpHatch** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // Both ends of the range are valid styles. This is the check that lets makePaintWithOrigin use
    // the stored style unchecked.
    if (hatchStyle < HatchStyleMin || hatchStyle > HatchStyleMax) return InvalidParameter;
    *brush = new gdip::HatchFill(hatchStyle, foreColor, backColor);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetHatchStyle(GpHatch* brush, HatchStyle* hatchStyle) {
    auto* b = lookup<gdip::HatchFill>(brush);
    if (!b || !hatchStyle) return InvalidParameter;
    *hatchStyle = b->style;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetHatchForegroundColor(GpHatch* brush, ARGB* foreColor) {
    auto* b = lookup<gdip::HatchFill>(brush);
    if (!b || !foreColor) return InvalidParameter;
    *foreColor = b->foreColor;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* backColor) {
    auto* b = lookup<gdip::HatchFill>(brush);
    if (!b || !backColor) return InvalidParameter;
    *backColor = b->backColor;
    return Ok;
}

}  // extern "C"
