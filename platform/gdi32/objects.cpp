// GDI objects on device contexts: stock objects, solid brushes, pens, selection, text colours.
#include <windows.h>

#include "core/gdi.h"

using namespace win32;

HGDIOBJ WINAPI GetStockObject(int object) { return stockObject(object); }

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    GdiObject o;
    o.kind = GdiKind::Brush;
    o.color = color & 0xFFFFFF;
    return reinterpret_cast<HBRUSH>(addGdiObject(o));
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    GdiObject o;
    o.kind = GdiKind::Pen;
    o.style = style;
    o.null = style == PS_NULL;
    o.width = width < 1 ? 1 : width;
    o.color = color & 0xFFFFFF;
    return reinterpret_cast<HPEN>(addGdiObject(o));
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = findDC(hdc);
    GdiObject* o = findGdiObject(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ* slot = o->kind == GdiKind::Brush ? &dc->brush : o->kind == GdiKind::Pen ? &dc->pen : &dc->font;
    HGDIOBJ previous = *slot;
    *slot = object;
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) { return deleteGdiObject(object) ? TRUE : FALSE; }

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return 0xFFFFFFFF;  // CLR_INVALID
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return 0xFFFFFFFF;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}
