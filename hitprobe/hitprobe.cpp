// Hitprobe: the outline of the syllable "한", and the two hit tests of a path. A left click is
// tested against the inside of the path and sounds the default beep on a hit; a right click is
// tested against the outline a 5-pixel pen draws and sounds the asterisk on a hit.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Hitprobe";
const int programMenuId = 0;

// Made after GDI+ has started and deleted before it shuts down (see the frame); the text is
// added once, when the window is created.
GraphicsPath textPath(FillModeAlternate);

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        mainWindow = hwnd;
        StringFormat format(0, 0);
        FontFamily family(u"궁서");
        textPath.AddString(u"한", -1, &family, FontStyleRegular, 200.0f, Point(10, 10), &format);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        {
            Graphics graphics(hdc);
            Pen pen(Color(255, 0, 0, 255), 5.0f);
            graphics.DrawPath(&pen, &textPath);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        REAL x = (REAL)LOWORD(lParam);
        REAL y = (REAL)HIWORD(lParam);
        if (textPath.IsVisible(x, y)) MessageBeep(MB_OK);
        return 0;
    }
    case WM_RBUTTONDOWN: {
        BOOL hit;
        {
            Pen pen(Color(255, 0, 0, 0), 5.0f);
            REAL x = (REAL)LOWORD(lParam);
            REAL y = (REAL)HIWORD(lParam);
            hit = textPath.IsOutlineVisible(x, y, &pen);
        }
        if (hit) MessageBeep(MB_ICONASTERISK);
        return 0;
    }
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}
