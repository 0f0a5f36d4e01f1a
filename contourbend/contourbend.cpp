// Contourbend: the outline of the word "한글" as a path, and what the path operations do to it,
// one treatment per digit key 1 to 7: stroked as it is, widened (stroked, then filled),
// flattened at two flatnesses, rotated, and warped in perspective.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Contourbend";
const int programMenuId = 0;

// The virtual-key code of the last key pressed; the key 1 shows the first scene.
WORD sceneKey = 0x31;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        sceneKey = LOWORD(wParam);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

static void StrokePath(Graphics& graphics, GraphicsPath& path) {
    Pen pen(Color(255, 0, 0, 0), 1.0f);
    graphics.DrawPath(&pen, &path);
}

static void FillPath(Graphics& graphics, GraphicsPath& path) {
    SolidBrush brush(Color(255, 0, 0, 255));
    graphics.FillPath(&brush, &path);
}

// Replaces the path by the outline of a 3-unit pen drawn along it.
static void WidenPath(GraphicsPath& path) {
    Pen pen(Color(255, 0, 0, 0), 3.0f);
    path.Widen(&pen, NULL, 0.25f);
}

static void FlattenPath(GraphicsPath& path, REAL flatness) {
    Matrix matrix;
    path.Flatten(&matrix, flatness);
}

// Maps the path's bounds onto a quadrilateral whose left edge is 40 units shorter and whose
// right edge is 40 units longer, so that the word seems to come closer towards the right.
static void WarpPath(GraphicsPath& path) {
    RectF bounds;
    path.GetBounds(&bounds, NULL, NULL);
    REAL right = bounds.X + bounds.Width;
    REAL bottom = bounds.Y + bounds.Height;
    PointF points[4];
    points[0] = PointF(bounds.X, bounds.Y + 30);
    points[1] = PointF(right, bounds.Y - 10);
    points[2] = PointF(bounds.X, bottom - 10);
    points[3] = PointF(right, bottom + 30);
    path.Warp(points, 4, bounds, NULL, WarpModePerspective, 0.25f);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    GraphicsPath path(FillModeAlternate);
    Matrix matrix;
    {
        StringFormat format(0, 0);
        FontFamily family(u"궁서");
        path.AddString(u"한글", -1, &family, FontStyleRegular, 100.0f, Point(10, 30), &format);
    }

    switch (sceneKey) {
    case 0x31:
        StrokePath(graphics, path);
        break;
    case 0x32:
        WidenPath(path);
        StrokePath(graphics, path);
        break;
    case 0x33:
        WidenPath(path);
        FillPath(graphics, path);
        break;
    case 0x34:
        FlattenPath(path, 12.0f);
        StrokePath(graphics, path);
        break;
    case 0x35:
        FlattenPath(path, 50.0f);
        StrokePath(graphics, path);
        break;
    case 0x36:
        matrix.Rotate(-10.0f, MatrixOrderPrepend);
        path.Transform(&matrix);
        FillPath(graphics, path);
        break;
    case 0x37:
        WarpPath(path);
        FillPath(graphics, path);
        break;
    }
}
