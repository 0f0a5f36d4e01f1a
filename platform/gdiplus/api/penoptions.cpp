// More of the pen interface: what the pen paints with (its brush and the kind of it), its unit,
// the transform that shapes its nib, and its compound stripes.
#include <algorithm>
#include <cmath>

#include "api/objects.h"
#include "api/target.h"
#include "api/transformcalls.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// The pen's transform, through the calls shared with every object that has one.
struct PenTransform {
    using Handle = GpPen;
    static gfx::Matrix* matrixOf(GpPen* pen) {
        GpPen* p = lookup<GpPen>(pen);
        return p ? &p->transform : nullptr;
    }
};
using Transforms = gdip::TransformCalls<PenTransform>;

// A compound array longer than this is refused: no pen needs it, and the count comes from the
// caller.
constexpr INT kMaxCompoundCount = 1 << 16;

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipGetPenFillType(GpPen* pen, PenType* type) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !type) return InvalidParameter;
    // The pen kinds have the values of the brush kinds they paint with.
    *type = PenType(p->brush->type());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenBrushFill(GpPen* pen, GpBrush** brush) {
    if (!brush) return InvalidParameter;
    *brush = nullptr;
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    // A copy of its own: the caller deletes it, and changing it does not change the pen.
    *brush = p->brush->clone().release();
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenBrushFill(GpPen* pen, GpBrush* brush) {
    GpPen* p = lookup<GpPen>(pen);
    GpBrush* b = lookup<GpBrush>(brush);
    if (!p || !b) return InvalidParameter;
    p->brush = b->clone();
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenUnit(GpPen* pen, Unit* unit) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !unit) return InvalidParameter;
    *unit = p->unit;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenUnit(GpPen* pen, Unit unit) {
    GpPen* p = lookup<GpPen>(pen);
    // As at creation: the world unit or a fixed one; the display unit is not a pen's unit.
    if (!p || !(unit == UnitWorld || (unit >= UnitPixel && unit <= UnitMillimeter))) return InvalidParameter;
    p->unit = unit;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPenTransform(GpPen* pen, GpMatrix* matrix) {
    return Transforms::set(pen, matrix);
}

GpStatus WINGDIPAPI GdipGetPenTransform(GpPen* pen, GpMatrix* matrix) {
    return Transforms::get(pen, matrix);
}

GpStatus WINGDIPAPI GdipResetPenTransform(GpPen* pen) {
    return Transforms::reset(pen);
}

GpStatus WINGDIPAPI GdipMultiplyPenTransform(GpPen* pen, GpMatrix* matrix, MatrixOrder order) {
    return Transforms::multiply(pen, matrix, order);
}

GpStatus WINGDIPAPI GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, MatrixOrder order) {
    return Transforms::translate(pen, dx, dy, order);
}

GpStatus WINGDIPAPI GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, MatrixOrder order) {
    return Transforms::scale(pen, sx, sy, order);
}

GpStatus WINGDIPAPI GdipRotatePenTransform(GpPen* pen, REAL angle, MatrixOrder order) {
    return Transforms::rotate(pen, angle, order);
}

// Stripes across the pen: pairs of positions from 0 to 1, each pair one stripe. The positions
// must rise (an equal neighbour makes an empty stripe) and stay within 0 and 1, and come in
// pairs.
GpStatus WINGDIPAPI GdipSetPenCompoundArray(GpPen* pen, const REAL* dash, INT count) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !dash || count < 2 || count % 2 != 0 || count > kMaxCompoundCount) return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        if (!std::isfinite(dash[i]) || dash[i] < 0 || dash[i] > 1) return InvalidParameter;
        if (i > 0 && dash[i] < dash[i - 1]) return InvalidParameter;
    }
    p->style.compound.assign(dash, dash + count);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenCompoundCount(GpPen* pen, INT* count) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !count) return InvalidParameter;
    *count = INT(p->style.compound.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPenCompoundArray(GpPen* pen, REAL* dash, INT count) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p || !dash || count < INT(p->style.compound.size())) return InvalidParameter;
    std::copy(p->style.compound.begin(), p->style.compound.end(), dash);
    return Ok;
}

}  // extern "C"
