// Shapegallery: the shapes, pens and brushes of GDI+, one page per key.
//   1  shapes: a pie, an arc, a polygon, a Bezier, a closed curve, an ellipse, a rectangle
//   2  pens: a compound pen, arrow caps, a diamond and a round anchor
//   3  linear gradients: a blend, a triangular and a bell shape, preset colours
//   4  path gradients: an ellipse with focus scales, preset colours over a star, an outline
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>
#include <math.h>

using namespace Gdiplus;

// The page number in iPage links the keyboard to the painting: a key from 1 to 4 stores it,
// changes the title and invalidates the window, and the next WM_PAINT calls the drawing function
// for that page. Those functions share only the Graphics they are given; they use fixed
// coordinates and create their pens, brushes and paths anew at each paint. wWinMain keeps GDI+
// running around the whole message loop, since painting depends on it.
LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

// The starting value agrees with the title given to CreateWindow; change both together.
static int iPage = 1;

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Shapegallery");
    GdiplusStartupInput gdiplusStartupInput;
    ULONG_PTR           gdiplusToken;
    HWND                hwnd;
    MSG                 msg;
    WNDCLASS            wndclass;

    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(szCmdLine);

    if (GdiplusStartup(&gdiplusToken, &gdiplusStartupInput, NULL) != Ok)
    {
        MessageBox(NULL, TEXT("GDI+ could not be started."), szAppName, MB_ICONERROR);
        return 0;
    }

    wndclass.style         = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc   = WndProc;
    wndclass.cbClsExtra    = 0;
    wndclass.cbWndExtra    = 0;
    wndclass.hInstance     = hInstance;
    wndclass.hIcon         = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor       = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName  = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClass(&wndclass))
    {
        MessageBox(NULL, TEXT("The window class could not be registered."), szAppName, MB_ICONERROR);
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Shapegallery - 1: shapes"), WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        NULL, NULL, hInstance, NULL);

    ShowWindow(hwnd, iCmdShow);
    UpdateWindow(hwnd);

    while (GetMessage(&msg, NULL, 0, 0))
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    GdiplusShutdown(gdiplusToken);
    return (int)msg.wParam;
}

static void DrawShapes(Graphics& graphics)
{
    Pen        pen(Color(255, 0, 0, 160), 3);
    SolidBrush brush(Color(255, 255, 200, 0));

    // Angles are in degrees, clockwise from the x axis, and the second one is a sweep, not an end:
    // 30 + 300 stops at 330, leaving a 60-degree gap on the right. The arc below, 180 with a sweep
    // of 180, is the upper half.
    graphics.FillPie(&brush, 20, 20, 160, 160, 30.0f, 300.0f);
    graphics.DrawPie(&pen, 20, 20, 160, 160, 30.0f, 300.0f);
    graphics.DrawArc(&pen, 220, 20, 160, 160, 180.0f, 180.0f);

    // The points are listed in the order of a five-pointed star drawn in one stroke, so the edges
    // cross and go round the middle twice. Winding mode fills that middle; alternate mode would
    // leave it empty.
    Point star[5] = { Point(500, 20), Point(540, 170), Point(420, 70), Point(580, 70), Point(460, 170) };
    graphics.FillPolygon(&brush, star, 5, FillModeWinding);
    graphics.DrawPolygon(&pen, star, 5);

    // The curve touches only the first and last points; the two between pull it up and then down
    // into an S.
    graphics.DrawBezier(&pen, Point(20, 300), Point(80, 200), Point(140, 400), Point(200, 300));

    Point blob[4] = { Point(260, 230), Point(380, 250), Point(360, 360), Point(250, 330) };
    graphics.FillClosedCurve(&brush, blob, 4);
    graphics.DrawClosedCurve(&pen, blob, 4);

    graphics.DrawEllipse(&pen, 420, 230, 180, 100);
    graphics.DrawRectangle(&pen, 420, 360, 180, 80);
}

static void DrawPens(Graphics& graphics)
{
    // A compound pen: three stripes across one 30-pixel line.
    Pen  compound(Color(255, 0, 100, 0), 30);
    // The numbers are pairs of start and end across the pen's width, as fractions rising from 0 to
    // 1. With a width of 30, 0.0 to 0.2 is a 6-pixel stripe, followed by a 6-pixel gap.
    REAL stripes[6] = { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f };
    compound.SetCompoundArray(stripes, 6);
    graphics.DrawLine(&compound, 40, 60, 600, 60);
    graphics.DrawEllipse(&compound, 40, 300, 200, 140);

    // Arrow caps: a filled arrow at the end, an open one at the start.
    AdjustableArrowCap filled(4, 4, TRUE);
    // Cap sizes scale with the pen's width: 5 becomes 20 pixels on the 4-pixel pen below.
    AdjustableArrowCap open(5, 5, FALSE);
    Pen arrow(Color(255, 160, 0, 0), 4);
    arrow.SetCustomEndCap(&filled);
    arrow.SetCustomStartCap(&open);
    graphics.DrawLine(&arrow, 60, 160, 580, 160);
    graphics.DrawBezier(&arrow, Point(300, 420), Point(360, 220), Point(480, 440), Point(580, 260));

    Pen anchors(Color(255, 0, 0, 160), 8);
    anchors.SetStartCap(LineCapDiamondAnchor);
    anchors.SetEndCap(LineCapRoundAnchor);
    graphics.DrawLine(&anchors, 60, 230, 580, 230);
}

static void DrawLinearGradients(Graphics& graphics)
{
    Color blue(255, 0, 0, 200), white(255, 255, 255, 255);

    // The two points match the left and right edges of the rectangle, 20 and 20 + 600, so the
    // gradient runs across it exactly once. If one changes, the other must follow, or the pattern
    // repeats or is cut short.
    LinearGradientBrush blend(Point(20, 0), Point(620, 0), blue, white);
    // A factor is the share of the second colour at the matching position. From 0.2 to 0.8, x 140
    // to 500, it stays at 0.8, a flat pale blue; the changes happen at both ends.
    REAL factors[4]   = { 0.0f, 0.8f, 0.8f, 1.0f };
    REAL positions[4] = { 0.0f, 0.2f, 0.8f, 1.0f };
    blend.SetBlend(factors, positions, 4);
    graphics.FillRectangle(&blend, 20, 20, 600, 90);

    LinearGradientBrush triangle(Point(20, 0), Point(620, 0), blue, white);
    // White is reached halfway, at x = 320, and the colour returns to blue at the right edge.
    triangle.SetBlendTriangularShape(0.5f);
    graphics.FillRectangle(&triangle, 20, 130, 600, 90);

    LinearGradientBrush bell(Point(20, 0), Point(620, 0), blue, white);
    bell.SetBlendBellShape(0.5f);
    graphics.FillRectangle(&bell, 20, 240, 600, 90);

    LinearGradientBrush rainbow(Point(20, 0), Point(620, 0), blue, white);
    Color colors[4]  = { Color(255, 255, 0, 0), Color(255, 255, 255, 0), Color(255, 0, 160, 0), Color(255, 0, 0, 255) };
    REAL  stops[4]   = { 0.0f, 0.3f, 0.6f, 1.0f };
    // These colours replace the blue and white of the constructor. The stops must begin at 0 and
    // end at 1.
    rainbow.SetInterpolationColors(colors, stops, 4);
    graphics.FillRectangle(&rainbow, 20, 350, 600, 90);
}

static void DrawPathGradients(Graphics& graphics)
{
    // An ellipse: a green rim and a yellow centre, the centre colour filling the middle half.
    GraphicsPath ellipse;
    ellipse.AddEllipse(20, 20, 280, 200);
    PathGradientBrush focus(&ellipse);
    Color rim(255, 0, 120, 0);
    // One colour serves the whole rim. The count is passed by address because the call also
    // reports through it; the bell brush at the end uses the same variable.
    INT   count = 1;
    focus.SetSurroundColors(&rim, &count);
    focus.SetCenterColor(Color(255, 255, 240, 0));
    focus.SetFocusScales(0.5f, 0.5f);
    graphics.FillPath(&focus, &ellipse);

    // A star whose colours run from dark blue at its edge through white to red at its centre.
    GraphicsPath star;
    PointF points[10];
    for (int i = 0; i < 10; i++)
    {
        // Even points are tips and odd ones notches, 36 degrees (0.6283) apart. Starting at -90
        // degrees puts the first tip straight up: i = 0 gives (470, 10), and i = 1 about (496,
        // 84).
        REAL radius = (i % 2 == 0) ? 110.0f : 45.0f;
        REAL angle  = -1.5708f + i * 0.6283f;
        points[i] = PointF(470 + radius * cosf(angle), 120 + radius * sinf(angle));
    }
    star.AddPolygon(points, 10);
    PathGradientBrush presets(&star);
    Color colors[3] = { Color(255, 0, 0, 120), Color(255, 255, 255, 255), Color(255, 220, 0, 0) };
    REAL  stops[3]  = { 0.0f, 0.6f, 1.0f };
    presets.SetInterpolationColors(colors, stops, 3);
    graphics.FillPath(&presets, &star);

    // Three overlapping circles reduced to the outline of what they cover.
    GraphicsPath circles(FillModeWinding);
    circles.AddEllipse(60, 260, 140, 140);
    circles.AddEllipse(140, 260, 140, 140);
    circles.AddEllipse(100, 320, 140, 140);
    // Without this call DrawPath would also stroke the arcs lying inside the overlaps. The path's
    // winding mode matters here, because it counts the overlaps as covered.
    circles.Outline();
    SolidBrush fill(Color(255, 200, 220, 255));
    Pen        edge(Color(255, 0, 0, 160), 3);
    graphics.FillPath(&fill, &circles);
    graphics.DrawPath(&edge, &circles);

    // A bell-shaped blend from a white rim to a red centre.
    GraphicsPath round;
    round.AddEllipse(360, 260, 220, 200);
    PathGradientBrush bell(&round);
    Color white(255, 255, 255, 255);
    bell.SetSurroundColors(&white, &count);
    bell.SetCenterColor(Color(255, 200, 0, 0));
    bell.SetBlendBellShape(0.4f);
    graphics.FillPath(&bell, &round);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const TCHAR* szTitles[] = { NULL,
                                       TEXT("Shapegallery - 1: shapes"),
                                       TEXT("Shapegallery - 2: pens"),
                                       TEXT("Shapegallery - 3: linear gradients"),
                                       TEXT("Shapegallery - 4: path gradients") };
    HDC         hdc;
    PAINTSTRUCT ps;

    switch (message)
    {
    case WM_KEYDOWN:
        // WM_KEYDOWN carries key codes, which for the digit row equal the characters. The check
        // also keeps iPage within szTitles, whose unused entry 0 lets the page number be the
        // index.
        if (wParam >= '1' && wParam <= '4')
        {
            iPage = (int)(wParam - '0');
            SetWindowText(hwnd, szTitles[iPage]);
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        {
            // The inner block destroys the Graphics before EndPaint gives back the device context
            // it draws on.
            Graphics graphics(hdc);
            graphics.SetSmoothingMode(SmoothingModeAntiAlias);
            switch (iPage)
            {
            case 1: DrawShapes(graphics);          break;
            case 2: DrawPens(graphics);            break;
            case 3: DrawLinearGradients(graphics); break;
            case 4: DrawPathGradients(graphics);   break;
            }
        }
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
