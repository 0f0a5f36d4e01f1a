// Memory device contexts and bitmaps (compatible bitmaps and DIB sections of 32, 24 and 1 bits), block
// transfers between any two DCs (BitBlt, StretchBlt, with the ternary raster operations) and
// single pixels. Double buffering as textbooks teach it: draw into a memory DC's bitmap, then
// BitBlt it onto the window in one go.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/error.h"
#include "core/gdi.h"
#include "core/window.h"

using namespace win32;

namespace {

// Bitmaps larger than this are refused as the platform refuses what it cannot allocate.
constexpr int kMaxSide = 1 << 15;
constexpr int64_t kMaxPixels = int64_t(1) << 28;
constexpr int kMaxCoord = 1 << 27;

HBITMAP addBitmap(int width, int height, bool bottomUp, uint32_t fill) {
    GdiObject o;
    o.kind = GdiKind::Bitmap;
    o.bitmap = std::make_shared<PixelBuffer>();
    o.bitmap->bottomUp = bottomUp;
    o.bitmap->resize(width, height, fill);
    return reinterpret_cast<HBITMAP>(addGdiObject(o));
}

// Whether a ternary raster operation reads the source and the pattern.
bool usesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x00330000) != 0; }
bool usesPattern(DWORD rop) { return (((rop >> 4) ^ rop) & 0x000F0000) != 0; }

}  // namespace

// A memory DC; the given DC only says what it should be compatible with (null: the screen).
HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (hdc && !findDC(hdc)) {
        setLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return createMemoryDC();
}

// Only memory DCs are deleted; a window's DC is released with ReleaseDC or EndPaint.
BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !dc->memory) {
        setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return deleteDC(hdc) ? TRUE : FALSE;
}

// Every bitmap here holds 32-bit colour, whatever DC it is made for; it starts black. A width or
// height of 0 makes a 1 x 1 bitmap, as documented.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height) {
    if (!findDC(hdc)) {
        setLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (width < 0 || height < 0) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (width == 0 || height == 0) width = height = 1;
    if (width > kMaxSide || height > kMaxSide || int64_t(width) * height > kMaxPixels) {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return addBitmap(width, height, false, 0xFF000000u);
}

// A BI_RGB DIB section of 32, 24 or 1 bits a pixel: its bits, which the program reads and writes
// directly, are bottom row first for a positive height and top row first for a negative one,
// each row padded to a multiple of 4 bytes. 32 bits: 0x00RRGGBB words (the top byte unused);
// 24 bits: blue, green, red bytes; 1 bit: the leftmost pixel in a byte's high bit, an index
// into the two colours that follow the header (biClrUsed of them, 0 meaning both). The bits
// start at zero. Other formats and file mappings are refused.
HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    const BITMAPINFOHEADER* h = info ? &info->bmiHeader : nullptr;
    const int bitCount = h ? h->biBitCount : 0;
    if (!h || h->biSize < sizeof(BITMAPINFOHEADER) || usage != DIB_RGB_COLORS || section ||
        (bitCount != 32 && bitCount != 24 && bitCount != 1) || h->biCompression != BI_RGB || h->biPlanes != 1 ||
        h->biWidth <= 0 || h->biHeight == 0 || h->biHeight == INT32_MIN || (bitCount == 1 && h->biClrUsed > 2)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int width = h->biWidth, height = std::abs(h->biHeight);
    if (width > kMaxSide || height > kMaxSide || int64_t(width) * height > kMaxPixels) {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (bitCount == 32) {
        HBITMAP bitmap = addBitmap(width, height, h->biHeight > 0, 0);
        if (bitmap && bits) *bits = findGdiObject(bitmap)->bitmap->pixels.data();
        return bitmap;
    }
    auto dib = std::make_shared<DibBits>();
    dib->bitCount = bitCount;
    dib->stride = (size_t(width) * size_t(bitCount) + 31) / 32 * 4;
    dib->data.assign(dib->stride * size_t(height), 0);
    dib->written = dib->data;
    if (bitCount == 1) {
        // The colour table follows the header, whatever its size.
        const uint8_t* table = reinterpret_cast<const uint8_t*>(info) + h->biSize;
        const int count = h->biClrUsed ? int(h->biClrUsed) : 2;
        for (int i = 0; i < count; ++i) {
            RGBQUAD q;
            std::memcpy(&q, table + 4 * i, sizeof q);
            dib->colors[i] = uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
        }
    }
    HBITMAP bitmap = addBitmap(width, height, h->biHeight > 0, 0xFF000000u | dib->colors[0]);
    GdiObject* o = findGdiObject(bitmap);
    if (!o) return nullptr;
    o->dib = dib;
    if (bits) *bits = dib->data.data();
    return bitmap;
}

// A block of the source (sourceWidth x sourceHeight at sourceX, sourceY) onto the destination's
// width x height at x, y, stretched by nearest pixels and mirrored where the signs of the two
// widths (or heights) differ, combined by the raster operation with the destination and the
// destination DC's brush. Pixels whose source lies outside the source are left alone.
BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, DWORD rop) {
    DrawTarget d, s;
    if (!dcTarget(dest, d)) {
        if (!findDC(dest)) setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const bool withSource = usesSource(rop);
    if (withSource && !dcTarget(source, s)) {
        if (!findDC(source)) setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (int v : {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight})
        if (v < -kMaxCoord || v > kMaxCoord) return FALSE;
    if (!withSource) sourceWidth = width, sourceHeight = height;
    if (!width || !height || !sourceWidth || !sourceHeight) return TRUE;
    const bool mirrorX = (width < 0) != (sourceWidth < 0), mirrorY = (height < 0) != (sourceHeight < 0);
    const int dx0 = std::min(x, x + width) + d.dx, dy0 = std::min(y, y + height) + d.dy;
    const int dw = std::abs(width), dh = std::abs(height);
    const int sx0 = std::min(sourceX, sourceX + sourceWidth) + s.dx, sy0 = std::min(sourceY, sourceY + sourceHeight) + s.dy;
    const int sw = std::abs(sourceWidth), sh = std::abs(sourceHeight);

    // The source block first, so that a transfer within one surface reads it as it was.
    const int left = std::max<int>(dx0, d.clip.left), right = std::min<int>(dx0 + dw, d.clip.right);
    const int top = std::max<int>(dy0, d.clip.top), bottom = std::min<int>(dy0 + dh, d.clip.bottom);
    if (left >= right || top >= bottom) return TRUE;
    auto sourceCoord = [](int i, int n, int sn, bool mirror) {
        // The centre of destination pixel i, mapped into the source: nearest pixel.
        int k = int((int64_t(2 * i + 1) * sn) / (2 * int64_t(n)));
        return mirror ? sn - 1 - k : k;
    };
    std::vector<int> columns(size_t(right - left));
    for (int px = left; px < right; ++px) columns[size_t(px - left)] = sx0 + sourceCoord(px - dx0, dw, sw, mirrorX);
    std::vector<uint32_t> block;
    std::vector<uint8_t> present;
    const size_t blockWidth = size_t(right - left);
    if (withSource) {
        block.resize(blockWidth * size_t(bottom - top));
        present.resize(block.size());
        for (int py = top; py < bottom; ++py) {
            const int sy = sy0 + sourceCoord(py - dy0, dh, sh, mirrorY);
            const bool rowIn = sy >= s.clip.top && sy < s.clip.bottom;
            const uint32_t* srcRow = rowIn ? s.surface->row(sy) : nullptr;
            for (int px = left; px < right; ++px) {
                const int sx = columns[size_t(px - left)];
                const size_t at = size_t(py - top) * blockWidth + size_t(px - left);
                if (rowIn && sx >= s.clip.left && sx < s.clip.right) {
                    block[at] = srcRow[sx];
                    present[at] = 1;
                }
            }
        }
    }
    const BrushPaint pattern = usesPattern(rop) ? brushPaint(static_cast<HBRUSH>(d.dc->brush), d.dc) : BrushPaint{};
    const uint32_t opaque = d.window ? 0xFF000000u : 0;  // a window's pixels are always opaque
    for (int py = top; py < bottom; ++py) {
        uint32_t* row = d.surface->row(py);
        const unsigned char hatchBits = pattern.hatch ? pattern.hatch[py & 7] : 0;
        for (int px = left; px < right; ++px) {
            const size_t at = size_t(py - top) * blockWidth + size_t(px - left);
            if (withSource && !present[at]) continue;
            uint32_t p = pattern.color;
            if (pattern.hatch && !(hatchBits & (0x80 >> (px & 7)))) p = pattern.background;
            const uint32_t src = withSource ? block[at] : 0;
            row[px] = rop == SRCCOPY ? src | opaque : rop3Pixel(rop, p, src, row[px]) | opaque;
        }
    }
    targetChanged(d);
    return TRUE;
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

// The colour set (the pixel's own, which for our 32-bit surfaces is the colour asked for), or
// -1 outside the DC's clip.
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DrawTarget t;
    if (!dcTarget(hdc, t)) return CLR_INVALID;
    x += t.dx, y += t.dy;
    if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return CLR_INVALID;
    t.surface->row(y)[x] = pixelFromColorRef(color);
    targetChanged(t);
    // The colour the pixel took: a monochrome bitmap's nearer colour.
    return colorRefFromPixel(t.surface->row(y)[x]);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    DrawTarget t;
    if (!dcTarget(hdc, t)) return CLR_INVALID;
    x += t.dx, y += t.dy;
    if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return CLR_INVALID;
    return colorRefFromPixel(t.surface->row(y)[x]);
}
