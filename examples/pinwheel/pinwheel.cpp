// Pinwheel: a paper pinwheel that turns on a timer. Every WM_TIMER turns it by a few degrees
// and invalidates the window; WM_PAINT draws the whole scene with GDI+ into a back buffer (a
// memory DC holding a bitmap the size of the client area) and copies it to the window with one
// BitBlt, so nothing flickers. Each vane is the same shape, drawn in a world turned about the
// centre of the window with TranslateTransform and RotateTransform; the shadow on the grass is
// the same wheel, flattened and moved with transforms appended after the turn
// (MatrixOrderAppend). The space bar stops and restarts the wind. The angle comes from the
// number of ticks, never from the clock, so a run shows the same picture after the same number
// of ticks.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

#define ID_TIMER      1
#define TICK_MS       40     // 25 ticks a second
#define DEGREES_A_TICK 5     // a whole turn in 72 ticks, about three seconds
#define VANES         8

LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Pinwheel");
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
    wndclass.hbrBackground = NULL;  // the back buffer covers the whole client area
    wndclass.lpszMenuName  = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClass(&wndclass))
    {
        MessageBox(NULL, TEXT("The window class could not be registered."), szAppName, MB_ICONERROR);
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Pinwheel in the wind"), WS_OVERLAPPEDWINDOW,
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

// The wheel about the origin of the current world: eight vanes in the colours of the rainbow,
// the first (red) pointing straight up before the turn and the others following clockwise. A
// vane is a paper triangle from the hub to the tip, with its folded half in a darker shade;
// turning the world by 360 / VANES degrees between vanes places the others.
void DrawWheel(Graphics& graphics, REAL radius, REAL turn, bool shadow)
{
    static const Color colors[VANES] = {
        Color(255, 220, 40, 50),  Color(255, 245, 130, 30), Color(255, 250, 200, 30), Color(255, 60, 170, 70),
        Color(255, 30, 160, 170), Color(255, 40, 100, 210), Color(255, 120, 60, 180), Color(255, 230, 90, 170),
    };
    const PointF paper[3] = { PointF(0.0f, 0.0f), PointF(0.0f, -radius), PointF(radius * 0.55f, -radius * 0.45f) };
    const PointF fold[3]  = { PointF(0.0f, 0.0f), PointF(0.0f, -radius), PointF(radius * 0.22f, -radius * 0.62f) };
    SolidBrush shade(Color(60, 0, 0, 0));
    Pen        edge(Color(255, 255, 255, 255), 1.5f);

    for (int i = 0; i < VANES; i++)
    {
        GraphicsState state = graphics.Save();
        graphics.RotateTransform(turn + i * (360.0f / VANES));
        if (shadow)
        {
            graphics.FillPolygon(&shade, paper, 3);
        }
        else
        {
            const Color& c = colors[i];
            SolidBrush face(c);
            SolidBrush folded(Color(255, (BYTE)(c.GetR() * 3 / 5), (BYTE)(c.GetG() * 3 / 5), (BYTE)(c.GetB() * 3 / 5)));
            graphics.FillPolygon(&face, paper, 3);
            graphics.FillPolygon(&folded, fold, 3);
            graphics.DrawPolygon(&edge, paper, 3);
        }
        graphics.Restore(state);
    }
}

// The whole scene into the back buffer: sky, stick, the wheel's shadow, the wheel, its pin and a
// caption with the tick count and the angle.
void DrawScene(Graphics& graphics, int cxClient, int cyClient, int iTicks, BOOL fWind)
{
    const REAL cx = cxClient / 2.0f, cy = cyClient / 2.0f;
    const REAL radius = (cxClient < cyClient ? cxClient : cyClient) * 0.38f;
    const REAL turn = (REAL)((iTicks * DEGREES_A_TICK) % 360);

    // The sky, the grass and the stick cover whole pixels (no anti-aliasing), so nothing of the
    // previous frame in the back buffer shows through at their edges.
    graphics.ResetTransform();

    LinearGradientBrush sky(Point(0, 0), Point(0, cyClient > 0 ? cyClient : 1),
                            Color(255, 120, 180, 240), Color(255, 225, 240, 250));
    graphics.FillRectangle(&sky, 0, 0, cxClient, cyClient);
    const REAL ground = cyClient - radius * 0.3f;
    SolidBrush grass(Color(255, 110, 170, 80));
    graphics.FillRectangle(&grass, 0.0f, ground, (REAL)cxClient, (REAL)cyClient - ground);

    // The stick stands still: it is drawn in the window's own coordinates.
    SolidBrush wood(Color(255, 150, 100, 50));
    graphics.FillRectangle(&wood, cx - 4.0f, cy, 8.0f, (REAL)cyClient - radius * 0.15f - cy);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);

    // The shadow on the grass: each vane turned, then the wheel flattened, then moved down to
    // the foot of the stick. The scale comes first and the move is appended after it
    // (MatrixOrderAppend); DrawWheel's turns are prepended, so they act before both.
    graphics.ScaleTransform(1.0f, 0.12f);
    graphics.TranslateTransform(cx + 10.0f, (REAL)cyClient - radius * 0.15f, MatrixOrderAppend);
    DrawWheel(graphics, radius, turn, true);

    // The wheel: move the origin to the centre; each vane then turns about it.
    graphics.ResetTransform();
    graphics.TranslateTransform(cx, cy);
    DrawWheel(graphics, radius, turn, false);

    SolidBrush pin(Color(255, 90, 90, 100));
    graphics.FillEllipse(&pin, -7.0f, -7.0f, 14.0f, 14.0f);
    graphics.ResetTransform();

    TCHAR szCaption[64];
    wsprintf(szCaption, fWind ? TEXT("Tick %d, turned %d degrees") : TEXT("Tick %d, turned %d degrees (no wind)"),
             iTicks, (int)turn);
    FontFamily family(L"Arial");
    Font       font(&family, 14, FontStyleRegular, UnitPixel);
    SolidBrush ink(Color(255, 30, 40, 70));
    graphics.DrawString(szCaption, -1, &font, PointF(8.0f, 6.0f), &ink);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HDC     hdcMem;
    static HBITMAP hBitmap, hOldBitmap;
    static int     cxClient, cyClient, iTicks;
    static BOOL    fWind = TRUE;
    HDC            hdc;
    PAINTSTRUCT    ps;

    switch (message)
    {
    case WM_CREATE:
        hdc = GetDC(hwnd);
        hdcMem = CreateCompatibleDC(hdc);
        ReleaseDC(hwnd, hdc);
        SetTimer(hwnd, ID_TIMER, TICK_MS, NULL);
        return 0;

    case WM_SIZE:
        cxClient = LOWORD(lParam);
        cyClient = HIWORD(lParam);
        // A new back buffer the size of the client area.
        if (hBitmap)
        {
            SelectObject(hdcMem, hOldBitmap);
            DeleteObject(hBitmap);
            hBitmap = NULL;
        }
        if (cxClient > 0 && cyClient > 0)
        {
            hdc = GetDC(hwnd);
            hBitmap = CreateCompatibleBitmap(hdc, cxClient, cyClient);
            ReleaseDC(hwnd, hdc);
            hOldBitmap = (HBITMAP)SelectObject(hdcMem, hBitmap);
        }
        return 0;

    case WM_TIMER:
        iTicks++;
        InvalidateRect(hwnd, NULL, FALSE);
        return 0;

    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
        {
            fWind = !fWind;
            if (fWind)
                SetTimer(hwnd, ID_TIMER, TICK_MS, NULL);
            else
                KillTimer(hwnd, ID_TIMER);
            InvalidateRect(hwnd, NULL, FALSE);
        }
        return 0;

    case WM_ERASEBKGND:
        return 1;  // nothing to erase: the back buffer covers it all

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        if (hBitmap)
        {
            {
                Graphics graphics(hdcMem);
                DrawScene(graphics, cxClient, cyClient, iTicks, fWind);
            }
            BitBlt(hdc, 0, 0, cxClient, cyClient, hdcMem, 0, 0, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, ID_TIMER);
        if (hBitmap)
        {
            SelectObject(hdcMem, hOldBitmap);
            DeleteObject(hBitmap);
        }
        DeleteDC(hdcMem);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
