// Misuse rows for the state of a graphics object: the world transform and point mapping, saved
// states and containers, quality settings, and the transform of texture brushes.
#include "flat_misuse.h"

using namespace misuse;

namespace {

// Supplies the misuse rows for graphics state and texture-brush transforms to the driver in
// flat_misuse_test.cpp. Each lambda takes its graphics object, brush or matrix from the fixture
// and hands one correct call to f.check; the driver runs it step by step. Setters get valid
// constants and getters write into scratch storage. Only GdipSetRenderingOrigin lists exceptions,
// because extreme integers are valid there. The static table at the end registers stateRows for
// rows() to call through rowMakers(). The rectangles here feed the container rows: with UnitPixel,
// a 20 by 10 source mapped onto 40 by 20 doubles both axes.
const RectF kDstF(10, 10, 40, 20), kSrcF(0, 0, 20, 10);
// Integer copies of the same rectangles, needed because GdipBeginContainerI takes pointers to
// Rect, not RectF.
const Rect kDst(10, 10, 40, 20), kSrc(0, 0, 20, 10);

// Gives the matrix the type const GpMatrix* for functions that take it as input, such as
// GdipMultiplyWorldTransform and GdipSetTextureTransform. Only the type changes: the object still
// comes from f.matrix().
const GpMatrix* constMatrix(F& f) { return f.matrix(); }

// Built without sanitizer instrumentation for the reason given at baseRows in
// flat_misuse_test.cpp. A name may appear once over all the tables and must be declared in
// gdiplusflat.h, or EveryDeclaredFunctionHasARow fails.
__attribute__((no_sanitize_address, no_sanitize_undefined)) std::vector<Row> stateRows() {
    return {
        {"GdipSetWorldTransform", [](F& f) { f.check(GdipSetWorldTransform, f.graphics(), f.matrix()); }},
        {"GdipGetWorldTransform", [](F& f) { f.check(GdipGetWorldTransform, f.graphics(), f.matrix()); }},
        {"GdipResetWorldTransform", [](F& f) { f.check(GdipResetWorldTransform, f.graphics()); }},
        {"GdipMultiplyWorldTransform",
         [](F& f) { f.check(GdipMultiplyWorldTransform, f.graphics(), constMatrix(f), MatrixOrderAppend); }},
        {"GdipTranslateWorldTransform",
         [](F& f) { f.check(GdipTranslateWorldTransform, f.graphics(), 3.f, 4.f, MatrixOrderPrepend); }},
        {"GdipScaleWorldTransform",
         [](F& f) { f.check(GdipScaleWorldTransform, f.graphics(), 2.f, 3.f, MatrixOrderAppend); }},
        {"GdipRotateWorldTransform",
         [](F& f) { f.check(GdipRotateWorldTransform, f.graphics(), 30.f, MatrixOrderAppend); }},
        {"GdipTransformPoints",
         [](F& f) {
             // The destination space comes first, so this maps from world to device. The four
             // points are changed in place, so the scratch storage has to hold at least four
             // PointF.
             f.check(GdipTransformPoints, f.graphics(), CoordinateSpaceDevice, CoordinateSpaceWorld, scratch<PointF>(), 4);
         }},
        {"GdipTransformPointsI",
         [](F& f) {
             // The integer twin goes the other way, from device to page, so both directions are
             // covered.
             f.check(GdipTransformPointsI, f.graphics(), CoordinateSpacePage, CoordinateSpaceDevice, scratch<Point>(), 4);
         }},
        {"GdipSaveGraphics", [](F& f) { f.check(GdipSaveGraphics, f.graphics(), scratch<GraphicsState>()); }},
        // Any token is accepted: one that names no saved state restores nothing.
        {"GdipRestoreGraphics", [](F& f) { f.check(GdipRestoreGraphics, f.graphics(), GraphicsState(7)); }},
        {"GdipBeginContainer",
         [](F& f) { f.check(GdipBeginContainer, f.graphics(), &kDstF, &kSrcF, UnitPixel, scratch<GraphicsContainer>()); }},
        {"GdipBeginContainerI",
         [](F& f) { f.check(GdipBeginContainerI, f.graphics(), &kDst, &kSrc, UnitInch, scratch<GraphicsContainer>()); }},
        {"GdipBeginContainer2", [](F& f) { f.check(GdipBeginContainer2, f.graphics(), scratch<GraphicsContainer>()); }},
        {"GdipEndContainer", [](F& f) { f.check(GdipEndContainer, f.graphics(), GraphicsContainer(3)); }},
        {"GdipSetCompositingMode",
         [](F& f) { f.check(GdipSetCompositingMode, f.graphics(), CompositingModeSourceCopy); }},
        {"GdipGetCompositingMode",
         [](F& f) { f.check(GdipGetCompositingMode, f.graphics(), scratch<CompositingMode>()); }},
        {"GdipSetCompositingQuality",
         [](F& f) { f.check(GdipSetCompositingQuality, f.graphics(), CompositingQualityGammaCorrected); }},
        {"GdipGetCompositingQuality",
         [](F& f) { f.check(GdipGetCompositingQuality, f.graphics(), scratch<CompositingQuality>()); }},
        {"GdipSetInterpolationMode",
         [](F& f) { f.check(GdipSetInterpolationMode, f.graphics(), InterpolationModeNearestNeighbor); }},
        {"GdipGetInterpolationMode",
         [](F& f) { f.check(GdipGetInterpolationMode, f.graphics(), scratch<InterpolationMode>()); }},
        {"GdipSetTextContrast", [](F& f) { f.check(GdipSetTextContrast, f.graphics(), UINT(8)); }},
        {"GdipGetTextContrast", [](F& f) { f.check(GdipGetTextContrast, f.graphics(), scratch<UINT>()); }},
        // Every integer is an origin.
        {"GdipSetRenderingOrigin", [](F& f) { f.check(GdipSetRenderingOrigin, f.graphics(), 3, 5); },
         {{"x", {{M::Extreme, Ok}}}, {"y", {{M::Extreme, Ok}}}}},
        {"GdipGetRenderingOrigin",
         [](F& f) { f.check(GdipGetRenderingOrigin, f.graphics(), scratch<INT>(), scratch<INT>() + 1); }},
        {"GdipGetDpiX", [](F& f) { f.check(GdipGetDpiX, f.graphics(), scratch<REAL>()); }},
        {"GdipGetDpiY", [](F& f) { f.check(GdipGetDpiY, f.graphics(), scratch<REAL>()); }},
        {"GdipFlush", [](F& f) { f.check(GdipFlush, f.graphics(), FlushIntentionSync); }},
        {"GdipGetNearestColor", [](F& f) { f.check(GdipGetNearestColor, f.graphics(), scratch<ARGB>()); }},
        {"GdipSetTextureTransform", [](F& f) { f.check(GdipSetTextureTransform, f.texture(), constMatrix(f)); }},
        {"GdipGetTextureTransform", [](F& f) { f.check(GdipGetTextureTransform, f.texture(), f.matrix()); }},
        {"GdipResetTextureTransform", [](F& f) { f.check(GdipResetTextureTransform, f.texture()); }},
        {"GdipMultiplyTextureTransform",
         [](F& f) { f.check(GdipMultiplyTextureTransform, f.texture(), constMatrix(f), MatrixOrderAppend); }},
        {"GdipTranslateTextureTransform",
         [](F& f) { f.check(GdipTranslateTextureTransform, f.texture(), 3.f, 4.f, MatrixOrderPrepend); }},
        {"GdipScaleTextureTransform",
         [](F& f) { f.check(GdipScaleTextureTransform, f.texture(), 2.f, 3.f, MatrixOrderAppend); }},
        {"GdipRotateTextureTransform",
         [](F& f) { f.check(GdipRotateTextureTransform, f.texture(), 30.f, MatrixOrderAppend); }},
    };
}

// Registered while static objects are initialised, before the tests run; the rows are built later.
static RowTable table(stateRows);

}  // namespace
