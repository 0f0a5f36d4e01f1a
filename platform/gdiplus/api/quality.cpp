// The quality settings of a graphics object (compositing, interpolation, text contrast, the
// rendering origin), what it reports of its device (resolution, nearest colour) and flushing.
#include "api/objects.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Text contrast runs from 0 to 12 (gamma 1.0 to 2.2 for anti-aliased text).
constexpr UINT kMaxTextContrast = 12;

// Screens here are 96 dots per inch, as pixelsPerUnit counts them.
constexpr REAL kScreenDpi = 96;

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)) return InvalidParameter;
    g->compositingMode = mode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !mode) return InvalidParameter;
    *mode = g->compositingMode;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear) return InvalidParameter;
    g->compositingQuality = quality;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !quality) return InvalidParameter;
    *quality = g->compositingQuality;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return InvalidParameter;
    // The general modes stand for particular ones, and are reported as those: the default and
    // low quality are bilinear, high quality is the high-quality bicubic.
    if (mode == InterpolationModeDefault || mode == InterpolationModeLowQuality) mode = InterpolationModeBilinear;
    else if (mode == InterpolationModeHighQuality) mode = InterpolationModeHighQualityBicubic;
    g->interpolation = mode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !mode) return InvalidParameter;
    *mode = g->interpolation;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetTextContrast(GpGraphics* graphics, UINT contrast) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || contrast > kMaxTextContrast) return InvalidParameter;
    g->textContrast = contrast;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetTextContrast(GpGraphics* graphics, UINT* contrast) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !contrast) return InvalidParameter;
    *contrast = g->textContrast;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    g->renderingOriginX = x;
    g->renderingOriginY = y;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !x || !y) return InvalidParameter;
    *x = g->renderingOriginX;
    *y = g->renderingOriginY;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetDpiX(GpGraphics* graphics, REAL* dpi) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !dpi) return InvalidParameter;
    *dpi = kScreenDpi;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetDpiY(GpGraphics* graphics, REAL* dpi) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !dpi) return InvalidParameter;
    *dpi = kScreenDpi;
    return Ok;
}

// Every drawing call has finished on its surface (and a window drawn on outside a paint shows
// it) before the call returns, so both intentions have nothing left to wait for.
GpStatus WINGDIPAPI GdipFlush(GpGraphics* graphics, FlushIntention intention) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || (intention != FlushIntentionFlush && intention != FlushIntentionSync)) return InvalidParameter;
    return Ok;
}

// Surfaces hold 32 bits a pixel, so every colour is its own nearest.
GpStatus WINGDIPAPI GdipGetNearestColor(GpGraphics* graphics, ARGB* argb) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !argb) return InvalidParameter;
    return Ok;
}

}  // extern "C"
