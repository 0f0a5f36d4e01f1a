// Coordshift: a curve through four points, the points mapped through a scaling matrix by the
// vector transform (which leaves the translation out), the curve through the mapped points,
// and a label at the last of them.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Coordshift";
const int programMenuId = 0;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    PointF points[4] = {PointF(10, 100), PointF(50, 10), PointF(100, 150), PointF(200, 100)};

    Pen* blackPen = new Pen(Color(255, 0, 0, 0), 3.0f);
    graphics.DrawCurve(blackPen, points, 4, 0.5f);
    delete blackPen;

    Matrix matrix(2.0f, 0.0f, 0.0f, 2.0f, 100.0f, 100.0f);
    matrix.TransformVectors(points, 4);

    Pen* bluePen = new Pen(Color(255, 0, 0, 255), 3.0f);
    graphics.DrawCurve(bluePen, points, 4, 0.5f);
    delete bluePen;

    TextOutW(hdc, (int)points[3].X, (int)points[3].Y, u"End", 3);
}
