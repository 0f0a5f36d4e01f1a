#include "gdi.h"

#include <algorithm>
#include <array>

#include "handles.h"
#include "window.h"

namespace win32 {

namespace {

HandleTable<DeviceContext>& dcs() {
    static auto* table = new HandleTable<DeviceContext>(0x20010);
    return *table;
}

HandleTable<GdiObject>& objects() {
    static auto* table = new HandleTable<GdiObject>(0x30010);
    return *table;
}

constexpr int kStockCount = 20;

std::array<HGDIOBJ, kStockCount>& stockHandles() {
    static auto* handles = [] {
        auto* h = new std::array<HGDIOBJ, kStockCount>();
        auto brush = [](COLORREF c, bool null) { GdiObject o; o.kind = GdiKind::Brush; o.stock = true; o.color = c; o.null = null; return o; };
        auto pen = [](COLORREF c, bool null) { GdiObject o; o.kind = GdiKind::Pen; o.stock = true; o.color = c; o.null = null; o.style = null ? PS_NULL : PS_SOLID; return o; };
        GdiObject font; font.kind = GdiKind::Font; font.stock = true;
        (*h)[WHITE_BRUSH] = addGdiObject(brush(0xFFFFFF, false));
        (*h)[LTGRAY_BRUSH] = addGdiObject(brush(0xC0C0C0, false));
        (*h)[GRAY_BRUSH] = addGdiObject(brush(0x808080, false));
        (*h)[DKGRAY_BRUSH] = addGdiObject(brush(0x404040, false));
        (*h)[BLACK_BRUSH] = addGdiObject(brush(0x000000, false));
        (*h)[NULL_BRUSH] = addGdiObject(brush(0, true));
        (*h)[WHITE_PEN] = addGdiObject(pen(0xFFFFFF, false));
        (*h)[BLACK_PEN] = addGdiObject(pen(0x000000, false));
        (*h)[NULL_PEN] = addGdiObject(pen(0, true));
        (*h)[SYSTEM_FONT] = addGdiObject(font);
        (*h)[DEFAULT_GUI_FONT] = addGdiObject(font);
        return h;
    }();
    return *handles;
}

}  // namespace

HDC createDC(HWND window, bool paint, const RECT& clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->paint = paint;
    dc->clip = clip;
    dc->pen = stockObject(BLACK_PEN);
    dc->brush = stockObject(WHITE_BRUSH);
    dc->font = stockObject(SYSTEM_FONT);
    return reinterpret_cast<HDC>(dcs().add(std::move(dc)));
}

DeviceContext* findDC(HDC hdc) { return dcs().find(reinterpret_cast<uintptr_t>(hdc)); }

bool deleteDC(HDC hdc) { return dcs().remove(reinterpret_cast<uintptr_t>(hdc)) != nullptr; }

Window* dcWindow(HDC hdc, RECT* clip) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return nullptr;
    Window* w = findWindow(dc->window);
    if (!w) return nullptr;
    if (clip) {
        *clip = dc->clip;
        clip->left = std::max<LONG>(clip->left, 0);
        clip->top = std::max<LONG>(clip->top, 0);
        clip->right = std::min<LONG>(clip->right, w->surface.width);
        clip->bottom = std::min<LONG>(clip->bottom, w->surface.height);
    }
    return w;
}

HGDIOBJ addGdiObject(const GdiObject& object) {
    return reinterpret_cast<HGDIOBJ>(objects().add(std::make_unique<GdiObject>(object)));
}

GdiObject* findGdiObject(HGDIOBJ handle) {
    stockHandles();
    return objects().find(reinterpret_cast<uintptr_t>(handle));
}

bool deleteGdiObject(HGDIOBJ handle) {
    GdiObject* o = findGdiObject(handle);
    if (!o) return false;
    if (o->stock) return true;
    objects().remove(reinterpret_cast<uintptr_t>(handle));
    return true;
}

HGDIOBJ stockObject(int index) {
    if (index < 0 || index >= kStockCount) return nullptr;
    return stockHandles()[size_t(index)];
}

COLORREF systemColor(int index) {
    switch (index) {
        case COLOR_WINDOW: return 0xFFFFFF;
        case COLOR_WINDOWTEXT: return 0x000000;
        case COLOR_MENU: return 0xF0F0F0;
        case COLOR_MENUTEXT: return 0x000000;
        case COLOR_BTNFACE: return 0xF0F0F0;
        case COLOR_WINDOWFRAME: return 0x646464;
        case COLOR_BACKGROUND: return 0x000000;
        case COLOR_ACTIVECAPTION: return 0xD1B499;
        case COLOR_INACTIVECAPTION: return 0xDBCDBF;
        case COLOR_SCROLLBAR: return 0xC8C8C8;
        default: return 0xFFFFFF;
    }
}

bool brushColor(HBRUSH brush, COLORREF& color) {
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    if (v >= 1 && v <= 31) {
        color = systemColor(int(v) - 1);
        return true;
    }
    GdiObject* o = findGdiObject(brush);
    if (!o || o->kind != GdiKind::Brush || o->null) return false;
    color = o->color;
    return true;
}

}  // namespace win32
