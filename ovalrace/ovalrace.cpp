// Ovalrace: ten thousand random filled ellipses drawn with GDI on a left click and with GDI+ on a
// right click, straight onto the window, the elapsed ticks shown in the title.
#include <stdlib.h>

#include "frame.h"

const WCHAR programName[] = u"Ovalrace";
const int programMenuId = 0;

// Both runs take their random numbers in the same order, seven to an ellipse, and over the same
// ranges: left 0 to 639, top 0 to 479, width and height 50 to 199.
static void DrawEllipsesGdi() {
    HDC hdc = GetDC(mainWindow);
    // Without a pen Ellipse only fills, as GdipFillEllipseI does in the other run; a stock object
    // needs no deleting.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    for (int i = 0; i < 10000; i++) {
        int blue = rand() % 256;
        int green = rand() % 256;
        int red = rand() % 256;
        HBRUSH brush = CreateSolidBrush(RGB(red, green, blue));
        HGDIOBJ oldBrush = SelectObject(hdc, brush);
        int left = rand() % 640;
        int top = rand() % 480;
        int width = rand() % 150 + 50;
        int height = rand() % 150 + 50;
        Ellipse(hdc, left, top, left + width, top + height);
        // Putting the old brush back returns the one just used, which must be out of the device
        // context before it is deleted.
        DeleteObject(SelectObject(hdc, oldBrush));
    }
    ReleaseDC(mainWindow, hdc);
}

static void DrawEllipsesGdiPlus() {
    GpGraphics* graphics = NULL;
    GdipCreateFromHWND(mainWindow, &graphics);
    GpSolidFill* brush = NULL;
    GdipCreateSolidFill(0xFF000000, &brush);
    for (int i = 0; i < 10000; i++) {
        int blue = rand() % 256;
        int green = rand() % 256;
        int red = rand() % 256;
        // One brush is recoloured throughout. The top byte is opaque alpha; red 1, green 2, blue 3
        // give 0xFF010203.
        GdipSetSolidFillColor(brush, 0xFF000000 + red * 65536 + green * 256 + blue);
        int left = rand() % 640;
        int top = rand() % 480;
        int width = rand() % 150 + 50;
        int height = rand() % 150 + 50;
        GdipFillEllipseI(graphics, brush, left, top, width, height);
    }
    GdipDeleteBrush(brush);
    GdipDeleteGraphics(graphics);
}

static void TimedRun(HWND hwnd, void (*draw)()) {
    DWORD start = GetTickCount();
    draw();
    // The unsigned subtraction stays right when the tick count wraps to zero.
    DWORD elapsed = GetTickCount() - start;
    // Room for the longest text: 8 characters before the number, up to 11 for it, 1 after and the
    // closing zero make 21.
    WCHAR title[21];
    wsprintfW(title, u"소요 시간 = %d틱", elapsed);
    SetWindowTextW(hwnd, title);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            TimedRun(hwnd, DrawEllipsesGdi);
            return 0;
        case WM_RBUTTONDOWN:
            TimedRun(hwnd, DrawEllipsesGdiPlus);
            return 0;
        case WM_PAINT: {
            static const WCHAR hint[] = u"왼쪽 클릭 : GDI 그리기, 오른쪽 클릭 : GDI+ 그리기";
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            TextOutW(hdc, 10, 700, hint, lstrlenW(hint));
            EndPaint(hwnd, &ps);
            return 0;
        }
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}
