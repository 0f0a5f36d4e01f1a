// Linear-gradient brushes: from two points, from a rectangle and a mode, from a rectangle and an
// angle.
#include <cmath>

#include "api/brushes.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

// Copies the settings one by one, so a field added to the brush must be added here too. The kept
// ramp is left out: the clone builds its own when it first makes a paint.
std::unique_ptr<GpBrush> LineGradient::clone() const {
    auto c = std::make_unique<LineGradient>();
    c->axis = axis;
    c->rect = rect;
    c->colors[0] = colors[0];
    c->colors[1] = colors[1];
    c->wrap = wrap;
    c->gammaCorrection = gammaCorrection;
    c->blendFactors = blendFactors;
    c->blendPositions = blendPositions;
    c->presetColors = presetColors;
    c->presetPositions = presetPositions;
    c->transform = transform;
    return c;
}

// Makes the paint for one draw, reusing the colour ramp of the last call when nothing that shapes
// it has changed. The setters therefore need not invalidate anything: they store their values, and
// the comparison here notices the difference.
std::unique_ptr<gfx::Paint> LineGradient::makePaint(const gfx::Matrix& world) const {
    const KeptRamp* kept = keptRamp.get();
    // Every input of the ramp must be compared here, or a change to it would go on painting with
    // the old colours. Axis, wrap mode and transform are absent because they go to the paint
    // directly and leave the ramp as it is.
    const bool same = kept && kept->colors[0] == colors[0] && kept->colors[1] == colors[1] &&
                      kept->gammaCorrection == gammaCorrection && kept->blendFactors == blendFactors &&
                      kept->blendPositions == blendPositions && kept->presetColors == presetColors &&
                      kept->presetPositions == presetPositions;
    if (!same) {
        // The key is a copy of the settings, so later changes to the brush can be told from it.
        // The ramp starts empty and is filled in below.
        auto made = std::make_unique<KeptRamp>(
            KeptRamp{{colors[0], colors[1]}, gammaCorrection, blendFactors, blendPositions, presetColors, presetPositions, {}});
        // Preset colours win over blend factors, and blend factors over the plain two colours.
        // With presets stored, colors[0] and colors[1] have no effect on the ramp.
        if (!presetColors.empty())
            made->ramp = gfx::makeRamp(presetColors.data(), presetPositions.data(), int(presetColors.size()), gammaCorrection);
        else if (!blendFactors.empty())
            made->ramp = gfx::makeBlendedRamp(colors[0], colors[1], blendFactors.data(), blendPositions.data(),
                                              int(blendFactors.size()), gammaCorrection);
        else
            made->ramp = gfx::makeRamp(colors[0], colors[1], gammaCorrection);
        // Stored only once the ramp is complete, so an exception while building it leaves the
        // previous ramp and its key in place together.
        keptRamp = std::move(made);
    }
    return gfx::makeLinearGradientPaint(axis, gfx::Matrix::product(transform, world), keptRamp->ramp, gfx::WrapMode(wrap));
}

}  // namespace gdip

namespace {

// A gradient repeats or mirrors beyond its ends; clamping is not a mode it has.
bool validLineWrap(WrapMode wrap) { return wrap >= WrapModeTile && wrap <= WrapModeTileFlipXY; }

Status createFromPoints(const PointF& p1, const PointF& p2, ARGB color1, ARGB color2, WrapMode wrap, GpLineGradient** brush) {
    // The order of the checks decides the status: a null result pointer comes first, then the
    // library not being started, then bad values. From here on a failure leaves the caller's brush
    // null.
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!gdip::finite({p1.X, p1.Y, p2.X, p2.Y}) || !validLineWrap(wrap)) return InvalidParameter;
    // Two equal points give no direction: the platform answers OutOfMemory.
    if (p1.X == p2.X && p1.Y == p2.Y) return OutOfMemory;
    auto* b = new gdip::LineGradient();
    // The axis takes the points in the order given and so keeps the gradient's direction; the
    // rectangle below is the same if they are swapped. Painting uses the axis, while the rectangle
    // is what GdipGetLineRect reports.
    b->axis = gfx::axisBetween({p1.X, p1.Y}, {p2.X, p2.Y});
    // The rectangle the points span; a flat one is made square about the line.
    float w = std::abs(p2.X - p1.X), h = std::abs(p2.Y - p1.Y);
    float x = std::fmin(p1.X, p2.X), y = std::fmin(p1.Y, p2.Y);
    // A vertical line: (10, 20) to (10, 60) has w = 0 and h = 40, so w becomes 40 and x moves to
    // -10, giving the rectangle (-10, 20, 40, 40). Equal points were refused above, so w and h are
    // not both zero here.
    if (w == 0) {
        w = h;
        x -= w / 2;
    } else if (h == 0) {
        // A horizontal line: (10, 20) to (110, 20) gives h = 100 and y = -30, with the line
        // through the middle of the square.
        h = w;
        y -= h / 2;
    }
    b->rect = {x, y, w, h};
    b->colors[0] = color1;
    b->colors[1] = color2;
    b->wrap = wrap;
    *brush = b;
    return Ok;
}

Status createFromRect(const RectF* rect, ARGB color1, ARGB color2, REAL angle, bool scalable, WrapMode wrap,
                      GpLineGradient** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!rect || !gdip::finite({rect->X, rect->Y, rect->Width, rect->Height, angle}) || !validLineWrap(wrap))
        return InvalidParameter;
    // An empty rectangle gives no direction: the platform answers OutOfMemory.
    if (!(rect->Width > 0) || !(rect->Height > 0)) return OutOfMemory;
    auto* b = new gdip::LineGradient();
    b->rect = {rect->X, rect->Y, rect->Width, rect->Height};
    // Uses the rectangle just stored, so it must follow that assignment.
    b->axis = gfx::axisOverRect(b->rect, angle, scalable);
    b->colors[0] = color1;
    b->colors[1] = color2;
    b->wrap = wrap;
    *brush = b;
    return Ok;
}

// The null case only avoids reading through the pointer; callers still test the original pointer
// and pass null on. Coordinates beyond 2^24 may be rounded: 16777217 becomes 16777216.
RectF toRectF(const Rect* r) { return r ? RectF(REAL(r->X), REAL(r->Y), REAL(r->Width), REAL(r->Height)) : RectF(); }

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateLineBrush(const PointF* point1, const PointF* point2, ARGB color1, ARGB color2,
                                        WrapMode wrapMode, GpLineGradient** lineGradient) {
    // The points are read to make the call below, so null must be caught here, and the result
    // cleared here too. A null point thus gives InvalidParameter even before the library is
    // started.
    if (!point1 || !point2) {
        if (lineGradient) *lineGradient = nullptr;
        return InvalidParameter;
    }
    return createFromPoints(*point1, *point2, color1, color2, wrapMode, lineGradient);
}

GpStatus WINGDIPAPI GdipCreateLineBrushI(const Point* point1, const Point* point2, ARGB color1, ARGB color2,
                                         WrapMode wrapMode, GpLineGradient** lineGradient) {
    if (!point1 || !point2) {
        if (lineGradient) *lineGradient = nullptr;
        return InvalidParameter;
    }
    return createFromPoints(PointF(REAL(point1->X), REAL(point1->Y)), PointF(REAL(point2->X), REAL(point2->Y)), color1,
                            color2, wrapMode, lineGradient);
}

GpStatus WINGDIPAPI GdipCreateLineBrushFromRect(const RectF* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                                WrapMode wrapMode, GpLineGradient** lineGradient) {
    // Each mode is an angle, scaled with the rectangle so the diagonals run corner to corner.
    static const REAL angles[] = {0, 90, 45, 135};
    // The mode indexes the four angles, so it is checked before use: 0 to 3 pass, and mode 2 picks
    // 45 degrees.
    if (mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) {
        if (lineGradient) *lineGradient = nullptr;
        return InvalidParameter;
    }
    return createFromRect(rect, color1, color2, angles[mode], true, wrapMode, lineGradient);
}

GpStatus WINGDIPAPI GdipCreateLineBrushFromRectI(const Rect* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                                 WrapMode wrapMode, GpLineGradient** lineGradient) {
    RectF r = toRectF(rect);
    // Null is passed on as null: the empty rectangle that toRectF makes of it would be answered
    // with OutOfMemory instead of InvalidParameter.
    return GdipCreateLineBrushFromRect(rect ? &r : nullptr, color1, color2, mode, wrapMode, lineGradient);
}

GpStatus WINGDIPAPI GdipCreateLineBrushFromRectWithAngle(const RectF* rect, ARGB color1, ARGB color2, REAL angle,
                                                         BOOL isAngleScalable, WrapMode wrapMode,
                                                         GpLineGradient** lineGradient) {
    return createFromRect(rect, color1, color2, angle, isAngleScalable != FALSE, wrapMode, lineGradient);
}

GpStatus WINGDIPAPI GdipCreateLineBrushFromRectWithAngleI(const Rect* rect, ARGB color1, ARGB color2, REAL angle,
                                                          BOOL isAngleScalable, WrapMode wrapMode,
                                                          GpLineGradient** lineGradient) {
    RectF r = toRectF(rect);
    return createFromRect(rect ? &r : nullptr, color1, color2, angle, isAngleScalable != FALSE, wrapMode, lineGradient);
}

GpStatus WINGDIPAPI GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b) return InvalidParameter;
    // The next makePaint sees the new colours and rebuilds the ramp. Any presets or blend factors
    // stay: a blend then runs between the new colours.
    b->colors[0] = color1;
    b->colors[1] = color2;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLineColors(GpLineGradient* brush, ARGB* colors) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !colors) return InvalidParameter;
    // The caller's array must have room for two colours.
    colors[0] = b->colors[0];
    colors[1] = b->colors[1];
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLineRect(GpLineGradient* brush, RectF* rect) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !rect) return InvalidParameter;
    *rect = RectF(b->rect.x, b->rect.y, b->rect.width, b->rect.height);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLineRectI(GpLineGradient* brush, Rect* rect) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !rect) return InvalidParameter;
    // Clamps before rounding, so the result fits an INT: 2147483520 is the largest float below
    // 2^31. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    auto round = [](float v) { return INT(std::lround(std::fmax(-2147483648.0f, std::fmin(v, 2147483520.0f)))); };
    *rect = Rect(round(b->rect.x), round(b->rect.y), round(b->rect.width), round(b->rect.height));
    return Ok;
}

GpStatus WINGDIPAPI GdipSetLineWrapMode(GpLineGradient* brush, WrapMode wrapMode) {
    auto* b = lookup<gdip::LineGradient>(brush);
    // The same test as at creation, so a brush does not come to hold the clamp mode by either way.
    if (!b || !validLineWrap(wrapMode)) return InvalidParameter;
    b->wrap = wrapMode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLineWrapMode(GpLineGradient* brush, WrapMode* wrapMode) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !wrapMode) return InvalidParameter;
    *wrapMode = b->wrap;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b) return InvalidParameter;
    // Any nonzero value counts as true, so a caller who sets 5 reads back TRUE, which is 1.
    b->gammaCorrection = useGammaCorrection != FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetLineGammaCorrection(GpLineGradient* brush, BOOL* useGammaCorrection) {
    auto* b = lookup<gdip::LineGradient>(brush);
    if (!b || !useGammaCorrection) return InvalidParameter;
    *useGammaCorrection = b->gammaCorrection ? TRUE : FALSE;
    return Ok;
}

}  // extern "C"
