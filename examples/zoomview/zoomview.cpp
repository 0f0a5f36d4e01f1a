// Zoomview: one small picture drawn eight times larger with each interpolation mode, side by
// side, and the window's picture saved as a PNG file from the File menu. The picture is made in
// code (a Bitmap filled with SetPixel); the menu is built with CreateMenu and AppendMenu; the
// encoder is found by its MIME type, as the reference documentation's GetEncoderClsid does.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

#define IDM_FILE_SAVE 1001
#define IDM_FILE_EXIT 1002

LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Zoomview");
    GdiplusStartupInput gdiplusStartupInput;
    ULONG_PTR           gdiplusToken;
    HWND                hwnd;
    HMENU               hMenu, hMenuPopup;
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
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName  = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClass(&wndclass))
    {
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hMenuPopup = CreatePopupMenu();
    AppendMenu(hMenuPopup, MF_STRING, IDM_FILE_SAVE, TEXT("&Save as zoomview.png"));
    AppendMenu(hMenuPopup, MF_SEPARATOR, 0, NULL);
    AppendMenu(hMenuPopup, MF_STRING, IDM_FILE_EXIT, TEXT("E&xit"));
    hMenu = CreateMenu();
    AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hMenuPopup, TEXT("&File"));

    hwnd = CreateWindow(szAppName, TEXT("Interpolation modes"), WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        NULL, hMenu, hInstance, NULL);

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

// The class id of the encoder for a MIME type, or -1 when there is none.
int GetEncoderClsid(const WCHAR* format, CLSID* pClsid)
{
    UINT num = 0, size = 0;
    GetImageEncodersSize(&num, &size);
    if (size == 0)
        return -1;
    ImageCodecInfo* pImageCodecInfo = (ImageCodecInfo*)malloc(size);
    if (pImageCodecInfo == NULL)
        return -1;
    GetImageEncoders(num, size, pImageCodecInfo);
    for (UINT j = 0; j < num; ++j)
    {
        const WCHAR* a = pImageCodecInfo[j].MimeType;
        const WCHAR* b = format;
        while (*a && *a == *b) { a++; b++; }
        if (*a == 0 && *b == 0)
        {
            *pClsid = pImageCodecInfo[j].Clsid;
            free(pImageCodecInfo);
            return (int)j;
        }
    }
    free(pImageCodecInfo);
    return -1;
}

// A 12 x 12 picture: a red-to-blue ramp, a black diagonal and a white frame.
Bitmap* MakePicture()
{
    Bitmap* bitmap = new Bitmap(12, 12, PixelFormat32bppARGB);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 12; x++)
        {
            Color c(255, (BYTE)(255 - x * 20), (BYTE)(y * 15), (BYTE)(x * 20));
            if (x == y)
                c = Color(255, 0, 0, 0);
            if (x == 0 || y == 0 || x == 11 || y == 11)
                c = Color(255, 255, 255, 255);
            bitmap->SetPixel(x, y, c);
        }
    return bitmap;
}

// The picture scaled 8 times with five interpolation modes, each with its name above it.
void DrawModes(Graphics& graphics, Bitmap* picture)
{
    static const struct { InterpolationMode mode; const WCHAR* szName; } modes[] = {
        { InterpolationModeNearestNeighbor,     L"Nearest neighbour" },
        { InterpolationModeBilinear,            L"Bilinear" },
        { InterpolationModeBicubic,             L"Bicubic" },
        { InterpolationModeHighQualityBilinear, L"HQ bilinear" },
        { InterpolationModeHighQualityBicubic,  L"HQ bicubic" },
    };
    FontFamily family(L"Arial");
    Font       font(&family, 11, FontStyleRegular, UnitPixel);
    SolidBrush ink(Color(255, 40, 40, 40));

    graphics.Clear(Color(255, 235, 235, 235));
    for (int i = 0; i < 5; i++)
    {
        const int x = 10 + i * 106;
        graphics.DrawString(modes[i].szName, -1, &font, PointF((REAL)x, 8.0f), &ink);
        graphics.SetInterpolationMode(modes[i].mode);
        graphics.DrawImage(picture, Rect(x, 26, 96, 96));
    }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static Bitmap* picture;
    HDC            hdc;
    PAINTSTRUCT    ps;

    switch (message)
    {
    case WM_CREATE:
        picture = MakePicture();
        return 0;

    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDM_FILE_SAVE:
        {
            // The same drawing into a bitmap of its own, saved through the PNG encoder.
            CLSID  pngClsid;
            Bitmap canvas(540, 132, PixelFormat32bppARGB);
            Graphics graphics(&canvas);
            DrawModes(graphics, picture);
            if (GetEncoderClsid(L"image/png", &pngClsid) < 0 ||
                canvas.Save(L"zoomview.png", &pngClsid, NULL) != Ok)
                MessageBox(hwnd, TEXT("The picture could not be saved."), TEXT("Zoomview"), MB_ICONERROR);
            else
                SetWindowText(hwnd, TEXT("Interpolation modes - saved as zoomview.png"));
            return 0;
        }
        case IDM_FILE_EXIT:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        }
        break;

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        {
            Graphics graphics(hdc);
            DrawModes(graphics, picture);
        }
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        delete picture;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
