// Hellowin: a first Win32 + GDI+ program, written the way the textbooks write one: a window
// class, a window, a message loop, and a window procedure that paints with GDI+ in WM_PAINT.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

// Opens one window and repaints a fixed scene whenever Windows asks for it. wWinMain starts GDI+,
// registers the class, creates the window and pumps messages until WM_QUIT. WM_SIZE keeps the
// client size in statics, which WM_PAINT passes on to OnPaint. The GDI+ drawing objects are locals
// of OnPaint, so they are gone before GdiplusShutdown runs.
LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Hellowin");
    GdiplusStartupInput gdiplusStartupInput;
    ULONG_PTR           gdiplusToken;
    HWND                hwnd;
    MSG                 msg;
    WNDCLASS            wndclass;

    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(szCmdLine);

    // This has to succeed before any GDI+ object is made; on failure there is no token to shut
    // down.
    if (GdiplusStartup(&gdiplusToken, &gdiplusStartupInput, NULL) != Ok)
    {
        MessageBox(NULL, TEXT("GDI+ could not be started."), szAppName, MB_ICONERROR);
        return 0;
    }

    // Redraws the whole window when its size changes, because the sky and grass span the client
    // width.
    wndclass.style         = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc   = WndProc;
    wndclass.cbClsExtra    = 0;
    wndclass.cbWndExtra    = 0;
    wndclass.hInstance     = hInstance;
    wndclass.hIcon         = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor       = LoadCursor(NULL, IDC_ARROW);
    // OnPaint fills only the top 200 pixels, so this brush supplies the white behind the two text
    // lines.
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName  = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClass(&wndclass))
    {
        MessageBox(NULL, TEXT("The window class could not be registered."), szAppName, MB_ICONERROR);
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Hello, GDI+"), WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        NULL, NULL, hInstance, NULL);

    ShowWindow(hwnd, iCmdShow);
    // Sends the first WM_PAINT straight to WndProc instead of waiting for the loop.
    UpdateWindow(hwnd);

    // GetMessage returns 0 on WM_QUIT, whose wParam carries the exit code given to
    // PostQuitMessage.
    while (GetMessage(&msg, NULL, 0, 0))
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    GdiplusShutdown(gdiplusToken);
    return (int)msg.wParam;
}

// A sky over a meadow, a sun, a house with a red roof, and a greeting in GDI+ and in GDI.
void OnPaint(HDC hdc, int cxClient, int cyClient)
{
    static const TCHAR szGreeting[] = _T("Hello, GDI+!");
    static const TCHAR szGdiLine[]  = TEXT("This line is drawn by GDI's TextOut.");
    Graphics graphics(hdc);

    // The gradient runs exactly the height of the sky rectangle, so it does not repeat inside it.
    LinearGradientBrush sky(Point(0, 0), Point(0, 160),
                            Color(255, 40, 100, 200), Color(255, 190, 220, 255));
    graphics.FillRectangle(&sky, 0, 0, cxClient, 160);

    SolidBrush grass(Color(255, 60, 160, 60));
    graphics.FillRectangle(&grass, 0, 160, cxClient, 40);

    SolidBrush sun(Color(255, 255, 200, 0));
    Pen        sunRim(Color(255, 230, 120, 0), 3.0f);
    graphics.FillEllipse(&sun, 30, 20, 70, 70);
    graphics.DrawEllipse(&sunRim, 30, 20, 70, 70);

    SolidBrush wall(Color(255, 240, 230, 200));
    Pen        outline(Color(255, 0, 0, 0), 2.0f);
    // The wall ends at y = 180, 20 pixels below the horizon, so it must be painted after the
    // grass.
    graphics.FillRectangle(&wall, 300, 110, 100, 70);
    graphics.DrawRectangle(&outline, 300, 110, 100, 70);

    GraphicsPath roof;
    roof.AddLine(290, 110, 350, 60);
    roof.AddLine(350, 60, 410, 110);
    // Adds the base from (410, 110) back to (290, 110), so the outline has all three sides; the
    // eaves overhang the wall by 10 pixels each side.
    roof.CloseFigure();
    SolidBrush red(Color(255, 200, 30, 30));
    graphics.FillPath(&red, &roof);
    graphics.DrawPath(&outline, &roof);

    // Affects later drawing only; the shapes above keep the default mode.
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    Font       font(L"Arial", 20, FontStyleBold);
    SolidBrush ink(Color(255, 20, 20, 90));
    graphics.DrawString(szGreeting, -1, &font, PointF(20.0f, 215.0f), &ink);

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    TextOut(hdc, 20, 260, szGdiLine, lstrlen(szGdiLine));

    (void)cyClient;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static int  cxClient, cyClient;
    HDC         hdc;
    PAINTSTRUCT ps;

    switch (message)
    {
    case WM_SIZE:
        // The low word is the width and the high word the height: 0x00C80190 means 400 x 200.
        cxClient = LOWORD(lParam);
        cyClient = HIWORD(lParam);
        return 0;

    case WM_PAINT:
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        hdc = BeginPaint(hwnd, &ps);
        OnPaint(hdc, cxClient, cyClient);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    // The default handling of WM_CLOSE destroys the window, which leads to WM_DESTROY above.
    return DefWindowProc(hwnd, message, wParam, lParam);
}
