// Figureline: one V shape as two separate dashed lines, as a dashed path of the same two lines,
// and as a filled path.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Figureline";
const int programMenuId = 0;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    Pen pen(Color(0xFF000000), 5.0f);
    pen.SetDashStyle(DashStyleDashDotDot);

    // Two lines: each starts its own dash pattern, and they meet without a join.
    graphics.DrawLine(&pen, 10, 10, 70, 100);
    graphics.DrawLine(&pen, 70, 100, 130, 10);

    // The same two lines as one figure: one pattern round the corner, and a join there.
    GraphicsPath strokedPath(FillModeAlternate);
    strokedPath.AddLine(10, 110, 70, 200);
    strokedPath.AddLine(70, 200, 130, 110);
    graphics.DrawPath(&pen, &strokedPath);

    // An open V filled: the fill closes it into a triangle.
    GraphicsPath filledPath(FillModeAlternate);
    filledPath.AddLine(140, 110, 200, 200);
    filledPath.AddLine(200, 200, 260, 110);
    SolidBrush brush(Color(0xFF0000FF));
    graphics.FillPath(&brush, &filledPath);
}
