// Pens: a width with its unit, the brush that fills the stroke, and the stroke style (dashes,
// caps, joins, alignment).
#include <algorithm>
#include <cmath>
#include <vector>

#include "api/objects.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Creates, copies, changes and deletes pens behind the flat C interface. Each call turns the
// caller's handle into a pen through lookup and checks its arguments before it writes to the pen,
// so a refused call leaves the pen as it was. Both creation calls end in one shared helper, which
// hands a heap object to the caller until the delete call frees it. Stroke settings live in the
// pen's style, while the dash style and the custom caps are also recorded on the pen itself, so
// setters must keep the two records in step.
bool validPenUnit(Unit unit) { return unit == UnitWorld || (unit >= UnitPixel && unit <= UnitMillimeter); }

// The predefined patterns, in pen widths: dash 3, dot 1, gaps 1.
std::vector<float> dashPattern(DashStyle style) {
    // Solid falls to the default and gets an empty pattern, which is how a pen without dashes is
    // stored. Custom would land there too, so the caller must not pass it if the existing pattern
    // is to survive.
    switch (style) {
        case DashStyleDash: return {3, 1};
        case DashStyleDot: return {1, 1};
        case DashStyleDashDot: return {3, 1, 1, 1};
        case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
        default: return {};
    }
}

// The caps form two separate runs of values, plain caps and anchors, with a gap between them that
// must be refused. LineCapCustom lies outside both, so the value the cap getters report for a
// custom cap cannot be passed back to the setters.
bool validLineCap(LineCap cap) {
    return (cap >= LineCapFlat && cap <= LineCapTriangle) || (cap >= LineCapNoAnchor && cap <= LineCapArrowAnchor);
}

// Compared one by one because the values are not consecutive: flat is 0, round 2 and triangle 3,
// so a range test would let 1 through.
bool validDashCap(DashCap cap) { return cap == DashCapFlat || cap == DashCapRound || cap == DashCapTriangle; }

// A custom dash array longer than this is refused: no pattern needs it, and the count comes from
// the caller.
constexpr INT kMaxDashCount = 1 << 16;

// Takes ownership of the brush: on each early return the unique_ptr frees it, so callers have
// nothing to clean up. The output is cleared before the remaining checks, so a failure after that
// point leaves a null pen.
Status createPen(std::unique_ptr<GpBrush> brush, REAL width, Unit unit, GpPen** pen) {
    if (!pen) return InvalidParameter;
    *pen = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // The finite test has to stand beside the sign test, since NaN < 0 is false and NaN would
    // otherwise pass. A width of zero is accepted.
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
        // createPen, which normally clears the output, is not reached on this path, so it is
        // cleared here.
        if (pen) *pen = nullptr;
        return InvalidParameter;
    }
    // The pen keeps its own copy: the brush may be deleted while the pen lives on.
    return createPen(b->clone(), width, unit, pen);
}

GpStatus WINGDIPAPI GdipClonePen(GpPen* pen, GpPen** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;  // a failed clone leaves a null object
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    // The copy is made field by field, so a field added to GpPen must be added here too or clones
    // will silently keep its default.
    auto* c = new GpPen();
    c->width = p->width;
    c->unit = p->unit;
    // A brush of its own is essential: GdipSetPenColor changes a solid brush in place, and a
    // shared one would recolour both pens.
    c->brush = p->brush->clone();
    c->style = p->style;
    c->dashStyle = p->dashStyle;
    c->transform = p->transform;
    c->customStartCap = p->customStartCap;
    c->customEndCap = p->customEndCap;
    *clone = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeletePen(GpPen* pen) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    delete p;
    return Ok;
}

// Whatever brush the pen had, it ends up with a solid one, so a gradient or texture is dropped and
// GdipGetPenColor succeeds afterwards.
GpStatus WINGDIPAPI GdipSetPenColor(GpPen* pen, ARGB color) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    // The pen's brush is its own (a caller only ever gets a copy): a solid one takes the colour
    // in place, so that recolouring a pen for every shape makes no new brush.
    if (auto* solid = dynamic_cast<gdip::SolidFill*>(p->brush.get())) solid->color = color;
    else p->brush = std::make_unique<gdip::SolidFill>(color);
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

GpStatus WINGDIPAPI GdipSetPenDashStyle(GpPen* pen, DashStyle dashStyle) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || dashStyle < DashStyleSolid || dashStyle > DashStyleCustom) return InvalidParameter;
    // Custom keeps the pattern the pen has (a custom array, or the last predefined one).
    if (dashStyle != DashStyleCustom) p->style.dashPattern = dashPattern(dashStyle);
    // The style is recorded apart from the pattern. After a custom {2, 5}, choosing Dash stores
    // {3, 1}, and going back to Custom keeps {3, 1}; the old array is gone. Going from Solid to
    // Custom leaves an empty pattern.
    p->dashStyle = dashStyle;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenDashStyle(GpPen* pen, DashStyle* dashStyle) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !dashStyle) return InvalidParameter;
    *dashStyle = p->dashStyle;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenDashArray(GpPen* pen, const REAL* dash, INT count) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !dash || count <= 0 || count > kMaxDashCount) return InvalidParameter;
    // Every entry is a length: zero, negative or non-finite ones make no pattern.
    for (INT i = 0; i < count; ++i)
        if (!(dash[i] > 0) || !std::isfinite(dash[i])) return InvalidParameter;
    // Reached only when every entry has passed, so a refused array leaves both the old pattern and
    // the old style. Odd counts are accepted.
    p->style.dashPattern.assign(dash, dash + count);
    // Without this the pen would go on reporting its former predefined style for a pattern that no
    // longer matches it.
    p->dashStyle = DashStyleCustom;
    return Ok;
}

// A solid pen reports 0. Callers use this count to size the buffer for GdipGetPenDashArray.
GpStatus WINGDIPAPI GdipGetPenDashCount(GpPen* pen, INT* count) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !count) return InvalidParameter;
    *count = INT(p->style.dashPattern.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenDashArray(GpPen* pen, REAL* dash, INT count) {
    GpPen* p = lookup<GpPen>(pen);
    // A larger buffer is fine: only the pattern's own entries are written and the rest is left
    // alone. Even for an empty pattern the pointer must not be null.
    if (!p || !dash || count < INT(p->style.dashPattern.size())) return InvalidParameter;
    std::copy(p->style.dashPattern.begin(), p->style.dashPattern.end(), dash);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenDashOffset(GpPen* pen, REAL offset) {
    GpPen* p = lookup<GpPen>(pen);
    // Negative offsets are allowed; only NaN and infinities are refused.
    if (!p || !std::isfinite(offset)) return InvalidParameter;
    p->style.dashOffset = offset;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenDashOffset(GpPen* pen, REAL* offset) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !offset) return InvalidParameter;
    *offset = p->style.dashOffset;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenDashCap197819(GpPen* pen, DashCap dashCap) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !validDashCap(dashCap)) return InvalidParameter;
    // The cast carries the number across unchanged, and the getter casts it back, so both enums
    // must number their caps alike.
    p->style.dashCap = gfx::DashCap(dashCap);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenDashCap197819(GpPen* pen, DashCap* dashCap) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !dashCap) return InvalidParameter;
    *dashCap = DashCap(p->style.dashCap);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenStartCap(GpPen* pen, LineCap startCap) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !validLineCap(startCap)) return InvalidParameter;
    p->style.startCap = gfx::LineCap(startCap);
    // A custom cap is held both in the style and on the pen, and both must go. If the pen's
    // stayed, GdipGetPenStartCap would still answer LineCapCustom.
    p->style.customStartCap.reset();
    p->customStartCap.reset();
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenEndCap(GpPen* pen, LineCap endCap) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !validLineCap(endCap)) return InvalidParameter;
    p->style.endCap = gfx::LineCap(endCap);
    p->style.customEndCap.reset();
    p->customEndCap.reset();
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenLineCap197819(GpPen* pen, LineCap startCap, LineCap endCap, DashCap dashCap) {
    GpPen* p = lookup<GpPen>(pen);
    // All three caps are checked before the first is stored, so one bad value changes none of
    // them.
    if (!p || !validLineCap(startCap) || !validLineCap(endCap) || !validDashCap(dashCap)) return InvalidParameter;
    p->style.startCap = gfx::LineCap(startCap);
    p->style.endCap = gfx::LineCap(endCap);
    p->style.dashCap = gfx::DashCap(dashCap);
    p->style.customStartCap.reset();
    p->style.customEndCap.reset();
    p->customStartCap.reset();
    p->customEndCap.reset();
    return Ok;
}

// A custom cap on the pen takes precedence over the plain cap value in the style.
GpStatus WINGDIPAPI GdipGetPenStartCap(GpPen* pen, LineCap* startCap) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !startCap) return InvalidParameter;
    *startCap = p->customStartCap ? LineCapCustom : LineCap(p->style.startCap);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenEndCap(GpPen* pen, LineCap* endCap) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !endCap) return InvalidParameter;
    *endCap = p->customEndCap ? LineCapCustom : LineCap(p->style.endCap);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenLineJoin(GpPen* pen, LineJoin lineJoin) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || lineJoin < LineJoinMiter || lineJoin > LineJoinMiterClipped) return InvalidParameter;
    p->style.join = gfx::LineJoin(lineJoin);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenLineJoin(GpPen* pen, LineJoin* lineJoin) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !lineJoin) return InvalidParameter;
    *lineJoin = LineJoin(p->style.join);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenMiterLimit(GpPen* pen, REAL miterLimit) {
    GpPen* p = lookup<GpPen>(pen);
    // NaN must be stopped here, because std::max(1.0f, NaN) yields 1 and would hide the bad
    // argument. Finite limits below 1, negative ones included, are raised instead of refused: 0.25
    // is stored, and read back, as 1.
    if (!p || !std::isfinite(miterLimit)) return InvalidParameter;
    p->style.miterLimit = std::max(1.0f, miterLimit);  // a miter is never shorter than the pen is wide
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenMiterLimit(GpPen* pen, REAL* miterLimit) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !miterLimit) return InvalidParameter;
    *miterLimit = p->style.miterLimit;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenMode(GpPen* pen, PenAlignment penMode) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || (penMode != PenAlignmentCenter && penMode != PenAlignmentInset)) return InvalidParameter;
    p->style.alignment = gfx::PenAlignment(penMode);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenMode(GpPen* pen, PenAlignment* penMode) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !penMode) return InvalidParameter;
    *penMode = PenAlignment(p->style.alignment);
    return Ok;
}

}  // extern "C"
