// Device contexts and GDI objects. A device context here always draws into a window surface:
// the paint DC of BeginPaint (clipped to the update region) or a DC from GetDC (the client area).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win32 {

struct Window;
struct PixelBuffer;

enum class GdiKind { Brush, Pen, Font, Bitmap };

// The bits of a DIB section of 24 or 1 bits a pixel, as the program reads and writes them. GDI
// draws on the bitmap's 32-bit pixels; the two are brought together at every call that uses the
// bitmap: what the program wrote is read in before the call (when the bits differ from what was
// last written out), and what the call drew is written out after it. 1-bit pixels take the
// nearer of the two colours of the table, and the 32-bit pixels take that colour too.
struct DibBits {
    int bitCount = 24;
    size_t stride = 0;                 // bytes a row, a multiple of 4
    std::vector<uint8_t> data;         // rows in the order of the bitmap's pixels
    std::vector<uint8_t> written;      // the bits as last written out
    uint32_t colors[2] = {0, 0};       // a 1-bit table, as 0x00RRGGBB
};

struct GdiObject {
    GdiKind kind = GdiKind::Brush;
    bool stock = false;     // stock objects ignore DeleteObject
    bool null = false;      // NULL_BRUSH, NULL_PEN: draw nothing
    COLORREF color = 0;     // 0x00BBGGRR
    int style = 0;          // pen style
    int hatch = -1;         // a hatch brush's style (HS_...), -1 for a solid brush
    int width = 1;
    std::shared_ptr<PixelBuffer> bitmap;  // a bitmap's pixels
    std::shared_ptr<DibBits> dib;         // a DIB section's own bits, when they are not 32-bit
    int selectedIn = 0;     // how many device contexts have this object selected
    // A font: the logical font's face, height (negative: the em size; positive: the cell
    // height; 0: the system font's), weight and slant.
    std::u16string face;
    int height = 0;
    int weight = 0;
    bool italic = false;
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // a memory DC's selected bitmap
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = 13;             // R2_COPYPEN
    UINT textAlign = 0;        // TA_LEFT | TA_TOP | TA_NOUPDATECP
    int polyFillMode = 1;      // ALTERNATE
    POINT position{};          // the current position (MoveToEx, LineTo)
};

struct DeviceContext : DcState {
    HWND window = nullptr;     // null for a memory DC
    bool paint = false;
    bool memory = false;
    RECT clip{};  // client coordinates
    POINT origin{};  // where the DC's (0, 0) is on the surface (a window DC's is the frame's corner)
    std::vector<DcState> saved;
};

HDC createDC(HWND window, bool paint, const RECT& clip);
HDC createMemoryDC();
DeviceContext* findDC(HDC hdc);
bool deleteDC(HDC hdc);

// Where a DC draws: a window's surface (clipped to the DC's clip) or a memory DC's bitmap.
struct DrawTarget {
    DeviceContext* dc = nullptr;
    PixelBuffer* surface = nullptr;
    Window* window = nullptr;  // null for a bitmap
    RECT clip{};               // within the surface, in surface pixels
    int dx = 0, dy = 0;        // the DC's coordinates plus these are surface pixels
};
// False for a stale DC, a DC whose window is gone, or a memory DC with no pixels selected.
bool dcTarget(HDC hdc, DrawTarget& target);
// After drawing: a window DC other than a paint DC shows at once; a DIB section's own bits are
// written out.
void targetChanged(const DrawTarget& target);
// The same, for a DC drawn on from outside GDI (GDI+ on a DC).
void dcDrawn(HDC hdc);
// A DIB section's bits read into its pixels if the program changed them, and written out.
void readDibBits(GdiObject& bitmap);
void writeDibBits(GdiObject& bitmap);
// Selects an object into a DC's slot, keeping count of where objects are selected.
HGDIOBJ selectInto(DeviceContext& dc, HGDIOBJ object);

// The window a DC draws on and the clip in client coordinates, or null when the DC or its window
// is gone (or the DC is a memory DC).
Window* dcWindow(HDC hdc, RECT* clip);

// Real objects and stock objects; a small value 1..31 names the brush of a system colour
// (COLOR_xxx + 1), as window classes use it.
HGDIOBJ addGdiObject(const GdiObject& object);
GdiObject* findGdiObject(HGDIOBJ handle);
// Deleting an object still selected into a DC fails, as on the platform; stock objects are kept.
bool deleteGdiObject(HGDIOBJ handle);
HGDIOBJ stockObject(int index);
// The colour a brush handle fills with; false for a null or unknown brush.
bool brushColor(HBRUSH brush, COLORREF& color);
COLORREF systemColor(int index);

// A brush as its pixels come out: a solid colour, or a hatch's lines over the background colour
// (left alone when the background mode is TRANSPARENT). Hatches are 8 x 8, anchored at the
// surface's origin.
struct BrushPaint {
    bool valid = false;
    uint32_t color = 0;              // surface pixel
    const unsigned char* hatch = nullptr;  // 8 rows, bit 0x80 the leftmost pixel
    uint32_t background = 0;
    bool transparentBackground = false;
};
BrushPaint brushPaint(HBRUSH brush, const DeviceContext* dc);
// Fills [x0, x1) of surface row y with the brush under a binary raster operation (R2_...).
void fillSpan(PixelBuffer& surface, int y, int x0, int x1, const BrushPaint& paint, int rop2);

// A binary raster operation (R2_*) of a pen or brush pixel with the destination; the result
// is opaque.
inline uint32_t rop2Pixel(int rop2, uint32_t pen, uint32_t dst) {
    const unsigned f = unsigned(rop2 - 1) & 15u;
    const uint32_t P = pen, D = dst;
    uint32_t r = 0;
    if (f & 1) r |= ~P & ~D;
    if (f & 2) r |= ~P & D;
    if (f & 4) r |= P & ~D;
    if (f & 8) r |= P & D;
    return 0xFF000000u | (r & 0xFFFFFFu);
}

// A ternary raster operation (BitBlt's) of pattern, source and destination pixels: its truth
// table is bits 16 to 23 of the code, indexed by (P << 2 | S << 1 | D).
inline uint32_t rop3Pixel(uint32_t rop, uint32_t P, uint32_t S, uint32_t D) {
    const unsigned t = (rop >> 16) & 0xFFu;
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(t & (1u << i))) continue;
        r |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
    }
    return r;
}

// COLORREF (0x00BBGGRR) to an opaque premultiplied surface pixel.
inline uint32_t pixelFromColorRef(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF colorRefFromPixel(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

}  // namespace win32
