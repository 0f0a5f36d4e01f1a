// Firstoval: one blue ellipse outline.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Firstoval";
const int programMenuId = 0;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    // The ellipse box spans x 10 to 310 and y 10 to 210, and the 5-unit pen is centred on the
    // curve.
    Pen pen(Color(255, 0, 0, 255), 5.0f);
    graphics.DrawEllipse(&pen, 10, 10, 300, 200);
}
