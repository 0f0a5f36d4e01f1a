// GDI objects on device contexts: stock objects, brushes, pens, fonts, selection and deletion,
// the DC's attributes (colours, modes, alignment, raster operation) and SaveDC / RestoreDC.
#include <windows.h>

#include <algorithm>

#include "core/error.h"
#include "core/gdi.h"

using namespace win32;

namespace {

DeviceContext* dcOrError(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) setLastError(ERROR_INVALID_HANDLE);
    return dc;
}

}  // namespace

// Indexes 0 to 19 are the platform's stock objects; the others name nothing.
HGDIOBJ WINAPI GetStockObject(int object) { return object >= 0 && object < 20 ? stockObject(object) : nullptr; }

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    GdiObject o;
    o.kind = GdiKind::Brush;
    o.color = color & 0xFFFFFF;
    return reinterpret_cast<HBRUSH>(addGdiObject(o));
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject o;
    o.kind = GdiKind::Brush;
    o.color = color & 0xFFFFFF;
    o.hatch = hatch;
    return reinterpret_cast<HBRUSH>(addGdiObject(o));
}

// A pen of width 0 is one pixel wide, as are the patterned styles; an unknown style fails.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject o;
    o.kind = GdiKind::Pen;
    o.style = style;
    o.null = style == PS_NULL;
    o.width = width < 1 ? 1 : std::min(width, 1 << 16);
    if (style >= PS_DASH && style <= PS_DASHDOTDOT) o.width = 1;
    o.color = color & 0xFFFFFF;
    return reinterpret_cast<HPEN>(addGdiObject(o));
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject o;
    o.kind = GdiKind::Font;
    size_t n = 0;
    while (n < LF_FACESIZE && font->lfFaceName[n]) ++n;
    o.face.assign(font->lfFaceName, n);
    o.height = std::clamp<LONG>(font->lfHeight, -(1 << 14), 1 << 14);
    o.weight = font->lfWeight;
    o.italic = font->lfItalic != 0;
    return reinterpret_cast<HFONT>(addGdiObject(o));
}

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic != 0);
    lf.lfUnderline = BYTE(underline != 0);
    lf.lfStrikeOut = BYTE(strikeOut != 0);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    for (int i = 0; faceName && i < LF_FACESIZE - 1 && faceName[i]; ++i) lf.lfFaceName[i] = faceName[i];
    return CreateFontIndirectW(&lf);
}

// The previous object of the same kind; null when either handle is bad. A bitmap goes into a
// memory DC only (HGDI_ERROR elsewhere), and into one DC at a time.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = findDC(hdc);
    GdiObject* o = findGdiObject(object);
    if (!dc || !o) {
        setLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (o->kind == GdiKind::Bitmap) {
        if (!dc->memory || (o->selectedIn > 0 && dc->bitmap != object && !o->stock)) return HGDI_ERROR;
    }
    return selectInto(*dc, object);
}

// Fails for a bad handle and for an object still selected into a DC, as documented.
BOOL WINAPI DeleteObject(HGDIOBJ object) { return deleteGdiObject(object) ? TRUE : FALSE; }

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return 0;
    if (mode != TRANSPARENT && mode != OPAQUE) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    return dc ? dc->bkMode : 0;
}

int WINAPI SetROP2(HDC hdc, int rop2) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return 0;
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = dc->rop2;
    dc->rop2 = rop2;
    return previous;
}

int WINAPI GetROP2(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    return dc ? dc->rop2 : 0;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return GDI_ERROR;
    UINT previous = dc->textAlign;
    dc->textAlign = align;
    return previous;
}

UINT WINAPI GetTextAlign(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    return dc ? dc->textAlign : GDI_ERROR;
}

int WINAPI SetPolyFillMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return 0;
    if (mode != ALTERNATE && mode != WINDING) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = dc->polyFillMode;
    dc->polyFillMode = mode;
    return previous;
}

int WINAPI GetPolyFillMode(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    return dc ? dc->polyFillMode : 0;
}

// SaveDC pushes the DC's state and returns its level (1 for the first); RestoreDC brings back a
// level, given as it was returned or counted back from the latest (-1), dropping the later ones.
int WINAPI SaveDC(HDC hdc) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return 0;
    dc->saved.push_back(static_cast<const DcState&>(*dc));
    return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int savedDC) {
    DeviceContext* dc = dcOrError(hdc);
    if (!dc) return FALSE;
    const int levels = int(dc->saved.size());
    const int level = savedDC < 0 ? levels + savedDC + 1 : savedDC;
    if (level < 1 || level > levels) return FALSE;
    DcState state = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    // Re-select through the counts, so that what the DC holds stays undeletable.
    for (HGDIOBJ o : {state.pen, state.brush, state.font, state.bitmap})
        if (o && findGdiObject(o)) selectInto(*dc, o);
    const HGDIOBJ pen = dc->pen, brush = dc->brush, font = dc->font, bitmap = dc->bitmap;
    static_cast<DcState&>(*dc) = state;
    dc->pen = pen, dc->brush = brush, dc->font = font, dc->bitmap = bitmap;
    return TRUE;
}
