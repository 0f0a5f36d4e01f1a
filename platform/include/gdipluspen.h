// Pens.
#pragma once

#include "gdiplusbrush.h"
#include "gdiplusmatrix.h"

namespace Gdiplus {

// Describes how lines are stroked: width, dashes, caps, joins and the nib's transform, held in one
// native pen per Pen object. The setters pass their values straight to flat calls. Getters that
// return a value start from a local default and give that back if the flat call writes nothing, so
// the status, not the value, tells whether the read worked. The array getters go in pairs, first
// the count and then the copy. GraphicsPath reads the handle to widen or measure a path.
class CustomLineCap;

class Pen : public GdiplusWrapper {
public:
    // UnitWorld is fixed in both public constructors, so the width follows the world transform
    // until SetUnit changes the unit.
    Pen(const Color& color, REAL width = 1.0f) { lastResult = GdipCreatePen1(color.GetValue(), width, UnitWorld, &nativePen); }
    Pen(const Brush* brush, REAL width = 1.0f) {
        lastResult = GdipCreatePen2(brush ? brush->nativeBrush : nullptr, width, UnitWorld, &nativePen);
    }
    ~Pen() { GdipDeletePen(nativePen); }
    // A copied Pen would delete nativePen a second time; Clone gives a pen with a handle of its
    // own.
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Status SetColor(const Color& color) { return SetStatus(GdipSetPenColor(nativePen, color.GetValue())); }
    Status GetColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        // The color is read into a local first, so the caller's object changes only on success.
        ARGB argb = 0;
        Status s = SetStatus(GdipGetPenColor(nativePen, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status SetWidth(REAL width) { return SetStatus(GdipSetPenWidth(nativePen, width)); }
    REAL GetWidth() const {
        REAL width = 0;
        SetStatus(GdipGetPenWidth(nativePen, &width));
        return width;
    }
    Status SetDashStyle(DashStyle style) { return SetStatus(GdipSetPenDashStyle(nativePen, style)); }
    DashStyle GetDashStyle() const {
        DashStyle style = DashStyleSolid;
        SetStatus(GdipGetPenDashStyle(nativePen, &style));
        return style;
    }
    // Lengths alternate between dash and gap and count in pen widths: {3, 1} on a pen of width 2
    // draws 6 units and skips 2.
    Status SetDashPattern(const REAL* dashArray, INT count) {
        return SetStatus(GdipSetPenDashArray(nativePen, dashArray, count));
    }
    INT GetDashPatternCount() const {
        INT count = 0;
        SetStatus(GdipGetPenDashCount(nativePen, &count));
        return count;
    }
    Status GetDashPattern(REAL* dashArray, INT count) const {
        return SetStatus(GdipGetPenDashArray(nativePen, dashArray, count));
    }
    Status SetDashOffset(REAL offset) { return SetStatus(GdipSetPenDashOffset(nativePen, offset)); }
    REAL GetDashOffset() const {
        REAL offset = 0;
        SetStatus(GdipGetPenDashOffset(nativePen, &offset));
        return offset;
    }
    Status SetDashCap(DashCap cap) { return SetStatus(GdipSetPenDashCap197819(nativePen, cap)); }
    DashCap GetDashCap() const {
        DashCap cap = DashCapFlat;
        SetStatus(GdipGetPenDashCap197819(nativePen, &cap));
        return cap;
    }
    Status SetStartCap(LineCap cap) { return SetStatus(GdipSetPenStartCap(nativePen, cap)); }
    Status SetEndCap(LineCap cap) { return SetStatus(GdipSetPenEndCap(nativePen, cap)); }
    // Sets all three caps with one call: the line caps belong to the ends of an open figure, the
    // dash cap to the ends of the dashes.
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap) {
        return SetStatus(GdipSetPenLineCap197819(nativePen, startCap, endCap, dashCap));
    }
    LineCap GetStartCap() const {
        LineCap cap = LineCapFlat;
        SetStatus(GdipGetPenStartCap(nativePen, &cap));
        return cap;
    }
    LineCap GetEndCap() const {
        LineCap cap = LineCapFlat;
        SetStatus(GdipGetPenEndCap(nativePen, &cap));
        return cap;
    }
    Status SetLineJoin(LineJoin join) { return SetStatus(GdipSetPenLineJoin(nativePen, join)); }
    LineJoin GetLineJoin() const {
        LineJoin join = LineJoinMiter;
        SetStatus(GdipGetPenLineJoin(nativePen, &join));
        return join;
    }
    // Limits the miter length as a multiple of the pen width: 10 on a pen of width 2 allows 20
    // units.
    Status SetMiterLimit(REAL limit) { return SetStatus(GdipSetPenMiterLimit(nativePen, limit)); }
    REAL GetMiterLimit() const {
        REAL limit = 0;
        SetStatus(GdipGetPenMiterLimit(nativePen, &limit));
        return limit;
    }
    Status SetAlignment(PenAlignment alignment) { return SetStatus(GdipSetPenMode(nativePen, alignment)); }
    PenAlignment GetAlignment() const {
        PenAlignment alignment = PenAlignmentCenter;
        SetStatus(GdipGetPenMode(nativePen, &alignment));
        return alignment;
    }


    // What the pen paints with: the kind of brush, and a copy of the brush itself (a Brush
    // object whose GetType tells its kind), which the caller deletes.
    PenType GetPenType() const {
        PenType type = PenTypeUnknown;
        SetStatus(GdipGetPenFillType(nativePen, &type));
        return type;
    }
    Brush* GetBrush() const {
        GpBrush* native = nullptr;
        if (SetStatus(GdipGetPenBrushFill(nativePen, &native)) != Ok) return nullptr;
        // Adopt turns the bare handle into a Brush object. The flat call has succeeded by now, so
        // a null result needs a status of its own, OutOfMemory.
        Brush* brush = Brush::Adopt(native);
        if (!brush) SetStatus(OutOfMemory);
        return brush;
    }
    Status SetBrush(const Brush* brush) {
        return SetStatus(GdipSetPenBrushFill(nativePen, brush ? brush->nativeBrush : nullptr));
    }
    Unit GetUnit() const {
        Unit unit = UnitWorld;
        SetStatus(GdipGetPenUnit(nativePen, &unit));
        return unit;
    }
    Status SetUnit(Unit unit) { return SetStatus(GdipSetPenUnit(nativePen, unit)); }
    Pen* Clone() const {
        GpPen* clone = nullptr;
        SetStatus(GdipClonePen(nativePen, &clone));
        // The new Pen owns the cloned handle and the caller owns the Pen; the cloning status stays
        // on this object.
        return new Pen(clone);
    }

    // The transform that shapes the nib: a round pen drawn through it becomes an ellipse. It
    // must stay invertible; a change that would make it singular is refused.
    Status SetTransform(const Matrix* matrix) {
        return SetStatus(GdipSetPenTransform(nativePen, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status GetTransform(Matrix* matrix) const {
        return SetStatus(GdipGetPenTransform(nativePen, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status ResetTransform() { return SetStatus(GdipResetPenTransform(nativePen)); }
    // Order matters: after RotateTransform(30), a prepended ScaleTransform(4, 1) stretches the nib
    // and then turns it, while an appended one turns it first and stretches the result along x.
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyPenTransform(nativePen, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslatePenTransform(nativePen, dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScalePenTransform(nativePen, sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotatePenTransform(nativePen, angle, order));
    }
    // Stripes across the pen: rising pairs of positions from 0 to 1.
    Status SetCompoundArray(const REAL* compoundArray, INT count) {
        // Positions are fractions of the width: {0, 0.2, 0.8, 1} on a pen 10 wide gives two
        // stripes of 2 with a gap of 6 between them.
        return SetStatus(GdipSetPenCompoundArray(nativePen, compoundArray, count));
    }
    INT GetCompoundArrayCount() const {
        INT count = 0;
        SetStatus(GdipGetPenCompoundCount(nativePen, &count));
        return count;
    }
    Status GetCompoundArray(REAL* compoundArray, INT count) const {
        return SetStatus(GdipGetPenCompoundArray(nativePen, compoundArray, count));
    }
    // Custom caps (gdipluslinecaps.h): the pen keeps a copy; the end then reports LineCapCustom
    // until a plain cap is set there.
    Status SetCustomStartCap(const CustomLineCap* customCap);
    // These four have no bodies here because CustomLineCap is only forward-declared in this
    // header, and using its members needs the complete type.
    Status GetCustomStartCap(CustomLineCap* customCap) const;
    Status SetCustomEndCap(const CustomLineCap* customCap);
    Status GetCustomEndCap(CustomLineCap* customCap) const;

protected:
    explicit Pen(GpPen* native) : nativePen(native) {}

    GpPen* nativePen = nullptr;

    friend class Graphics;
    // Widen and GetBounds in GraphicsPath pass nativePen to their flat calls, which this
    // friendship allows.
    friend class GraphicsPath;
};

}  // namespace Gdiplus
