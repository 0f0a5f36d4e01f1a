// The interface's documented names for two groups of calls that this layer also knows by the names
// its own programs use: drawing a string (GdipTypeslate) and path-gradient brushes (Radiashade).
// Each documented name forwards to the same function, so code written either way draws alike.
#pragma once

#include "gdiplusflat.h"

// Lets callers use the DrawString and PathGradient names while the Typeslate and Radiashade
// functions do the work. The types are aliases, so a brush made under either set of names is the
// same native object and goes to the other set without a cast. Each function passes its arguments
// on in the same order and returns the callee's status unchanged; nothing is checked, stored or
// converted here. One of the create calls comes first and hands the brush back through its pointer
// argument, and the set and get calls then work on that brush.
typedef GpRadiashade GpPathGradient;

// Being inline, these wrappers can sit in a header that many source files include without causing
// duplicate symbols at link time.
inline GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                               const Gdiplus::RectF* layoutRect, const GpStringFormat* format, const GpBrush* brush) {
    return GdipTypeslate(graphics, string, length, font, layoutRect, format, brush);
}
// The new brush comes back through `brush`, while the return value is only the status. `points`
// must hold `count` entries, as the pointer goes on without a check.
inline GpStatus GdipCreatePathGradient(const Gdiplus::PointF* points, INT count, Gdiplus::WrapMode wrapMode,
                                       GpPathGradient** brush) {
    return GdipCreateRadiashade(points, count, wrapMode, brush);
}
inline GpStatus GdipCreatePathGradientI(const Gdiplus::Point* points, INT count, Gdiplus::WrapMode wrapMode,
                                        GpPathGradient** brush) {
    return GdipCreateRadiashadeI(points, count, wrapMode, brush);
}
inline GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB color) {
    return GdipSetRadiashadeCenterColor(brush, color);
}
inline GpStatus GdipGetPathGradientCenterColor(GpPathGradient* brush, ARGB* color) {
    return GdipGetRadiashadeCenterColor(brush, color);
}
// `count` goes through by address, so it must point to an INT holding the number of colors, and a
// number the callee writes there reaches the caller.
inline GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* colors, INT* count) {
    return GdipSetRadiashadeSurroundColorsWithCount(brush, colors, count);
}
inline GpStatus GdipGetPathGradientSurroundColorsWithCount(GpPathGradient* brush, ARGB* colors, INT* count) {
    return GdipGetRadiashadeSurroundColorsWithCount(brush, colors, count);
}
inline GpStatus GdipGetPathGradientSurroundColorCount(GpPathGradient* brush, INT* count) {
    return GdipGetRadiashadeSurroundColorCount(brush, count);
}
inline GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, INT* count) {
    return GdipGetRadiashadePointCount(brush, count);
}
inline GpStatus GdipSetPathGradientCenterPoint(GpPathGradient* brush, const Gdiplus::PointF* point) {
    return GdipSetRadiashadeCenterPoint(brush, point);
}
inline GpStatus GdipSetPathGradientCenterPointI(GpPathGradient* brush, const Gdiplus::Point* point) {
    return GdipSetRadiashadeCenterPointI(brush, point);
}
inline GpStatus GdipGetPathGradientCenterPoint(GpPathGradient* brush, Gdiplus::PointF* point) {
    return GdipGetRadiashadeCenterPoint(brush, point);
}
inline GpStatus GdipGetPathGradientCenterPointI(GpPathGradient* brush, Gdiplus::Point* point) {
    return GdipGetRadiashadeCenterPointI(brush, point);
}
inline GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, Gdiplus::WrapMode wrapMode) {
    return GdipSetRadiashadeWrapMode(brush, wrapMode);
}
inline GpStatus GdipGetPathGradientWrapMode(GpPathGradient* brush, Gdiplus::WrapMode* wrapMode) {
    return GdipGetRadiashadeWrapMode(brush, wrapMode);
}
// Takes the outline from a path instead of a point array and has no wrap mode argument;
// GdipSetPathGradientWrapMode can set one afterwards.
inline GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush) {
    return GdipCreateRadiashadeFromPath(path, brush);
}
inline GpStatus GdipGetPathGradientPath(GpPathGradient* brush, GpPath* path) {
    return GdipGetRadiashadePath(brush, path);
}
inline GpStatus GdipSetPathGradientPath(GpPathGradient* brush, GpPath* path) {
    return GdipSetRadiashadePath(brush, path);
}
inline GpStatus GdipSetPathGradientFocusScales(GpPathGradient* brush, REAL xScale, REAL yScale) {
    return GdipSetRadiashadeFocusScales(brush, xScale, yScale);
}
inline GpStatus GdipGetPathGradientFocusScales(GpPathGradient* brush, REAL* xScale, REAL* yScale) {
    return GdipGetRadiashadeFocusScales(brush, xScale, yScale);
}
// `blend` and `positions` are parallel arrays sharing one `count`: entry i of one belongs with
// entry i of the other.
inline GpStatus GdipSetPathGradientBlend(GpPathGradient* brush, const REAL* blend, const REAL* positions, INT count) {
    return GdipSetRadiashadeBlend(brush, blend, positions, count);
}
inline GpStatus GdipGetPathGradientBlendCount(GpPathGradient* brush, INT* count) {
    return GdipGetRadiashadeBlendCount(brush, count);
}
// Ask GdipGetPathGradientBlendCount first, since both arrays need room for the `count` given here.
inline GpStatus GdipGetPathGradientBlend(GpPathGradient* brush, REAL* blend, REAL* positions, INT count) {
    return GdipGetRadiashadeBlend(brush, blend, positions, count);
}
// Carries ARGB colors where GdipSetPathGradientBlend carries REAL factors. It has its own count
// and get calls, so don't size its arrays with the plain blend's count.
inline GpStatus GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* blend, const REAL* positions,
                                               INT count) {
    return GdipSetRadiashadePresetBlend(brush, blend, positions, count);
}
inline GpStatus GdipGetPathGradientPresetBlendCount(GpPathGradient* brush, INT* count) {
    return GdipGetRadiashadePresetBlendCount(brush, count);
}
inline GpStatus GdipGetPathGradientPresetBlend(GpPathGradient* brush, ARGB* blend, REAL* positions, INT count) {
    return GdipGetRadiashadePresetBlend(brush, blend, positions, count);
}
inline GpStatus GdipSetPathGradientSigmaBlend(GpPathGradient* brush, REAL focus, REAL scale) {
    return GdipSetRadiashadeSigmaBlend(brush, focus, scale);
}
inline GpStatus GdipSetPathGradientLinearBlend(GpPathGradient* brush, REAL focus, REAL scale) {
    return GdipSetRadiashadeLinearBlend(brush, focus, scale);
}
inline GpStatus GdipSetPathGradientGammaCorrection(GpPathGradient* brush, BOOL useGammaCorrection) {
    return GdipSetRadiashadeGammaCorrection(brush, useGammaCorrection);
}
inline GpStatus GdipGetPathGradientGammaCorrection(GpPathGradient* brush, BOOL* useGammaCorrection) {
    return GdipGetRadiashadeGammaCorrection(brush, useGammaCorrection);
}

namespace Gdiplus {
using PathGradientBrush = RadiashadeBrush;
}  // namespace Gdiplus
