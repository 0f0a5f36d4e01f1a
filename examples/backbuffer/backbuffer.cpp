// Backbuffer: flicker-free animation the way the textbooks teach it. A ball bounces on a timer;
// each frame is drawn into a memory device context (GDI for the background, the grid and the
// caption, GDI+ for the anti-aliased ball and its shadow) and copied to the window with one
// BitBlt. WM_ERASEBKGND does nothing, since every frame covers the whole client area.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

#define ID_TIMER 1
#define BALL     48

LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Backbuffer");
    GdiplusStartupInput gdiplusStartupInput;
    ULONG_PTR           gdiplusToken;
    HWND                hwnd;
    MSG                 msg;
    WNDCLASS            wndclass;

    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(szCmdLine);

    if (GdiplusStartup(&gdiplusToken, &gdiplusStartupInput, NULL) != Ok)
        return 0;

    wndclass.style         = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc   = WndProc;
    wndclass.cbClsExtra    = 0;
    wndclass.cbWndExtra    = 0;
    wndclass.hInstance     = hInstance;
    wndclass.hIcon         = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor       = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = NULL;  // each frame paints the whole client area
    wndclass.lpszMenuName  = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClass(&wndclass))
    {
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Double buffering with a memory DC"), WS_OVERLAPPEDWINDOW,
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

// One frame into the memory DC: a pale background, a grid, the ball's shadow and the ball, and
// a caption with the frame number.
void DrawFrame(HDC hdcMem, int cxClient, int cyClient, int xBall, int yBall, int iFrame)
{
    RECT   rect = { 0, 0, cxClient, cyClient };
    HBRUSH hBrush = CreateSolidBrush(RGB(245, 242, 230));
    FillRect(hdcMem, &rect, hBrush);
    DeleteObject(hBrush);

    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(210, 205, 190));
    HPEN hOldPen = (HPEN)SelectObject(hdcMem, hPen);
    for (int x = 0; x < cxClient; x += 40)
    {
        MoveToEx(hdcMem, x, 0, NULL);
        LineTo(hdcMem, x, cyClient);
    }
    for (int y = 0; y < cyClient; y += 40)
    {
        MoveToEx(hdcMem, 0, y, NULL);
        LineTo(hdcMem, cxClient, y);
    }
    SelectObject(hdcMem, hOldPen);
    DeleteObject(hPen);

    {
        Graphics graphics(hdcMem);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);

        SolidBrush shadow(Color(70, 0, 0, 0));
        graphics.FillEllipse(&shadow, xBall + 8, yBall + BALL - 6, BALL - 4, 12);

        LinearGradientBrush ball(Point(xBall, yBall), Point(xBall + BALL, yBall + BALL),
                                 Color(255, 255, 170, 60), Color(255, 190, 40, 20));
        graphics.FillEllipse(&ball, xBall, yBall, BALL, BALL);
        Pen rim(Color(255, 120, 20, 10), 2.0f);
        graphics.DrawEllipse(&rim, xBall, yBall, BALL, BALL);
    }

    TCHAR szBuffer[64];
    int   iLength = wsprintf(szBuffer, TEXT("Frame %d, ball at (%d, %d)"), iFrame, xBall, yBall);
    SetBkMode(hdcMem, TRANSPARENT);
    SetTextColor(hdcMem, RGB(60, 60, 90));
    TextOut(hdcMem, 8, 6, szBuffer, iLength);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HDC     hdcMem;
    static HBITMAP hBitmap, hOldBitmap;
    static int     cxClient, cyClient, xBall = 20, yBall = 30, dx = 9, dy = 6, iFrame;
    HDC            hdc;
    PAINTSTRUCT    ps;

    switch (message)
    {
    case WM_CREATE:
        hdc = GetDC(hwnd);
        hdcMem = CreateCompatibleDC(hdc);
        ReleaseDC(hwnd, hdc);
        SetTimer(hwnd, ID_TIMER, 30, NULL);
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
        // Move the ball, and bounce it off the edges of the client area.
        xBall += dx;
        yBall += dy;
        if (xBall < 0)                  { xBall = -xBall;                          dx = -dx; }
        if (xBall > cxClient - BALL)    { xBall = 2 * (cxClient - BALL) - xBall;   dx = -dx; }
        if (yBall < 0)                  { yBall = -yBall;                          dy = -dy; }
        if (yBall > cyClient - BALL)    { yBall = 2 * (cyClient - BALL) - yBall;   dy = -dy; }
        iFrame++;
        InvalidateRect(hwnd, NULL, FALSE);
        return 0;

    case WM_ERASEBKGND:
        return 1;  // nothing to erase: the frame covers it all

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        if (hBitmap)
        {
            DrawFrame(hdcMem, cxClient, cyClient, xBall, yBall, iFrame);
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
