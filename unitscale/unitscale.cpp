// Unitscale: a rectangle and a text drawn in points under a page scale that Up and Down change.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Unitscale";
const int programMenuId = 0;

// Shared state: the key handler changes it and PaintWindow reads it on the next repaint.
float pageScale = 1.0f;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_UP:
                    pageScale += 0.1f;
                    // The new scale shows only after a repaint; TRUE also requests a background
                    // erase, so the previous size does not linger.
                    InvalidateRect(hwnd, NULL, TRUE);
                    break;
                case VK_DOWN:
                    pageScale -= 0.1f;
                    InvalidateRect(hwnd, NULL, TRUE);
                    break;
            }
            // Every key press ends here, so FrameWindowProc never receives WM_KEYDOWN.
            return 0;
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    graphics.SetPageUnit(UnitPoint);
    // Scales coordinates and pen width: at 1.2 the 150-point width becomes 180.
    graphics.SetPageScale(pageScale);

    Pen* pen = new Pen(Color(255, 0, 0, 255), 3.0f);
    graphics.DrawRectangle(pen, 50, 90, 150, 50);
    delete pen;

    // A font sized in UnitPoint ignores the page scale, so it is multiplied in here: 1.2 gives 30
    // points.
    Font font(u"궁서", pageScale * 25.0f, FontStyleRegular, UnitPoint);
    SolidBrush brush(Color(255, 0, 0, 0));
    graphics.Typeslate(u"페이지 변환", -1, &font, PointF(50.0f, 100.0f), &brush);
}
