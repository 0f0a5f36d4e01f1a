// Misuse rows of the region calls, the clip calls and FillRegion (see flat_misuse_test.cpp).
#include "flat_misuse.h"

using namespace misuse;

namespace {

// The binary form of a rectangle joined with a path, for the calls that read region data.
const BYTE* regionBytes(F& f, INT* size) {
    // The buffer is static because callers read it after this function has returned. Each call
    // overwrites the bytes of the one before.
    static BYTE data[1024];
    UINT filled = 0;
    // The region joins the rectangle (4, 4, 12, 10) with a path around (2, 2, 10, 8), so the data
    // describes more than a lone rectangle. A failure is recorded but does not stop the run.
    EXPECT_EQ(GdipGetRegionData(f.region(), data, sizeof data, &filled), Ok);
    *size = INT(filled);
    return data;
}

// scratch<BYTE>() would be too small here, since its 64 elements are only 64 bytes. The
// GdipGetRegionData row states the capacity by hand as UINT(1024), so the array size and that
// argument have to change together.
BYTE* dataBuffer() {
    static BYTE data[1024];
    return data;
}

// A row's name must be spelled as in the header, because check looks up the parameter names by it
// and reports a failure when their number does not match. The lambdas make the objects themselves,
// so each run gets live ones that cleanUp can delete afterwards.
__attribute__((no_sanitize_address, no_sanitize_undefined)) std::vector<Row> clipRows() {
    // Names the function has no parameter for are never looked up, so one map serves both dx, dy
    // and x, y, width, height. It covers the finite extremes alone: FLT_MAX or 1e-40 may answer
    // anything, while NaN and the infinities must still give InvalidParameter.
    const auto anyCoord = std::map<std::string, std::map<M, int>>{
        {"x", anyNumber}, {"y", anyNumber}, {"width", anyNumber}, {"height", anyNumber}, {"dx", anyNumber}, {"dy", anyNumber}};
    // Each run makes the one call that step selects. For GdipTranslateRegion step 0 is the valid
    // call, steps 1 to 4 replace the region by a null, foreign, wrong-kind and deleted pointer, 5
    // to 11 try the seven hostile values of dx, 12 to 18 those of dy, and 19 sets finished. A
    // skipped misuse still takes up its step. In the GdipDeleteRegion row cleanUp deletes the
    // region a second time, which relies on a dead pointer being refused.
    return {
        {"GdipCreateRegion", [](F& f) { f.check(GdipCreateRegion, f.out<GpRegion>()); }},
        {"GdipCreateRegionRect", [](F& f) { f.check(GdipCreateRegionRect, &rectF, f.out<GpRegion>()); }},
        {"GdipCreateRegionRectI", [](F& f) { f.check(GdipCreateRegionRectI, &rectI, f.out<GpRegion>()); }},
        {"GdipCreateRegionPath", [](F& f) { f.check(GdipCreateRegionPath, f.path(), f.out<GpRegion>()); }},
        {"GdipCreateRegionRgnData",
         [](F& f) {
             // The bytes are fetched in a statement of their own because C++ leaves the evaluation
             // order of arguments open: with regionBytes written inside the call to check, size
             // could be read while it is still 0.
             INT size = 0;
             const BYTE* data = regionBytes(f, &size);
             // Hostile values replace whole arguments, one at a time, so the bytes themselves stay
             // well formed.
             f.check(GdipCreateRegionRgnData, data, size, f.out<GpRegion>());
         }},
        {"GdipCloneRegion", [](F& f) { f.check(GdipCloneRegion, f.region(), f.out<GpRegion>()); }},
        {"GdipDeleteRegion", [](F& f) { f.check(GdipDeleteRegion, f.region()); }},
        {"GdipSetInfinite", [](F& f) { f.check(GdipSetInfinite, f.region()); }},
        {"GdipSetEmpty", [](F& f) { f.check(GdipSetEmpty, f.region()); }},
        {"GdipCombineRegionRect", [](F& f) { f.check(GdipCombineRegionRect, f.region(), &rectF, CombineModeXor); }},
        {"GdipCombineRegionRectI",
         [](F& f) { f.check(GdipCombineRegionRectI, f.region(), &rectI, CombineModeExclude); }},
        {"GdipCombineRegionPath",
         [](F& f) { f.check(GdipCombineRegionPath, f.region(), f.path(), CombineModeComplement); }},
        {"GdipCombineRegionRegion",
         [](F& f) { f.check(GdipCombineRegionRegion, f.region(), f.region(), CombineModeIntersect); }},
        {"GdipTranslateRegion", [](F& f) { f.check(GdipTranslateRegion, f.region(), 3.f, -2.f); }, anyCoord},
        {"GdipTranslateRegionI", [](F& f) { f.check(GdipTranslateRegionI, f.region(), 3, -2); }},
        {"GdipTransformRegion", [](F& f) { f.check(GdipTransformRegion, f.region(), f.matrix()); }},
        {"GdipGetRegionBounds",
         [](F& f) { f.check(GdipGetRegionBounds, f.region(), f.graphics(), scratch<RectF>()); }},
        {"GdipGetRegionBoundsI", [](F& f) { f.check(GdipGetRegionBoundsI, f.region(), f.graphics(), scratch<Rect>()); }},
        {"GdipGetRegionDataSize", [](F& f) { f.check(GdipGetRegionDataSize, f.region(), scratch<UINT>()); }},
        {"GdipGetRegionData",
         [](F& f) { f.check(GdipGetRegionData, f.region(), dataBuffer(), UINT(1024), scratch<UINT>()); },
         {{"sizeFilled", nullable}}},
        {"GdipIsEmptyRegion", [](F& f) { f.check(GdipIsEmptyRegion, f.region(), f.graphics(), scratch<BOOL>()); }},
        {"GdipIsInfiniteRegion",
         [](F& f) { f.check(GdipIsInfiniteRegion, f.region(), f.graphics(), scratch<BOOL>()); }},
        {"GdipIsEqualRegion",
         [](F& f) { f.check(GdipIsEqualRegion, f.region(), f.region(), f.graphics(), scratch<BOOL>()); }},
        {"GdipIsVisibleRegionPoint",
         [](F& f) { f.check(GdipIsVisibleRegionPoint, f.region(), 5.f, 6.f, f.graphics(), scratch<BOOL>()); },
         {{"x", anyNumber}, {"y", anyNumber}, {"graphics", nullable}}},
        {"GdipIsVisibleRegionPointI",
         [](F& f) { f.check(GdipIsVisibleRegionPointI, f.region(), 5, 6, f.graphics(), scratch<BOOL>()); },
         {{"graphics", nullable}}},
        {"GdipIsVisibleRegionRect",
         [](F& f) { f.check(GdipIsVisibleRegionRect, f.region(), 1.f, 2.f, 5.f, 6.f, f.graphics(), scratch<BOOL>()); },
         {{"x", anyNumber}, {"y", anyNumber}, {"width", anyNumber}, {"height", anyNumber}, {"graphics", nullable}}},
        {"GdipIsVisibleRegionRectI",
         [](F& f) { f.check(GdipIsVisibleRegionRectI, f.region(), 1, 2, 5, 6, f.graphics(), scratch<BOOL>()); },
         {{"graphics", nullable}}},
        {"GdipGetRegionScansCount",
         [](F& f) { f.check(GdipGetRegionScansCount, f.region(), scratch<UINT>(), f.matrix()); }},
        // Without an array the count alone is answered.
        {"GdipGetRegionScans",
         [](F& f) { f.check(GdipGetRegionScans, f.region(), scratch<RectF>(), scratch<INT>(), f.matrix()); },
         {{"rects", nullable}}},
        {"GdipGetRegionScansI",
         [](F& f) { f.check(GdipGetRegionScansI, f.region(), scratch<Rect>(), scratch<INT>(), f.matrix()); },
         {{"rects", nullable}}},
        {"GdipFillRegion", [](F& f) { f.check(GdipFillRegion, f.graphics(), f.line(), f.region()); }},
        {"GdipSetClipGraphics",
         [](F& f) { f.check(GdipSetClipGraphics, f.graphics(), f.graphics(), CombineModeUnion); }},
        {"GdipSetClipRect", [](F& f) { f.check(GdipSetClipRect, f.graphics(), 1.f, 2.f, 20.f, 10.f, CombineModeXor); },
         anyCoord},
        {"GdipSetClipRectI", [](F& f) { f.check(GdipSetClipRectI, f.graphics(), 1, 2, 20, 10, CombineModeExclude); }},
        {"GdipSetClipPath", [](F& f) { f.check(GdipSetClipPath, f.graphics(), f.path(), CombineModeIntersect); }},
        {"GdipSetClipRegion",
         [](F& f) { f.check(GdipSetClipRegion, f.graphics(), f.region(), CombineModeComplement); }},
        {"GdipResetClip", [](F& f) { f.check(GdipResetClip, f.graphics()); }},
        {"GdipTranslateClip", [](F& f) { f.check(GdipTranslateClip, f.graphics(), 2.f, 3.f); }, anyCoord},
        {"GdipTranslateClipI", [](F& f) { f.check(GdipTranslateClipI, f.graphics(), 2, 3); }},
        {"GdipGetClip", [](F& f) { f.check(GdipGetClip, f.graphics(), f.region()); }},
        {"GdipGetClipBounds", [](F& f) { f.check(GdipGetClipBounds, f.graphics(), scratch<RectF>()); }},
        {"GdipGetClipBoundsI", [](F& f) { f.check(GdipGetClipBoundsI, f.graphics(), scratch<Rect>()); }},
        {"GdipGetVisibleClipBounds", [](F& f) { f.check(GdipGetVisibleClipBounds, f.graphics(), scratch<RectF>()); }},
        {"GdipGetVisibleClipBoundsI", [](F& f) { f.check(GdipGetVisibleClipBoundsI, f.graphics(), scratch<Rect>()); }},
        {"GdipIsClipEmpty", [](F& f) { f.check(GdipIsClipEmpty, f.graphics(), scratch<BOOL>()); }},
        {"GdipIsVisibleClipEmpty", [](F& f) { f.check(GdipIsVisibleClipEmpty, f.graphics(), scratch<BOOL>()); }},
        {"GdipIsVisiblePoint", [](F& f) { f.check(GdipIsVisiblePoint, f.graphics(), 3.f, 4.f, scratch<BOOL>()); },
         anyCoord},
        {"GdipIsVisiblePointI", [](F& f) { f.check(GdipIsVisiblePointI, f.graphics(), 3, 4, scratch<BOOL>()); }},
        {"GdipIsVisibleRect",
         [](F& f) { f.check(GdipIsVisibleRect, f.graphics(), 3.f, 4.f, 5.f, 6.f, scratch<BOOL>()); }, anyCoord},
        {"GdipIsVisibleRectI", [](F& f) { f.check(GdipIsVisibleRectI, f.graphics(), 3, 4, 5, 6, scratch<BOOL>()); }},
    };
}

// Static initialisation stores only the pointer to clipRows; the rows are built when that function
// is called. rowMakers() holds its vector in a function-local static, so the order in which source
// files are initialised does not matter.
static misuse::RowTable table(clipRows);

}  // namespace
