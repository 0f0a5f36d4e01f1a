/*
 * Keeps device contexts and GDI objects in two handle tables, and works out where a context draws
 * and what a brush puts there. Drawing calls dcTarget for the surface and clip, then code such as
 * fillSpan, then targetChanged, which shows the window or writes a DIB section's bits back.
 * Without that last step the bits lack the drawing, and the program's next change to them reloads
 * the pixels and erases it. The selection counts kept by selectInto and deleteDC decide whether
 * deleteGdiObject may remove an object.
 */
#include "gdi.h"

#include <algorithm>
#include <array>

#include "handles.h"
#include "window.h"
#include "gdiplus/raster/fill.h"

namespace win32 {

namespace {

// Base 0x20010 gives tag 3 and the object table's 0x30010 gives tag 4, so an HDC passed as an
// object handle is refused. Neither table is freed, so handles still resolve while statics are
// destroyed at exit.
HandleTable<DeviceContext>& dcs() {
    static auto* table = new HandleTable<DeviceContext>(0x20010);
    return *table;
}

HandleTable<GdiObject>& objects() {
    static auto* table = new HandleTable<GdiObject>(0x30010);
    return *table;
}

constexpr int kStockCount = 22;
constexpr int kStockBitmap = 21;  // the 1 x 1 monochrome bitmap a memory DC starts with

std::array<HGDIOBJ, kStockCount>& stockHandles() {
    // The initialiser goes through addGdiObject, which must not look objects up: findGdiObject
    // calls stockHandles, and re-entering a static's initialiser is undefined. Indexes not filled
    // in below stay null, as the array is value-initialised.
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
        GdiObject bitmap; bitmap.kind = GdiKind::Bitmap; bitmap.stock = true;
        (*h)[kStockBitmap] = addGdiObject(bitmap);
        return h;
    }();
    return *handles;
}

}  // namespace

namespace {

HDC addDC(std::unique_ptr<DeviceContext> dc) {
    selectInto(*dc, stockObject(BLACK_PEN));
    selectInto(*dc, stockObject(WHITE_BRUSH));
    selectInto(*dc, stockObject(SYSTEM_FONT));
    return reinterpret_cast<HDC>(dcs().add(std::move(dc)));
}

void countSelection(HGDIOBJ object, int delta) {
    if (GdiObject* o = object ? objects().find(reinterpret_cast<uintptr_t>(object)) : nullptr) o->selectedIn += delta;
}

}  // namespace

HDC createDC(HWND window, bool paint, const RECT& clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->paint = paint;
    dc->clip = clip;
    return addDC(std::move(dc));
}

// A memory DC starts with the stock 1 x 1 monochrome bitmap selected, which has no pixels here:
// drawing on it draws nothing until a bitmap is selected.
HDC createMemoryDC() {
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    dc->bitmap = stockObject(kStockBitmap);
    return addDC(std::move(dc));
}

DeviceContext* findDC(HDC hdc) { return dcs().find(reinterpret_cast<uintptr_t>(hdc)); }

bool deleteDC(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return false;
    // The DC's hold on its objects ends here, so they can be deleted once no other DC has them
    // selected.
    for (HGDIOBJ o : {dc->pen, dc->brush, dc->font, dc->bitmap}) countSelection(o, -1);
    return dcs().remove(reinterpret_cast<uintptr_t>(hdc)) != nullptr;
}

// An unknown handle returns null and changes nothing. Otherwise the object's kind picks the slot,
// and the handle returned is the one to select back later, which also releases this object for
// deletion.
HGDIOBJ selectInto(DeviceContext& dc, HGDIOBJ object) {
    GdiObject* o = findGdiObject(object);
    if (!o) return nullptr;
    HGDIOBJ* slot = o->kind == GdiKind::Brush ? &dc.brush
                    : o->kind == GdiKind::Pen ? &dc.pen
                    : o->kind == GdiKind::Font ? &dc.font
                                               : &dc.bitmap;
    HGDIOBJ previous = *slot;
    if (previous == object) return previous;
    countSelection(previous, -1);
    countSelection(object, +1);
    *slot = object;
    return previous;
}

bool dcTarget(HDC hdc, DrawTarget& target) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return false;
    target.dc = dc;
    if (dc->memory) {
        GdiObject* bitmap = findGdiObject(dc->bitmap);
        if (!bitmap || !bitmap->bitmap || bitmap->bitmap->pixels.empty()) return false;
        // What the program wrote to the bits comes in before drawing, or the drawing would land on
        // outdated pixels.
        readDibBits(*bitmap);
        target.surface = bitmap->bitmap.get();
        target.window = nullptr;
        target.clip = RECT{0, 0, target.surface->width, target.surface->height};
        return true;
    }
    Window* w = dcWindow(hdc, &target.clip);
    if (!w) return false;
    target.window = w;
    target.surface = &w->surface;
    // With an origin of (4, 23), the DC's point (10, 10) is surface pixel (14, 33).
    target.dx = dc->origin.x;
    target.dy = dc->origin.y;
    return true;
}

namespace {

// The platform's hatch patterns, one byte a row, bit 0x80 the leftmost pixel.
constexpr unsigned char kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

}  // namespace

// A null, unknown or NULL_BRUSH handle comes back with valid false, which fillSpan takes as
// nothing to draw. A hatch outside 0 to 5 fills solid, and without a DC a hatch's background is
// opaque white.
BrushPaint brushPaint(HBRUSH brush, const DeviceContext* dc) {
    BrushPaint paint;
    COLORREF color;
    if (!brushColor(brush, color)) return paint;
    paint.valid = true;
    paint.color = pixelFromColorRef(color);
    if (const GdiObject* o = findGdiObject(brush); o && o->hatch >= 0 && o->hatch < 6) {
        paint.hatch = kHatches[o->hatch];
        paint.background = pixelFromColorRef(dc ? dc->bkColor : 0xFFFFFF);
        paint.transparentBackground = dc && dc->bkMode == TRANSPARENT;
    }
    return paint;
}

// The caller clips: y and the ends of the span are not checked against the surface.
void fillSpan(PixelBuffer& surface, int y, int x0, int x1, const BrushPaint& paint, int rop2) {
    if (x0 >= x1 || !paint.valid) return;
    uint32_t* row = surface.row(y);
    if (!paint.hatch && rop2 == 13) {  // R2_COPYPEN: a plain store
        gfx::fillPixels(row + x0, x1 - x0, paint.color);
        return;
    }
    const unsigned char bits = paint.hatch ? paint.hatch[y & 7] : 0;
    for (int x = x0; x < x1; ++x) {
        uint32_t source = paint.color;
        // At x = 17, y = 9, HS_FDIAGONAL uses row 1, 0x40, and tests 0x80 >> 1 = 0x40: a line
        // pixel. At x = 18 the test is 0x20, so the pixel is background.
        if (paint.hatch && !(bits & (0x80 >> (x & 7)))) {
            if (paint.transparentBackground) continue;
            source = paint.background;
        }
        row[x] = rop2Pixel(rop2, source, row[x]);
    }
}

void targetChanged(const DrawTarget& target) {
    if (target.window && target.dc && !target.dc->paint) surfaceChanged(*target.window);
    if (!target.window && target.dc && target.dc->memory)
        if (GdiObject* bitmap = findGdiObject(target.dc->bitmap)) writeDibBits(*bitmap);
}

void dcDrawn(HDC hdc) {
    DrawTarget target;
    // dcTarget also reads in changed bits, so they must have been read before the drawing;
    // otherwise they would be loaded over it here.
    if (dcTarget(hdc, target)) targetChanged(target);
}

namespace {

// Compares sums of squared channel differences; a tie takes index 0. With black as colour 0 and
// white as 1, 0x808080 is 127 a channel from white and 128 from black, so it gives 1; 0x7F7F7F
// gives 0.
int nearerColor(const DibBits& dib, uint32_t rgb) {
    auto distance = [rgb](uint32_t c) {
        int d = 0;
        for (int shift : {0, 8, 16}) {
            const int e = int((rgb >> shift) & 0xFF) - int((c >> shift) & 0xFF);
            d += e * e;
        }
        return d;
    };
    return distance(dib.colors[1]) < distance(dib.colors[0]) ? 1 : 0;
}

}  // namespace

void readDibBits(GdiObject& bitmap) {
    DibBits* dib = bitmap.dib.get();
    // All the bits are compared, so unchanged ones cost no conversion and leave the drawn pixels
    // alone.
    if (!dib || !bitmap.bitmap || dib->data == dib->written) return;
    PixelBuffer& pixels = *bitmap.bitmap;
    for (int row = 0; row < pixels.height; ++row) {
        const uint8_t* in = dib->data.data() + size_t(row) * dib->stride;
        uint32_t* out = pixels.pixels.data() + size_t(row) * size_t(pixels.width);
        for (int x = 0; x < pixels.width; ++x) {
            if (dib->bitCount == 24) {
                out[x] = 0xFF000000u | uint32_t(in[3 * x + 2]) << 16 | uint32_t(in[3 * x + 1]) << 8 | in[3 * x];
            } else {
                // The leftmost pixel is the high bit: x = 10 reads byte 1, shifted right by 5.
                const int index = in[x >> 3] >> (7 - (x & 7)) & 1;
                out[x] = 0xFF000000u | dib->colors[index];
            }
        }
    }
    dib->written = dib->data;
}

// Converts the whole bitmap, so changes the program made to the bits must be read in first or they
// are overwritten.
void writeDibBits(GdiObject& bitmap) {
    DibBits* dib = bitmap.dib.get();
    if (!dib || !bitmap.bitmap) return;
    PixelBuffer& pixels = *bitmap.bitmap;
    for (int row = 0; row < pixels.height; ++row) {
        uint8_t* out = dib->data.data() + size_t(row) * dib->stride;
        uint32_t* in = pixels.pixels.data() + size_t(row) * size_t(pixels.width);
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t rgb = in[x] & 0xFFFFFFu;
            if (dib->bitCount == 24) {
                out[3 * x] = uint8_t(rgb), out[3 * x + 1] = uint8_t(rgb >> 8), out[3 * x + 2] = uint8_t(rgb >> 16);
                in[x] = 0xFF000000u | rgb;
            } else {
                const int index = nearerColor(*dib, rgb);
                const uint8_t bit = uint8_t(0x80 >> (x & 7));
                out[x >> 3] = index ? uint8_t(out[x >> 3] | bit) : uint8_t(out[x >> 3] & ~bit);
                // The pixel takes the colour its bit stands for, so a later read gives the same
                // picture: with black and white, 0x909090 becomes white.
                in[x] = 0xFF000000u | dib->colors[index];
            }
        }
    }
    dib->written = dib->data;
}

Window* dcWindow(HDC hdc, RECT* clip) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || dc->memory) return nullptr;
    Window* w = findWindow(dc->window);
    if (!w) return nullptr;
    if (clip) {
        *clip = dc->clip;
        // The clip is stored in the DC but the surface's size is read now: a right edge of 200 on
        // a surface 150 wide becomes 150. A clip wholly outside comes out empty, its edges meeting
        // or crossed.
        clip->left = std::max<LONG>(clip->left, 0);
        clip->top = std::max<LONG>(clip->top, 0);
        clip->right = std::min<LONG>(clip->right, w->surface.width);
        clip->bottom = std::min<LONG>(clip->bottom, w->surface.height);
    }
    return w;
}

namespace {

// The storage of a few deleted objects, emptied of everything they held, for the next ones made:
// a program that makes and deletes a brush for every shape then allocates nothing for them.
std::vector<std::unique_ptr<GdiObject>>& spareObjects() {
    static auto* spare = new std::vector<std::unique_ptr<GdiObject>>;
    return *spare;
}

}  // namespace

// The copy shares the pixels and bits of the object passed in, since both are shared pointers. A
// full table gives null.
HGDIOBJ addGdiObject(const GdiObject& object) {
    std::vector<std::unique_ptr<GdiObject>>& spare = spareObjects();
    if (spare.empty()) return reinterpret_cast<HGDIOBJ>(objects().add(std::make_unique<GdiObject>(object)));
    std::unique_ptr<GdiObject> reused = std::move(spare.back());
    spare.pop_back();
    *reused = object;
    // The storage is old but the handle is new, so the deleted object's handle stays refused. A
    // GdiObject pointer kept past the deletion would reach this new object instead.
    const uintptr_t handle = objects().add(std::move(reused));
    return reinterpret_cast<HGDIOBJ>(handle);
}

GdiObject* findGdiObject(HGDIOBJ handle) {
    stockHandles();
    return objects().find(reinterpret_cast<uintptr_t>(handle));
}

bool deleteGdiObject(HGDIOBJ handle) {
    GdiObject* o = findGdiObject(handle);
    if (!o) return false;
    if (o->stock) return true;
    if (o->selectedIn > 0) return false;
    std::unique_ptr<GdiObject> removed = objects().remove(reinterpret_cast<uintptr_t>(handle));
    std::vector<std::unique_ptr<GdiObject>>& spare = spareObjects();
    if (removed && spare.size() < 16) {
        *removed = GdiObject{};  // its pixels, bits and name are let go now, as deleting it promises
        spare.push_back(std::move(removed));
    }
    return true;
}

HGDIOBJ stockObject(int index) {
    if (index < 0 || index >= kStockCount) return nullptr;
    return stockHandles()[size_t(index)];
}

// Values are 0x00BBGGRR: 0xD1B499 is red 0x99, green 0xB4, blue 0xD1. An index not listed gives
// white.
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
    // Value 6 means COLOR_WINDOW, 5, and gives white. Real handles carry a nonzero tag from bit 40
    // up, so they cannot fall in this range.
    if (v >= 1 && v <= 31) {
        color = systemColor(int(v) - 1);
        return true;
    }
    GdiObject* o = findGdiObject(brush);
    if (!o || o->kind != GdiKind::Brush || o->null) return false;
    // (A hatch brush's colour is its lines'; its background is the DC's background colour.)
    color = o->color;
    return true;
}

}  // namespace win32
