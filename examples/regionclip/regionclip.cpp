// Regionclip: regions made of two ellipses by union, intersection, exclusive or and exclusion,
// filled with FillRegion, and a drawing clipped to an ellipse.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

// WndProc passes each paint message to OnPaint, which rebuilds the whole picture from constants,
// so nothing is kept between paints. wWinMain starts GDI+ before the window exists and shuts it
// down after the message loop; by then the drawing objects, all locals of OnPaint, are gone.
// Destroying the window posts the quit message that ends the loop.
LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Regionclip");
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
        // GDI+ is already running here, so this early exit has to shut it down too.
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Regions and clipping"), WS_OVERLAPPEDWINDOW,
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

// Two overlapping ellipses combined four ways, each filled as a region with its name below it;
// under them, stripes and rings clipped to an ellipse, smooth at the clip's edge.
void OnPaint(HDC hdc)
{
    // The order must match the switch below, since one index picks both the name and the
    // operation.
    static const TCHAR* szNames[] = { TEXT("Union"), TEXT("Intersect"), TEXT("Xor"), TEXT("Exclude") };
    Graphics graphics(hdc);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);

    SolidBrush fill(Color(255, 40, 110, 200));
    Pen        guide(Color(255, 150, 150, 150), 1.0f);
    Font       font(L"Arial", 14);
    SolidBrush ink(Color(255, 0, 0, 0));

    for (int i = 0; i < 4; i++)
    {
        int x = 10 + i * 118;
        GraphicsPath left, right;
        left.AddEllipse(x, 10, 70, 70);
        right.AddEllipse(x + 35, 10, 70, 70);

        // The region starts as the left ellipse and is changed in place, so Exclude leaves left
        // minus right, not the reverse. For i = 1, x is 128 and the ellipses share the columns 163
        // to 198, where Intersect leaves its fill.
        Region region(&left);
        switch (i)
        {
        case 0: region.Union(&right);     break;
        case 1: region.Intersect(&right); break;
        case 2: region.Xor(&right);       break;
        case 3: region.Exclude(&right);   break;
        }
        graphics.FillRegion(&fill, &region);
        // Drawn after the fill, so both whole ellipses show, even the parts the operation removed.
        graphics.DrawPath(&guide, &left);
        graphics.DrawPath(&guide, &right);
        graphics.DrawString(szNames[i], -1, &font, PointF((REAL)x + 20, 88.0f), &ink);
    }

    GraphicsPath oval;
    oval.AddEllipse(120, 130, 240, 170);
    graphics.SetClip(&oval);

    Pen stripe(Color(255, 230, 90, 30), 12.0f);
    // The lines slant at 45 degrees, so d starts far left of the oval and ends beyond it to cover
    // it from side to side.
    for (int d = -200; d < 480; d += 30)
        graphics.DrawLine(&stripe, d, 320, d + 200, 120);
    Pen ring(Color(255, 20, 140, 60), 6.0f);
    // The rings share the oval's centre: 120 + 240 / 2 = 240 and 130 + 170 / 2 = 215.
    for (int r = 20; r < 200; r += 24)
        graphics.DrawEllipse(&ring, 240 - r, 215 - r, 2 * r, 2 * r);

    // The rim is centred on the oval's edge, so its outer half would be cut off if the clip were
    // still set.
    graphics.ResetClip();
    Pen rim(Color(255, 0, 0, 0), 2.0f);
    graphics.DrawPath(&rim, &oval);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HDC         hdc;
    PAINTSTRUCT ps;

    switch (message)
    {
    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        OnPaint(hdc);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
