// Rectangle, by the rules Ellipse follows (see shapes.cpp): aliased, the box's right and bottom
// edges excluded, the outline drawn with the selected pen inside the box, the interior filled with
// the selected brush. With the null pen there is no outline and the interior is one pixel smaller
// in width and height than the box.
#include <windows.h>

#include <algorithm>

#include "core/gdi.h"
#include "core/window.h"
#include "raster/fill.h"

using namespace win32;

namespace {

// The coordinate range Ellipse accepts, for the same reason.
constexpr int kMaxCoord = 1 << 27;

// Fills [left, right) x [top, bottom), cut to the clip, with one pixel value.
void fillBox(Window& w, const RECT& clip, int left, int top, int right, int bottom, uint32_t pixel) {
    left = std::max<int>(left, clip.left);
    right = std::min<int>(right, clip.right);
    top = std::max<int>(top, clip.top);
    bottom = std::min<int>(bottom, clip.bottom);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) gfx::fillPixels(w.surface.row(y) + left, right - left, pixel);
}

}  // namespace

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    RECT clip;
    Window* w = dcWindow(hdc, &clip);
    DeviceContext* dc = findDC(hdc);
    if (!w || !dc) return FALSE;
    for (int v : {left, top, right, bottom})
        if (v < -kMaxCoord || v > kMaxCoord) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);

    const GdiObject* pen = findGdiObject(dc->pen);
    const bool outlined = pen && pen->kind == GdiKind::Pen && !pen->null;
    COLORREF brushRef = 0;
    const bool filled = brushColor(static_cast<HBRUSH>(dc->brush), brushRef);
    const uint32_t brushPixel = pixelFromColorRef(brushRef);

    if (!outlined) {
        if (filled) fillBox(*w, clip, left, top, right - 1, bottom - 1, brushPixel);
    } else {
        const int penWidth = std::max(1, pen->width);
        const uint32_t penPixel = pixelFromColorRef(pen->color);
        const int innerLeft = left + penWidth, innerTop = top + penWidth;
        const int innerRight = right - penWidth, innerBottom = bottom - penWidth;
        if (innerLeft >= innerRight || innerTop >= innerBottom) {
            // The pen covers the whole box.
            fillBox(*w, clip, left, top, right, bottom, penPixel);
        } else {
            fillBox(*w, clip, left, top, right, innerTop, penPixel);
            fillBox(*w, clip, left, innerBottom, right, bottom, penPixel);
            fillBox(*w, clip, left, innerTop, innerLeft, innerBottom, penPixel);
            fillBox(*w, clip, innerRight, innerTop, right, innerBottom, penPixel);
            if (filled) fillBox(*w, clip, innerLeft, innerTop, innerRight, innerBottom, brushPixel);
        }
    }
    // Drawing through a window's own DC shows at once; a paint DC shows at EndPaint.
    if (!dc->paint) surfaceChanged(*w);
    return TRUE;
}
