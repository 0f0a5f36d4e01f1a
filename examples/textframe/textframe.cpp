// Textframe: laying text out in a rectangle. One sentence is drawn into six boxes too small for
// it, each with another trimming mode, and under each box MeasureString tells how many characters
// and lines fitted. Keys 1, 2 and 3 align the text to the near edge, the centre or the far edge.
#include <windows.h>
#include <tchar.h>
#include <gdiplus.h>

using namespace Gdiplus;

// One sentence is laid out six times at each paint, and the only state that changes is the
// alignment, a static in WndProc. A key stores a new value and invalidates the window; WM_PAINT
// then hands it to OnPaint, which draws and measures every box again. Measuring uses the same
// font, box and format as drawing, so the printed counts belong to the text shown above them.
LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR szCmdLine, int iCmdShow)
{
    static TCHAR szAppName[] = TEXT("Textframe");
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
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName  = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClass(&wndclass))
    {
        // From here on GDI+ is running, so leaving early must shut it down as well.
        GdiplusShutdown(gdiplusToken);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Text in a frame: trimming and measuring"), WS_OVERLAPPEDWINDOW,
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

void OnPaint(HDC hdc, StringAlignment align)
{
    // The backslashes matter to the EllipsisPath mode, which cuts from the middle and keeps as
    // much as it can of what follows the last one.
    static const WCHAR szText[] =
        L"The picture C:\\Users\\Public\\Pictures\\Harbour\\Boats at dusk.jpg was saved yesterday evening.";
    static const struct { StringTrimming trimming; const WCHAR* szName; } modes[] = {
        { StringTrimmingNone,              L"None" },
        { StringTrimmingCharacter,         L"Character" },
        { StringTrimmingWord,              L"Word" },
        { StringTrimmingEllipsisCharacter, L"EllipsisCharacter" },
        { StringTrimmingEllipsisWord,      L"EllipsisWord" },
        { StringTrimmingEllipsisPath,      L"EllipsisPath" },
    };

    Graphics graphics(hdc);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);

    FontFamily family(L"Arial");
    // Sizes in pixels keep the text in proportion to the boxes, which are also given in pixels.
    Font       font(&family, 12, FontStyleRegular, UnitPixel);
    Font       small(&family, 11, FontStyleBold, UnitPixel);
    SolidBrush ink(Color(255, 20, 20, 60));
    SolidBrush grey(Color(255, 110, 110, 110));
    SolidBrush paper(Color(255, 250, 246, 225));
    Pen        frame(Color(255, 160, 140, 90), 1.0f);

    // The bound must equal the number of entries in modes.
    for (int i = 0; i < 6; i++)
    {
        // Two columns and three rows: the remainder picks the column and the quotient the row, so
        // i = 5 gives x = 244 and y = 212.
        const REAL x = 12.0f + (i % 2) * 232.0f;
        const REAL y = 12.0f + (i / 2) * 100.0f;
        RectF box(x, y + 16.0f, 216.0f, 44.0f);  // room for three lines of 12 pixels, not four

        graphics.DrawString(modes[i].szName, -1, &small, PointF(x, y), &grey);

        StringFormat format;
        format.SetTrimming(modes[i].trimming);
        format.SetAlignment(align);
        // Only whole lines are laid out, so a line that would not fit in the box's height is left
        // out instead of being cut through.
        format.SetFormatFlags(StringFormatFlagsLineLimit);

        graphics.FillRectangle(&paper, box);
        graphics.DrawRectangle(&frame, box.X, box.Y, box.Width, box.Height);
        graphics.DrawString(szText, -1, &font, box, &format, &ink);

        RectF bounds;
        INT   iFitted = 0, iLines = 0;
        // The call needs a rectangle to fill in, but only the two counts are used.
        graphics.MeasureString(szText, -1, &font, box, &format, &bounds, &iFitted, &iLines);

        // The fixed text takes 23 characters and three numbers at most 11 each, so with the
        // closing zero 57 of the 64 are enough.
        WCHAR szInfo[64];
        wsprintfW(szInfo, L"%d of %d characters, %d lines", iFitted, lstrlenW(szText), iLines);
        graphics.DrawString(szInfo, -1, &small, PointF(x, y + 64.0f), &grey);
    }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Static, so the choice lasts from one message to the next.
    static StringAlignment align = StringAlignmentNear;
    HDC         hdc;
    PAINTSTRUCT ps;

    switch (message)
    {
    case WM_CHAR:
        // WM_CHAR exists only because the message loop calls TranslateMessage. Other characters
        // return at once, without a repaint.
        switch (wParam)
        {
        case '1': align = StringAlignmentNear;   break;
        case '2': align = StringAlignmentCenter; break;
        case '3': align = StringAlignmentFar;    break;
        default:  return 0;
        }
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        OnPaint(hdc, align);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
