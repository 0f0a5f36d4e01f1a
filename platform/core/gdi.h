// Device contexts and GDI objects. A device context here always draws into a window surface:
// the paint DC of BeginPaint (clipped to the update region) or a DC from GetDC (the client area).
#pragma once

#include <windows.h>

#include <cstdint>

namespace win32 {

struct Window;

enum class GdiKind { Brush, Pen, Font };

struct GdiObject {
    GdiKind kind = GdiKind::Brush;
    bool stock = false;     // stock objects ignore DeleteObject
    bool null = false;      // NULL_BRUSH, NULL_PEN: draw nothing
    COLORREF color = 0;     // 0x00BBGGRR
    int style = 0;
    int width = 1;
};

struct DeviceContext {
    HWND window = nullptr;
    bool paint = false;
    RECT clip{};  // client coordinates
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
};

HDC createDC(HWND window, bool paint, const RECT& clip);
DeviceContext* findDC(HDC hdc);
bool deleteDC(HDC hdc);

// The window a DC draws on and the clip in client coordinates, or null when the DC or its window
// is gone.
Window* dcWindow(HDC hdc, RECT* clip);

// Real objects and stock objects; a small value 1..31 names the brush of a system colour
// (COLOR_xxx + 1), as window classes use it.
HGDIOBJ addGdiObject(const GdiObject& object);
GdiObject* findGdiObject(HGDIOBJ handle);
bool deleteGdiObject(HGDIOBJ handle);
HGDIOBJ stockObject(int index);
// The colour a brush handle fills with; false for a null or unknown brush.
bool brushColor(HBRUSH brush, COLORREF& color);
COLORREF systemColor(int index);

// COLORREF (0x00BBGGRR) to an opaque premultiplied surface pixel.
inline uint32_t pixelFromColorRef(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace win32
