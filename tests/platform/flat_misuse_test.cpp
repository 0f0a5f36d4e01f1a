// Every flat function misused, one argument at a time: a null, deleted, foreign or wrong-kind
// object; a null pointer; an enumeration value that names nothing; a non-finite, huge or tiny
// number; a negative count. Each misuse must answer its status (InvalidParameter unless the row
// says otherwise), never crash and never trip a sanitizer, and a failed creation must leave a null
// object. The rows are checked against the declarations in our own header, so a function that is
// declared there and has no row fails the test.
#include "flat_misuse.h"

using namespace misuse;

namespace {

// Not instrumented: the table is data, and instrumenting its hundreds of temporaries makes the
// sanitizer build of this file take many times longer without looking at any of the layer.
__attribute__((no_sanitize_address, no_sanitize_undefined)) std::vector<Row> baseRows() {
    // Each entry holds the function's name, a lambda that makes one correct call through f.check,
    // then, where needed, the parameters whose misuse has an outcome of its own, and last the
    // status of the correct call itself. GdipSetPenWidth, for example, lists width with anyNumber,
    // while its pen argument keeps the usual InvalidParameter. GdipLoadImageFromFile fills the
    // fourth place with FileNotFound, because its path names no picture. The parameter names in
    // the exceptions have to be spelt as in the header's declarations.
    return {
        {"GdipCreateFromHDC", [](F& f) { f.check(GdipCreateFromHDC, GetDC(f.hwnd), f.out<GpGraphics>()); },
         // A device context the platform does not know answers OutOfMemory, as on the platform.
         {{"hdc", {{M::Null, OutOfMemory}}}}},
        {"GdipCreateFromHWND", [](F& f) { f.check(GdipCreateFromHWND, f.hwnd, f.out<GpGraphics>()); },
         {{"hwnd", {{M::Null, OutOfMemory}}}}},
        {"GdipDeleteGraphics", [](F& f) { f.check(GdipDeleteGraphics, f.graphics()); }},
        {"GdipGraphicsClear", [](F& f) { f.check(GdipGraphicsClear, f.graphics(), ARGB(0xFF102030)); }},
        {"GdipSetSmoothingMode", [](F& f) { f.check(GdipSetSmoothingMode, f.graphics(), SmoothingModeAntiAlias); }},
        {"GdipGetSmoothingMode", [](F& f) { f.check(GdipGetSmoothingMode, f.graphics(), scratch<SmoothingMode>()); }},
        {"GdipSetPixelOffsetMode", [](F& f) { f.check(GdipSetPixelOffsetMode, f.graphics(), PixelOffsetModeHalf); }},
        {"GdipGetPixelOffsetMode",
         [](F& f) { f.check(GdipGetPixelOffsetMode, f.graphics(), scratch<PixelOffsetMode>()); }},
        {"GdipDrawLine", [](F& f) { f.check(GdipDrawLine, f.graphics(), f.pen(), 1.f, 2.f, 20.f, 25.f); }},
        {"GdipDrawLineI", [](F& f) { f.check(GdipDrawLineI, f.graphics(), f.pen(), 1, 2, 20, 25); }},
        {"GdipDrawRectangle", [](F& f) { f.check(GdipDrawRectangle, f.graphics(), f.pen(), 1.f, 2.f, 20.f, 25.f); }},
        {"GdipDrawRectangleI", [](F& f) { f.check(GdipDrawRectangleI, f.graphics(), f.pen(), 1, 2, 20, 25); }},
        {"GdipDrawEllipse", [](F& f) { f.check(GdipDrawEllipse, f.graphics(), f.pen(), 1.f, 2.f, 20.f, 25.f); }},
        {"GdipDrawEllipseI", [](F& f) { f.check(GdipDrawEllipseI, f.graphics(), f.pen(), 1, 2, 20, 25); }},
        {"GdipDrawPath", [](F& f) { f.check(GdipDrawPath, f.graphics(), f.pen(), f.path()); }},
        {"GdipFillRectangle", [](F& f) { f.check(GdipFillRectangle, f.graphics(), f.hatch(), 1.f, 2.f, 20.f, 25.f); }},
        {"GdipFillRectangleI", [](F& f) { f.check(GdipFillRectangleI, f.graphics(), f.line(), 1, 2, 20, 25); }},
        {"GdipFillEllipse", [](F& f) { f.check(GdipFillEllipse, f.graphics(), f.texture(), 1.f, 2.f, 20.f, 25.f); }},
        {"GdipFillEllipseI", [](F& f) { f.check(GdipFillEllipseI, f.graphics(), f.radiashade(), 1, 2, 20, 25); }},
        {"GdipFillPath", [](F& f) { f.check(GdipFillPath, f.graphics(), f.solid(), f.path()); }},
        {"GdipCreatePen1", [](F& f) { f.check(GdipCreatePen1, ARGB(0xFF000000), 2.f, UnitPixel, f.out<GpPen>()); },
         // A width past what can be drawn is kept: drawing with it draws what fits.
         {{"width", anyNumber}}},
        {"GdipCreatePen2", [](F& f) { f.check(GdipCreatePen2, f.hatch(), 2.f, UnitWorld, f.out<GpPen>()); },
         {{"width", anyNumber}}},
        {"GdipClonePen", [](F& f) { f.check(GdipClonePen, f.pen(), f.out<GpPen>()); }},
        {"GdipDeletePen", [](F& f) { f.check(GdipDeletePen, f.pen()); }},
        {"GdipSetPenColor", [](F& f) { f.check(GdipSetPenColor, f.pen(), ARGB(0xFF00FF00)); }},
        {"GdipGetPenColor", [](F& f) { f.check(GdipGetPenColor, f.pen(), scratch<ARGB>()); }},
        {"GdipSetPenWidth", [](F& f) { f.check(GdipSetPenWidth, f.pen(), 3.f); }, {{"width", anyNumber}}},
        {"GdipGetPenWidth", [](F& f) { f.check(GdipGetPenWidth, f.pen(), scratch<REAL>()); }},
        {"GdipSetPenDashStyle", [](F& f) { f.check(GdipSetPenDashStyle, f.pen(), DashStyleDot); }},
        {"GdipGetPenDashStyle", [](F& f) { f.check(GdipGetPenDashStyle, f.pen(), scratch<DashStyle>()); }},
        {"GdipSetPenDashArray", [](F& f) { f.check(GdipSetPenDashArray, f.pen(), dashes, 2); }},
        {"GdipGetPenDashCount", [](F& f) { f.check(GdipGetPenDashCount, f.pen(), scratch<INT>()); }},
        {"GdipGetPenDashArray", [](F& f) { f.check(GdipGetPenDashArray, f.pen(), scratch<REAL>(), 4); }},
        {"GdipSetPenDashOffset", [](F& f) { f.check(GdipSetPenDashOffset, f.pen(), 1.5f); },
         {{"offset", anyNumber}}},
        {"GdipGetPenDashOffset", [](F& f) { f.check(GdipGetPenDashOffset, f.pen(), scratch<REAL>()); }},
        {"GdipSetPenDashCap197819", [](F& f) { f.check(GdipSetPenDashCap197819, f.pen(), DashCapRound); }},
        {"GdipGetPenDashCap197819", [](F& f) { f.check(GdipGetPenDashCap197819, f.pen(), scratch<DashCap>()); }},
        {"GdipSetPenStartCap", [](F& f) { f.check(GdipSetPenStartCap, f.pen(), LineCapRoundAnchor); }},
        {"GdipSetPenEndCap", [](F& f) { f.check(GdipSetPenEndCap, f.pen(), LineCapArrowAnchor); }},
        {"GdipSetPenLineCap197819",
         [](F& f) { f.check(GdipSetPenLineCap197819, f.pen(), LineCapRound, LineCapSquare, DashCapTriangle); }},
        {"GdipGetPenStartCap", [](F& f) { f.check(GdipGetPenStartCap, f.pen(), scratch<LineCap>()); }},
        {"GdipGetPenEndCap", [](F& f) { f.check(GdipGetPenEndCap, f.pen(), scratch<LineCap>()); }},
        {"GdipSetPenLineJoin", [](F& f) { f.check(GdipSetPenLineJoin, f.pen(), LineJoinRound); }},
        {"GdipGetPenLineJoin", [](F& f) { f.check(GdipGetPenLineJoin, f.pen(), scratch<LineJoin>()); }},
        {"GdipSetPenMiterLimit", [](F& f) { f.check(GdipSetPenMiterLimit, f.pen(), 4.f); },
         {{"miterLimit", anyNumber}}},
        {"GdipGetPenMiterLimit", [](F& f) { f.check(GdipGetPenMiterLimit, f.pen(), scratch<REAL>()); }},
        {"GdipSetPenMode", [](F& f) { f.check(GdipSetPenMode, f.pen(), PenAlignmentInset); }},
        {"GdipGetPenMode", [](F& f) { f.check(GdipGetPenMode, f.pen(), scratch<PenAlignment>()); }},
        {"GdipCreateSolidFill", [](F& f) { f.check(GdipCreateSolidFill, ARGB(0xFF00FF00), f.out<GpBrush>()); }},
        {"GdipSetSolidFillColor", [](F& f) { f.check(GdipSetSolidFillColor, f.solid(), ARGB(0xFF00FF00)); }},
        {"GdipGetSolidFillColor", [](F& f) { f.check(GdipGetSolidFillColor, f.solid(), scratch<ARGB>()); }},
        {"GdipCloneBrush", [](F& f) { f.check(GdipCloneBrush, f.texture(), f.out<GpBrush>()); }},
        {"GdipDeleteBrush", [](F& f) { f.check(GdipDeleteBrush, f.line()); }},
        {"GdipGetBrushType", [](F& f) { f.check(GdipGetBrushType, f.radiashade(), scratch<BrushType>()); }},
        {"GdipCreateHatchBrush",
         [](F& f) { f.check(GdipCreateHatchBrush, HatchStyleWeave, ARGB(1), ARGB(2), f.out<GpBrush>()); }},
        {"GdipGetHatchStyle", [](F& f) { f.check(GdipGetHatchStyle, f.hatch(), scratch<HatchStyle>()); }},
        {"GdipGetHatchForegroundColor", [](F& f) { f.check(GdipGetHatchForegroundColor, f.hatch(), scratch<ARGB>()); }},
        {"GdipGetHatchBackgroundColor", [](F& f) { f.check(GdipGetHatchBackgroundColor, f.hatch(), scratch<ARGB>()); }},
        {"GdipCreateLineBrush",
         [](F& f) {
             // The two end points are separate pointers into pointsF, so either can be misused
             // while the other stays good. The colours are written as ARGB(1) and ARGB(2) because
             // a bare 1 would reach f.check as an int, not as a colour. Their values matter
             // little, as nothing is drawn with the brush here.
             f.check(GdipCreateLineBrush, &pointsF[0], &pointsF[1], ARGB(1), ARGB(2), WrapModeTileFlipX, f.out<GpBrush>());
         }},
        {"GdipCreateLineBrushI",
         [](F& f) {
             f.check(GdipCreateLineBrushI, &pointsI[0], &pointsI[1], ARGB(1), ARGB(2), WrapModeTile, f.out<GpBrush>());
         }},
        {"GdipCreateLineBrushFromRect",
         [](F& f) {
             // Gradient mode and wrap mode sit side by side as two enumerations, and each has to
             // be refused on its own when its value names nothing.
             f.check(GdipCreateLineBrushFromRect, &rectF, ARGB(1), ARGB(2), LinearGradientModeVertical, WrapModeTile,
                     f.out<GpBrush>());
         }},
        {"GdipCreateLineBrushFromRectI",
         [](F& f) {
             f.check(GdipCreateLineBrushFromRectI, &rectI, ARGB(1), ARGB(2), LinearGradientModeForwardDiagonal,
                     WrapModeTileFlipXY, f.out<GpBrush>());
         }},
        {"GdipCreateLineBrushFromRectWithAngle",
         [](F& f) {
             // An angle of 30 degrees with scaling on. Angle and flag both carry anyNumber below:
             // a rotation still has a meaning for large values, since 390 degrees is 30 again, and
             // the flag is a BOOL, an integer that can hold more than 0 and 1.
             f.check(GdipCreateLineBrushFromRectWithAngle, &rectF, ARGB(1), ARGB(2), 30.f, TRUE, WrapModeTile,
                     f.out<GpBrush>());
         },
         {{"angle", anyNumber}, {"isAngleScalable", anyNumber}}},
        {"GdipCreateLineBrushFromRectWithAngleI",
         [](F& f) {
             // The integer form takes the opposite choices, a negative angle and scaling off. The
             // angle stays a REAL even though the rectangle is integer, hence the float literal.
             f.check(GdipCreateLineBrushFromRectWithAngleI, &rectI, ARGB(1), ARGB(2), -45.f, FALSE, WrapModeTileFlipY,
                     f.out<GpBrush>());
         },
         {{"angle", anyNumber}, {"isAngleScalable", anyNumber}}},
        {"GdipSetLineColors", [](F& f) { f.check(GdipSetLineColors, f.line(), ARGB(1), ARGB(2)); }},
        {"GdipGetLineColors", [](F& f) { f.check(GdipGetLineColors, f.line(), scratch<ARGB>()); }},
        {"GdipGetLineRect", [](F& f) { f.check(GdipGetLineRect, f.line(), scratch<RectF>()); }},
        {"GdipGetLineRectI", [](F& f) { f.check(GdipGetLineRectI, f.line(), scratch<Rect>()); }},
        {"GdipSetLineWrapMode", [](F& f) { f.check(GdipSetLineWrapMode, f.line(), WrapModeTileFlipX); }},
        {"GdipGetLineWrapMode", [](F& f) { f.check(GdipGetLineWrapMode, f.line(), scratch<WrapMode>()); }},
        {"GdipSetLineGammaCorrection", [](F& f) { f.check(GdipSetLineGammaCorrection, f.line(), TRUE); },
         {{"useGammaCorrection", anyNumber}}},
        {"GdipGetLineGammaCorrection", [](F& f) { f.check(GdipGetLineGammaCorrection, f.line(), scratch<BOOL>()); }},
        {"GdipCreateTexture", [](F& f) { f.check(GdipCreateTexture, f.bitmap(), WrapModeClamp, f.out<GpBrush>()); }},
        {"GdipSetTextureWrapMode", [](F& f) { f.check(GdipSetTextureWrapMode, f.texture(), WrapModeTileFlipY); }},
        {"GdipGetTextureWrapMode", [](F& f) { f.check(GdipGetTextureWrapMode, f.texture(), scratch<WrapMode>()); }},
        {"GdipCreateRadiashade",
         [](F& f) { f.check(GdipCreateRadiashade, pointsF, 4, WrapModeTileFlipXY, f.out<GpBrush>()); }},
        {"GdipCreateRadiashadeI", [](F& f) { f.check(GdipCreateRadiashadeI, pointsI, 3, WrapModeTile, f.out<GpBrush>()); }},
        {"GdipSetRadiashadeCenterColor", [](F& f) { f.check(GdipSetRadiashadeCenterColor, f.radiashade(), ARGB(3)); }},
        {"GdipGetRadiashadeCenterColor",
         [](F& f) { f.check(GdipGetRadiashadeCenterColor, f.radiashade(), scratch<ARGB>()); }},
        {"GdipSetRadiashadeSurroundColorsWithCount",
         [](F& f) {
             // The function takes the number of colours through a pointer, so the row needs an INT
             // with an address. Being static, it keeps its value from one step to the next,
             // including anything a call writes to it.
             static INT count;
             // Assigned on each run and not given as the initialiser, which for a static runs once
             // only. Without this line a step that changed count, say to 0, would leave 0 for the
             // later steps, and the correct call would no longer be correct.
             count = 3;
             // The count of 3 goes with the three entries of colors3. The brush needs at least
             // that many boundary points, because there cannot be more surround colours than
             // points.
             f.check(GdipSetRadiashadeSurroundColorsWithCount, f.radiashade(), colors3, &count);
         }},
        {"GdipGetRadiashadeSurroundColorsWithCount",
         [](F& f) {
             // Here count tells the function how many colours fit in the array and also receives
             // how many were returned, so it is both input and output. It is set again before each
             // call for the same reason as in the setter row.
             static INT count;
             count = 3;
             f.check(GdipGetRadiashadeSurroundColorsWithCount, f.radiashade(), scratch<ARGB>(), &count);
         }},
        {"GdipGetRadiashadeSurroundColorCount",
         [](F& f) { f.check(GdipGetRadiashadeSurroundColorCount, f.radiashade(), scratch<INT>()); }},
        {"GdipGetRadiashadePointCount", [](F& f) { f.check(GdipGetRadiashadePointCount, f.radiashade(), scratch<INT>()); }},
        {"GdipSetRadiashadeCenterPoint",
         [](F& f) { f.check(GdipSetRadiashadeCenterPoint, f.radiashade(), &pointsF[2]); }},
        {"GdipSetRadiashadeCenterPointI",
         [](F& f) { f.check(GdipSetRadiashadeCenterPointI, f.radiashade(), &pointsI[2]); }},
        {"GdipGetRadiashadeCenterPoint",
         [](F& f) { f.check(GdipGetRadiashadeCenterPoint, f.radiashade(), scratch<PointF>()); }},
        {"GdipGetRadiashadeCenterPointI",
         [](F& f) { f.check(GdipGetRadiashadeCenterPointI, f.radiashade(), scratch<Point>()); }},
        {"GdipSetRadiashadeWrapMode", [](F& f) { f.check(GdipSetRadiashadeWrapMode, f.radiashade(), WrapModeTile); }},
        {"GdipGetRadiashadeWrapMode",
         [](F& f) { f.check(GdipGetRadiashadeWrapMode, f.radiashade(), scratch<WrapMode>()); }},
        {"GdipLoadImageFromFile",
         [](F& f) { f.check(GdipLoadImageFromFile, u"/nonexistent/picture.png", f.out<GpImage>()); },
         {}, FileNotFound},
        {"GdipDisposeImage", [](F& f) { f.check(GdipDisposeImage, f.bitmap()); }},
        {"GdipGetImageWidth", [](F& f) { f.check(GdipGetImageWidth, f.bitmap(), scratch<UINT>()); }},
        {"GdipGetImageHeight", [](F& f) { f.check(GdipGetImageHeight, f.bitmap(), scratch<UINT>()); }},
        {"GdipGetImagePixelFormat", [](F& f) { f.check(GdipGetImagePixelFormat, f.bitmap(), scratch<PixelFormat>()); }},
        {"GdipImageRotateFlip", [](F& f) { f.check(GdipImageRotateFlip, f.bitmap(PixelFormat4bppIndexed), Rotate90FlipX); }},
        {"GdipGetImageGraphicsContext",
         [](F& f) { f.check(GdipGetImageGraphicsContext, f.bitmap(), f.out<GpGraphics>()); }},
        {"GdipCreateBitmapFromScan0",
         [](F& f) {
             // Three pixels of 32 bits take 3 * 4 = 12 bytes, the stride given here, and two rows
             // of them take 24 bytes, so scratch<BYTE>() must supply at least that much. By the
             // platform's rule the caller keeps ownership of scan0, so the storage has to last as
             // long as the bitmap. With a null scan0 the bitmap allocates its own pixels, which is
             // why that parameter is nullable.
             f.check(GdipCreateBitmapFromScan0, 3, 2, 12, PixelFormat32bppARGB, scratch<BYTE>(), f.out<GpImage>());
         },
         {{"width", {{M::Extreme, Any}}},
          {"height", {{M::Extreme, Any}}},
          // The caller's rows are where scan0 and the stride say: an extreme stride is a promise
          // about the caller's memory that no check can test.
          {"stride", {{M::Extreme, Skip}}},
          {"format", {{M::Extreme, InvalidParameter}}},
          {"scan0", nullable}}},
        {"GdipBitmapGetPixel", [](F& f) { f.check(GdipBitmapGetPixel, f.bitmap(), 1, 2, scratch<ARGB>()); },
         {{"x", {{M::Extreme, InvalidParameter}}}, {"y", {{M::Extreme, InvalidParameter}}}}},
        {"GdipBitmapSetPixel", [](F& f) { f.check(GdipBitmapSetPixel, f.bitmap(), 1, 2, ARGB(5)); },
         {{"x", {{M::Extreme, InvalidParameter}}}, {"y", {{M::Extreme, InvalidParameter}}}}},
        {"GdipDrawImage", [](F& f) { f.check(GdipDrawImage, f.graphics(), f.bitmap(PixelFormat1bppIndexed), 2.f, 3.f); }},
        {"GdipDrawImageI", [](F& f) { f.check(GdipDrawImageI, f.graphics(), f.bitmap(), 2, 3); }},
        {"GdipDrawImageRect",
         [](F& f) { f.check(GdipDrawImageRect, f.graphics(), f.bitmap(PixelFormat8bppIndexed), 2.f, 3.f, 9.f, 7.f); }},
        {"GdipDrawImageRectI", [](F& f) { f.check(GdipDrawImageRectI, f.graphics(), f.bitmap(), 2, 3, 9, 7); }},
        {"GdipDrawImageRectRect",
         [](F& f) {
             // A 3 by 2 source at (0, 1) is drawn into 9 by 7 at (2, 3): 3 times wider and 3.5
             // times taller, so the call scales and is not a plain copy. The null callback and its
             // data are cast to their parameter types, because a bare nullptr would arrive as
             // std::nullptr_t. Null is the normal value for both, and the row lists them as
             // nullable to match.
             f.check(GdipDrawImageRectRect, f.graphics(), f.bitmap(), 2.f, 3.f, 9.f, 7.f, 0.f, 1.f, 3.f, 2.f, UnitPixel,
                     f.attributes(), DrawImageAbort(nullptr), static_cast<void*>(nullptr));
         },
         {{"imageAttributes", nullable}, {"callback", nullable}, {"callbackData", nullable}}},
        {"GdipDrawImageRectRectI",
         [](F& f) {
             f.check(GdipDrawImageRectRectI, f.graphics(), f.bitmap(), 2, 3, 9, 7, 0, 1, 3, 2, UnitPixel,
                     f.attributes(), DrawImageAbort(nullptr), static_cast<void*>(nullptr));
         },
         {{"imageAttributes", nullable}, {"callback", nullable}, {"callbackData", nullable}}},
        {"GdipCreateImageAttributes", [](F& f) { f.check(GdipCreateImageAttributes, f.out<GpImageAttributes>()); }},
        {"GdipCloneImageAttributes",
         [](F& f) { f.check(GdipCloneImageAttributes, f.attributes(), f.out<GpImageAttributes>()); }},
        {"GdipDisposeImageAttributes", [](F& f) { f.check(GdipDisposeImageAttributes, f.attributes()); }},
        {"GdipSetImageAttributesColorMatrix",
         [](F& f) {
             // The same identity matrix serves as colour matrix and as grey matrix.
             // ColorMatrixFlagsAltGray is the flag under which the second matrix is used for
             // greys, so both pointers have to be good in the correct call, and a null in either
             // place is a real misuse.
             f.check(GdipSetImageAttributesColorMatrix, f.attributes(), ColorAdjustTypeBitmap, TRUE, &identity, &identity,
                     ColorMatrixFlagsAltGray);
         },
         {{"enableFlag", anyNumber}}},
        {"GdipSetImageAttributesThreshold",
         [](F& f) { f.check(GdipSetImageAttributesThreshold, f.attributes(), ColorAdjustTypeDefault, TRUE, 0.5f); },
         {{"enableFlag", anyNumber}, {"threshold", anyNumber}}},
        {"GdipSetImageAttributesGamma",
         [](F& f) { f.check(GdipSetImageAttributesGamma, f.attributes(), ColorAdjustTypeBitmap, TRUE, 0.5f); },
         {{"enableFlag", anyNumber}, {"gamma", anyNumber}}},
        {"GdipSetImageAttributesNoOp",
         [](F& f) { f.check(GdipSetImageAttributesNoOp, f.attributes(), ColorAdjustTypeText, TRUE); },
         {{"enableFlag", anyNumber}}},
        {"GdipSetPageUnit", [](F& f) { f.check(GdipSetPageUnit, f.graphics(), UnitMillimeter); }},
        {"GdipGetPageUnit", [](F& f) { f.check(GdipGetPageUnit, f.graphics(), scratch<Unit>()); }},
        {"GdipSetPageScale", [](F& f) { f.check(GdipSetPageScale, f.graphics(), 2.5f); }, {{"scale", anyNumber}}},
        {"GdipGetPageScale", [](F& f) { f.check(GdipGetPageScale, f.graphics(), scratch<REAL>()); }},
        {"GdipSetTextRenderingHint",
         [](F& f) { f.check(GdipSetTextRenderingHint, f.graphics(), TextRenderingHintSingleBitPerPixel); }},
        {"GdipGetTextRenderingHint",
         [](F& f) { f.check(GdipGetTextRenderingHint, f.graphics(), scratch<TextRenderingHint>()); }},
        {"GdipDrawCurve", [](F& f) { f.check(GdipDrawCurve, f.graphics(), f.pen(), pointsF, 4); }},
        {"GdipDrawCurveI", [](F& f) { f.check(GdipDrawCurveI, f.graphics(), f.pen(), pointsI, 4); }},
        {"GdipDrawCurve2", [](F& f) { f.check(GdipDrawCurve2, f.graphics(), f.pen(), pointsF, 4, 0.7f); },
         {{"tension", anyNumber}}},
        {"GdipDrawCurve2I", [](F& f) { f.check(GdipDrawCurve2I, f.graphics(), f.pen(), pointsI, 4, 0.3f); },
         {{"tension", anyNumber}}},
        {"GdipCreateMatrix", [](F& f) { f.check(GdipCreateMatrix, f.out<GpMatrix>()); }},
        {"GdipCreateMatrix2",
         [](F& f) { f.check(GdipCreateMatrix2, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, f.out<GpMatrix>()); },
         {{"m11", anyNumber}, {"m12", anyNumber}, {"m21", anyNumber}, {"m22", anyNumber}, {"dx", anyNumber},
          {"dy", anyNumber}}},
        {"GdipCloneMatrix", [](F& f) { f.check(GdipCloneMatrix, f.matrix(), f.out<GpMatrix>()); }},
        {"GdipDeleteMatrix", [](F& f) { f.check(GdipDeleteMatrix, f.matrix()); }},
        {"GdipSetMatrixElements",
         [](F& f) { f.check(GdipSetMatrixElements, f.matrix(), 1.f, 2.f, 3.f, 4.f, 5.f, 6.f); },
         {{"m11", anyNumber}, {"m12", anyNumber}, {"m21", anyNumber}, {"m22", anyNumber}, {"dx", anyNumber},
          {"dy", anyNumber}}},
        {"GdipGetMatrixElements", [](F& f) { f.check(GdipGetMatrixElements, f.matrix(), scratch<REAL>()); }},
        {"GdipMultiplyMatrix", [](F& f) { f.check(GdipMultiplyMatrix, f.matrix(), f.matrix(), MatrixOrderAppend); }},
        {"GdipTranslateMatrix", [](F& f) { f.check(GdipTranslateMatrix, f.matrix(), 3.f, 4.f, MatrixOrderPrepend); },
         {{"offsetX", anyNumber}, {"offsetY", anyNumber}}},
        {"GdipScaleMatrix", [](F& f) { f.check(GdipScaleMatrix, f.matrix(), 3.f, 4.f, MatrixOrderAppend); },
         {{"scaleX", anyNumber}, {"scaleY", anyNumber}}},
        {"GdipRotateMatrix", [](F& f) { f.check(GdipRotateMatrix, f.matrix(), 30.f, MatrixOrderAppend); },
         {{"angle", anyNumber}}},
        {"GdipInvertMatrix", [](F& f) { f.check(GdipInvertMatrix, f.matrix()); }},
        {"GdipTransformMatrixPoints",
         [](F& f) { f.check(GdipTransformMatrixPoints, f.matrix(), scratch<PointF>(), 4); }},
        {"GdipTransformMatrixPointsI",
         [](F& f) { f.check(GdipTransformMatrixPointsI, f.matrix(), scratch<Point>(), 4); }},
        {"GdipVectorTransformMatrixPoints",
         [](F& f) { f.check(GdipVectorTransformMatrixPoints, f.matrix(), scratch<PointF>(), 4); }},
        {"GdipVectorTransformMatrixPointsI",
         [](F& f) { f.check(GdipVectorTransformMatrixPointsI, f.matrix(), scratch<Point>(), 4); }},
        {"GdipCreateFontFamilyFromName",
         [](F& f) { f.check(GdipCreateFontFamilyFromName, u"Arial", f.collection(), f.out<GpFontFamily>()); },
         {{"collection", nullable}}},
        {"GdipGetGenericFontFamilySansSerif",
         [](F& f) { f.check(GdipGetGenericFontFamilySansSerif, f.out<GpFontFamily>()); }},
        {"GdipCloneFontFamily", [](F& f) { f.check(GdipCloneFontFamily, f.family(), f.out<GpFontFamily>()); }},
        {"GdipDeleteFontFamily", [](F& f) { f.check(GdipDeleteFontFamily, f.family()); }},
        {"GdipGetFamilyName",
         [](F& f) { f.check(GdipGetFamilyName, f.family(), scratch<WCHAR>(), LANGID(0)); }},
        {"GdipIsStyleAvailable", [](F& f) { f.check(GdipIsStyleAvailable, f.family(), 1, scratch<BOOL>()); },
         // A style that names none is answered: not available.
         {{"style", {{M::Extreme, Ok}}}}},
        {"GdipGetEmHeight", [](F& f) { f.check(GdipGetEmHeight, f.family(), 0, scratch<UINT16>()); },
         {{"style", {{M::Extreme, InvalidParameter}}}}},
        {"GdipGetCellAscent", [](F& f) { f.check(GdipGetCellAscent, f.family(), 2, scratch<UINT16>()); },
         {{"style", {{M::Extreme, InvalidParameter}}}}},
        {"GdipGetCellDescent", [](F& f) { f.check(GdipGetCellDescent, f.family(), 3, scratch<UINT16>()); },
         {{"style", {{M::Extreme, InvalidParameter}}}}},
        {"GdipGetLineSpacing", [](F& f) { f.check(GdipGetLineSpacing, f.family(), 0, scratch<UINT16>()); },
         {{"style", {{M::Extreme, InvalidParameter}}}}},
        {"GdipNewInstalledFontCollection",
         [](F& f) { f.check(GdipNewInstalledFontCollection, f.out<GpFontCollection>()); }},
        {"GdipGetFontCollectionFamilyCount",
         [](F& f) { f.check(GdipGetFontCollectionFamilyCount, f.collection(), scratch<INT>()); }},
        {"GdipGetFontCollectionFamilyList",
         [](F& f) {
             static GpFontFamily* families[4];
             // The wanted count must not exceed the length of families. The function may write
             // that many pointers and reports through the last argument how many it found, so a
             // larger number here would let it write past the array.
             f.check(GdipGetFontCollectionFamilyList, f.collection(), 4, families, scratch<INT>());
         },
         // More families wanted than the caller's array holds is the caller's mistake, beyond a check.
         {{"wanted", {{M::Extreme, Skip}}}}},
        {"GdipCreateFont",
         [](F& f) { f.check(GdipCreateFont, f.family(), 12.f, FontStyleBoldItalic, UnitPoint, f.out<GpFont>()); },
         {{"emSize", anyNumber}, {"style", {{M::Extreme, InvalidParameter}}}}},
        {"GdipCloneFont", [](F& f) { f.check(GdipCloneFont, f.font(), f.out<GpFont>()); }},
        {"GdipDeleteFont", [](F& f) { f.check(GdipDeleteFont, f.font()); }},
        {"GdipGetFamily", [](F& f) { f.check(GdipGetFamily, f.font(), f.out<GpFontFamily>()); }},
        {"GdipGetFontStyle", [](F& f) { f.check(GdipGetFontStyle, f.font(), scratch<INT>()); }},
        {"GdipGetFontSize", [](F& f) { f.check(GdipGetFontSize, f.font(), scratch<REAL>()); }},
        {"GdipGetFontUnit", [](F& f) { f.check(GdipGetFontUnit, f.font(), scratch<Unit>()); }},
        {"GdipGetFontHeight", [](F& f) { f.check(GdipGetFontHeight, f.font(), f.graphics(), scratch<REAL>()); },
         {{"graphics", nullable}}},
        {"GdipCreateStringFormat",
         [](F& f) { f.check(GdipCreateStringFormat, INT(StringFormatFlagsNoWrap), LANGID(0), f.out<GpStringFormat>()); },
         {{"formatAttributes", anyNumber}}},
        {"GdipCloneStringFormat", [](F& f) { f.check(GdipCloneStringFormat, f.format(), f.out<GpStringFormat>()); }},
        {"GdipDeleteStringFormat", [](F& f) { f.check(GdipDeleteStringFormat, f.format()); }},
        {"GdipSetStringFormatFlags",
         [](F& f) { f.check(GdipSetStringFormatFlags, f.format(), INT(StringFormatFlagsDirectionVertical)); },
         {{"flags", anyNumber}}},
        {"GdipGetStringFormatFlags", [](F& f) { f.check(GdipGetStringFormatFlags, f.format(), scratch<INT>()); }},
        {"GdipSetStringFormatAlign", [](F& f) { f.check(GdipSetStringFormatAlign, f.format(), StringAlignmentFar); }},
        {"GdipGetStringFormatAlign",
         [](F& f) { f.check(GdipGetStringFormatAlign, f.format(), scratch<StringAlignment>()); }},
        {"GdipSetStringFormatLineAlign",
         [](F& f) { f.check(GdipSetStringFormatLineAlign, f.format(), StringAlignmentCenter); }},
        {"GdipGetStringFormatLineAlign",
         [](F& f) { f.check(GdipGetStringFormatLineAlign, f.format(), scratch<StringAlignment>()); }},
        {"GdipTypeslate",
         [](F& f) { f.check(GdipTypeslate, f.graphics(), text, -1, f.font(), &rectF, f.format(), f.line()); },
         // A length of -1 means up to the terminating zero.
         {{"format", nullable}, {"length", {{M::NegativeCount, InvalidParameter}}}}},
        {"GdipMeasureString",
         [](F& f) {
             // Measures exactly 4 characters, unlike the GdipTypeslate row, which passes -1 for
             // the whole string, so text must have at least 4. The bounding box has no exception
             // listed, so a null there still counts as a misuse, whereas the two counts after it
             // may be left out by the caller.
             f.check(GdipMeasureString, f.graphics(), text, 4, f.font(), &rectF, f.format(), scratch<RectF>(),
                     scratch<INT>(), scratch<INT>());
         },
         {{"format", nullable}, {"codepointsFitted", nullable}, {"linesFilled", nullable}}},
        {"GdipCreatePath", [](F& f) { f.check(GdipCreatePath, FillModeWinding, f.out<GpPath>()); }},
        {"GdipDeletePath", [](F& f) { f.check(GdipDeletePath, f.path()); }},
        {"GdipGetPathFillMode", [](F& f) { f.check(GdipGetPathFillMode, f.path(), scratch<FillMode>()); }},
        {"GdipSetPathFillMode", [](F& f) { f.check(GdipSetPathFillMode, f.path(), FillModeWinding); }},
        {"GdipAddPathLine", [](F& f) { f.check(GdipAddPathLine, f.path(), 1.f, 2.f, 3.f, 4.f); }},
        {"GdipAddPathLineI", [](F& f) { f.check(GdipAddPathLineI, f.path(), 1, 2, 3, 4); }},
        {"GdipAddPathEllipse", [](F& f) { f.check(GdipAddPathEllipse, f.path(), 1.f, 2.f, 3.f, 4.f); }},
        {"GdipAddPathEllipseI", [](F& f) { f.check(GdipAddPathEllipseI, f.path(), 1, 2, 3, 4); }},
        {"GdipAddPathRectangle", [](F& f) { f.check(GdipAddPathRectangle, f.path(), 1.f, 2.f, 3.f, 4.f); }},
        {"GdipAddPathRectangleI", [](F& f) { f.check(GdipAddPathRectangleI, f.path(), 1, 2, 3, 4); }},
        {"GdipStartPathFigure", [](F& f) { f.check(GdipStartPathFigure, f.path()); }},
        {"GdipClosePathFigure", [](F& f) { f.check(GdipClosePathFigure, f.path()); }},
        {"GdipGetPointCount", [](F& f) { f.check(GdipGetPointCount, f.path(), scratch<INT>()); }},
        {"GdipGetPathPoints", [](F& f) { f.check(GdipGetPathPoints, f.path(), scratch<PointF>(), 4); }},
        {"GdipGetPathTypes", [](F& f) { f.check(GdipGetPathTypes, f.path(), scratch<BYTE>(), 4); }},
        {"GdipAddPathString",
         [](F& f) {
             // The style parameter is a plain INT that holds FontStyle bits, hence the cast. That
             // is also why its exception is listed as an extreme integer: the function must refuse
             // a number that names no style. The size 16.f is in the units of the path, not in
             // points.
             f.check(GdipAddPathString, f.path(), text, -1, f.family(), INT(FontStyleItalic), 16.f, &rectF, f.format());
         },
         {{"format", nullable},
          {"length", {{M::NegativeCount, InvalidParameter}}},
          {"style", {{M::Extreme, InvalidParameter}}},
          {"emSize", anyNumber}}},
        {"GdipAddPathStringI",
         [](F& f) {
             // A length of 3 instead of -1, so together the two string rows cover a counted string
             // and one read up to its terminating zero. The layout rectangle is integer here, but
             // the size stays a REAL.
             f.check(GdipAddPathStringI, f.path(), text, 3, f.family(), INT(FontStyleBold), 16.f, &rectI, f.format());
         },
         {{"format", nullable}, {"style", {{M::Extreme, InvalidParameter}}}, {"emSize", anyNumber}}},
        {"GdipTransformPath", [](F& f) { f.check(GdipTransformPath, f.path(), f.matrix()); },
         {{"matrix", nullable}}},
        {"GdipFlattenPath", [](F& f) { f.check(GdipFlattenPath, f.path(), f.matrix(), 0.25f); },
         {{"matrix", nullable}, {"flatness", anyNumber}}},
        {"GdipWidenPath", [](F& f) { f.check(GdipWidenPath, f.path(), f.pen(), f.matrix(), 0.25f); },
         {{"matrix", nullable}, {"flatness", anyNumber}}},
        {"GdipWarpPath",
         [](F& f) {
             // Four points in quad map the corners of the source rectangle to a free
             // quadrilateral; with three, the fourth corner would follow as for a parallelogram.
             // The source is the square from (0, 0) to (30, 30), and 0.25f is the largest gap
             // allowed between a curve and the line pieces that replace it. The count of 4 has no
             // exception, so a negative one must be refused.
             f.check(GdipWarpPath, f.path(), f.matrix(), quad, 4, 0.f, 0.f, 30.f, 30.f, WarpModePerspective, 0.25f);
         },
         {{"matrix", nullable},
          {"srcx", anyNumber},
          {"srcy", anyNumber},
          {"srcwidth", anyNumber},
          {"srcheight", anyNumber},
          {"flatness", anyNumber}}},
        {"GdipGetPathWorldBounds",
         [](F& f) { f.check(GdipGetPathWorldBounds, f.path(), scratch<RectF>(), f.matrix(), f.pen()); },
         {{"matrix", nullable}, {"pen", nullable}}},
        {"GdipGetPathWorldBoundsI",
         [](F& f) { f.check(GdipGetPathWorldBoundsI, f.path(), scratch<Rect>(), f.matrix(), f.pen()); },
         {{"matrix", nullable}, {"pen", nullable}}},
        {"GdipIsVisiblePathPoint",
         [](F& f) { f.check(GdipIsVisiblePathPoint, f.path(), 5.f, 5.f, f.graphics(), scratch<BOOL>()); },
         {{"graphics", nullable}}},
        {"GdipIsVisiblePathPointI",
         [](F& f) { f.check(GdipIsVisiblePathPointI, f.path(), 5, 5, f.graphics(), scratch<BOOL>()); },
         {{"graphics", nullable}}},
        {"GdipIsOutlineVisiblePathPoint",
         [](F& f) { f.check(GdipIsOutlineVisiblePathPoint, f.path(), 2.f, 5.f, f.pen(), f.graphics(), scratch<BOOL>()); },
         {{"graphics", nullable}}},
        {"GdipIsOutlineVisiblePathPointI",
         [](F& f) { f.check(GdipIsOutlineVisiblePathPointI, f.path(), 2, 5, f.pen(), f.graphics(), scratch<BOOL>()); },
         {{"graphics", nullable}}},
        {"GdipDrawLines", [](F& f) { f.check(GdipDrawLines, f.graphics(), f.pen(), pointsF, 4); }},
        {"GdipDrawLinesI", [](F& f) { f.check(GdipDrawLinesI, f.graphics(), f.pen(), pointsI, 4); }},
        {"GdipDrawRectangles", [](F& f) { f.check(GdipDrawRectangles, f.graphics(), f.pen(), rectsF, 2); }},
        {"GdipDrawRectanglesI", [](F& f) { f.check(GdipDrawRectanglesI, f.graphics(), f.pen(), rectsI, 2); }},
        {"GdipDrawPolygon", [](F& f) { f.check(GdipDrawPolygon, f.graphics(), f.pen(), pointsF, 4); }},
        {"GdipDrawPolygonI", [](F& f) { f.check(GdipDrawPolygonI, f.graphics(), f.pen(), pointsI, 4); }},
        {"GdipDrawArc", [](F& f) { f.check(GdipDrawArc, f.graphics(), f.pen(), 1.f, 2.f, 20.f, 25.f, 30.f, 120.f); }},
        {"GdipDrawArcI", [](F& f) { f.check(GdipDrawArcI, f.graphics(), f.pen(), 1, 2, 20, 25, 30.f, 120.f); }},
        {"GdipDrawPie", [](F& f) { f.check(GdipDrawPie, f.graphics(), f.pen(), 1.f, 2.f, 20.f, 25.f, 30.f, 120.f); }},
        {"GdipDrawPieI", [](F& f) { f.check(GdipDrawPieI, f.graphics(), f.pen(), 1, 2, 20, 25, 30.f, 120.f); }},
        {"GdipDrawBezier",
         [](F& f) { f.check(GdipDrawBezier, f.graphics(), f.pen(), 1.f, 1.f, 20.f, 2.f, 25.f, 20.f, 4.f, 22.f); }},
        {"GdipDrawBezierI", [](F& f) { f.check(GdipDrawBezierI, f.graphics(), f.pen(), 1, 1, 20, 2, 25, 20, 4, 22); }},
        {"GdipDrawBeziers", [](F& f) { f.check(GdipDrawBeziers, f.graphics(), f.pen(), pointsF, 7); }},
        {"GdipDrawBeziersI", [](F& f) { f.check(GdipDrawBeziersI, f.graphics(), f.pen(), pointsI, 4); }},
        {"GdipDrawCurve3", [](F& f) { f.check(GdipDrawCurve3, f.graphics(), f.pen(), pointsF, 4, 1, 2, 0.5f); }},
        {"GdipDrawCurve3I", [](F& f) { f.check(GdipDrawCurve3I, f.graphics(), f.pen(), pointsI, 4, 0, 3, 0.5f); }},
        {"GdipDrawClosedCurve", [](F& f) { f.check(GdipDrawClosedCurve, f.graphics(), f.pen(), pointsF, 4); }},
        {"GdipDrawClosedCurveI", [](F& f) { f.check(GdipDrawClosedCurveI, f.graphics(), f.pen(), pointsI, 4); }},
        {"GdipDrawClosedCurve2",
         [](F& f) { f.check(GdipDrawClosedCurve2, f.graphics(), f.pen(), pointsF, 4, 0.7f); }},
        {"GdipDrawClosedCurve2I",
         [](F& f) { f.check(GdipDrawClosedCurve2I, f.graphics(), f.pen(), pointsI, 4, 0.3f); }},
        {"GdipFillRectangles", [](F& f) { f.check(GdipFillRectangles, f.graphics(), f.hatch(), rectsF, 2); }},
        {"GdipFillRectanglesI", [](F& f) { f.check(GdipFillRectanglesI, f.graphics(), f.solid(), rectsI, 2); }},
        {"GdipFillPolygon",
         [](F& f) { f.check(GdipFillPolygon, f.graphics(), f.line(), pointsF, 4, FillModeAlternate); }},
        {"GdipFillPolygonI",
         [](F& f) { f.check(GdipFillPolygonI, f.graphics(), f.texture(), pointsI, 4, FillModeWinding); }},
        {"GdipFillPolygon2", [](F& f) { f.check(GdipFillPolygon2, f.graphics(), f.radiashade(), pointsF, 4); }},
        {"GdipFillPolygon2I", [](F& f) { f.check(GdipFillPolygon2I, f.graphics(), f.solid(), pointsI, 4); }},
        {"GdipFillPie", [](F& f) { f.check(GdipFillPie, f.graphics(), f.solid(), 1.f, 2.f, 20.f, 25.f, 30.f, 120.f); }},
        {"GdipFillPieI", [](F& f) { f.check(GdipFillPieI, f.graphics(), f.hatch(), 1, 2, 20, 25, 30.f, 120.f); }},
        {"GdipFillClosedCurve", [](F& f) { f.check(GdipFillClosedCurve, f.graphics(), f.solid(), pointsF, 4); }},
        {"GdipFillClosedCurveI", [](F& f) { f.check(GdipFillClosedCurveI, f.graphics(), f.line(), pointsI, 4); }},
        {"GdipFillClosedCurve2",
         [](F& f) { f.check(GdipFillClosedCurve2, f.graphics(), f.solid(), pointsF, 4, 0.7f, FillModeWinding); }},
        {"GdipFillClosedCurve2I",
         [](F& f) { f.check(GdipFillClosedCurve2I, f.graphics(), f.hatch(), pointsI, 4, 0.3f, FillModeAlternate); }},
        {"GdipCreatePath2",
         [](F& f) { f.check(GdipCreatePath2, pointsF, types4, 4, FillModeAlternate, f.out<GpPath>()); }},
        {"GdipCreatePath2I",
         [](F& f) { f.check(GdipCreatePath2I, pointsI, types4, 4, FillModeWinding, f.out<GpPath>()); }},
        {"GdipClonePath", [](F& f) { f.check(GdipClonePath, f.path(), f.out<GpPath>()); }},
        {"GdipResetPath", [](F& f) { f.check(GdipResetPath, f.path()); }},
        {"GdipGetPathData",
         [](F& f) {
             // The arrays belong to the PathData, which deletes them.
             PathData data;
             // Count goes in as the room available in both arrays, so it must agree with the two
             // allocations below.
             data.Count = 8;
             // Allocated anew on each run, since data is a local and its arrays go away with it at
             // the end of the lambda. Eight is twice the 4 points that the GdipGetPathPoints row
             // asks for from the same kind of path.
             data.Points = new PointF[8];
             // One type byte for each point: the two arrays run in parallel, so they need equal
             // lengths. Raising Count without raising both would let the function write past the
             // shorter one.
             data.Types = new BYTE[8];
             f.check(GdipGetPathData, f.path(), &data);
         }},
        {"GdipGetPathPointsI", [](F& f) { f.check(GdipGetPathPointsI, f.path(), scratch<Point>(), 4); }},
        {"GdipGetPathLastPoint", [](F& f) { f.check(GdipGetPathLastPoint, f.path(), scratch<PointF>()); }},
        {"GdipClosePathFigures", [](F& f) { f.check(GdipClosePathFigures, f.path()); }},
        {"GdipSetPathMarker", [](F& f) { f.check(GdipSetPathMarker, f.path()); }},
        {"GdipClearPathMarkers", [](F& f) { f.check(GdipClearPathMarkers, f.path()); }},
        {"GdipReversePath", [](F& f) { f.check(GdipReversePath, f.path()); }},
        {"GdipAddPathLine2", [](F& f) { f.check(GdipAddPathLine2, f.path(), pointsF, 4); }},
        {"GdipAddPathLine2I", [](F& f) { f.check(GdipAddPathLine2I, f.path(), pointsI, 4); }},
        {"GdipAddPathArc", [](F& f) { f.check(GdipAddPathArc, f.path(), 1.f, 2.f, 20.f, 25.f, 30.f, 120.f); }},
        {"GdipAddPathArcI", [](F& f) { f.check(GdipAddPathArcI, f.path(), 1, 2, 20, 25, 30.f, 120.f); }},
        {"GdipAddPathPie", [](F& f) { f.check(GdipAddPathPie, f.path(), 1.f, 2.f, 20.f, 25.f, 30.f, 120.f); }},
        {"GdipAddPathPieI", [](F& f) { f.check(GdipAddPathPieI, f.path(), 1, 2, 20, 25, 30.f, 120.f); }},
        {"GdipAddPathBezier",
         [](F& f) { f.check(GdipAddPathBezier, f.path(), 1.f, 1.f, 20.f, 2.f, 25.f, 20.f, 4.f, 22.f); }},
        {"GdipAddPathBezierI", [](F& f) { f.check(GdipAddPathBezierI, f.path(), 1, 1, 20, 2, 25, 20, 4, 22); }},
        {"GdipAddPathBeziers", [](F& f) { f.check(GdipAddPathBeziers, f.path(), pointsF, 4); }},
        {"GdipAddPathBeziersI", [](F& f) { f.check(GdipAddPathBeziersI, f.path(), pointsI, 7); }},
        {"GdipAddPathCurve", [](F& f) { f.check(GdipAddPathCurve, f.path(), pointsF, 4); }},
        {"GdipAddPathCurveI", [](F& f) { f.check(GdipAddPathCurveI, f.path(), pointsI, 4); }},
        {"GdipAddPathCurve2", [](F& f) { f.check(GdipAddPathCurve2, f.path(), pointsF, 4, 0.7f); }},
        {"GdipAddPathCurve2I", [](F& f) { f.check(GdipAddPathCurve2I, f.path(), pointsI, 4, 0.3f); }},
        {"GdipAddPathCurve3", [](F& f) { f.check(GdipAddPathCurve3, f.path(), pointsF, 4, 1, 2, 0.5f); }},
        {"GdipAddPathCurve3I", [](F& f) { f.check(GdipAddPathCurve3I, f.path(), pointsI, 4, 0, 3, 0.5f); }},
        {"GdipAddPathClosedCurve", [](F& f) { f.check(GdipAddPathClosedCurve, f.path(), pointsF, 4); }},
        {"GdipAddPathClosedCurveI", [](F& f) { f.check(GdipAddPathClosedCurveI, f.path(), pointsI, 4); }},
        {"GdipAddPathClosedCurve2", [](F& f) { f.check(GdipAddPathClosedCurve2, f.path(), pointsF, 4, 0.7f); }},
        {"GdipAddPathClosedCurve2I", [](F& f) { f.check(GdipAddPathClosedCurve2I, f.path(), pointsI, 4, 0.3f); }},
        {"GdipAddPathRectangles", [](F& f) { f.check(GdipAddPathRectangles, f.path(), rectsF, 2); }},
        {"GdipAddPathRectanglesI", [](F& f) { f.check(GdipAddPathRectanglesI, f.path(), rectsI, 2); }},
        {"GdipAddPathPolygon", [](F& f) { f.check(GdipAddPathPolygon, f.path(), pointsF, 4); }},
        {"GdipAddPathPolygonI", [](F& f) { f.check(GdipAddPathPolygonI, f.path(), pointsI, 4); }},
        {"GdipAddPathPath",
         [](F& f) { f.check(GdipAddPathPath, f.path(), static_cast<const GpPath*>(f.path()), TRUE); },
         {{"connect", anyNumber}}},
        {"GdipCreatePathIter", [](F& f) { f.check(GdipCreatePathIter, f.out<GpPathIterator>(), f.path()); },
         // No path gives an iterator over nothing.
         {{"path", nullable}}},
        {"GdipDeletePathIter", [](F& f) { f.check(GdipDeletePathIter, f.iterator()); }},
        {"GdipPathIterNextSubpath",
         [](F& f) {
             // Result count, start index and end index are three INT outputs. The offsets 0, 1 and
             // 2 into one scratch buffer give each its own place, so that no output overwrites
             // another and each pointer can be made null separately. The buffer must hold at least
             // three INT.
             f.check(GdipPathIterNextSubpath, f.iterator(), scratch<INT>(), scratch<INT>() + 1, scratch<INT>() + 2,
                     scratch<BOOL>());
         }},
        {"GdipPathIterNextSubpathPath",
         [](F& f) { f.check(GdipPathIterNextSubpathPath, f.iterator(), scratch<INT>(), f.path(), scratch<BOOL>()); }},
        {"GdipPathIterNextPathType",
         [](F& f) {
             // The path type comes between the result count and the two indices and is a single
             // BYTE, so it uses scratch storage of its own type. The INT outputs keep to offsets
             // 0, 1 and 2, as in the subpath row.
             f.check(GdipPathIterNextPathType, f.iterator(), scratch<INT>(), scratch<BYTE>(), scratch<INT>() + 1,
                     scratch<INT>() + 2);
         }},
        {"GdipPathIterNextMarker",
         [](F& f) {
             f.check(GdipPathIterNextMarker, f.iterator(), scratch<INT>(), scratch<INT>() + 1, scratch<INT>() + 2);
         }},
        {"GdipPathIterNextMarkerPath",
         [](F& f) { f.check(GdipPathIterNextMarkerPath, f.iterator(), scratch<INT>(), f.path()); }},
        {"GdipPathIterGetCount", [](F& f) { f.check(GdipPathIterGetCount, f.iterator(), scratch<INT>()); }},
        {"GdipPathIterGetSubpathCount",
         [](F& f) { f.check(GdipPathIterGetSubpathCount, f.iterator(), scratch<INT>()); }},
        {"GdipPathIterHasCurve", [](F& f) { f.check(GdipPathIterHasCurve, f.iterator(), scratch<BOOL>()); }},
        {"GdipPathIterRewind", [](F& f) { f.check(GdipPathIterRewind, f.iterator()); }},
        {"GdipPathIterIsValid", [](F& f) { f.check(GdipPathIterIsValid, f.iterator(), scratch<BOOL>()); }},
        {"GdipPathIterEnumerate",
         [](F& f) {
             // The count of 8 is the room in both output arrays, so the scratch storage for PointF
             // and for BYTE must each hold at least eight elements. The path may have fewer
             // points, since the first output tells how many were copied.
             f.check(GdipPathIterEnumerate, f.iterator(), scratch<INT>(), scratch<PointF>(), scratch<BYTE>(), 8);
         }},
        {"GdipPathIterCopyData",
         [](F& f) {
             // The last two numbers are a start and an end index, not a start and a count, and the
             // end is included: 0 to 3 asks for 3 - 0 + 1 = 4 points. The arrays need that much
             // room, as the function is not told their length.
             f.check(GdipPathIterCopyData, f.iterator(), scratch<INT>(), scratch<PointF>(), scratch<BYTE>(), 0, 3);
         }},
        {"GdipCreateMatrix3", [](F& f) { f.check(GdipCreateMatrix3, &rectF, pointsF, f.out<GpMatrix>()); }},
        {"GdipCreateMatrix3I", [](F& f) { f.check(GdipCreateMatrix3I, &rectI, pointsI, f.out<GpMatrix>()); }},
        {"GdipShearMatrix", [](F& f) { f.check(GdipShearMatrix, f.matrix(), 0.5f, 0.25f, MatrixOrderAppend); }},
        {"GdipIsMatrixInvertible",
         [](F& f) { f.check(GdipIsMatrixInvertible, static_cast<const GpMatrix*>(f.matrix()), scratch<BOOL>()); }},
        {"GdipIsMatrixIdentity",
         [](F& f) { f.check(GdipIsMatrixIdentity, static_cast<const GpMatrix*>(f.matrix()), scratch<BOOL>()); }},
        {"GdipIsMatrixEqual",
         [](F& f) {
             // Two separate calls to f.matrix(), so one matrix can be misused while the other
             // stays good. The casts add const to match a function that only compares; they do not
             // change the objects.
             f.check(GdipIsMatrixEqual, static_cast<const GpMatrix*>(f.matrix()),
                     static_cast<const GpMatrix*>(f.matrix()), scratch<BOOL>());
         }},
        {"GdipGetPenFillType", [](F& f) { f.check(GdipGetPenFillType, f.pen(), scratch<PenType>()); }},
        {"GdipGetPenBrushFill", [](F& f) { f.check(GdipGetPenBrushFill, f.pen(), f.out<GpBrush>()); }},
        {"GdipSetPenBrushFill", [](F& f) { f.check(GdipSetPenBrushFill, f.pen(), f.hatch()); }},
        {"GdipGetPenUnit", [](F& f) { f.check(GdipGetPenUnit, f.pen(), scratch<Unit>()); }},
        {"GdipSetPenUnit", [](F& f) { f.check(GdipSetPenUnit, f.pen(), UnitPixel); }},
        {"GdipSetPenTransform", [](F& f) { f.check(GdipSetPenTransform, f.pen(), f.matrix()); }},
        {"GdipGetPenTransform", [](F& f) { f.check(GdipGetPenTransform, f.pen(), f.matrix()); }},
        {"GdipResetPenTransform", [](F& f) { f.check(GdipResetPenTransform, f.pen()); }},
        {"GdipMultiplyPenTransform",
         [](F& f) { f.check(GdipMultiplyPenTransform, f.pen(), f.matrix(), MatrixOrderAppend); }},
        {"GdipTranslatePenTransform",
         [](F& f) { f.check(GdipTranslatePenTransform, f.pen(), 3.f, 4.f, MatrixOrderPrepend); }},
        {"GdipScalePenTransform", [](F& f) { f.check(GdipScalePenTransform, f.pen(), 2.f, 3.f, MatrixOrderAppend); }},
        {"GdipRotatePenTransform", [](F& f) { f.check(GdipRotatePenTransform, f.pen(), 30.f, MatrixOrderAppend); }},
        {"GdipSetPenCompoundArray", [](F& f) { f.check(GdipSetPenCompoundArray, f.pen(), compound, 4); }},
        {"GdipGetPenCompoundCount", [](F& f) { f.check(GdipGetPenCompoundCount, f.pen(), scratch<INT>()); }},
        {"GdipGetPenCompoundArray",
         [](F& f) {
             // Held in a local so that the compound array set on the next line belongs to the pen
             // that the getter reads.
             GpPen* pen = f.pen();
             // The getter needs something to return, so four values are set first. This call goes
             // straight to the function, not through f.check, and so has good arguments on every
             // step. EXPECT_EQ reports a failure without leaving the lambda, which means f.check
             // is still reached.
             EXPECT_EQ(GdipSetPenCompoundArray(pen, compound, 4), Ok);
             // Asks for 4 values, the number just set. A change to the length of compound has to
             // be carried through here, in the setter above and in the GdipSetPenCompoundArray
             // row.
             f.check(GdipGetPenCompoundArray, pen, scratch<REAL>(), 4);
         }},
        {"GdipCreateCustomLineCap",
         [](F& f) {
             // The fill path is null even in the correct call, and the stroke path gives the cap
             // its shape. The cast gives null the type GpPath*, which a bare nullptr would lack.
             // As the stroke path is the only path in this call, a null there leaves the cap
             // without any shape and must be refused.
             f.check(GdipCreateCustomLineCap, static_cast<GpPath*>(nullptr), f.path(), LineCapTriangle, 0.5f,
                     f.out<GpCustomLineCap>());
         },
         // With a stroke path, the fill path may be left out.
         {{"fillPath", nullable}}},
        {"GdipDeleteCustomLineCap", [](F& f) { f.check(GdipDeleteCustomLineCap, f.customCap()); }},
        {"GdipCloneCustomLineCap",
         [](F& f) { f.check(GdipCloneCustomLineCap, f.customCap(), f.out<GpCustomLineCap>()); }},
        {"GdipGetCustomLineCapType",
         [](F& f) { f.check(GdipGetCustomLineCapType, f.customCap(), scratch<CustomLineCapType>()); }},
        {"GdipSetCustomLineCapStrokeCaps",
         [](F& f) { f.check(GdipSetCustomLineCapStrokeCaps, f.customCap(), LineCapRound, LineCapSquare); }},
        {"GdipGetCustomLineCapStrokeCaps",
         [](F& f) {
             // Start cap and end cap are two outputs of one type, so they take neighbouring places
             // in the scratch storage. With the same address for both, the second result would
             // replace the first.
             f.check(GdipGetCustomLineCapStrokeCaps, f.customCap(), scratch<LineCap>(), scratch<LineCap>() + 1);
         }},
        {"GdipSetCustomLineCapStrokeJoin",
         [](F& f) { f.check(GdipSetCustomLineCapStrokeJoin, f.customCap(), LineJoinBevel); }},
        {"GdipGetCustomLineCapStrokeJoin",
         [](F& f) { f.check(GdipGetCustomLineCapStrokeJoin, f.customCap(), scratch<LineJoin>()); }},
        {"GdipSetCustomLineCapBaseCap",
         [](F& f) { f.check(GdipSetCustomLineCapBaseCap, f.customCap(), LineCapRound); }},
        {"GdipGetCustomLineCapBaseCap",
         [](F& f) { f.check(GdipGetCustomLineCapBaseCap, f.customCap(), scratch<LineCap>()); }},
        {"GdipSetCustomLineCapBaseInset",
         [](F& f) { f.check(GdipSetCustomLineCapBaseInset, f.customCap(), 1.5f); }},
        {"GdipGetCustomLineCapBaseInset",
         [](F& f) { f.check(GdipGetCustomLineCapBaseInset, f.customCap(), scratch<REAL>()); }},
        {"GdipSetCustomLineCapWidthScale",
         [](F& f) { f.check(GdipSetCustomLineCapWidthScale, f.customCap(), 2.f); }},
        {"GdipGetCustomLineCapWidthScale",
         [](F& f) { f.check(GdipGetCustomLineCapWidthScale, f.customCap(), scratch<REAL>()); }},
        {"GdipCreateAdjustableArrowCap",
         [](F& f) { f.check(GdipCreateAdjustableArrowCap, 5.f, 4.f, TRUE, f.out<GpAdjustableArrowCap>()); },
         {{"isFilled", anyNumber}}},
        {"GdipSetAdjustableArrowCapHeight",
         [](F& f) { f.check(GdipSetAdjustableArrowCapHeight, f.arrowCap(), 6.f); }},
        {"GdipGetAdjustableArrowCapHeight",
         [](F& f) { f.check(GdipGetAdjustableArrowCapHeight, f.arrowCap(), scratch<REAL>()); }},
        {"GdipSetAdjustableArrowCapWidth", [](F& f) { f.check(GdipSetAdjustableArrowCapWidth, f.arrowCap(), 6.f); }},
        {"GdipGetAdjustableArrowCapWidth",
         [](F& f) { f.check(GdipGetAdjustableArrowCapWidth, f.arrowCap(), scratch<REAL>()); }},
        {"GdipSetAdjustableArrowCapMiddleInset",
         [](F& f) { f.check(GdipSetAdjustableArrowCapMiddleInset, f.arrowCap(), 1.f); }},
        {"GdipGetAdjustableArrowCapMiddleInset",
         [](F& f) { f.check(GdipGetAdjustableArrowCapMiddleInset, f.arrowCap(), scratch<REAL>()); }},
        {"GdipSetAdjustableArrowCapFillState",
         [](F& f) { f.check(GdipSetAdjustableArrowCapFillState, f.arrowCap(), FALSE); },
         {{"fillState", anyNumber}}},
        {"GdipGetAdjustableArrowCapFillState",
         [](F& f) { f.check(GdipGetAdjustableArrowCapFillState, f.arrowCap(), scratch<BOOL>()); }},
        {"GdipSetPenCustomStartCap", [](F& f) { f.check(GdipSetPenCustomStartCap, f.pen(), f.customCap()); }},
        {"GdipSetPenCustomEndCap",
         [](F& f) {
             // An adjustable arrow cap is used where a custom cap is expected, since the one is a
             // kind of the other. The cast changes only the pointer's type, so the function has to
             // recognise the arrow cap from the object itself. The start-cap row passes
             // f.customCap(), which covers the plain kind.
             f.check(GdipSetPenCustomEndCap, f.pen(), reinterpret_cast<GpCustomLineCap*>(f.arrowCap()));
         }},
        {"GdipGetPenCustomStartCap",
         [](F& f) {
             GpPen* pen = f.pen();
             // The getter should find a cap at this end of the pen, so one is attached first. The
             // lambda does not delete it: what f.customCap() hands out is left to the fixture,
             // like the other objects the rows ask for.
             EXPECT_EQ(GdipSetPenCustomStartCap(pen, f.customCap()), Ok);
             // The cap comes back through f.out like a newly created object, so the rule for
             // failed creations applies here too: after a misuse the output must be a null object.
             f.check(GdipGetPenCustomStartCap, pen, f.out<GpCustomLineCap>());
         }},
        {"GdipGetPenCustomEndCap",
         [](F& f) {
             GpPen* pen = f.pen();
             // Must be the end-cap setter, to match the getter below. With the start-cap setter,
             // the getter would be asked for a cap that was never set at that end.
             EXPECT_EQ(GdipSetPenCustomEndCap(pen, f.customCap()), Ok);
             f.check(GdipGetPenCustomEndCap, pen, f.out<GpCustomLineCap>());
         }},
        {"GdipSetLineBlend", [](F& f) { f.check(GdipSetLineBlend, f.line(), factors3, positions3, 3); }},
        {"GdipGetLineBlendCount", [](F& f) { f.check(GdipGetLineBlendCount, f.line(), scratch<INT>()); }},
        {"GdipGetLineBlend",
         [](F& f) {
             // Two arrays of equal length, as a blend pairs each factor with a position. They are
             // separate arguments, and either can be replaced by null on its own.
             static REAL factors[8], positions[8];
             GpBrush* line = f.line();
             // Three factors at three positions give the getter known contents to return. Only the
             // getter's arguments are varied by f.check, since this call does not pass through it.
             EXPECT_EQ(GdipSetLineBlend(line, factors3, positions3, 3), Ok);
             // The 8 is the room in the arrays, not the number of stops. It exceeds the 3 that
             // were set, so the correct call must accept a buffer larger than needed.
             f.check(GdipGetLineBlend, line, factors, positions, 8);
         }},
        {"GdipSetLinePresetBlend", [](F& f) { f.check(GdipSetLinePresetBlend, f.line(), colors3, positions3, 3); }},
        {"GdipGetLinePresetBlendCount",
         [](F& f) { f.check(GdipGetLinePresetBlendCount, f.line(), scratch<INT>()); }},
        {"GdipGetLinePresetBlend",
         [](F& f) {
             static REAL positions[8];
             GpBrush* line = f.line();
             // Preset colours are kept apart from a plain blend: they are colours at positions, in
             // place of factors between two end colours. GdipSetLineBlend would therefore not
             // prepare the brush for this getter.
             EXPECT_EQ(GdipSetLinePresetBlend(line, colors3, positions3, 3), Ok);
             // The colours go to scratch storage and the positions to the row's own array; both
             // need room for the 8 entries announced here.
             f.check(GdipGetLinePresetBlend, line, scratch<ARGB>(), positions, 8);
         }},
        {"GdipSetLineSigmaBlend", [](F& f) { f.check(GdipSetLineSigmaBlend, f.line(), 0.5f, 1.f); }},
        {"GdipSetLineLinearBlend", [](F& f) { f.check(GdipSetLineLinearBlend, f.line(), 0.3f, 0.8f); }},
        {"GdipSetLineTransform",
         [](F& f) { f.check(GdipSetLineTransform, f.line(), static_cast<const GpMatrix*>(f.matrix())); }},
        {"GdipGetLineTransform", [](F& f) { f.check(GdipGetLineTransform, f.line(), f.matrix()); }},
        {"GdipResetLineTransform", [](F& f) { f.check(GdipResetLineTransform, f.line()); }},
        {"GdipMultiplyLineTransform",
         [](F& f) {
             // MatrixOrderAppend applies the matrix after the brush's present transform. The
             // GdipTranslateLineTransform row uses MatrixOrderPrepend, so the line rows pass both
             // orders.
             f.check(GdipMultiplyLineTransform, f.line(), static_cast<const GpMatrix*>(f.matrix()), MatrixOrderAppend);
         }},
        {"GdipTranslateLineTransform",
         [](F& f) { f.check(GdipTranslateLineTransform, f.line(), 3.f, 4.f, MatrixOrderPrepend); }},
        {"GdipScaleLineTransform",
         [](F& f) { f.check(GdipScaleLineTransform, f.line(), 2.f, 3.f, MatrixOrderAppend); }},
        {"GdipRotateLineTransform",
         [](F& f) { f.check(GdipRotateLineTransform, f.line(), 30.f, MatrixOrderAppend); }},
        {"GdipGetRadiashadeRect", [](F& f) { f.check(GdipGetRadiashadeRect, f.radiashade(), scratch<RectF>()); }},
        {"GdipGetRadiashadeRectI", [](F& f) { f.check(GdipGetRadiashadeRectI, f.radiashade(), scratch<Rect>()); }},
        {"GdipSetRadiashadeTransform",
         [](F& f) { f.check(GdipSetRadiashadeTransform, f.radiashade(), f.matrix()); }},
        {"GdipGetRadiashadeTransform",
         [](F& f) { f.check(GdipGetRadiashadeTransform, f.radiashade(), f.matrix()); }},
        {"GdipResetRadiashadeTransform", [](F& f) { f.check(GdipResetRadiashadeTransform, f.radiashade()); }},
        {"GdipMultiplyRadiashadeTransform",
         [](F& f) { f.check(GdipMultiplyRadiashadeTransform, f.radiashade(), f.matrix(), MatrixOrderAppend); }},
        {"GdipTranslateRadiashadeTransform",
         [](F& f) { f.check(GdipTranslateRadiashadeTransform, f.radiashade(), 3.f, 4.f, MatrixOrderPrepend); }},
        {"GdipScaleRadiashadeTransform",
         [](F& f) { f.check(GdipScaleRadiashadeTransform, f.radiashade(), 2.f, 3.f, MatrixOrderAppend); }},
        {"GdipRotateRadiashadeTransform",
         [](F& f) { f.check(GdipRotateRadiashadeTransform, f.radiashade(), 30.f, MatrixOrderAppend); }},
    };
}

// This file's rows and those of the tables in other files.
std::vector<Row> rows() {
    std::vector<Row> all = baseRows();
    // Each RowTable in the other files registered its function while static objects were
    // initialised. The language fixes no order for that between source files, so the order of the
    // tables may differ between builds, and no row may depend on another having run before it.
    for (RowMaker make : rowMakers()) {
        std::vector<Row> more = make();
        // Moves the rows instead of copying them, which spares copies of each name, function and
        // list of exceptions. The moved-from elements are not used again, as more goes out of
        // scope at the end of the pass.
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // The coverage test and the misuse test each call rows() and get a vector of their own, built
    // from the same makers, so both see the same functions.
    return all;
}

// Functions that answer no status: the allocator pair, checked on its own below.
const std::set<std::string> withoutStatus = {"GdipAlloc", "GdipFree"};

// Indexes the header's declarations by function name, with the list of parameters as the value.
// The coverage test needs only the names; the misuse test gives the whole map to the fixture,
// because an exception such as the one for width goes by parameter name.
std::map<std::string, std::vector<std::string>> declarationMap() {
    std::map<std::string, std::vector<std::string>> out;
    // Assignment through [] means that a name met twice keeps the parameters of its last
    // declaration. With no declarations the map stays empty, which is not an error here; the
    // coverage test checks the size.
    for (auto& d : declaredFunctions()) out[d.name] = d.params;
    return out;
}

// Compares the two sets of names in both directions: each row must name a declared function, once,
// and each declared function must have a row or be exempt. No lambda is run here, so a forgotten
// row shows up even when the misuse test itself passes. After a function is added to
// gdiplusflat.h, one of the tables needs a row for it.
TEST(FlatMisuse, EveryDeclaredFunctionHasARow) {
    const auto declared = declarationMap();
    // Without this guard an unread header would give an empty map, and the last loop would pass
    // with nothing to check. The limit only has to tell a real reading from a failed or cut-off
    // one. ASSERT ends the test here, since the comparisons below would then say nothing useful.
    ASSERT_GT(declared.size(), 150u) << "the header was not read";
    // Starts with GdipAlloc and GdipFree, which count as covered though they have no row. This
    // also means that a row for either would be reported as a second one.
    std::set<std::string> covered(withoutStatus);
    for (const Row& r : rows()) {
        // insert returns a pair whose second member is false if the name was already in the set.
        // Two rows for GdipDrawLine, in one file or in two, give true for the first and false for
        // the second, and the failure names the function.
        EXPECT_TRUE(covered.insert(r.name).second) << r.name << " has two rows";
        // Catches a misspelt name, or a row left behind when its function was removed from the
        // header. EXPECT lets the loop go on, so one run lists all the mismatches.
        EXPECT_TRUE(declared.count(r.name)) << r.name << " has a row but is not declared";
    }
    // The other direction: a declared name absent from covered has neither a row nor an exemption.
    // params is not used, but a structured binding has to name both halves of the map entry.
    for (const auto& [name, params] : declared)
        EXPECT_TRUE(covered.count(name)) << name << " is declared in gdiplusflat.h but has no row in the misuse tables";
}

// Drives all the rows. Each lambda is run again and again with f.step counting up from 0, and the
// fixture turns the one correct call it describes into a different misuse as the steps go on. The
// rows therefore hold no list of misuses, only the good call and the exceptions to the usual
// answer.
TEST(FlatMisuse, EveryMisuseAnswersItsStatus) {
    // One fixture serves all the rows, as a local and not through TEST_F. That is why SetUp and
    // TearDown are called by hand, and why row, finished and step are set again for each row.
    Fixture f;
    f.SetUp();
    // The lambdas pass arguments by position, while the exceptions in a row go by name, so this
    // map is what connects the two: for GdipSetPenWidth the name width has to lead to the second
    // argument.
    f.declarations = declarationMap();
    // Kept for the whole test because f.row points into it. The vector is const and never grows,
    // so those addresses stay valid, and its size is needed again at the end.
    const std::vector<Row> table = rows();
    for (const Row& r : table) {
        // Must be set before r.run, since the exceptions belong to the row. A pointer left from
        // the row before would apply another function's exceptions to this one.
        f.row = &r;
        // Still true from the row before. Left so, it would stop the loop before the first step,
        // and this row would make no call.
        f.finished = false;
        // The loop has no limit of its own: it goes on until the row is finished, so a lambda has
        // to reach f.check on each run. HasFatalFailure looks at the whole test, not just this
        // row, and stops the steps after a fatal failure. The step is raised after the run, so on
        // leaving the loop it holds the number of runs made.
        for (f.step = 0; !f.finished && !::testing::Test::HasFatalFailure(); ++f.step) {
            // Each run evaluates the lambda's arguments again, so f.pen() or f.bitmap() is called
            // anew. This matters for functions such as GdipDeletePen, which use up their argument:
            // the next step cannot work with the same pen.
            r.run(f);
            // Comes after each run and not after each row, so that what one step leaves behind
            // does not reach the next. Creating rows such as GdipCreatePen1 put their result in
            // f.out and delete nothing themselves.
            f.cleanUp();
        }
        // A row that finishes in its first run leaves step at 1 and fails; two runs leave 2 and
        // pass. A row that tried no misuse is thus not taken for a success. Being an ASSERT, it
        // ends the whole test at the first such row.
        ASSERT_GT(f.step, 1) << r.name << " made no call";
    }
    f.TearDown();
    // Every row misuses each of its parameters several ways: about 20 calls a row.
    EXPECT_GT(f.misuseCalls, 10 * int(table.size()));
    // Printed on success too, so a drop in the number of calls can be seen while it is still above
    // the limit. With 300 rows the limit is 10 * 300 = 3000, and a fall from 6000 to 4000 calls
    // would pass without a word.
    std::printf("%d misuse calls over %zu functions\n", f.misuseCalls, table.size());
}

// GdipAlloc returns a pointer and GdipFree nothing, so neither can answer a status and neither
// fits a row. Their edge cases are tried directly instead: a size that cannot be met, a null
// pointer and a size of zero.
TEST(FlatMisuse, AllocatorRefusesWhatCannotBeHad) {
    // SIZE_MAX is the largest size_t, more than one block can ever have. The answer must be null;
    // if an allocator added even one byte of its own to this size, the sum would wrap round to 0
    // and the request could seem to succeed.
    EXPECT_EQ(GdipAlloc(SIZE_MAX), nullptr);
    GdipFree(nullptr);
    // The result is not checked, because for a size of zero either null or a unique pointer is a
    // reasonable answer, as with malloc.
    void* p = GdipAlloc(0);
    // Takes whichever answer came back. If it is null, this repeats the case above; if not, the
    // block has to be released, or a leak checker would report it.
    GdipFree(p);
}

}  // namespace
