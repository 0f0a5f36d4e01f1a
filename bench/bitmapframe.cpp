// Times a double-buffered frame drawn on a GDI+ bitmap (Graphics::FromImage): about thirty
// calls (a clear, translucent anti-aliased ellipses, lines, rectangles, text and a sprite) on a
// 1024 x 768 bitmap of several formats, and the same frame on a memory DC for comparison. Run
// on demand: build/bin/bitmapframe [frames]; prints milliseconds of CPU per frame.
#include <windows.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Gdiplus;

namespace {

// Draws the same scene over and over through the flat GDI+ functions and prints the mean CPU time
// of a frame. main makes one sprite and one font, shared by all the runs, then passes each
// target's graphics object to time() twice, with the clear and without. time() calls frame() once
// untimed, then in a timed loop whose counter n moves the shapes. GDI+ has to be started before
// the first object is made and shut down after the last is freed.
constexpr int kW = 1024, kH = 768;

double cpuMs() {
    // This clock counts the work of every thread and leaves out waiting; 2 s and 500,000 ns give
    // 2000.5 ms.
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One frame; with `clear` false the clear is left out, so every call draws a small part.
void frame(GpGraphics* g, GpBitmap* sprite, GpFont* font, int n, bool clear) {
    if (clear) GdipGraphicsClear(g, 0xFF204060);
    // The mode stays set on the graphics object and the rectangles below turn it off, so each
    // frame sets it again.
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(0x80FF8040, &brush);
    // The remainders keep each ellipse inside the bitmap: its right edge is at most 899 + 60 =
    // 959, its bottom 649 + 45 = 694. For k = 9 and n = 6 the left edge is 903 % 900 = 3.
    for (int k = 0; k < 10; ++k)
        GdipFillEllipse(g, brush, REAL((k * 97 + n * 5) % 900), REAL((k * 61 + n * 3) % 650), 60, 45);
    GpPen* pen = nullptr;
    GdipCreatePen1(0xC0FFFFFF, 2, UnitPixel, &pen);
    for (int k = 0; k < 8; ++k)
        GdipDrawLine(g, pen, REAL(k * 120), REAL(20 + n % 50), REAL(k * 120 + 90), REAL(120 + k * 70));
    GdipSetSmoothingMode(g, SmoothingModeNone);
    for (int k = 0; k < 5; ++k) GdipFillRectangle(g, brush, REAL(30 + k * 190), REAL(600 + n % 40), 80, 40);
    GdipDrawRectangle(g, pen, 10, 10, 200, 100);
    // A width and height of 0 set no limit for the text, so each rectangle only gives its corner.
    const RectF at[3] = {RectF(20, 20, 0, 0), RectF(400, 300, 0, 0), RectF(700, 700, 0, 0)};
    for (const RectF& r : at) GdipDrawString(g, u"Score 12345  Lives 3", -1, font, &r, nullptr, brush);
    GdipDrawImageRectI(g, sprite, 300 + n % 100, 200, 64, 64);
    GdipDrawImageRectI(g, sprite, 600, 400 + n % 100, 64, 64);
    // The pen and brush are made and freed in each frame, so their cost is part of the time.
    GdipDeletePen(pen);
    GdipDeleteBrush(brush);
}

double time(GpGraphics* g, GpBitmap* sprite, GpFont* font, int frames, bool clear) {
    frame(g, sprite, font, 0, clear);  // warm-up: caches and glyphs
    const double t0 = cpuMs();
    for (int n = 0; n < frames; ++n) frame(g, sprite, font, n, clear);
    return (cpuMs() - t0) / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 20;
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
    GpBitmap* sprite = nullptr;
    GdipCreateBitmapFromScan0(64, 64, 0, PixelFormat32bppARGB, nullptr, &sprite);
    GpGraphics* sg = nullptr;
    GdipGetImageGraphicsContext(sprite, &sg);
    GdipGraphicsClear(sg, 0x8000FF00);
    GdipDeleteGraphics(sg);
    GpFontFamily* family = nullptr;
    GdipGetGenericFontFamilySansSerif(&family);
    GpFont* font = nullptr;
    GdipCreateFont(family, 16, FontStyleRegular, UnitPixel, &font);

    const struct { PixelFormat format; const char* name; } formats[] = {
        {PixelFormat32bppARGB, "32bppARGB"}, {PixelFormat32bppPARGB, "32bppPARGB"},
        {PixelFormat32bppRGB, "32bppRGB"}, {PixelFormat24bppRGB, "24bppRGB"}, {PixelFormat16bppRGB565, "16bppRGB565"}};
    for (const auto& f : formats) {
        GpBitmap* b = nullptr;
        GdipCreateBitmapFromScan0(kW, kH, 0, f.format, nullptr, &b);
        GpGraphics* g = nullptr;
        GdipGetImageGraphicsContext(b, &g);
        const double withClear = time(g, sprite, font, frames, true);
        // These frames land on the picture the first run left; the shapes are the same, so the gap
        // between the two times is roughly the clear's cost.
        const double without = time(g, sprite, font, frames, false);
        std::printf("bitmap %-12s %8.2f ms/frame (30 calls)   %8.2f ms/frame without the clear\n", f.name, withClear, without);
        GdipDeleteGraphics(g);
        GdipDisposeImage(b);
    }
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kW;
    info.bmiHeader.biHeight = -kH;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bits = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // A new memory DC holds a bitmap of one pixel, so the section is selected before GDI+ takes
    // the DC.
    SelectObject(memory, bits);
    GpGraphics* g = nullptr;
    GdipCreateFromHDC(memory, &g);
    const double withClear = time(g, sprite, font, frames, true);
    const double without = time(g, sprite, font, frames, false);
    std::printf("memory DC           %8.2f ms/frame (30 calls)   %8.2f ms/frame without the clear\n", withClear, without);
    GdipDeleteGraphics(g);
    // The bitmap can't be deleted while a DC holds it, so the DC goes first.
    DeleteDC(memory);
    DeleteObject(bits);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
    GdipDisposeImage(sprite);
    GdiplusShutdown(token);
    return 0;
}
