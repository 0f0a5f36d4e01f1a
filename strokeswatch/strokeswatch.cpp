// Strokeswatch: what a pen can do, one scene per digit key 1 to 9: width and colour, a hatch
// brush pen, a colour ramp, dash styles, a custom dash pattern, caps, dash caps, joins and
// alignment.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Strokeswatch";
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

// Scene 1: a thick red line.
static void DrawWidthAndColor(Graphics& graphics) {
    Pen pen(Color(0xFFFF0000), 3.0f);
    graphics.DrawLine(&pen, 10, 10, 200, 10);
}

// Scene 2: a pen that paints with a hatch brush.
static void DrawHatchPen(Graphics& graphics) {
    HatchBrush brush(HatchStyleWeave, Color(0xFFFF0000), Color(0xFF00FF00));
    Pen pen(&brush, 20.0f);
    graphics.DrawEllipse(&pen, 20, 20, 300, 200);
}

// Scene 3: 256 one-pixel lines from blue to black, the pen's colour changed for each.
static void DrawColorRamp(Graphics& graphics) {
    Pen pen(Color(0xFF000000), 1.0f);
    for (int i = 0; i < 256; i++) {
        pen.SetColor(Color(0xFF000000 + (255 - i)));
        graphics.DrawLine(&pen, 0, i, 300, i);
    }
}

// Scene 4: the five predefined dash styles.
static void DrawDashStyles(Graphics& graphics) {
    Pen pen(Color(0xFF000000), 5.0f);
    for (int k = 0; k < 5; k++) {
        pen.SetDashStyle((DashStyle)k);
        graphics.DrawLine(&pen, 10, 20 + 20 * k, 300, 20 + 20 * k);
    }
}

// Scene 5: a custom dash pattern, in pen widths.
static void DrawCustomDash(Graphics& graphics) {
    REAL dashes[6] = {3.0f, 1.0f, 8.0f, 2.0f, 5.0f, 1.0f};
    Pen pen(Color(0xFF000000), 5.0f);
    pen.SetDashStyle(DashStyleCustom);
    pen.SetDashPattern(dashes, 6);
    graphics.DrawLine(&pen, 10, 50, 300, 50);
}

// Scene 6: start and end caps.
static void DrawCaps(Graphics& graphics) {
    Pen pen(Color(0xFF000000), 10.0f);
    pen.SetStartCap(LineCapArrowAnchor);
    pen.SetEndCap(LineCapDiamondAnchor);
    graphics.DrawLine(&pen, 30, 30, 300, 30);
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapTriangle);
    graphics.DrawLine(&pen, 30, 60, 300, 60);
    pen.SetStartCap(LineCapSquareAnchor);
    pen.SetEndCap(LineCapRoundAnchor);
    graphics.DrawLine(&pen, 30, 90, 300, 90);
}

// Scene 7: dash caps on a dash-dot line.
static void DrawDashCaps(Graphics& graphics) {
    Pen pen(Color(0xFF000000), 10.0f);
    pen.SetDashStyle(DashStyleDashDot);
    pen.SetDashCap(DashCapFlat);
    graphics.DrawLine(&pen, 10, 20, 300, 20);
    pen.SetDashCap(DashCapRound);
    graphics.DrawLine(&pen, 10, 40, 300, 40);
    pen.SetDashCap(DashCapTriangle);
    graphics.DrawLine(&pen, 10, 60, 300, 60);
}

// Scene 8: line joins on the corners of four squares.
static void DrawJoins(Graphics& graphics) {
    Pen pen(Color(0xFF000000), 15.0f);
    pen.SetLineJoin(LineJoinMiter);
    graphics.DrawRectangle(&pen, 10, 10, 60, 60);
    pen.SetLineJoin(LineJoinBevel);
    graphics.DrawRectangle(&pen, 110, 10, 60, 60);
    pen.SetLineJoin(LineJoinRound);
    graphics.DrawRectangle(&pen, 10, 110, 60, 60);
    pen.SetLineJoin(LineJoinMiterClipped);
    graphics.DrawRectangle(&pen, 110, 110, 60, 60);
}

// Scene 9: a thick pen centred on its figures and inset in them, the figures marked in black.
static void DrawAlignment(Graphics& graphics) {
    Pen thickPen(Color(0xFFC0C0C0), 15.0f);
    Pen thinPen(Color(0xFF000000), 1.0f);
    thickPen.SetAlignment(PenAlignmentCenter);
    graphics.DrawRectangle(&thickPen, 10, 10, 100, 100);
    graphics.DrawLine(&thickPen, 10, 150, 300, 150);
    thickPen.SetAlignment(PenAlignmentInset);
    graphics.DrawRectangle(&thickPen, 200, 10, 100, 100);
    graphics.DrawLine(&thickPen, 10, 200, 300, 200);
    graphics.DrawRectangle(&thinPen, 10, 10, 100, 100);
    graphics.DrawRectangle(&thinPen, 200, 10, 100, 100);
    graphics.DrawLine(&thinPen, 10, 150, 300, 150);
    graphics.DrawLine(&thinPen, 10, 200, 300, 200);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    switch (sceneKey) {
    case 0x31: DrawWidthAndColor(graphics); break;
    case 0x32: DrawHatchPen(graphics); break;
    case 0x33: DrawColorRamp(graphics); break;
    case 0x34: DrawDashStyles(graphics); break;
    case 0x35: DrawCustomDash(graphics); break;
    case 0x36: DrawCaps(graphics); break;
    case 0x37: DrawDashCaps(graphics); break;
    case 0x38: DrawJoins(graphics); break;
    case 0x39: DrawAlignment(graphics); break;
    }
}
