// Misuse rows for the path-gradient options, the image-attribute options and path outlines.
#include "flat_misuse.h"

using namespace misuse;

namespace {

// Builds the misuse rows for path-gradient brushes, image-attribute setters and
// GdipWindingModeOutline, for the driver in flat_misuse_test.cpp to run. Each row pairs a function
// name with a lambda that takes its objects from the fixture and passes one correct call to
// f.check; parameters with outcomes of their own are listed after it. The static table at the end
// registers shapeRows, which the driver's rows() calls later through rowMakers(). Rows that read
// back a blend's arrays first set three stops on the same brush. The one-entry remap table here
// turns opaque red into opaque blue.
const ColorMap redToBlue[1] = {{Color(0xFFFF0000), Color(0xFF0000FF)}};

__attribute__((no_sanitize_address, no_sanitize_undefined)) std::vector<Row> shapeRows() {
    return {
        {"GdipCreateRadiashadeFromPath",
         [](F& f) { f.check(GdipCreateRadiashadeFromPath, static_cast<const GpPath*>(f.path()), f.out<GpBrush>()); }},
        {"GdipGetRadiashadePath", [](F& f) { f.check(GdipGetRadiashadePath, f.radiashade(), f.path()); }},
        {"GdipSetRadiashadePath", [](F& f) { f.check(GdipSetRadiashadePath, f.radiashade(), f.path()); }},
        {"GdipSetRadiashadeFocusScales", [](F& f) { f.check(GdipSetRadiashadeFocusScales, f.radiashade(), 0.5f, 0.25f); },
         // Any finite scale is kept: past 1 the centre colour fills the whole shape.
         {{"xScale", anyNumber}, {"yScale", anyNumber}}},
        {"GdipGetRadiashadeFocusScales",
         [](F& f) { f.check(GdipGetRadiashadeFocusScales, f.radiashade(), scratch<REAL>(), scratch<REAL>()); }},
        {"GdipSetRadiashadeBlend", [](F& f) { f.check(GdipSetRadiashadeBlend, f.radiashade(), factors3, positions3, 3); }},
        {"GdipGetRadiashadeBlendCount",
         [](F& f) { f.check(GdipGetRadiashadeBlendCount, f.radiashade(), scratch<INT>()); }},
        {"GdipGetRadiashadeBlend",
         [](F& f) {
             static REAL factors[8], positions[8];
             // One brush is kept in a local because the blend set next must be on the brush that
             // f.check passes to the getter.
             GpBrush* b = f.radiashade();
             EXPECT_EQ(GdipSetRadiashadeBlend(b, factors3, positions3, 3), Ok);
             // Eight places for three stops: the arrays are larger than the blend, so the correct
             // call has room.
             f.check(GdipGetRadiashadeBlend, b, factors, positions, 8);
         }},
        {"GdipSetRadiashadePresetBlend",
         [](F& f) { f.check(GdipSetRadiashadePresetBlend, f.radiashade(), colors3, positions3, 3); }},
        {"GdipGetRadiashadePresetBlendCount",
         [](F& f) { f.check(GdipGetRadiashadePresetBlendCount, f.radiashade(), scratch<INT>()); }},
        {"GdipGetRadiashadePresetBlend",
         [](F& f) {
             static REAL positions[8];
             static ARGB colors[8];
             GpBrush* b = f.radiashade();
             EXPECT_EQ(GdipSetRadiashadePresetBlend(b, colors3, positions3, 3), Ok);
             f.check(GdipGetRadiashadePresetBlend, b, colors, positions, 8);
         }},
        {"GdipSetRadiashadeSigmaBlend", [](F& f) { f.check(GdipSetRadiashadeSigmaBlend, f.radiashade(), 0.5f, 1.f); }},
        {"GdipSetRadiashadeLinearBlend", [](F& f) { f.check(GdipSetRadiashadeLinearBlend, f.radiashade(), 0.3f, 0.8f); }},
        {"GdipSetRadiashadeGammaCorrection",
         [](F& f) { f.check(GdipSetRadiashadeGammaCorrection, f.radiashade(), TRUE); },
         {{"useGammaCorrection", anyNumber}}},
        {"GdipGetRadiashadeGammaCorrection",
         [](F& f) { f.check(GdipGetRadiashadeGammaCorrection, f.radiashade(), scratch<BOOL>()); }},
        {"GdipSetImageAttributesColorKeys",
         [](F& f) {
             // Low and high key, with each colour channel running from 0x00 to 0x20; the ARGB
             // casts fix the argument type.
             f.check(GdipSetImageAttributesColorKeys, f.attributes(), ColorAdjustTypeBitmap, TRUE, ARGB(0xFF000000),
                     ARGB(0xFF202020));
         },
         {{"enableFlag", anyNumber}}},
        {"GdipSetImageAttributesRemapTable",
         [](F& f) {
             // The count 1 must match the length of redToBlue, since the function reads that many
             // entries from the pointer.
             f.check(GdipSetImageAttributesRemapTable, f.attributes(), ColorAdjustTypeDefault, TRUE, UINT(1), redToBlue);
         },
         {{"enableFlag", anyNumber}}},
        {"GdipSetImageAttributesOutputChannel",
         [](F& f) {
             f.check(GdipSetImageAttributesOutputChannel, f.attributes(), ColorAdjustTypeBitmap, TRUE,
                     ColorChannelFlagsM);
         },
         {{"enableFlag", anyNumber}}},
        {"GdipSetImageAttributesWrapMode",
         [](F& f) {
             f.check(GdipSetImageAttributesWrapMode, f.attributes(), WrapModeTileFlipX, ARGB(0xFF00FF00), FALSE);
         },
         {{"clamp", anyNumber}}},
        {"GdipWindingModeOutline", [](F& f) { f.check(GdipWindingModeOutline, f.path(), f.matrix(), 0.25f); },
         {{"matrix", nullable}, {"flatness", anyNumber}}},
    };
}

// Passing the function and not its result leaves the building of the rows until a test asks for
// them.
static RowTable table(shapeRows);

}  // namespace
