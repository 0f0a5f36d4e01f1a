// Fillswatch: the kinds of brush, one scene per digit key 1 to 8: a solid fill, the hatch
// styles, linear gradients by two points, by a rectangle and mode and by a rectangle and an
// angle, and texture brushes tiled and mirrored. In scene 6, Up and Down turn the angle by 5
// degrees and Space switches whether it scales with the rectangle.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Fillswatch";
const int programMenuId = 0;

// The virtual-key code of the last key pressed; the key 1 shows the first scene.
WORD sceneKey = 0x31;
// The angle of the scene-6 gradient, and whether it scales with its rectangle.
REAL gradientAngle = 0.0f;
BOOL angleScalable = TRUE;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (sceneKey == 0x36 && (wParam == VK_SPACE || wParam == VK_UP || wParam == VK_DOWN)) {
            if (wParam == VK_SPACE)
                angleScalable = angleScalable ? FALSE : TRUE;
            else if (wParam == VK_UP)
                gradientAngle += 5.0f;
            else
                gradientAngle -= 5.0f;
            InvalidateRect(hwnd, NULL, FALSE);  // the new gradient covers the same square
            return 0;
        }
        sceneKey = LOWORD(wParam);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

// Scene 1: a green ellipse with a red outline.
static void DrawSolidFill(Graphics& graphics) {
    SolidBrush brush(Color(0xFF00FF00));
    Pen pen(Color(0xFFFF0000), 3.0f);
    graphics.FillEllipse(&brush, 10, 10, 300, 150);
    graphics.DrawEllipse(&pen, 10, 10, 300, 150);
}

// Scene 2: one swatch per hatch style 0 to 51, eight to a row, black on white.
static void DrawHatchChart(Graphics& graphics) {
    int x = 10, y = 10;
    for (int style = HatchStyleHorizontal; style < HatchStyleSolidDiamond; style++) {
        HatchBrush* brush = new HatchBrush((HatchStyle)style, Color(0xFF000000), Color(0xFFFFFFFF));
        if (brush) {
            graphics.FillRectangle(brush, x, y, 70, 40);
            delete brush;
        }
        x += 80;
        if (x >= 650) {
            x = 10;
            y += 50;
        }
    }
}

// Scene 3: blue to black between two points 100 pixels apart, repeated.
static void DrawTwoPointGradient(Graphics& graphics) {
    LinearGradientBrush brush(Point(0, 0), Point(100, 0), Color(0xFF0000FF), Color(0xFF000000));
    graphics.FillRectangle(&brush, 0, 0, 100, 100);
    graphics.FillRectangle(&brush, 10, 110, 350, 100);
}

// Scene 4: blue to white along a slanted line, repeated in bands.
static void DrawSlantedGradient(Graphics& graphics) {
    LinearGradientBrush brush(Point(200, 100), Point(400, 200), Color(0xFF0000FF), Color(0xFFFFFFFF));
    graphics.FillRectangle(&brush, 0, 0, 600, 300);
}

// Scene 5: the four gradient modes, side by side.
static void DrawGradientModes(Graphics& graphics) {
    LinearGradientBrush horizontal(Rect(0, 0, 100, 100), Color(0xFF000000), Color(0xFFFFFFFF),
                                   LinearGradientModeHorizontal);
    LinearGradientBrush vertical(Rect(100, 0, 100, 100), Color(0xFF000000), Color(0xFFFFFFFF),
                                 LinearGradientModeVertical);
    LinearGradientBrush forward(Rect(200, 0, 100, 100), Color(0xFF000000), Color(0xFFFFFFFF),
                                LinearGradientModeForwardDiagonal);
    LinearGradientBrush backward(Rect(300, 0, 100, 100), Color(0xFF000000), Color(0xFFFFFFFF),
                                 LinearGradientModeBackwardDiagonal);
    graphics.FillRectangle(&horizontal, 0, 0, 100, 100);
    graphics.FillRectangle(&vertical, 100, 0, 100, 100);
    graphics.FillRectangle(&forward, 200, 0, 100, 100);
    graphics.FillRectangle(&backward, 300, 0, 100, 100);
}

// Scene 6: black to white at the adjustable angle.
static void DrawAngleGradient(Graphics& graphics) {
    LinearGradientBrush brush(Rect(0, 0, 200, 200), Color(0xFF000000), Color(0xFFFFFFFF), gradientAngle,
                              angleScalable);
    graphics.FillRectangle(&brush, 0, 0, 200, 200);
}

// Scenes 7 and 8: the image "Pride200.jpg" from the current folder over the whole client area.
static void DrawTexture(Graphics& graphics, WrapMode wrapMode) {
    Image image(u"Pride200.jpg");
    TextureBrush brush(&image, wrapMode);
    RECT rect;
    GetClientRect(mainWindow, &rect);
    graphics.FillRectangle(&brush, 0, 0, rect.right, rect.bottom);
}

void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    switch (sceneKey) {
    case 0x31: DrawSolidFill(graphics); break;
    case 0x32: DrawHatchChart(graphics); break;
    case 0x33: DrawTwoPointGradient(graphics); break;
    case 0x34: DrawSlantedGradient(graphics); break;
    case 0x35: DrawGradientModes(graphics); break;
    case 0x36: DrawAngleGradient(graphics); break;
    case 0x37: DrawTexture(graphics, WrapModeTile); break;
    case 0x38: DrawTexture(graphics, WrapModeTileFlipX); break;
    }
}
