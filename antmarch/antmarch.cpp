// Antmarch: a dashed rectangle whose dashes crawl round it, stepped by a 200-millisecond timer.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Antmarch";
const int programMenuId = 0;

// The pen's dash offset in pen widths: 0 at first, then 3, 2, 1, 0, 3, ...
REAL dashOffset = 0.0f;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        FrameWindowProc(hwnd, message, wParam, lParam);
        SetTimer(hwnd, 1, 200, NULL);
        return 0;
    case WM_TIMER:
        dashOffset = dashOffset - 1.0f;
        if (dashOffset < 0.0f) dashOffset = 3.0f;
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    Pen pen(Color(0xFF000000), 2.0f);
    pen.SetDashStyle(DashStyleDash);
    pen.SetDashOffset(dashOffset);
    graphics.DrawRectangle(&pen, 10, 10, 200, 150);
}
