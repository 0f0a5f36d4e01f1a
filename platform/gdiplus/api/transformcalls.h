// The seven transform calls that graphics objects (their world transform), pens, linear
// gradients, path gradients and texture brushes all offer: set, get, reset, multiply, translate,
// scale and rotate. Written once here; each kind supplies only how to find its matrix.
#pragma once

#include "api/objects.h"
#include "api/target.h"

namespace gdip {

inline bool validOrder(MatrixOrder order) { return order == MatrixOrderPrepend || order == MatrixOrderAppend; }

inline gfx::MatrixOrder orderOf(MatrixOrder order) {
    return order == MatrixOrderAppend ? gfx::MatrixOrder::Append : gfx::MatrixOrder::Prepend;
}

// `Access` names the handle type (`Handle`) and has `static gfx::Matrix* matrixOf(Handle*)`,
// which answers the object's matrix, or null when the handle is not a live object of its kind.
//
// Every change is made on a copy and kept only when the result is finite and invertible: a
// singular transform cannot be undone (hit tests, brush sampling and nib shaping all invert it),
// so it is refused with InvalidParameter and the object keeps the transform it had.
template <typename Access>
struct TransformCalls {
    using Handle = typename Access::Handle;

    template <typename Change>
    static GpStatus change(Handle* handle, Change change) {
        gfx::Matrix* target = Access::matrixOf(handle);
        if (!target) return InvalidParameter;
        gfx::Matrix m = *target;
        change(m);
        if (!finite({m.m11, m.m12, m.m21, m.m22, m.dx, m.dy}) || !m.isInvertible()) return InvalidParameter;
        *target = m;
        return Ok;
    }

    static GpStatus set(Handle* handle, const GpMatrix* matrix) {
        const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
        if (!m) return InvalidParameter;
        return change(handle, [&](gfx::Matrix& t) { t = m->matrix; });
    }

    static GpStatus get(Handle* handle, GpMatrix* matrix) {
        gfx::Matrix* source = Access::matrixOf(handle);
        GpMatrix* m = lookup<GpMatrix>(matrix);
        if (!source || !m) return InvalidParameter;
        m->matrix = *source;
        return Ok;
    }

    static GpStatus reset(Handle* handle) {
        return change(handle, [](gfx::Matrix& t) { t = gfx::Matrix(); });
    }

    static GpStatus multiply(Handle* handle, const GpMatrix* matrix, MatrixOrder order) {
        const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
        if (!m || !validOrder(order)) return InvalidParameter;
        return change(handle, [&](gfx::Matrix& t) { t.multiply(m->matrix, orderOf(order)); });
    }

    static GpStatus translate(Handle* handle, REAL dx, REAL dy, MatrixOrder order) {
        if (!validOrder(order) || !finite({dx, dy})) return InvalidParameter;
        return change(handle, [&](gfx::Matrix& t) { t.translate(dx, dy, orderOf(order)); });
    }

    static GpStatus scale(Handle* handle, REAL sx, REAL sy, MatrixOrder order) {
        if (!validOrder(order) || !finite({sx, sy})) return InvalidParameter;
        return change(handle, [&](gfx::Matrix& t) { t.scale(sx, sy, orderOf(order)); });
    }

    static GpStatus rotate(Handle* handle, REAL angle, MatrixOrder order) {
        if (!validOrder(order) || !finite({angle})) return InvalidParameter;
        return change(handle, [&](gfx::Matrix& t) { t.rotate(angle, orderOf(order)); });
    }
};

}  // namespace gdip
