// Turnpetal: a flower of twelve petals, each the same ellipse turned about the centre of the
// window with the graphics' world transform, saved and restored around every petal; a small copy
// of the whole flower drawn into the corner through a container; and the arrow keys turn it.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Turnpetal");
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

    hwnd = CreateWindow(szAppName, TEXT("Turning petals"), WS_OVERLAPPEDWINDOW,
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

// Twelve petals around the origin of the current world, the first one (orange, the others pink)
// turned by `turn` degrees clockwise from pointing right.
void DrawFlower(Graphics& graphics, REAL turn)
{
    SolidBrush petalBrush(Color(200, 230, 60, 120));
    SolidBrush firstBrush(Color(255, 250, 140, 0));
    Pen        petalPen(Color(255, 120, 20, 60), 2.0f);
    SolidBrush heart(Color(255, 250, 200, 0));

    for (int i = 0; i < 12; i++)
    {
        GraphicsState state = graphics.Save();
        graphics.RotateTransform(turn + 30.0f * i);
        graphics.FillEllipse(i == 0 ? &firstBrush : &petalBrush, 20.0f, -12.0f, 100.0f, 24.0f);
        graphics.DrawEllipse(&petalPen, 20.0f, -12.0f, 100.0f, 24.0f);
        graphics.Restore(state);
    }
    graphics.FillEllipse(&heart, -22.0f, -22.0f, 44.0f, 44.0f);
}

void OnPaint(HDC hdc, int cxClient, int cyClient, REAL turn)
{
    Graphics graphics(hdc);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);

    // The flower at the centre of the window.
    graphics.TranslateTransform(cxClient / 2.0f, cyClient / 2.0f);
    DrawFlower(graphics, turn);
    graphics.ResetTransform();

    // The same flower, 250 units square around its centre, shrunk into a 100-pixel box at the
    // top left; the container starts with its own world, so DrawFlower works unchanged there.
    Pen frame(Color(255, 80, 80, 80), 1.0f);
    graphics.DrawRectangle(&frame, 10, 10, 100, 100);
    GraphicsContainer container = graphics.BeginContainer(RectF(10.0f, 10.0f, 100.0f, 100.0f),
                                                          RectF(-125.0f, -125.0f, 250.0f, 250.0f), UnitPixel);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    DrawFlower(graphics, -turn);
    graphics.EndContainer(container);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static int  cxClient, cyClient;
    static REAL turn;
    HDC         hdc;
    PAINTSTRUCT ps;

    switch (message)
    {
    case WM_SIZE:
        cxClient = LOWORD(lParam);
        cyClient = HIWORD(lParam);
        return 0;

    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT)
        {
            turn += wParam == VK_RIGHT ? 15.0f : -15.0f;
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        OnPaint(hdc, cxClient, cyClient, turn);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
