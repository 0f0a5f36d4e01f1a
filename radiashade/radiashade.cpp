// Radiashade: a path-gradient brush on a triangle with red, green and blue corners and a yellow
// centre moved off the centroid, tiled over the whole client area.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Radiashade";
const int programMenuId = 0;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    Point points[3] = {Point(100, 0), Point(0, 100), Point(200, 100)};
    Color colors[3] = {Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF)};
    INT count = 3;

    RadiashadeBrush brush(points, 3, WrapModeTile);
    brush.SetCenterColor(Color(0xFFFFFF00));
    brush.SetSurroundColors(colors, &count);
    brush.SetCenterPoint(Point(120, 80));

    RECT rect;
    GetClientRect(mainWindow, &rect);
    graphics.FillRectangle(&brush, rect.left, rect.top, rect.right, rect.bottom);
}
