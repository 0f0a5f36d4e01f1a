// More of the pen interface: what the pen paints with (its brush and the kind of it), its unit,
// the transform that shapes its nib, and its compound stripes.
#include <algorithm>
#include <cmath>

#include "api/objects.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

bool validOrder(MatrixOrder order) { return order == MatrixOrderPrepend || order == MatrixOrderAppend; }
gfx::MatrixOrder orderOf(MatrixOrder order) {
    return order == MatrixOrderAppend ? gfx::MatrixOrder::Append : gfx::MatrixOrder::Prepend;
}

// Changes the pen's transform by `change` unless the result could not shape a nib (it must be
// finite and invertible), in which case the pen keeps its transform.
template <typename Change>
GpStatus changeTransform(GpPen* pen, Change change) {
    GpPen* p = lookup<GpPen>(pen);
    if (!p) return InvalidParameter;
    gfx::Matrix m = p->transform;
    change(m);
    if (!gdip::finite({m.m11, m.m12, m.m21, m.m22, m.dx, m.dy}) || !m.isInvertible()) return InvalidParameter;
    p->transform = m;
    return Ok;
}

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
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m) return InvalidParameter;
    return changeTransform(pen, [&](gfx::Matrix& t) { t = m->matrix; });
}

GpStatus WINGDIPAPI GdipGetPenTransform(GpPen* pen, GpMatrix* matrix) {
    GpPen* p = lookup<GpPen>(pen);
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!p || !m) return InvalidParameter;
    m->matrix = p->transform;
    return Ok;
}

GpStatus WINGDIPAPI GdipResetPenTransform(GpPen* pen) {
    return changeTransform(pen, [](gfx::Matrix& t) { t = gfx::Matrix(); });
}

GpStatus WINGDIPAPI GdipMultiplyPenTransform(GpPen* pen, GpMatrix* matrix, MatrixOrder order) {
    GpMatrix* m = lookup<GpMatrix>(matrix);
    if (!m || !validOrder(order)) return InvalidParameter;
    return changeTransform(pen, [&](gfx::Matrix& t) { t.multiply(m->matrix, orderOf(order)); });
}

GpStatus WINGDIPAPI GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, MatrixOrder order) {
    if (!validOrder(order) || !gdip::finite({dx, dy})) return InvalidParameter;
    return changeTransform(pen, [&](gfx::Matrix& t) { t.translate(dx, dy, orderOf(order)); });
}

GpStatus WINGDIPAPI GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, MatrixOrder order) {
    if (!validOrder(order) || !gdip::finite({sx, sy})) return InvalidParameter;
    return changeTransform(pen, [&](gfx::Matrix& t) { t.scale(sx, sy, orderOf(order)); });
}

GpStatus WINGDIPAPI GdipRotatePenTransform(GpPen* pen, REAL angle, MatrixOrder order) {
    if (!validOrder(order) || !gdip::finite({angle})) return InvalidParameter;
    return changeTransform(pen, [&](gfx::Matrix& t) { t.rotate(angle, orderOf(order)); });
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
