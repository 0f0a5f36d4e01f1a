// Sequences of path and drawing operations with hostile numbers: each operation is one byte,
// then its numbers (any float bit pattern: NaN, infinities, FLT_MAX, denormals) and choices.
// Every status is allowed; a crash, a sanitizer report or a runaway is not.
#include <vector>

#include "fuzz_support.h"

using namespace Gdiplus;

// Decodes the input into at most 48 operations on one path, pen, matrix, brush and canvas. These
// live through the whole run, so each operation meets the state the earlier ones left. A status is
// checked only where an operation creates an object of its own and must have it before going on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startGdiplus();
    fuzz::Reader in(data, size);
    fuzz::Canvas canvas;
    GpPath* path = nullptr;
    GdipCreatePath(FillMode(in.byte() & 1), &path);
    GpPen* pen = nullptr;
    GdipCreatePen1(0xC0204080, 1, UnitWorld, &pen);
    GpMatrix* matrix = nullptr;
    GdipCreateMatrix(&matrix);
    GpBrush* brush = nullptr;
    GdipCreateSolidFill(0x80FF0000, &brush);
    // Reads n points, each x before y. The vector owns them, so a case must keep it in a local
    // while a call uses its data pointer.
    auto points = [&](int n) {
        std::vector<PointF> p(static_cast<size_t>(n));
        for (auto& q : p) {
            const auto r = in.reals<2>();
            q = PointF(r[0], r[1]);
        }
        return p;
    };
    // An operation that begins on the last bytes still runs in full. Its missing bytes read as
    // zero, and real() makes -64 of them: kind 0 is below 64, so it returns 0 - 64.
    for (int op = 0; op < 48 && !in.empty(); ++op) {
        // The remainder gives every byte value a case: 30 selects case 6, as 6 itself does. Adding
        // a case changes the divisor, and with it what existing inputs decode to.
        switch (in.byte() % 24) {
            case 0: {
                const auto r = in.reals<4>();
                GdipAddPathLine(path, r[0], r[1], r[2], r[3]);
                break;
            }
            case 1: {
                const auto r = in.reals<4>();
                GdipAddPathEllipse(path, r[0], r[1], r[2], r[3]);
                break;
            }
            case 2: {
                const auto r = in.reals<4>();
                GdipAddPathRectangle(path, r[0], r[1], r[2], r[3]);
                break;
            }
            case 3: GdipStartPathFigure(path); break;
            case 4: GdipClosePathFigure(path); break;
            case 5: {
                const auto m = in.reals<6>();
                GdipSetMatrixElements(matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
                break;
            }
            // Uses the matrix left by the last case 5, or the identity if none has run.
            case 6: GdipTransformPath(path, matrix); break;
            case 7: {
                const bool transformed = in.byte() & 1;
                GdipFlattenPath(path, transformed ? matrix : nullptr, in.real());
                break;
            }
            case 8: {
                const bool transformed = in.byte() & 1;
                GdipWidenPath(path, pen, transformed ? matrix : nullptr, in.real());
                break;
            }
            case 9: {
                const auto q = points(4);
                // Four points are read whichever count follows. With 3 the warp target is a
                // parallelogram whose fourth corner is implied; with 4 it is a free quadrilateral.
                const INT count = 3 + (in.byte() & 1);
                const auto r = in.reals<4>();
                const WarpMode mode = WarpMode(in.byte() & 1);
                GdipWarpPath(path, matrix, q.data(), count, r[0], r[1], r[2], r[3], mode, in.real());
                break;
            }
            case 10: {
                RectF bounds;
                // Declarators in one declaration are initialised left to right, so the two flag
                // bytes keep their order.
                const bool transformed = in.byte() & 1, widened = in.byte() & 1;
                GdipGetPathWorldBounds(path, &bounds, transformed ? matrix : nullptr, widened ? pen : nullptr);
                break;
            }
            case 11: {
                BOOL hit;
                const auto a = in.reals<2>();
                GdipIsVisiblePathPoint(path, a[0], a[1], canvas.graphics, &hit);
                const auto b = in.reals<2>();
                GdipIsOutlineVisiblePathPoint(path, b[0], b[1], pen, canvas.graphics, &hit);
                break;
            }
            case 12: GdipFillPath(canvas.graphics, brush, path); break;
            case 13: GdipDrawPath(canvas.graphics, pen, path); break;
            case 14: GdipSetPenWidth(pen, in.real()); break;
            case 15:
            {
                // The remainder gives 0 to 0x15, which spans the plain caps 0 to 3, the anchors
                // 0x10 to 0x14 and the undefined values around them.
                const LineCap start = LineCap(in.byte() % 0x16), end = LineCap(in.byte() % 0x16);
                // DashCap defines 0, 2 and 3, so the mask can also produce 1, which names no cap.
                GdipSetPenLineCap197819(pen, start, end, DashCap(in.byte() & 3));
            }
                GdipSetPenLineJoin(pen, LineJoin(in.byte() & 3));
                GdipSetPenMode(pen, PenAlignment(in.byte() & 1));
                GdipSetPenMiterLimit(pen, in.real());
                break;
            case 16: {
                GdipSetPenDashStyle(pen, DashStyle(in.byte() % 6));
                // The three lengths are read even when the next byte leaves the dash array unset,
                // so both choices go on from the same place in the input.
                const REAL dash[3] = {in.real(), in.real(), in.real()};
                if (in.byte() & 1) GdipSetPenDashArray(pen, dash, 3);
                GdipSetPenDashOffset(pen, in.real());
                break;
            }
            case 17: GdipSetSmoothingMode(canvas.graphics, SmoothingMode(in.byte() % 6)); break;
            case 18:
                // The remainder can give 0, UnitWorld, which is not a valid page unit. Unit, scale
                // and offset mode stay on the canvas for the drawing operations that follow.
                GdipSetPageUnit(canvas.graphics, Unit(in.byte() % 7));
                GdipSetPageScale(canvas.graphics, in.real());
                GdipSetPixelOffsetMode(canvas.graphics, PixelOffsetMode(in.byte() % 5));
                break;
            case 19: {
                // Between 2 and 7 points: a count byte of 11 gives 2 + 5 = 7.
                const auto q = points(2 + in.byte() % 6);
                GdipDrawCurve2(canvas.graphics, pen, q.data(), INT(q.size()), in.real());
                break;
            }
            case 20: {
                const auto q = points(3 + in.byte() % 4);
                GpBrush* shade = nullptr;
                if (GdipCreateRadiashade(q.data(), INT(q.size()), WrapMode(in.byte() % 5), &shade) == Ok) {
                    // The centre and the rectangle are read only once the brush exists. After a
                    // refusal the next operation starts at these bytes instead.
                    const auto c = in.reals<2>();
                    PointF centre(c[0], c[1]);
                    GdipSetRadiashadeCenterPoint(shade, &centre);
                    const auto r = in.reals<4>();
                    GdipFillRectangle(canvas.graphics, shade, r[0], r[1], r[2], r[3]);
                    GdipDeleteBrush(shade);
                }
                break;
            }
            case 21: {
                const auto b = in.reals<4>();
                const RectF r(b[0], b[1], b[2], b[3]);
                GpBrush* line = nullptr;
                const REAL angle = in.real();
                const bool scalable = in.byte() & 1;
                if (GdipCreateLineBrushFromRectWithAngle(&r, 0xFF0000FF, 0x8000FF00, angle, scalable,
                                                         WrapMode(in.byte() % 4), &line) == Ok) {
                    const auto e = in.reals<4>();
                    GdipFillEllipse(canvas.graphics, line, e[0], e[1], e[2], e[3]);
                    GdipDeleteBrush(line);
                }
                break;
            }
            case 22: {
                GpBrush* hatch = nullptr;
                // Modulo 53 gives exactly the defined styles, 0 to 52.
                if (GdipCreateHatchBrush(HatchStyle(in.byte() % 53), 0xFF000000, 0x00FFFFFF, &hatch) == Ok) {
                    GpPen* hatched = nullptr;
                    const REAL width = in.real();
                    if (GdipCreatePen2(hatch, width, Unit(in.byte() % 7), &hatched) == Ok) {
                        // The old pen goes only once its replacement exists, so pen stays usable
                        // if creation is refused. The new pen starts without the width, caps,
                        // joins and dashes that cases 14 to 16 had set on the old one.
                        GdipDeletePen(pen);
                        pen = hatched;
                    }
                    // The pen outlives this brush handle, since GDI+ pens keep their own copy of
                    // the brush.
                    GdipDeleteBrush(hatch);
                }
                break;
            }
            case 23: {
                GpPen* wide = nullptr;
                const REAL width = in.real();
                // This pen belongs to the operation alone, so its width and unit do not reach the
                // shared pen.
                if (GdipCreatePen1(0xFF000000, width, Unit(in.byte() % 7), &wide) == Ok) {
                    const auto e = in.reals<4>();
                    GdipDrawEllipse(canvas.graphics, wide, e[0], e[1], e[2], e[3]);
                    const auto l = in.reals<4>();
                    GdipDrawLine(canvas.graphics, wide, l[0], l[1], l[2], l[3]);
                    GdipDeletePen(wide);
                }
                break;
            }
        }
    }
    GdipDeleteBrush(brush);
    GdipDeleteMatrix(matrix);
    // Deletes whichever pen is current, the first one or the last that case 22 put in its place.
    GdipDeletePen(pen);
    GdipDeletePath(path);
    return 0;
}
