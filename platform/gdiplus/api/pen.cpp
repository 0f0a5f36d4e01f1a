// Pens: a width with its unit, the brush that fills the stroke, and the stroke style.
#include <cmath>

#include "api/objects.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

bool validPenUnit(Unit unit) { return unit == UnitWorld || (unit >= UnitPixel && unit <= UnitMillimeter); }

Status createPen(std::unique_ptr<GpBrush> brush, REAL width, Unit unit, GpPen** pen) {
    if (!pen) return InvalidParameter;
    *pen = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!std::isfinite(width) || width < 0 || !validPenUnit(unit)) return InvalidParameter;
    auto* p = new GpPen();
    p->width = width;
    p->unit = unit;
    p->brush = std::move(brush);
    *pen = p;
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreatePen1(ARGB color, REAL width, Unit unit, GpPen** pen) {
    return createPen(std::make_unique<gdip::SolidFill>(color), width, unit, pen);
}

GpStatus WINGDIPAPI GdipCreatePen2(GpBrush* brush, REAL width, Unit unit, GpPen** pen) {
    GpBrush* b = lookup<GpBrush>(brush);
    if (!b) {
        if (pen) *pen = nullptr;
        return InvalidParameter;
    }
    // The pen keeps its own copy: the brush may be deleted while the pen lives on.
    return createPen(b->clone(), width, unit, pen);
}

GpStatus WINGDIPAPI GdipClonePen(GpPen* pen, GpPen** clone) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !clone) return InvalidParameter;
    auto* c = new GpPen();
    c->width = p->width;
    c->unit = p->unit;
    c->brush = p->brush->clone();
    c->style = p->style;
    c->dashStyle = p->dashStyle;
    *clone = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeletePen(GpPen* pen) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    delete p;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenColor(GpPen* pen, ARGB color) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    p->brush = std::make_unique<gdip::SolidFill>(color);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenColor(GpPen* pen, ARGB* color) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !color) return InvalidParameter;
    auto* solid = dynamic_cast<gdip::SolidFill*>(p->brush.get());
    if (!solid) return InvalidParameter;  // a pen that paints with another kind of brush has no colour
    *color = solid->color;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenWidth(GpPen* pen, REAL width) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !std::isfinite(width) || width < 0) return InvalidParameter;
    p->width = width;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenWidth(GpPen* pen, REAL* width) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !width) return InvalidParameter;
    *width = p->width;
    return Ok;
}

}  // extern "C"
