// Custom line caps and adjustable arrow caps, and pens that end their lines with them.
#include <cmath>
#include <memory>

#include "api/objects.h"
#include "api/target.h"
#include "geometry/custom_cap.h"

using namespace Gdiplus;
using gdip::lookup;

// The object behind a cap handle: cap holds the shape and stroke settings, and the virtual type()
// and clone() let code holding a base pointer treat plain and arrow caps alike. Copying is
// protected, so outside code has to go through clone(), which keeps the derived type.
struct GpCustomLineCap : gdip::Object {
    gfx::CustomCap cap;
    virtual CustomLineCapType type() const { return CustomLineCapTypeDefault; }
    virtual GpCustomLineCap* clone() const { return new GpCustomLineCap(*this); }
    // Has to be spelled out, as declaring the copy constructor below suppresses the implicit
    // default one.
    GpCustomLineCap() = default;

protected:
    // Only the cap settings are taken from the other object. The Object base is built afresh, so a
    // clone starts with its own base state.
    GpCustomLineCap(const GpCustomLineCap& other) : gdip::Object(), cap(other.cap) {}
};

// Keeps the arrow's settings beside the shape derived from them, since the getters cannot read
// them back from a path. Whoever changes height, width, middleInset or filled must call rebuild()
// afterwards, or the drawn shape lags behind the settings.
struct GpAdjustableArrowCap : GpCustomLineCap {
    float height = 0, width = 0, middleInset = 0;
    bool filled = true;
    CustomLineCapType type() const override { return CustomLineCapTypeAdjustableArrow; }
    // A derived type with data of its own needs this override; the base version would return a
    // plain cap without the arrow settings.
    GpCustomLineCap* clone() const override { return new GpAdjustableArrowCap(*this); }
    GpAdjustableArrowCap() = default;
    // The shape from the arrow's settings; the settings common to every cap (base cap, stroke
    // caps and join, width scale) are kept.
    void rebuild() {
        // The base inset comes from the arrow too, so on an arrow cap a value set with
        // GdipSetCustomLineCapBaseInset lasts only until the next arrow setting changes.
        gfx::CustomCap shape = gfx::arrowCap(height, width, middleInset, filled);
        cap.path = shape.path;
        cap.filled = shape.filled;
        cap.baseInset = shape.baseInset;
    }

private:
    // Private, so only clone() can copy. The path is not rebuilt, because the base constructor has
    // already copied the shape that matches these settings.
    GpAdjustableArrowCap(const GpAdjustableArrowCap& other)
        : GpCustomLineCap(other), height(other.height), width(other.width), middleInset(other.middleInset),
          filled(other.filled) {}
};

namespace {

// A cap's own line caps: the plain ones (an anchor or a custom cap is no end of a cap's stroke).
bool validBaseCap(LineCap cap) { return cap >= LineCapFlat && cap <= LineCapTriangle; }
// The join values run without gaps from LineJoinMiter (0) to LineJoinMiterClipped (3), so a range
// test is enough: 3 passes, while 4 and -1 fail.
bool validJoin(LineJoin join) { return join >= LineJoinMiter && join <= LineJoinMiterClipped; }

// Common path of the arrow setters: find the cap, let set change one field, then rebuild the
// shape. Callers check the new value first, as nothing here can reject it.
template <typename Set>
GpStatus setArrow(GpAdjustableArrowCap* cap, Set set) {
    GpAdjustableArrowCap* c = lookup<GpAdjustableArrowCap>(cap);
    if (!c) return InvalidParameter;
    set(*c);
    // Must follow set, since the shape is computed from the fields as they stand now.
    c->rebuild();
    return Ok;
}

// The pen's custom cap at one end: a copy of the cap, so that the cap may be changed or
// deleted while the pen lives on.
GpStatus setPenCap(GpPen* pen, GpCustomLineCap* cap, bool start) {
    // Both handles are resolved before anything is written, so a bad one leaves the pen as it was.
    GpPen* p = lookup<GpPen>(pen);
    GpCustomLineCap* c = lookup<GpCustomLineCap>(cap);
    if (!p || !c) return InvalidParameter;
    // The pen keeps two forms: the bare gfx::CustomCap in its style, and this full clone, from
    // which getPenCap can give back an arrow cap with its settings. Making the clone first means
    // that a failed allocation leaves both fields untouched.
    std::shared_ptr<const GpCustomLineCap> copy(c->clone());
    (start ? p->style.customStartCap : p->style.customEndCap) = std::make_shared<const gfx::CustomCap>(c->cap);
    (start ? p->customStartCap : p->customEndCap) = std::move(copy);
    return Ok;
}

// Gives the caller a new clone on each call, which the caller must delete. Changing it does not
// affect the pen until it is set again.
GpStatus getPenCap(GpPen* pen, GpCustomLineCap** cap, bool start) {
    if (!cap) return InvalidParameter;
    *cap = nullptr;
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    const auto& have = start ? p->customStartCap : p->customEndCap;
    if (!have) return InvalidParameter;  // the end has no custom cap
    *cap = have->clone();
    return Ok;
}

}  // namespace

extern "C" {

// Builds a plain cap from one of two paths. At least one is needed, and when both are given each
// must be valid, even though the fill path then goes unused.
GpStatus WINGDIPAPI GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, LineCap baseCap, REAL baseInset,
                                            GpCustomLineCap** customCap) {
    if (!customCap) return InvalidParameter;
    *customCap = nullptr;
    // The output is already null by now, so this and every later failure leaves the caller with a
    // null pointer and not a stale one.
    if (!gdip::started()) return GdiplusNotInitialized;
    GpPath* fill = fillPath ? lookup<GpPath>(fillPath) : nullptr;
    GpPath* stroke = strokePath ? lookup<GpPath>(strokePath) : nullptr;
    // A null path means "not given", while a non-null one that fails lookup is an error. Without
    // the first two tests a bad fill path would pass unnoticed beside a good stroke path.
    if ((fillPath && !fill) || (strokePath && !stroke) || (!fill && !stroke)) return InvalidParameter;
    // Checked before the allocation, so no failure return has a cap to free.
    if (!validBaseCap(baseCap) || !std::isfinite(baseInset)) return InvalidParameter;
    auto* c = new GpCustomLineCap();
    // A stroke path, when given, is the shape; the fill path is then not used.
    c->cap.filled = !stroke;
    c->cap.path = stroke ? stroke->path : fill->path;
    c->cap.baseCap = gfx::LineCap(baseCap);
    c->cap.baseInset = baseInset;
    *customCap = c;
    return Ok;
}

// Pens that were given this cap hold their own clones and are not affected.
GpStatus WINGDIPAPI GdipDeleteCustomLineCap(GpCustomLineCap* customCap) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c) return InvalidParameter;
    delete c;
    return Ok;
}

// The virtual clone() makes the copy, so an arrow cap passed through the base pointer comes back
// as an arrow cap with its settings.
GpStatus WINGDIPAPI GdipCloneCustomLineCap(GpCustomLineCap* customCap, GpCustomLineCap** clonedCap) {
    if (!clonedCap) return InvalidParameter;
    *clonedCap = nullptr;
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c) return InvalidParameter;
    *clonedCap = c->clone();
    return Ok;
}

// Tells a caller holding a base pointer whether the adjustable arrow functions apply to the cap.
GpStatus WINGDIPAPI GdipGetCustomLineCapType(GpCustomLineCap* customCap, CustomLineCapType* capType) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !capType) return InvalidParameter;
    *capType = c->type();
    return Ok;
}

// Both caps are checked before either is stored, so a bad end cap does not leave a new start cap
// behind.
GpStatus WINGDIPAPI GdipSetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, LineCap startCap, LineCap endCap) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !validBaseCap(startCap) || !validBaseCap(endCap)) return InvalidParameter;
    c->cap.strokeStartCap = gfx::LineCap(startCap);
    c->cap.strokeEndCap = gfx::LineCap(endCap);
    return Ok;
}

// Both output pointers are required; a caller wanting one value must still pass the other.
GpStatus WINGDIPAPI GdipGetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, LineCap* startCap, LineCap* endCap) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !startCap || !endCap) return InvalidParameter;
    *startCap = LineCap(c->cap.strokeStartCap);
    *endCap = LineCap(c->cap.strokeEndCap);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, LineJoin lineJoin) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !validJoin(lineJoin)) return InvalidParameter;
    c->cap.strokeJoin = gfx::LineJoin(lineJoin);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, LineJoin* lineJoin) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !lineJoin) return InvalidParameter;
    *lineJoin = LineJoin(c->cap.strokeJoin);
    return Ok;
}

// On an arrow cap this setting survives later arrow changes, as rebuild() does not write baseCap.
GpStatus WINGDIPAPI GdipSetCustomLineCapBaseCap(GpCustomLineCap* customCap, LineCap baseCap) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !validBaseCap(baseCap)) return InvalidParameter;
    c->cap.baseCap = gfx::LineCap(baseCap);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetCustomLineCapBaseCap(GpCustomLineCap* customCap, LineCap* baseCap) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !baseCap) return InvalidParameter;
    *baseCap = LineCap(c->cap.baseCap);
    return Ok;
}

// Only NaN and infinities are refused; zero and negative insets are stored as given.
GpStatus WINGDIPAPI GdipSetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL inset) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !std::isfinite(inset)) return InvalidParameter;
    c->cap.baseInset = inset;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL* inset) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !inset) return InvalidParameter;
    *inset = c->cap.baseInset;
    return Ok;
}

// Like the base inset, any finite scale is accepted. Pens already holding this cap keep the old
// scale, as they have their own copy.
GpStatus WINGDIPAPI GdipSetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL widthScale) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !std::isfinite(widthScale)) return InvalidParameter;
    c->cap.widthScale = widthScale;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL* widthScale) {
    GpCustomLineCap* c = lookup<GpCustomLineCap>(customCap);
    if (!c || !widthScale) return InvalidParameter;
    *widthScale = c->cap.widthScale;
    return Ok;
}

// There is no argument for the middle inset: it starts at 0 and is changed through
// GdipSetAdjustableArrowCapMiddleInset.
GpStatus WINGDIPAPI GdipCreateAdjustableArrowCap(REAL height, REAL width, BOOL isFilled, GpAdjustableArrowCap** cap) {
    if (!cap) return InvalidParameter;
    *cap = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!gdip::finite({height, width})) return InvalidParameter;
    auto* c = new GpAdjustableArrowCap();
    c->height = height;
    c->width = width;
    // Any nonzero BOOL counts as filled, so 2 is stored as true and read back as TRUE (1).
    c->filled = isFilled != FALSE;
    // The fields alone draw nothing; this first rebuild gives the cap its path before the caller
    // sees it.
    c->rebuild();
    *cap = c;
    return Ok;
}

// The value is tested before the handle, so a NaN never reaches the arrow's fields or its shape.
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapHeight(GpAdjustableArrowCap* cap, REAL height) {
    if (!std::isfinite(height)) return InvalidParameter;
    return setArrow(cap, [&](GpAdjustableArrowCap& c) { c.height = height; });
}

GpStatus WINGDIPAPI GdipGetAdjustableArrowCapHeight(GpAdjustableArrowCap* cap, REAL* height) {
    GpAdjustableArrowCap* c = lookup<GpAdjustableArrowCap>(cap);
    if (!c || !height) return InvalidParameter;
    *height = c->height;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetAdjustableArrowCapWidth(GpAdjustableArrowCap* cap, REAL width) {
    if (!std::isfinite(width)) return InvalidParameter;
    return setArrow(cap, [&](GpAdjustableArrowCap& c) { c.width = width; });
}

GpStatus WINGDIPAPI GdipGetAdjustableArrowCapWidth(GpAdjustableArrowCap* cap, REAL* width) {
    GpAdjustableArrowCap* c = lookup<GpAdjustableArrowCap>(cap);
    if (!c || !width) return InvalidParameter;
    *width = c->width;
    return Ok;
}

// Changes the outline through rebuild() while height and width keep their values.
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap* cap, REAL middleInset) {
    if (!std::isfinite(middleInset)) return InvalidParameter;
    return setArrow(cap, [&](GpAdjustableArrowCap& c) { c.middleInset = middleInset; });
}

GpStatus WINGDIPAPI GdipGetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap* cap, REAL* middleInset) {
    GpAdjustableArrowCap* c = lookup<GpAdjustableArrowCap>(cap);
    if (!c || !middleInset) return InvalidParameter;
    *middleInset = c->middleInset;
    return Ok;
}

// Needs no check of its own, since every BOOL value maps to true or false.
GpStatus WINGDIPAPI GdipSetAdjustableArrowCapFillState(GpAdjustableArrowCap* cap, BOOL fillState) {
    return setArrow(cap, [&](GpAdjustableArrowCap& c) { c.filled = fillState != FALSE; });
}

GpStatus WINGDIPAPI GdipGetAdjustableArrowCapFillState(GpAdjustableArrowCap* cap, BOOL* fillState) {
    GpAdjustableArrowCap* c = lookup<GpAdjustableArrowCap>(cap);
    if (!c || !fillState) return InvalidParameter;
    *fillState = c->filled ? TRUE : FALSE;
    return Ok;
}

// Later changes to customCap do not show in the pen; call this again to apply them.
GpStatus WINGDIPAPI GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* customCap) {
    return setPenCap(pen, customCap, true);
}

GpStatus WINGDIPAPI GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* customCap) {
    return setPenCap(pen, customCap, false);
}

// Returns InvalidParameter with a null output when no custom start cap was set, the same status as
// for a bad pen.
GpStatus WINGDIPAPI GdipGetPenCustomStartCap(GpPen* pen, GpCustomLineCap** customCap) {
    return getPenCap(pen, customCap, true);
}

GpStatus WINGDIPAPI GdipGetPenCustomEndCap(GpPen* pen, GpCustomLineCap** customCap) {
    return getPenCap(pen, customCap, false);
}

}  // extern "C"
