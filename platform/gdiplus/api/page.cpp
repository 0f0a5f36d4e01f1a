// The page transform of a graphics (unit and scale) and its text rendering hint.
#include <cmath>

#include "api/objects.h"

using namespace Gdiplus;
using gdip::lookup;

extern "C" {

GpStatus WINGDIPAPI GdipSetPageUnit(GpGraphics* graphics, Unit unit) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    // World units cannot measure the page they define.
    if (!g || unit < UnitDisplay || unit > UnitMillimeter) return InvalidParameter;
    g->pageUnit = unit;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPageUnit(GpGraphics* graphics, Unit* unit) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !unit) return InvalidParameter;
    *unit = g->pageUnit;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPageScale(GpGraphics* graphics, REAL scale) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    // A scale of zero or below would fold or mirror the page; the previous scale stays.
    if (!g || !std::isfinite(scale) || !(scale > 0)) return InvalidParameter;
    g->pageScale = scale;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPageScale(GpGraphics* graphics, REAL* scale) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !scale) return InvalidParameter;
    *scale = g->pageScale;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit) return InvalidParameter;
    g->textHint = hint;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* hint) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !hint) return InvalidParameter;
    *hint = g->textHint;
    return Ok;
}

}  // extern "C"
