// Brushes: the Brush base and each kind of brush.
#pragma once

#include "gdiplusbase.h"
#include "gdiplusimage.h"
#include "gdiplusmatrix.h"

namespace Gdiplus {

// Wraps native brushes of the flat interface in C++ objects, one handle to an object. The base
// class holds the handle, deletes it, clones it and reports its kind; a derived constructor
// creates a native brush of its own kind and hands it over with SetNativeBrush. Methods forward to
// the flat call and pass its status through SetStatus, so a failure stays readable in
// GetLastStatus after later successes. Colours cross over as ARGB values, arrays of them by way of
// the scratch buffers in ToArgb and FromArgb. GraphicsPath is used here through pointers alone, so
// a forward declaration is enough.
class GraphicsPath;

class Graphics;
class Pen;

// The default constructor is protected, so other code meets a plain Brush only as the result of
// Clone or as the base of one of the derived kinds.
class Brush : public GdiplusWrapper {
public:
    // Virtual because Clone hands out a Brush pointer and derived brushes may be deleted through
    // the base. The derived classes add no fields, so releasing this one handle releases
    // everything a brush owns.
    virtual ~Brush() { GdipDeleteBrush(nativeBrush); }
    // A failed query leaves the initial BrushTypeSolidColor in place, so the returned value alone
    // cannot tell an error from a real solid brush; GetLastStatus can.
    BrushType GetType() const {
        BrushType type = BrushTypeSolidColor;
        SetStatus(GdipGetBrushType(nativeBrush, &type));
        return type;
    }
    // Copying is deleted because two wrappers with the same handle would both delete it. Clone is
    // the way to a second brush.
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    // A copy of the brush of its own, of the same kind (GetType tells which); null when the
    // copy cannot be made.
    virtual Brush* Clone() const {
        GpBrush* clone = nullptr;
        // The failure is recorded on this brush, the one that was asked, since there is no clone
        // to carry it.
        if (SetStatus(GdipCloneBrush(nativeBrush, &clone)) != Ok) return nullptr;
        // From here on the native clone belongs to Adopt, which deletes it itself when it fails,
        // so nothing needs releasing when null comes back.
        Brush* brush = Adopt(clone);
        if (!brush) SetStatus(OutOfMemory);
        return brush;
    }

protected:
    Brush() = default;
    // A Brush wrapper that owns `native`; the native brush is deleted when no wrapper can be had.
    static Brush* Adopt(GpBrush* native) {
        // GdiplusBase's operator new is declared noexcept and may yield null, in which case no
        // constructor runs. That is why the result of this new must be tested. The object is a
        // plain Brush whatever kind the native brush has, so it must not be cast to SolidBrush or
        // another derived class.
        Brush* brush = new Brush();
        if (!brush) {
            GdipDeleteBrush(native);
            return nullptr;
        }
        brush->nativeBrush = native;
        return brush;
    }
    // Overwrites the handle without deleting the previous one, so it is meant for a constructor,
    // while the handle is still null.
    void SetNativeBrush(GpBrush* brush) { nativeBrush = brush; }

    // The colour-array calls of the gradient wrappers: `call` gets a scratch array of `count`
    // ARGB values, filled from `colors` before the call (ToArgb) or copied into `colors` after a
    // successful one, `copy` of them (FromArgb).
    template <class Call>
    Status ToArgb(const Color* colors, INT count, Call call) const {
        // The count is widened to size_t before the product is formed, so a large INT cannot
        // overflow: 3 colours ask for 12 bytes. A negative count would turn into a huge size,
        // which is why callers refuse counts of zero or less first.
        ARGB* argb = static_cast<ARGB*>(GdipAlloc(sizeof(ARGB) * size_t(count)));
        if (!argb) return SetStatus(OutOfMemory);
        for (INT i = 0; i < count; ++i) argb[i] = colors[i].GetValue();
        // The status is held in a local so that the scratch array is freed on success and on
        // failure alike. The native call must not keep the pointer, which dies right after it.
        const Status s = SetStatus(call(argb));
        GdipFree(argb);
        return s;
    }
    // The callable gets a second argument by reference and must store there how many values it
    // wants copied out, which may be fewer than the buffer holds.
    template <class Call>
    Status FromArgb(Color* colors, INT count, Call call) const {
        ARGB* argb = static_cast<ARGB*>(GdipAlloc(sizeof(ARGB) * size_t(count)));
        if (!argb) return SetStatus(OutOfMemory);
        // Starts at zero, so a callable that never sets it copies nothing instead of handing out
        // uninitialised values.
        INT copy = 0;
        const Status s = SetStatus(call(argb, copy));
        // After a failure the caller's colours stay as they were.
        if (s == Ok)
            for (INT i = 0; i < copy; ++i) colors[i].SetValue(argb[i]);
        GdipFree(argb);
        return s;
    }

    // Stays null until a constructor or Adopt stores a handle.
    GpBrush* nativeBrush = nullptr;

    // Graphics and Pen can read the handle directly, which is why the class needs no public
    // accessor for it.
    friend class Graphics;
    friend class Pen;
};

class SolidBrush : public Brush {
public:
    // A constructor returns no status, so a failed creation shows up in lastResult; call
    // GetLastStatus after constructing to find out. The local starts as null so that a creation
    // that writes nothing leaves a null handle.
    explicit SolidBrush(const Color& color) {
        GpSolidFill* brush = nullptr;
        lastResult = GdipCreateSolidFill(color.GetValue(), &brush);
        SetNativeBrush(brush);
    }
    Status GetColor(Color* color) const {
        // The pointer is tested here because this method itself writes through it; the native call
        // sees only the address of the local argb.
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetSolidFillColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status SetColor(const Color& color) { return SetStatus(GdipSetSolidFillColor(nativeBrush, color.GetValue())); }
};

// Style and both colours are fixed at construction: the class has getters but no setters, so a
// different hatch needs a new brush.
class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor = Color()) {
        GpHatch* brush = nullptr;
        lastResult = GdipCreateHatchBrush(hatchStyle, foreColor.GetValue(), backColor.GetValue(), &brush);
        SetNativeBrush(brush);
    }
    // Returns HatchStyleHorizontal when the query fails, the same value a horizontal hatch gives.
    HatchStyle GetHatchStyle() const {
        HatchStyle style = HatchStyleHorizontal;
        SetStatus(GdipGetHatchStyle(nativeBrush, &style));
        return style;
    }
    Status GetForegroundColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetHatchForegroundColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status GetBackgroundColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetHatchBackgroundColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
};

// The constructors come in REAL and INT pairs and start with WrapModeTile; another mode has to be
// set afterwards with SetWrapMode.
class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2) {
        GpLineGradient* brush = nullptr;
        lastResult = GdipCreateLineBrush(&point1, &point2, color1.GetValue(), color2.GetValue(), WrapModeTile, &brush);
        SetNativeBrush(brush);
    }
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2) {
        GpLineGradient* brush = nullptr;
        lastResult = GdipCreateLineBrushI(&point1, &point2, color1.GetValue(), color2.GetValue(), WrapModeTile, &brush);
        SetNativeBrush(brush);
    }
    // The type of the fourth argument selects between mode and angle. A plain number such as 45
    // converts to REAL but not to the enumeration, so it goes to the angle overloads.
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode) {
        GpLineGradient* brush = nullptr;
        lastResult = GdipCreateLineBrushFromRect(&rect, color1.GetValue(), color2.GetValue(), mode, WrapModeTile, &brush);
        SetNativeBrush(brush);
    }
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode) {
        GpLineGradient* brush = nullptr;
        lastResult = GdipCreateLineBrushFromRectI(&rect, color1.GetValue(), color2.GetValue(), mode, WrapModeTile, &brush);
        SetNativeBrush(brush);
    }
    // The angle is in degrees, clockwise from the x axis. With isAngleScalable set, the
    // rectangle's proportions also affect the direction.
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE) {
        GpLineGradient* brush = nullptr;
        lastResult = GdipCreateLineBrushFromRectWithAngle(&rect, color1.GetValue(), color2.GetValue(), angle,
                                                          isAngleScalable, WrapModeTile, &brush);
        SetNativeBrush(brush);
    }
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE) {
        GpLineGradient* brush = nullptr;
        lastResult = GdipCreateLineBrushFromRectWithAngleI(&rect, color1.GetValue(), color2.GetValue(), angle,
                                                           isAngleScalable, WrapModeTile, &brush);
        SetNativeBrush(brush);
    }
    Status SetLinearColors(const Color& color1, const Color& color2) {
        return SetStatus(GdipSetLineColors(nativeBrush, color1.GetValue(), color2.GetValue()));
    }
    Status GetLinearColors(Color* colors) const {
        if (!colors) return SetStatus(InvalidParameter);
        // The native getter has no count parameter and fills exactly two entries, first colour
        // then second, so the buffer must hold two.
        ARGB argb[2] = {0, 0};
        Status s = SetStatus(GdipGetLineColors(nativeBrush, argb));
        if (s == Ok) {
            colors[0].SetValue(argb[0]);
            colors[1].SetValue(argb[1]);
        }
        return s;
    }
    // The pointer goes straight through without a test here, since nothing has to be converted on
    // this side; the outcome is whatever status the native call gives.
    Status GetRectangle(RectF* rect) const { return SetStatus(GdipGetLineRect(nativeBrush, rect)); }
    Status GetRectangle(Rect* rect) const { return SetStatus(GdipGetLineRectI(nativeBrush, rect)); }
    Status SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipSetLineWrapMode(nativeBrush, wrapMode)); }
    WrapMode GetWrapMode() const {
        WrapMode wrapMode = WrapModeTile;
        SetStatus(GdipGetLineWrapMode(nativeBrush, &wrapMode));
        return wrapMode;
    }
    Status SetGammaCorrection(BOOL useGammaCorrection) {
        return SetStatus(GdipSetLineGammaCorrection(nativeBrush, useGammaCorrection));
    }
    BOOL GetGammaCorrection() const {
        BOOL useGammaCorrection = FALSE;
        SetStatus(GdipGetLineGammaCorrection(nativeBrush, &useGammaCorrection));
        return useGammaCorrection;
    }

    // Blends: how far towards the second colour the gradient is at each position (0 to 1, the
    // first position 0 and the last 1); preset colours in place of the two; blend shapes.
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count) {
        // Both arrays hold count entries. Factors 0, 1, 0 at positions 0, 0.5, 1 run from the
        // first colour to the second at the middle and back again.
        return SetStatus(GdipSetLineBlend(nativeBrush, blendFactors, blendPositions, count));
    }
    INT GetBlendCount() const {
        INT count = 0;
        SetStatus(GdipGetLineBlendCount(nativeBrush, &count));
        return count;
    }
    // Ask GetBlendCount first and give both arrays room for that many entries.
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const {
        return SetStatus(GdipGetLineBlend(nativeBrush, blendFactors, blendPositions, count));
    }
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count) {
        // Tested before ToArgb, which turns the count into an allocation size and reads that many
        // colours. The positions are left for the native call to judge.
        if (!presetColors || count <= 0) return SetStatus(InvalidParameter);
        return ToArgb(presetColors, count,
                      [&](ARGB* argb) { return GdipSetLinePresetBlend(nativeBrush, argb, blendPositions, count); });
    }
    INT GetInterpolationColorCount() const {
        INT count = 0;
        SetStatus(GdipGetLinePresetBlendCount(nativeBrush, &count));
        return count;
    }
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const {
        if (!presetColors || count <= 0) return SetStatus(InvalidParameter);
        // A failed query yields 0, so nothing would then be copied to the caller.
        const INT have = GetInterpolationColorCount();
        return FromArgb(presetColors, count, [&](ARGB* argb, INT& copy) {
            // Copies the smaller of the two numbers. With 3 colours set and room for 5, three are
            // copied and the last two entries of the caller stay untouched; the scratch array
            // still has 5 places because the native call is told count.
            copy = have < count ? have : count;
            return GdipGetLinePresetBlend(nativeBrush, argb, blendPositions, count);
        });
    }
    // The focus is the position where the blend peaks and the scale how far towards the second
    // colour it gets. Focus 0.5 with scale 1 shows the second colour in the middle and the first
    // at both ends.
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f) {
        return SetStatus(GdipSetLineSigmaBlend(nativeBrush, focus, scale));
    }
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f) {
        return SetStatus(GdipSetLineLinearBlend(nativeBrush, focus, scale));
    }
    // Brush space to world, applied before the world transform.
    Status SetTransform(const Matrix* matrix) {
        // A null matrix is passed on as a null handle, so the native call decides the status
        // instead of this line dereferencing it.
        return SetStatus(GdipSetLineTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status GetTransform(Matrix* matrix) const {
        return SetStatus(GdipGetLineTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status ResetTransform() { return SetStatus(GdipResetLineTransform(nativeBrush)); }
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyLineTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    // Prepending makes the newest step act first. Translating by (10, 0) and then scaling by 2
    // takes the point (1, 1) to (2, 2) and then to (12, 2); with both appended it goes to (11, 1)
    // and then to (22, 2).
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslateLineTransform(nativeBrush, dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScaleLineTransform(nativeBrush, sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotateLineTransform(nativeBrush, angle, order));
    }
};

// Paints with an image repeated according to the wrap mode. A null image becomes a null handle,
// and the creation status lands in lastResult.
class TextureBrush : public Brush {
public:
    TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile) {
        GpTexture* brush = nullptr;
        lastResult = GdipCreateTexture(image ? image->nativeImage : nullptr, wrapMode, &brush);
        SetNativeBrush(brush);
    }
    Status SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipSetTextureWrapMode(nativeBrush, wrapMode)); }
    WrapMode GetWrapMode() const {
        WrapMode wrapMode = WrapModeTile;
        SetStatus(GdipGetTextureWrapMode(nativeBrush, &wrapMode));
        return wrapMode;
    }
    Status SetTransform(const Matrix* matrix) {
        return SetStatus(GdipSetTextureTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status GetTransform(Matrix* matrix) const {
        return SetStatus(GdipGetTextureTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status ResetTransform() { return SetStatus(GdipResetTextureTransform(nativeBrush)); }
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyTextureTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslateTextureTransform(nativeBrush, dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScaleTextureTransform(nativeBrush, sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotateTextureTransform(nativeBrush, angle, order));
    }
};

// Shades from a boundary to a centre point. Unlike the linear and texture brushes it starts with
// WrapModeClamp, which leaves the area outside the boundary unpainted, and GetWrapMode falls back
// to the same value on failure.
class RadiashadeBrush : public Brush {
public:
    RadiashadeBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp) {
        GpRadiashade* brush = nullptr;
        lastResult = GdipCreateRadiashade(points, count, wrapMode, &brush);
        SetNativeBrush(brush);
    }
    RadiashadeBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp) {
        GpRadiashade* brush = nullptr;
        lastResult = GdipCreateRadiashadeI(points, count, wrapMode, &brush);
        SetNativeBrush(brush);
    }
    Status SetCenterColor(const Color& color) { return SetStatus(GdipSetRadiashadeCenterColor(nativeBrush, color.GetValue())); }
    Status GetCenterColor(Color* color) const {
        if (!color) return SetStatus(InvalidParameter);
        ARGB argb = 0;
        Status s = SetStatus(GdipGetRadiashadeCenterColor(nativeBrush, &argb));
        if (s == Ok) color->SetValue(argb);
        return s;
    }
    Status SetCenterPoint(const Point& point) { return SetStatus(GdipSetRadiashadeCenterPointI(nativeBrush, &point)); }
    Status SetCenterPoint(const PointF& point) { return SetStatus(GdipSetRadiashadeCenterPoint(nativeBrush, &point)); }
    Status GetCenterPoint(PointF* point) const { return SetStatus(GdipGetRadiashadeCenterPoint(nativeBrush, point)); }
    Status GetCenterPoint(Point* point) const { return SetStatus(GdipGetRadiashadeCenterPointI(nativeBrush, point)); }
    INT GetPointCount() const {
        INT count = 0;
        SetStatus(GdipGetRadiashadePointCount(nativeBrush, &count));
        return count;
    }
    INT GetSurroundColorCount() const {
        INT count = 0;
        SetStatus(GdipGetRadiashadeSurroundColorCount(nativeBrush, &count));
        return count;
    }
    // Sets one colour per point from the first; fewer colours than points repeat the last. On
    // success `count` receives the number of colours set. The checks come before any
    // allocation, so a count that is negative, zero or larger than the point count is refused.
    Status SetSurroundColors(const Color* colors, INT* count) {
        if (!colors || !count) return SetStatus(InvalidParameter);
        // A failed query gives 0 and so ends in the refusal below.
        const INT points = GetPointCount();
        if (*count > points || points <= 0 || *count <= 0) return SetStatus(InvalidParameter);
        // The native call takes the number in and writes the number set back. A local copy keeps
        // the caller's count unchanged when the call fails.
        INT set = *count;
        const Status s = ToArgb(colors, *count, [&](ARGB* argb) {
            return GdipSetRadiashadeSurroundColorsWithCount(nativeBrush, argb, &set);
        });
        if (s == Ok) *count = set;
        return s;
    }
    Status GetSurroundColors(Color* colors, INT* count) const {
        if (!colors || !count) return SetStatus(InvalidParameter);
        const INT have = GetSurroundColorCount();
        // There is no partial result: with 4 colours set and room for 3 the call is refused.
        // GetSurroundColorCount tells the room needed. A count of 0, which a failed query also
        // gives, ends here too.
        if (*count < have || have <= 0) return SetStatus(InsufficientBuffer);
        INT got = have;
        const Status s = FromArgb(colors, have, [&](ARGB* argb, INT& copy) {
            const Status r = GdipGetRadiashadeSurroundColorsWithCount(nativeBrush, argb, &got);
            // Assigned after the native call, because only then does got hold the number of
            // colours really written.
            copy = got;
            return r;
        });
        if (s == Ok) *count = got;
        return s;
    }
    Status SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipSetRadiashadeWrapMode(nativeBrush, wrapMode)); }
    WrapMode GetWrapMode() const {
        WrapMode wrapMode = WrapModeClamp;
        SetStatus(GdipGetRadiashadeWrapMode(nativeBrush, &wrapMode));
        return wrapMode;
    }

    // The bounding rectangle of the points, the tile the wrap modes repeat.
    Status GetRectangle(RectF* rect) const { return SetStatus(GdipGetRadiashadeRect(nativeBrush, rect)); }
    Status GetRectangle(Rect* rect) const { return SetStatus(GdipGetRadiashadeRectI(nativeBrush, rect)); }
    // Brush space to world, applied before the world transform.
    Status SetTransform(const Matrix* matrix) {
        return SetStatus(GdipSetRadiashadeTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status GetTransform(Matrix* matrix) const {
        return SetStatus(GdipGetRadiashadeTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status ResetTransform() { return SetStatus(GdipResetRadiashadeTransform(nativeBrush)); }
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipMultiplyRadiashadeTransform(nativeBrush, matrix ? matrix->nativeMatrix : nullptr, order));
    }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipTranslateRadiashadeTransform(nativeBrush, dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipScaleRadiashadeTransform(nativeBrush, sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) {
        return SetStatus(GdipRotateRadiashadeTransform(nativeBrush, angle, order));
    }

    // Made from a path: its figures, curves flattened, are the boundary (defined with GraphicsPath).
    explicit RadiashadeBrush(const GraphicsPath* path);
    // The boundary path; a new one resets the surround colours and the centre point.
    Status GetGraphicsPath(GraphicsPath* path) const;
    Status SetGraphicsPath(const GraphicsPath* path);

    // The focus: the boundary scaled about the centre point, inside which the centre colour fills.
    Status SetFocusScales(REAL xScale, REAL yScale) {
        // Scales of 0.5 put the edge of the focus halfway: a boundary point 40 units right of the
        // centre has its focus edge at 20.
        return SetStatus(GdipSetRadiashadeFocusScales(nativeBrush, xScale, yScale));
    }
    Status GetFocusScales(REAL* xScale, REAL* yScale) const {
        return SetStatus(GdipGetRadiashadeFocusScales(nativeBrush, xScale, yScale));
    }
    // Blends: the factor of the centre colour at positions from the boundary (0) to the centre (1).
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count) {
        // Positions run inwards, so factor 0 at position 0 and factor 1 at position 1 give the
        // plain shading from surround to centre colour.
        return SetStatus(GdipSetRadiashadeBlend(nativeBrush, blendFactors, blendPositions, count));
    }
    INT GetBlendCount() const {
        INT count = 0;
        SetStatus(GdipGetRadiashadeBlendCount(nativeBrush, &count));
        return count;
    }
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const {
        return SetStatus(GdipGetRadiashadeBlend(nativeBrush, blendFactors, blendPositions, count));
    }
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f) {
        return SetStatus(GdipSetRadiashadeSigmaBlend(nativeBrush, focus, scale));
    }
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f) {
        return SetStatus(GdipSetRadiashadeLinearBlend(nativeBrush, focus, scale));
    }
    // Preset colours from the boundary (position 0) to the centre (position 1).
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count) {
        if (!presetColors || count <= 0) return SetStatus(InvalidParameter);
        return ToArgb(presetColors, count,
                      [&](ARGB* argb) { return GdipSetRadiashadePresetBlend(nativeBrush, argb, blendPositions, count); });
    }
    INT GetInterpolationColorCount() const {
        INT count = 0;
        SetStatus(GdipGetRadiashadePresetBlendCount(nativeBrush, &count));
        return count;
    }
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const {
        if (!presetColors || count <= 0) return SetStatus(InvalidParameter);
        const INT have = GetInterpolationColorCount();
        return FromArgb(presetColors, count, [&](ARGB* argb, INT& copy) {
            // Limits the copy as the linear brush does: 5 colours set and room for 3 gives 3.
            copy = have < count ? have : count;
            return GdipGetRadiashadePresetBlend(nativeBrush, argb, blendPositions, count);
        });
    }
    Status SetGammaCorrection(BOOL useGammaCorrection) {
        return SetStatus(GdipSetRadiashadeGammaCorrection(nativeBrush, useGammaCorrection));
    }
    BOOL GetGammaCorrection() const {
        BOOL useGammaCorrection = FALSE;
        SetStatus(GdipGetRadiashadeGammaCorrection(nativeBrush, &useGammaCorrection));
        return useGammaCorrection;
    }
};

}  // namespace Gdiplus
