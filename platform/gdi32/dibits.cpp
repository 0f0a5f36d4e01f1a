// Device-independent bits in and out of bitmaps: SetDIBits, GetDIBits and StretchDIBits, for the
// formats DIB sections have here (BI_RGB of 32, 24 and 1 bits a pixel). Each goes through a DIB
// section of the caller's format made for the call, so that the bits are read and written by the
// same code as a DIB section's, and through BitBlt or StretchBlt.
//
// Scan lines are counted as the bits store them: from the bottom row for a bottom-up DIB (a
// positive height), from the top row for a top-down one.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/error.h"
#include "core/gdi.h"
#include "core/window.h"

using namespace win32;

namespace {

// Bytes a row of the format, rows padded to 4 bytes.
size_t strideOf(const BITMAPINFOHEADER& h) { return (size_t(h.biWidth) * size_t(h.biBitCount) + 31) / 32 * 4; }

// A DIB section like `info` but `lines` rows high (top-down or bottom-up as `info`), and a memory
// DC holding it; both go at the end of the scope.
class ScratchDib {
public:
    ScratchDib(const BITMAPINFO* info, int lines) {
        if (!info || lines <= 0) return;
        // The header and the colour table as given, the height changed.
        const size_t tableBytes = info->bmiHeader.biBitCount == 1 ? 8 : 0;
        std::vector<uint8_t> copy(info->bmiHeader.biSize + tableBytes);
        std::memcpy(copy.data(), info, copy.size());
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(copy.data());
        h->biHeight = info->bmiHeader.biHeight < 0 ? -lines : lines;
        bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(copy.data()), DIB_RGB_COLORS, &bits_,
                                   nullptr, 0);
        if (!bitmap_) return;
        dc_ = CreateCompatibleDC(nullptr);
        kept_ = SelectObject(dc_, bitmap_);
    }
    ~ScratchDib() {
        if (dc_) {
            SelectObject(dc_, kept_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
    }
    explicit operator bool() const { return dc_ != nullptr; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    uint8_t* bits() const { return static_cast<uint8_t*>(bits_); }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ kept_ = nullptr;
    void* bits_ = nullptr;
};

// A memory DC with `bitmap` selected, for the length of a call.
class BitmapDc {
public:
    explicit BitmapDc(HBITMAP bitmap) {
        dc_ = CreateCompatibleDC(nullptr);
        kept_ = dc_ ? SelectObject(dc_, bitmap) : nullptr;
    }
    ~BitmapDc() {
        if (dc_) {
            SelectObject(dc_, kept_);
            DeleteDC(dc_);
        }
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HGDIOBJ kept_ = nullptr;
};

bool supported(const BITMAPINFO* info, UINT usage) {
    if (!info || usage != DIB_RGB_COLORS) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biPlanes == 1 && h.biCompression == BI_RGB && h.biWidth > 0 &&
           h.biWidth <= (1 << 15) && h.biHeight != 0 && h.biHeight >= -(1 << 15) && h.biHeight <= (1 << 15) &&
           (h.biBitCount == 32 || h.biBitCount == 24 || h.biBitCount == 1) && (h.biBitCount != 1 || h.biClrUsed <= 2);
}

PixelBuffer* pixelsOf(HBITMAP bitmap) {
    GdiObject* o = findGdiObject(bitmap);
    return o && o->kind == GdiKind::Bitmap && o->bitmap && !o->bitmap->pixels.empty() ? o->bitmap.get() : nullptr;
}

// The rows of the bitmap that scan lines [start, start + lines) of a DIB `height` rows high
// cover: the first row from the top.
int firstRow(const BITMAPINFOHEADER& h, UINT start, UINT lines) {
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    return h.biHeight < 0 ? int(start) : height - int(start) - int(lines);
}

}  // namespace

// Scan lines of `bits` (in the format `info` describes) into the bitmap, where a DIB of that
// format's height would have them. The number of lines set, or 0.
int WINAPI SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    PixelBuffer* pixels = pixelsOf(bitmap);
    if (!pixels || !bits || !supported(info, usage)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int height = std::abs(int(info->bmiHeader.biHeight));
    if (start >= UINT(height) || lines == 0) return 0;
    lines = std::min<UINT>(lines, UINT(height) - start);
    ScratchDib scratch(info, int(lines));
    if (!scratch) return 0;
    std::memcpy(scratch.bits(), bits, strideOf(info->bmiHeader) * lines);
    BitmapDc target(bitmap);
    const int width = std::min<int>(info->bmiHeader.biWidth, pixels->width);
    if (!BitBlt(target.dc(), 0, firstRow(info->bmiHeader, start, lines), width, int(lines), scratch.dc(), 0, 0, SRCCOPY))
        return 0;
    return int(lines);
}

// With `bits`: scan lines of the bitmap into `bits` in the format `info` asks for (a 1-bit format
// gets a black and white table, written after the header). Without: `info`'s header is filled
// in with the bitmap's size and, when biBitCount is 0, the 32-bit format, and its image size.
// The number of lines copied (nonzero without `bits`), or 0.
int WINAPI GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    PixelBuffer* pixels = pixelsOf(bitmap);
    if (!pixels || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage != DIB_RGB_COLORS) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        h.biWidth = pixels->width;
        h.biHeight = pixels->height;
        h.biPlanes = 1;
        if (h.biBitCount == 0) h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(strideOf(h) * size_t(pixels->height));
        return 1;
    }
    if (h.biBitCount == 1) {
        // Black and white, written where the table follows the header.
        const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        std::memcpy(reinterpret_cast<uint8_t*>(info) + h.biSize, table, sizeof table);
        h.biClrUsed = 0;
    }
    if (!supported(info, usage)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int height = std::abs(int(h.biHeight));
    if (start >= UINT(height) || lines == 0) return 0;
    lines = std::min<UINT>(lines, UINT(height) - start);
    ScratchDib scratch(info, int(lines));
    if (!scratch) return 0;
    BitmapDc source(bitmap);
    const int width = std::min<int>(h.biWidth, pixels->width);
    if (!BitBlt(scratch.dc(), 0, 0, width, int(lines), source.dc(), 0, firstRow(h, start, lines), SRCCOPY)) return 0;
    std::memcpy(bits, scratch.bits(), strideOf(h) * lines);
    return int(lines);
}

// The source rectangle of the DIB (`bits` in the format `info` describes) stretched onto the
// DC's rectangle, as StretchBlt does, with the raster operation. For a bottom-up DIB, sourceY is
// counted up from the bottom row to the source rectangle's lower edge, as documented. The number
// of scan lines of the source rectangle, or 0.
int WINAPI StretchDIBits(HDC hdc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!findDC(hdc)) {
        setLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!bits || !supported(info, usage)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int rows = std::abs(int(info->bmiHeader.biHeight));
    ScratchDib scratch(info, rows);
    if (!scratch) return 0;
    std::memcpy(scratch.bits(), bits, strideOf(info->bmiHeader) * size_t(rows));
    const int top = info->bmiHeader.biHeight > 0 ? rows - sourceY - sourceHeight : sourceY;
    if (!StretchBlt(hdc, x, y, width, height, scratch.dc(), sourceX, top, sourceWidth, sourceHeight, rop)) return 0;
    return std::abs(sourceHeight);
}
