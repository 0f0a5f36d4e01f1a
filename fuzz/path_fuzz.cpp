// Sequences of path and drawing operations with hostile numbers: each operation is one byte,
// then its numbers (any float bit pattern: NaN, infinities, FLT_MAX, denormals) and choices.
// Every status is allowed; a crash, a sanitizer report or a runaway is not.
#include <vector>

#include "fuzz_support.h"

using namespace Gdiplus;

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
    auto points = [&](int n) {
        std::vector<PointF> p(static_cast<size_t>(n));
        for (auto& q : p) q = PointF(in.real(), in.real());
        return p;
    };
    for (int op = 0; op < 48 && !in.empty(); ++op) {
        switch (in.byte() % 24) {
            case 0: GdipAddPathLine(path, in.real(), in.real(), in.real(), in.real()); break;
            case 1: GdipAddPathEllipse(path, in.real(), in.real(), in.real(), in.real()); break;
            case 2: GdipAddPathRectangle(path, in.real(), in.real(), in.real(), in.real()); break;
            case 3: GdipStartPathFigure(path); break;
            case 4: GdipClosePathFigure(path); break;
            case 5: GdipSetMatrixElements(matrix, in.real(), in.real(), in.real(), in.real(), in.real(), in.real()); break;
            case 6: GdipTransformPath(path, matrix); break;
            case 7: GdipFlattenPath(path, in.byte() & 1 ? matrix : nullptr, in.real()); break;
            case 8: GdipWidenPath(path, pen, in.byte() & 1 ? matrix : nullptr, in.real()); break;
            case 9: {
                const auto q = points(4);
                GdipWarpPath(path, matrix, q.data(), 3 + (in.byte() & 1), in.real(), in.real(), in.real(), in.real(),
                             WarpMode(in.byte() & 1), in.real());
                break;
            }
            case 10: {
                RectF bounds;
                GdipGetPathWorldBounds(path, &bounds, in.byte() & 1 ? matrix : nullptr, in.byte() & 1 ? pen : nullptr);
                break;
            }
            case 11: {
                BOOL hit;
                GdipIsVisiblePathPoint(path, in.real(), in.real(), canvas.graphics, &hit);
                GdipIsOutlineVisiblePathPoint(path, in.real(), in.real(), pen, canvas.graphics, &hit);
                break;
            }
            case 12: GdipFillPath(canvas.graphics, brush, path); break;
            case 13: GdipDrawPath(canvas.graphics, pen, path); break;
            case 14: GdipSetPenWidth(pen, in.real()); break;
            case 15:
                GdipSetPenLineCap197819(pen, LineCap(in.byte() % 0x16), LineCap(in.byte() % 0x16), DashCap(in.byte() & 3));
                GdipSetPenLineJoin(pen, LineJoin(in.byte() & 3));
                GdipSetPenMode(pen, PenAlignment(in.byte() & 1));
                GdipSetPenMiterLimit(pen, in.real());
                break;
            case 16: {
                GdipSetPenDashStyle(pen, DashStyle(in.byte() % 6));
                const REAL dash[3] = {in.real(), in.real(), in.real()};
                if (in.byte() & 1) GdipSetPenDashArray(pen, dash, 3);
                GdipSetPenDashOffset(pen, in.real());
                break;
            }
            case 17: GdipSetSmoothingMode(canvas.graphics, SmoothingMode(in.byte() % 6)); break;
            case 18:
                GdipSetPageUnit(canvas.graphics, Unit(in.byte() % 7));
                GdipSetPageScale(canvas.graphics, in.real());
                GdipSetPixelOffsetMode(canvas.graphics, PixelOffsetMode(in.byte() % 5));
                break;
            case 19: {
                const auto q = points(2 + in.byte() % 6);
                GdipDrawCurve2(canvas.graphics, pen, q.data(), INT(q.size()), in.real());
                break;
            }
            case 20: {
                const auto q = points(3 + in.byte() % 4);
                GpBrush* shade = nullptr;
                if (GdipCreateRadiashade(q.data(), INT(q.size()), WrapMode(in.byte() % 5), &shade) == Ok) {
                    PointF centre(in.real(), in.real());
                    GdipSetRadiashadeCenterPoint(shade, &centre);
                    GdipFillRectangle(canvas.graphics, shade, in.real(), in.real(), in.real(), in.real());
                    GdipDeleteBrush(shade);
                }
                break;
            }
            case 21: {
                const RectF r(in.real(), in.real(), in.real(), in.real());
                GpBrush* line = nullptr;
                if (GdipCreateLineBrushFromRectWithAngle(&r, 0xFF0000FF, 0x8000FF00, in.real(), in.byte() & 1,
                                                         WrapMode(in.byte() % 4), &line) == Ok) {
                    GdipFillEllipse(canvas.graphics, line, in.real(), in.real(), in.real(), in.real());
                    GdipDeleteBrush(line);
                }
                break;
            }
            case 22: {
                GpBrush* hatch = nullptr;
                if (GdipCreateHatchBrush(HatchStyle(in.byte() % 53), 0xFF000000, 0x00FFFFFF, &hatch) == Ok) {
                    GpPen* hatched = nullptr;
                    if (GdipCreatePen2(hatch, in.real(), Unit(in.byte() % 7), &hatched) == Ok) {
                        GdipDeletePen(pen);
                        pen = hatched;
                    }
                    GdipDeleteBrush(hatch);
                }
                break;
            }
            case 23: {
                GpPen* wide = nullptr;
                if (GdipCreatePen1(0xFF000000, in.real(), Unit(in.byte() % 7), &wide) == Ok) {
                    GdipDrawEllipse(canvas.graphics, wide, in.real(), in.real(), in.real(), in.real());
                    GdipDrawLine(canvas.graphics, wide, in.real(), in.real(), in.real(), in.real());
                    GdipDeletePen(wide);
                }
                break;
            }
        }
    }
    GdipDeleteBrush(brush);
    GdipDeleteMatrix(matrix);
    GdipDeletePen(pen);
    GdipDeletePath(path);
    return 0;
}
