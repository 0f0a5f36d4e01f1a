// Brushes common to all kinds, and the solid fill.
#include "api/objects.h"
#include "paint/solid.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

// The matrix goes unused because one colour covers every point alike, whatever the world
// transform.
std::unique_ptr<gfx::Paint> SolidFill::makePaint(const gfx::Matrix&) const {
    return std::make_unique<gfx::SolidPaint>(color);
}

}  // namespace gdip

extern "C" {

GpStatus WINGDIPAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    // Checked after the null store above, so a call before startup still leaves the caller a null
    // brush.
    if (!gdip::started()) return GdiplusNotInitialized;
    *brush = new gdip::SolidFill(color);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
    auto* b = lookup<gdip::SolidFill>(brush);
    if (!b) return InvalidParameter;
    // Any ARGB value is accepted, alpha included; paints made from now on take the new colour.
    b->color = color;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color) {
    auto* b = lookup<gdip::SolidFill>(brush);
    if (!b || !color) return InvalidParameter;
    *color = b->color;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneBrush(GpBrush* brush, GpBrush** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;  // a failed clone leaves a null object
    GpBrush* b = lookup<GpBrush>(brush);
    if (!b) return InvalidParameter;
    *clone = b->clone().release();
    // The virtual clone keeps the brush's own kind, and release() passes ownership to the caller,
    // who frees it with GdipDeleteBrush.
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteBrush(GpBrush* brush) {
    GpBrush* b = lookup<GpBrush>(brush);
    if (!b) return InvalidParameter;
    // Ends the brush's life: the caller's pointer dangles from here, while clones are separate
    // objects and need their own delete.
    delete b;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetBrushType(GpBrush* brush, BrushType* type) {
    GpBrush* b = lookup<GpBrush>(brush);
    if (!b || !type) return InvalidParameter;
    *type = b->type();
    return Ok;
}

}  // extern "C"
