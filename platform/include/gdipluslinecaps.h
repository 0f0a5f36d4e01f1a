// Custom line caps: a shape of the caller's, filled or stroked at the ends of a pen's lines, and
// the adjustable arrow.
#pragma once

#include "gdiplusbase.h"
#include "gdipluspath.h"
#include "gdipluspen.h"

namespace Gdiplus {

// Wraps native line caps, each owned by one object, and connects them to Pen. The base class
// builds a cap from paths; the arrow class builds a native arrow cap, stores it in the same
// nativeCap pointer and casts it back for its own properties. Pen's custom cap methods are defined
// at the end, where CustomLineCap is a complete type, and they read or replace nativeCap as a
// friend.
class CustomLineCap : public GdiplusWrapper {
public:
    // The shape is the stroke path when one is given, else the fill path; coordinates are in pen
    // widths, the line's end at the origin and +y pointing out of the line.
    CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap = LineCapFlat,
                  REAL baseInset = 0) {
        // Either path may be left out; the tests keep a null wrapper from being dereferenced and
        // pass the null on.
        lastResult = GdipCreateCustomLineCap(fillPath ? fillPath->nativePath : nullptr,
                                             strokePath ? strokePath->nativePath : nullptr, baseCap, baseInset,
                                             &nativeCap);
    }
    // Virtual, so an arrow cap can be deleted through a CustomLineCap pointer; the native cap is
    // released here for both classes.
    virtual ~CustomLineCap() { GdipDeleteCustomLineCap(nativeCap); }
    CustomLineCap(const CustomLineCap&) = delete;
    CustomLineCap& operator=(const CustomLineCap&) = delete;

    // Not overridden for arrows: cloning an AdjustableArrowCap gives a plain CustomLineCap
    // wrapper, which has no arrow methods. The caller deletes the result.
    CustomLineCap* Clone() const {
        GpCustomLineCap* clone = nullptr;
        SetStatus(GdipCloneCustomLineCap(nativeCap, &clone));
        CustomLineCap* cap = new CustomLineCap();
        // If the allocation gives null, no wrapper is there to own the native clone, so it is
        // deleted at once rather than leaked.
        if (cap) cap->nativeCap = clone;
        else GdipDeleteCustomLineCap(clone);
        return cap;
    }
    Status SetStrokeCaps(LineCap startCap, LineCap endCap) {
        return SetStatus(GdipSetCustomLineCapStrokeCaps(nativeCap, startCap, endCap));
    }
    Status GetStrokeCaps(LineCap* startCap, LineCap* endCap) const {
        return SetStatus(GdipGetCustomLineCapStrokeCaps(nativeCap, startCap, endCap));
    }
    // Gives both ends of the stroked shape the same cap.
    Status SetStrokeCap(LineCap strokeCap) { return SetStrokeCaps(strokeCap, strokeCap); }
    Status SetStrokeJoin(LineJoin lineJoin) { return SetStatus(GdipSetCustomLineCapStrokeJoin(nativeCap, lineJoin)); }
    LineJoin GetStrokeJoin() const {
        LineJoin join = LineJoinMiter;
        SetStatus(GdipGetCustomLineCapStrokeJoin(nativeCap, &join));
        return join;
    }
    Status SetBaseCap(LineCap baseCap) { return SetStatus(GdipSetCustomLineCapBaseCap(nativeCap, baseCap)); }
    LineCap GetBaseCap() const {
        LineCap cap = LineCapFlat;
        SetStatus(GdipGetCustomLineCapBaseCap(nativeCap, &cap));
        return cap;
    }
    // The distance, in cap units, between the base cap and the end of the line.
    Status SetBaseInset(REAL inset) { return SetStatus(GdipSetCustomLineCapBaseInset(nativeCap, inset)); }
    REAL GetBaseInset() const {
        REAL inset = 0;
        SetStatus(GdipGetCustomLineCapBaseInset(nativeCap, &inset));
        return inset;
    }
    // Scales the cap against the pen's width: at scale 2 on a pen 3 wide, one cap unit covers 6.
    Status SetWidthScale(REAL widthScale) { return SetStatus(GdipSetCustomLineCapWidthScale(nativeCap, widthScale)); }
    REAL GetWidthScale() const {
        REAL scale = 0;
        SetStatus(GdipGetCustomLineCapWidthScale(nativeCap, &scale));
        return scale;
    }

protected:
    // Leaves nativeCap null for the code that fills it in next: Clone, and the arrow constructor,
    // which runs this one implicitly.
    CustomLineCap() = default;

    GpCustomLineCap* nativeCap = nullptr;

    friend class Pen;
};

// An arrowhead: its tip at the line's end, `height` long and `width` wide in pen widths, its
// back notched forwards by the middle inset; filled, or its two sides stroked.
class AdjustableArrowCap : public CustomLineCap {
public:
    AdjustableArrowCap(REAL height, REAL width, BOOL isFilled = TRUE) {
        GpAdjustableArrowCap* cap = nullptr;
        lastResult = GdipCreateAdjustableArrowCap(height, width, isFilled, &cap);
        // The base destructor and Pen see just the base pointer, so the arrow is stored under the
        // general cap type.
        nativeCap = reinterpret_cast<GpCustomLineCap*>(cap);
    }
    Status SetHeight(REAL height) { return SetStatus(GdipSetAdjustableArrowCapHeight(Arrow(), height)); }
    REAL GetHeight() const {
        REAL v = 0;
        SetStatus(GdipGetAdjustableArrowCapHeight(Arrow(), &v));
        return v;
    }
    Status SetWidth(REAL width) { return SetStatus(GdipSetAdjustableArrowCapWidth(Arrow(), width)); }
    REAL GetWidth() const {
        REAL v = 0;
        SetStatus(GdipGetAdjustableArrowCapWidth(Arrow(), &v));
        return v;
    }
    Status SetMiddleInset(REAL middleInset) {
        return SetStatus(GdipSetAdjustableArrowCapMiddleInset(Arrow(), middleInset));
    }
    REAL GetMiddleInset() const {
        REAL v = 0;
        SetStatus(GdipGetAdjustableArrowCapMiddleInset(Arrow(), &v));
        return v;
    }
    Status SetFillState(BOOL isFilled) { return SetStatus(GdipSetAdjustableArrowCapFillState(Arrow(), isFilled)); }
    BOOL IsFilled() const {
        BOOL v = FALSE;
        SetStatus(GdipGetAdjustableArrowCapFillState(Arrow(), &v));
        return v;
    }

private:
    // Undoes the constructor's cast. It holds only while nativeCap is the arrow cap stored there.
    GpAdjustableArrowCap* Arrow() const { return reinterpret_cast<GpAdjustableArrowCap*>(nativeCap); }
};

// A null wrapper is passed on as a null native cap; the pen's status records the outcome.
inline Status Pen::SetCustomStartCap(const CustomLineCap* customCap) {
    return SetStatus(GdipSetPenCustomStartCap(nativePen, customCap ? customCap->nativeCap : nullptr));
}

inline Status Pen::SetCustomEndCap(const CustomLineCap* customCap) {
    return SetStatus(GdipSetPenCustomEndCap(nativePen, customCap ? customCap->nativeCap : nullptr));
}

// Replaces the native cap inside a wrapper the caller already has. Pass a plain CustomLineCap: an
// arrow wrapper would go on treating the new native cap as an arrow.
inline Status Pen::GetCustomStartCap(CustomLineCap* customCap) const {
    if (!customCap) return SetStatus(InvalidParameter);
    GpCustomLineCap* cap = nullptr;
    const Status s = SetStatus(GdipGetPenCustomStartCap(nativePen, &cap));
    if (s == Ok) {
        // The old cap is deleted only once the new one is in hand, so a failed call leaves the
        // caller's wrapper unchanged. From here the wrapper owns the new cap.
        GdipDeleteCustomLineCap(customCap->nativeCap);
        customCap->nativeCap = cap;
    }
    return s;
}

// Same exchange as for the start cap, with the same ownership rules.
inline Status Pen::GetCustomEndCap(CustomLineCap* customCap) const {
    if (!customCap) return SetStatus(InvalidParameter);
    GpCustomLineCap* cap = nullptr;
    const Status s = SetStatus(GdipGetPenCustomEndCap(nativePen, &cap));
    if (s == Ok) {
        GdipDeleteCustomLineCap(customCap->nativeCap);
        customCap->nativeCap = cap;
    }
    return s;
}

}  // namespace Gdiplus
